#!/usr/bin/env bash
# Runs one command on a machine with a print queue, as the usual desktop is,
# for the tests of printing:
#
#   tools/coda_di_stampa.sh [--] command [arguments...]
#
# Starts a print scheduler (cupsd) of the run's own, its configuration, spool
# and logs in a temporary folder and its only door a local socket there (no
# port, no system file read or written), adds a PDF queue (Debian's cups-pdf
# driver) named "PDF" and makes it the default; then runs the command with
# CUPS_SERVER naming that socket and STROVA_CODA_DI_STAMPA naming the queue,
# under a time limit, and stops the scheduler. The command's status is the
# script's. The user's own choice of a default printer (LPDEST, PRINTER,
# lpoptions) is not read.
#
# Where cupsd, lpadmin or the cups-pdf driver is not installed, or the scheduler
# cannot start here (it may need to run as root), it says so and ends with
# status 77, which ctest counts as a skip (make deps installs cups and
# printer-driver-cups-pdf).
#
# Nothing outlives the run: the scheduler is stopped on every way out, and a
# watcher stops it should the script itself be killed outright.
#
# Environment: LIMITE_CODA_DI_STAMPA, the command's time limit in seconds (300).
set -u

SALTATO=77
limite=${LIMITE_CODA_DI_STAMPA:-300}
attesa=100  # tenths of a second the scheduler has to get ready
coda=PDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

[ "${1:-}" = "--" ] && shift
if [ $# -eq 0 ]; then
  echo "usage: $0 [--] command [arguments...]" >&2
  exit 2
fi

cupsd=$(command -v cupsd || { [ -x /usr/sbin/cupsd ] && echo /usr/sbin/cupsd; })
lpadmin=$(command -v lpadmin || { [ -x /usr/sbin/lpadmin ] && echo /usr/sbin/lpadmin; })
if [ -z "$cupsd" ] || [ -z "$lpadmin" ]; then
  echo "The print scheduler (cupsd, lpadmin) is not installed, so the tests on a machine with a print queue are not run (make deps installs it: package cups)."
  exit $SALTATO
fi
if [ ! -r "$ppd" ]; then
  echo "The PDF printer driver ($ppd) is not installed, so the tests on a machine with a print queue are not run (make deps installs it: package printer-driver-cups-pdf)."
  exit $SALTATO
fi

# The socket's path must stay short (a local socket's name has at most 107 bytes).
base=${TMPDIR:-/tmp}
[ ${#base} -gt 60 ] && base=/tmp
lavoro=$(mktemp -d "$base/strova-cups-XXXXXX") || exit 1
chmod 755 "$lavoro"
pid_server=""
pid_guardia=""
pid_comando=""

ferma() {
  if [ -n "$pid_server" ]; then
    kill "$pid_server" 2>/dev/null
    # A scheduler that ignores the request for 5 s is ended outright.
    for _ in $(seq 50); do kill -0 "$pid_server" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid_server" 2>/dev/null
    wait "$pid_server" 2>/dev/null
  fi
  pid_server=""
}

. "$(dirname "$0")/uscita_di_prova.sh"

# Says why the scheduler cannot serve here, with its log, and skips.
non_parte() {
  echo "The print scheduler could not $1 here, so the tests on a machine with a print queue are not run; its messages:"
  tail -n 20 "$lavoro/log/error_log" "$lavoro/cupsd.out" 2>/dev/null
  exit $SALTATO
}

mkdir -p "$lavoro/stato" "$lavoro/cache" "$lavoro/spool" "$lavoro/tmp" "$lavoro/log" "$lavoro/ppd" "$lavoro/home"
# As root the scheduler runs its filters as lp (as Debian's does) and the queue
# writes its PDF files through the cups-pdf backend; otherwise everything runs
# as the user, who owns every folder it uses, and the queue (the same driver)
# sends its jobs to /dev/null, since the backend runs only as root.
if [ "$(id -u)" -eq 0 ] && id lp >/dev/null 2>&1; then
  utente=lp
  gruppo=lp
  sistema=root
  dispositivo=cups-pdf:/
  file_ammessi=No
  chown lp:lp "$lavoro/spool" "$lavoro/tmp"
else
  utente=$(id -un)
  gruppo=$(id -gn)
  sistema=$gruppo
  dispositivo=file:///dev/null
  file_ammessi=Yes
fi
cat >"$lavoro/cupsd.conf" <<EOF
Listen $lavoro/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
DefaultPolicy aperta
<Policy aperta>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$lavoro/cups-files.conf" <<EOF
ServerRoot $lavoro
StateDir $lavoro/stato
CacheDir $lavoro/cache
RequestRoot $lavoro/spool
TempDir $lavoro/tmp
AccessLog $lavoro/log/access_log
ErrorLog $lavoro/log/error_log
PageLog $lavoro/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User $utente
Group $gruppo
SystemGroup $sistema
Printcap $lavoro/printcap
FileDevice $file_ammessi
EOF

"$cupsd" -f -c "$lavoro/cupsd.conf" -s "$lavoro/cups-files.conf" </dev/null >"$lavoro/cupsd.out" 2>&1 &
pid_server=$!
echo "$pid_server" >"$lavoro/pid_server"

# Should this script be killed outright, the watcher stops the command and the
# scheduler.
(
  trap '' HUP INT
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  for f in comando server; do
    [ -s "$lavoro/pid_$f" ] && kill "$(cat "$lavoro/pid_$f")" 2>/dev/null
  done
  sleep 1
  rm -rf "$lavoro"
) </dev/null >/dev/null 2>&1 &
pid_guardia=$!

export CUPS_SERVER="$lavoro/cups.sock"
# The default printer is the scheduler's, not one the user's environment names.
unset LPDEST PRINTER
export HOME="$lavoro/home"
lpstat=$(command -v lpstat || echo /usr/bin/lpstat)
# Their answers are read in English, whatever the run's language.
pronto=0
for _ in $(seq $attesa); do
  kill -0 "$pid_server" 2>/dev/null || break
  if [ -S "$CUPS_SERVER" ] && LC_ALL=C "$lpstat" -r 2>/dev/null | grep -q "is running"; then pronto=1; break; fi
  sleep 0.1
done
[ $pronto -eq 1 ] || non_parte start

LC_ALL=C "$lpadmin" -p "$coda" -E -v "$dispositivo" -P "$ppd" >"$lavoro/lpadmin.out" 2>&1 || non_parte "add the queue $coda"
LC_ALL=C "$lpadmin" -d "$coda" >>"$lavoro/lpadmin.out" 2>&1 || non_parte "make $coda the default"
LC_ALL=C "$lpstat" -d 2>/dev/null | grep -q ": $coda\$" || non_parte "make $coda the default"
export STROVA_CODA_DI_STAMPA="$coda"

echo "With a print scheduler of its own ($CUPS_SERVER), the queue $coda the default: $*"
esegui "$@"
