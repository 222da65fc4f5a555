#!/usr/bin/env bash
# Fetches the print scheduler that the tests of printing run on, without
# installing it on the machine:
#
#   tools/prepara_coda_di_stampa.sh <folder>
#
# Downloads Debian's packages of the CUPS scheduler (cups-daemon), of the
# programs that add and list its queues (cups-client: lpadmin, lpstat), of its
# pass-through and PostScript filters (cups-core-drivers: a PostScript job sent
# to the queue reaches its file), and of its sample drivers with their compiler
# (cups-common, cups-ppdc), with `apt-get download`; unpacks them with `dpkg -x`
# into <folder>/radice; and compiles from the sample drivers the PPD of a generic
# PostScript printer (<folder>/generica.ppd), the driver the test queue is made
# with. A shared library those programs need that the machine lacks, or has in a
# version older than they ask for, is fetched and unpacked beside them;
# tools/coda_di_stampa.sh runs them with the tree's library folders first, and
# nothing else sees them. Nothing is installed: no package enters dpkg's list, no
# service is installed or started, no printer is added, no file outside the
# folder is written (apt reads its lists and cache as for any download).
#
# The folder is the script's own: it is made here, or taken over only while
# empty, and carries the script's mark (<folder>/.strova-coda-di-stampa). The
# script replaces or removes the files of its names (radice, generica.ppd,
# librerie, motivo) only in a folder that holds the mark, so a user's folder
# named by mistake keeps whatever it holds: the script says so and changes
# nothing.
#
# Once done the folder is marked ready (<folder>/pronta), the machine's libraries
# its programs use recorded with their packages' versions (<folder>/librerie),
# and a second run ends at once, unless its programs may no longer run here: a
# library of the machine's that they used has been removed since, or replaced by
# an older version than the one recorded (which the dynamic linker may well
# take, though the packages ask for a newer one), or the folder holds no such
# record (an older script prepared it). Then it is prepared again, and until it
# is the folder is not ready.
# Where the packages cannot be had (no network, no package lists, a library no
# package gives), it says why, leaves the reason in <folder>/motivo, and ends
# with status 0: the tests of printing on a queue are then skipped with that
# reason, and the next run tries again.
#
# Environment: ATTESA_RETE, how long apt waits for the network, in seconds (30).
set -u

if [ $# -ne 1 ]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi
cartella=$1
. "$(dirname "$0")/programmi_coda_di_stampa.sh"
if [ -e "$cartella/pronta" ]; then
  manca=$(cosa_manca_alla_coda "$cartella/radice")
  [ -z "$manca" ] && manca=$(libreria_cambiata "$cartella/librerie")
  [ -z "$manca" ] && exit 0
  echo "The print scheduler prepared in $cartella may no longer run on this machine ($manca): it is prepared again." >&2
fi

PACCHETTI=(cups-daemon cups-client cups-core-drivers cups-common cups-ppdc)
attesa=${ATTESA_RETE:-30}

SEGNO=.strova-coda-di-stampa
SEGNO_TESTO="The print scheduler of Strova's tests of printing (tools/prepara_coda_di_stampa.sh)."
mkdir -p "$cartella" || exit 1
cartella=$(cd "$cartella" && pwd) || exit 1
# A folder whose names cannot be listed (searchable, not readable) is not
# known to be empty.
if [ ! -f "$cartella/$SEGNO" ] || [ "$(cat "$cartella/$SEGNO")" != "$SEGNO_TESTO" ]; then
  if ! voci=$(ls -A "$cartella") || [ -n "$voci" ]; then
    echo "$cartella holds files this script did not make: nothing is changed there." >&2
    echo "Name an empty or new folder (make test uses <build>/coda_di_stampa)." >&2
    exit 2
  fi
  printf '%s\n' "$SEGNO_TESTO" >"$cartella/$SEGNO" || exit 1
fi
# Not ready until it is made again, and the reason is the new one.
rm -f "$cartella/pronta" "$cartella/motivo"
nuova=$(mktemp -d "$cartella/.in-preparazione-XXXXXX") || exit 1
trap 'rm -rf "$nuova"' EXIT

# Leaves the reason for the test entries, says it, and ends without failing.
rinuncia() {
  printf '%s\n' "$1" >"$cartella/motivo"
  echo "The print scheduler for the tests of printing could not be prepared: $1" >&2
  echo "The tests on a machine with a print queue will be skipped." >&2
  exit 0
}

# apt fetches as its own unprivileged user where it can write; the folder is the
# build's, so as root it fetches as root, as it would anyway, without a warning.
opzioni_apt=(-q -o "Acquire::http::Timeout=$attesa" -o "Acquire::https::Timeout=$attesa" -o Acquire::Retries=1)
[ "$(id -u)" -eq 0 ] && opzioni_apt+=(-o APT::Sandbox::User=root)

# Downloads the named packages (name or name=version) into the new folder.
scarica() {
  (cd "$nuova/scaricati" && apt-get "${opzioni_apt[@]}" download "$@") >"$nuova/apt.log" 2>&1 && return 0
  local errore
  errore=$(grep -m 1 '^E: ' "$nuova/apt.log" || tail -n 1 "$nuova/apt.log")
  case "$errore" in
    *"Unable to locate package"*) errore="$errore (are the package lists there? apt-get update fetches them)" ;;
  esac
  rinuncia "apt-get download $* failed: ${errore#E: }"
}

