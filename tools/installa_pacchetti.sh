#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet,
# without apt's recommended extras (a print service, a network browser, a colour
# daemon come to a desktop that way): each command asks for all it uses by name.
#
# A second run with everything in place does nothing and asks for nothing. When
# the package manager is busy (another installation, an automatic update, a
# package window left open), apt waits a while for its lock and then gives up;
# that case is told in plain words with the holder it names, and the run ends
# with status 75 (try again later) instead of apt's raw lock error. A user other
# than root installs through sudo; where sudo is not installed, the script says
# what to run as root, and fails.
set -u

mancanti=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  # A user installs through sudo; where there is none, root must install them.
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${mancanti[*]}" >&2
    echo "sudo is not installed, so they cannot be installed as $(id -un 2>/dev/null || id -u)." >&2
    echo "As root (su -), run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${mancanti[*]}" >&2
    echo "then run the same make command again." >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${mancanti[*]}"

# How long apt waits for another package manager to let go, in seconds.
ATTESA=${ATTESA_LOCK_APT:-60}
errori=$(mktemp) || exit 1
trap 'rm -f "$errori"' EXIT

esegui_apt() {
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$ATTESA" "$@" 2>"$errori"
}

esegui_apt update -qq && esegui_apt install -y -qq --no-install-recommends "${mancanti[@]}"
stato=$?
if [ "$stato" -eq 0 ]; then
  cat "$errori" >&2
  exit 0
fi

# apt names its lock files whatever the language of its messages; a lock it may
# not open at all (errno 13) is a matter of rights, not of a busy manager.
if ! grep -qE '\(13: ' "$errori" \
   && grep -qE '/var/lib/dpkg/lock|/var/lib/apt/lists/lock|/var/cache/apt/archives/lock|/var/lib/apt/lists/?$' "$errori"; then
  titolare=$(grep -oE '[0-9]+ \([^)]*\)' "$errori" | head -n 1)
  echo "The package manager is busy${titolare:+: process $titolare holds its lock}." >&2
  echo "Another installation or an automatic update is running; wait until it ends," >&2
  echo "then run the same make command again." >&2
  echo "Missing packages: ${mancanti[*]}" >&2
  exit 75
fi
cat "$errori" >&2
exit "$stato"
