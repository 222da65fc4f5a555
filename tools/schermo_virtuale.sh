#!/usr/bin/env bash
# Runs one command on a virtual X server of its own, for the tests that only a
# real X11 platform can run (the X11 selection, the window manager's states):
#
#   tools/schermo_virtuale.sh [--gestore] [--] command [arguments...]
#
# Starts Xvfb on a display number that the server itself finds free (-displayfd,
# so that runs side by side, and other X servers, never collide), with --gestore
# Openbox on it too, and waits until they are ready; then runs the command there
# with QT_QPA_PLATFORM=xcb under a time limit, and stops both. The command's
# status is the script's.
#
# Where Xvfb (or, with --gestore, Openbox) is not installed, it says so and ends
# with status 77, which ctest counts as a skip (make deps installs both). A server
# that is installed but does not start is a failure, with its log.
#
# Nothing outlives the run: the servers are stopped on every way out, and a
# watcher stops them should the script itself be killed outright
# (tools/uscita_di_prova.sh). ctest's own time limit, which ends the script with
# everything it started, comes a minute after the command's. Openbox reads and
# writes its settings in the run's own folder, not in the user's.
#
# Environment: LIMITE_SCHERMO_VIRTUALE, the command's time limit in seconds (300);
# LATO_SCHERMO_VIRTUALE, the screen (1024x768x24).
set -u

SALTATO=77
limite=${LIMITE_SCHERMO_VIRTUALE:-300}
lato=${LATO_SCHERMO_VIRTUALE:-1024x768x24}
attesa=100  # tenths of a second a server has to get ready

gestore=0
while [ $# -gt 0 ]; do
  case "$1" in
    --gestore) gestore=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--gestore] [--] command [arguments...]" >&2
  exit 2
fi

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed, so this test of the X11 platform is not run (make deps installs it: package xvfb)."
  exit $SALTATO
fi
if [ $gestore -eq 1 ] && ! command -v openbox >/dev/null 2>&1; then
  echo "Openbox is not installed, so this test of the window manager is not run (make deps installs it: package openbox)."
  exit $SALTATO
fi

lavoro=$(mktemp -d "${TMPDIR:-/tmp}/strova-x11-XXXXXX") || exit 1
pid_server=""
pid_gestore=""
pid_guardia=""
pid_comando=""

ferma() {
  local n
  for n in gestore server; do
    segnala TERM $n
  done
  for n in gestore server; do
    # A server that ignores the request for 5 s is ended outright.
    for _ in $(seq 50); do segnala 0 $n || break; sleep 0.1; done
    segnala KILL $n
    dimentica $n
  done
  for p in $pid_gestore $pid_server; do
    wait "$p" 2>/dev/null
  done
  pid_gestore=""
  pid_server=""
}

. "$(dirname "$0")/uscita_di_prova.sh"

# Prints the log of a server that did not start, and fails.
non_parte() {
  echo "$1 did not start; its messages:" >&2
  tail -n 20 "$2" >&2
  exit 1
}

# The server writes its display number to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 "$lato" -nolisten tcp -noreset \
  3>"$lavoro/display" </dev/null >"$lavoro/xvfb.log" 2>&1 &
pid_server=$!
ricorda server "$pid_server"
sorveglia

for _ in $(seq $attesa); do
  [ -s "$lavoro/display" ] && break
  kill -0 "$pid_server" 2>/dev/null || break
  sleep 0.1
done
numero=$(head -n 1 "$lavoro/display" 2>/dev/null)
[ -n "$numero" ] || non_parte Xvfb "$lavoro/xvfb.log"
export DISPLAY=":$numero"
unset WAYLAND_DISPLAY

if [ $gestore -eq 1 ]; then
  # Openbox runs its start-up command once it manages the screen.
  mkdir -p "$lavoro/xdg"
  XDG_CONFIG_HOME="$lavoro/xdg" XDG_CACHE_HOME="$lavoro/xdg" XDG_DATA_HOME="$lavoro/xdg" \
    openbox --sm-disable --startup "touch '$lavoro/gestore_pronto'" \
    </dev/null >"$lavoro/openbox.log" 2>&1 &
  pid_gestore=$!
  ricorda gestore "$pid_gestore"
  for _ in $(seq $attesa); do
    [ -e "$lavoro/gestore_pronto" ] && break
    kill -0 "$pid_gestore" 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$lavoro/gestore_pronto" ] || non_parte Openbox "$lavoro/openbox.log"
fi

echo "On the virtual X server $DISPLAY ($lato)$([ $gestore -eq 1 ] && echo ", with Openbox"): $*"
export QT_QPA_PLATFORM=xcb
esegui "$@"