# Whether the machine has the package installed in a version that meets the
# constraint (operator and version, both empty for none).
installato() {
  local stato versione
  read -r stato versione < <(dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' "$1" 2>/dev/null)
  [ "${stato:-}" = "ii" ] || return 1
  [ -z "$2" ] || dpkg --compare-versions "$versione" "$2" "$3"
}

mkdir -p "$nuova/scaricati" "$nuova/radice"
scarica "${PACCHETTI[@]}"

# The shared libraries the packages depend on that the machine does not meet,
# and theirs in turn.
visti=" ${PACCHETTI[*]} "
da_vedere=("$nuova"/scaricati/*.deb)
while [ ${#da_vedere[@]} -gt 0 ]; do
  nuovi=()
  for deb in "${da_vedere[@]}"; do
    while IFS= read -r voce; do
      voce=${voce%%|*}                          # the first of alternatives
      read -r nome _ <<<"$voce"
      nome=${nome%%:*}                          # libfoo:any
      [[ $nome == lib* ]] || continue
      operatore="" versione=""
      if [[ $voce =~ \(([<>=]+)[[:space:]]*([^\)[:space:]]+)\) ]]; then
        operatore=${BASH_REMATCH[1]}
        versione=${BASH_REMATCH[2]}
      fi
      [[ $visti == *" $nome "* ]] && continue
      installato "$nome" "$operatore" "$versione" && continue
      visti+="$nome "
      if [ "$operatore" = "=" ]; then nuovi+=("$nome=$versione"); else nuovi+=("$nome"); fi
    done < <(dpkg-deb -f "$deb" Depends | tr ',' '\n')
  done
  da_vedere=()
  if [ ${#nuovi[@]} -gt 0 ]; then
    prima=$(ls "$nuova/scaricati")
    scarica "${nuovi[@]}"
    for deb in "$nuova"/scaricati/*.deb; do
      grep -qxF "$(basename "$deb")" <<<"$prima" || da_vedere+=("$deb")
    done
  fi
done

for deb in "$nuova"/scaricati/*.deb; do
  dpkg -x "$deb" "$nuova/radice" || rinuncia "dpkg -x $(basename "$deb") failed."
  dpkg-deb -f "$deb" Package Version | paste -sd' ' >>"$nuova/pacchetti"
done
radice=$nuova/radice

manca=$(cosa_manca_alla_coda "$radice")
[ -z "$manca" ] || rinuncia "$manca"
librerie=$(librerie_dell_albero "$radice")

# The scheduler complains of a missing folder of banner pages; none is used.
mkdir -p "$radice/usr/share/cups/banners"

# The sample drivers' generic PostScript printer (paper sizes from Letter and A4
# to envelopes, duplex, the input trays): a queue Qt offers as any other.
mkdir -p "$nuova/ppd"
LD_LIBRARY_PATH=$librerie "$radice/usr/bin/ppdc" -I "$radice/usr/share/cups/ppdc" -d "$nuova/ppd" \
  "$radice/usr/share/cups/drv/sample.drv" >"$nuova/ppdc.log" 2>&1 && [ -s "$nuova/ppd/generic.ppd" ] ||
  rinuncia "ppdc could not compile the generic PostScript printer: $(tail -n 2 "$nuova/ppdc.log" | tr '\n' ' ')"
mv "$nuova/ppd/generic.ppd" "$nuova/generica.ppd"
rm -rf "$nuova/ppd" "$nuova/scaricati"

rm -rf "$cartella/radice" "$cartella/generica.ppd" "$cartella/librerie"
mv "$nuova/radice" "$nuova/generica.ppd" "$cartella/" || exit 1
# The machine's libraries its programs use, with their versions: one of them
# replaced by an older version later has the preparation done again.
librerie_della_macchina "$cartella/radice" >"$cartella/librerie" || exit 1
{
  echo "The print scheduler of the tests of printing, unpacked (not installed) from:"
  sed 's/^Package: //; s/ Version: / /' "$nuova/pacchetti"
} >"$cartella/pronta"
echo "Prepared a print scheduler of the tests' own in $cartella (nothing installed):" $(cut -d' ' -f2 "$nuova/pacchetti")
