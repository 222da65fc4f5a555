#!/usr/bin/env bash
# Runs one command on a machine with a print queue, as the usual desktop is,
# for the tests of printing:
#
#   tools/coda_di_stampa.sh --da <folder> [--della-macchina] [--] command [arguments...]
#
# Starts a print scheduler (cupsd) of the run's own, its configuration, spool
# and logs in a temporary folder and its only door a local socket there (no
# port, no system file read or written), adds a queue named "PDF" and makes it
# the default; then runs the command with CUPS_SERVER naming that socket and
# STROVA_CODA_DI_STAMPA naming the queue, under a time limit, and stops the
# scheduler. The command's status is the script's. The user's own choice of a
# default printer (LPDEST, PRINTER, lpoptions) is not read.
#
# The scheduler is not the machine's: its programs are those that
# tools/prepara_coda_di_stampa.sh unpacked from Debian's packages into <folder>
# (make test does it), run from there with the tree's libraries first. The
# queue is a generic PostScript printer (the PPD compiled there from CUPS's
# sample drivers, A4 its default paper, as a European desktop's), whose device
# is a file in the run's folder, written by the scheduler itself: a PostScript
# or raw job ends there and goes with the folder. A PDF job, as Qt sends one, is
# refused, since no filter here turns PDF into PostScript: the tests list the
# queue, make it the default and choose it in the print dialog, and send none.
# As root the scheduler runs its filters as lp, as Debian's does; otherwise
# everything runs as the user, who owns every folder it uses.
#
# With --della-macchina the scheduler stands for the machine's own print
# service: the command is given its socket as CUPS_SERVER but not told of the
# queue (no STROVA_CODA_DI_STAMPA), as a test program finds a desktop's.
#
# Where <folder> holds no prepared scheduler (it could not be fetched, or was
# never prepared), it says why and ends with status 77, which ctest counts as a
# skip; so does a scheduler that is there and does not start here, or takes no
# queue, with its log. A scheduler prepared that no longer runs here (a library
# of the machine's that it used is gone) fails, says what is missing and how to
# prepare it again.
#
# Nothing outlives the run: the scheduler is stopped on every way out, and a
# watcher stops it should the script itself be killed outright
# (tools/uscita_di_prova.sh).
#
# Environment: LIMITE_CODA_DI_STAMPA, the command's time limit in seconds (300).
set -u

SALTATO=77
limite=${LIMITE_CODA_DI_STAMPA:-300}
attesa=100  # tenths of a second the scheduler has to get ready
coda=PDF

pacchetti=""
della_macchina=0
while [ $# -gt 0 ]; do
  case "$1" in
    --da) pacchetti=${2:-}; shift 2 ;;
    --della-macchina) della_macchina=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ] || [ -z "$pacchetti" ]; then
  echo "usage: $0 --da <folder> [--della-macchina] [--] command [arguments...]" >&2
  exit 2
fi

if [ ! -e "$pacchetti/pronta" ]; then
  if [ -s "$pacchetti/motivo" ]; then
    echo "The print scheduler of the tests could not be fetched, so the tests on a machine with a print queue are not run: $(cat "$pacchetti/motivo")"
  else
    echo "No print scheduler of the tests' own is prepared in $pacchetti, so the tests on a machine with a print queue are not run (make test prepares it: tools/prepara_coda_di_stampa.sh $pacchetti)."
  fi
  exit $SALTATO
fi
. "$(dirname "$0")/programmi_coda_di_stampa.sh"
manca=$(cosa_manca_alla_coda "$pacchetti/radice")
if [ -n "$manca" ]; then
  echo "The print scheduler prepared in $pacchetti no longer runs on this machine: $manca" \
       "Prepare it again: make test does, as does tools/prepara_coda_di_stampa.sh $pacchetti" >&2
  exit 1
fi
radice=$(cd "$pacchetti/radice" && pwd)
ppd=$(cd "$pacchetti" && pwd)/generica.ppd
# The tree's own libraries come first for its programs, and for them only: the
# command under test uses the machine's.
librerie=$(librerie_dell_albero "$radice")
librerie_cups=$librerie${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
cups() {
  LD_LIBRARY_PATH=$librerie_cups "$@"
}
cupsd=$radice/usr/sbin/cupsd
lpadmin=$radice/usr/sbin/lpadmin
lpstat=$radice/usr/bin/lpstat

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
    segnala TERM server
    # A scheduler that ignores the request for 5 s is ended outright.
    for _ in $(seq 50); do segnala 0 server || break; sleep 0.1; done
    segnala KILL server
    dimentica server
    wait "$pid_server" 2>/dev/null
  fi
  pid_server=""
}

. "$(dirname "$0")/uscita_di_prova.sh"

# Says why the scheduler did not serve, with its log, and skips: a machine
# where it cannot run (a sandbox that forbids what it needs) runs the tests of
# printing only without a queue. The log shows what to mend when it should.
non_parte() {
  echo "The print scheduler of the tests could not $1 here, so the tests on a machine with a print queue are not run; its messages:"
  tail -n 20 "$lavoro/log/error_log" "$lavoro/cupsd.out" "$lavoro/lpadmin.out" 2>/dev/null
  exit $SALTATO
}

mkdir -p "$lavoro/stato" "$lavoro/cache" "$lavoro/spool" "$lavoro/tmp" "$lavoro/log" "$lavoro/ppd" \
         "$lavoro/home" "$lavoro/stampe"
# As root the scheduler runs its filters as lp (as Debian's does); otherwise
# everything runs as the user. Either way the queue's device is a file in the
# run's folder, which the scheduler itself opens.
if [ "$(id -u)" -eq 0 ]; then
  if ! id lp >/dev/null 2>&1; then
    echo "This machine has no user lp, whom the print scheduler runs its filters as when started by root, so the tests on a machine with a print queue are not run."
    exit $SALTATO
  fi
  utente=lp
  gruppo=lp
  sistema=root
  chown lp:lp "$lavoro/spool" "$lavoro/tmp"
else
  utente=$(id -un)
  gruppo=$(id -gn)
  sistema=$gruppo
fi
dispositivo=file://$lavoro/stampe/lavoro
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
ServerBin $radice/usr/lib/cups
DataDir $radice/usr/share/cups
User $utente
Group $gruppo
SystemGroup $sistema
Printcap $lavoro/printcap
FileDevice Yes
EOF

LD_LIBRARY_PATH=$librerie_cups "$cupsd" -f -c "$lavoro/cupsd.conf" -s "$lavoro/cups-files.conf" </dev/null >"$lavoro/cupsd.out" 2>&1 &
pid_server=$!
ricorda server "$pid_server"
sorveglia

export CUPS_SERVER="$lavoro/cups.sock"
# The default printer is the scheduler's, not one the user's environment names.
unset LPDEST PRINTER
export HOME="$lavoro/home"
# Their answers are read in English, whatever the run's language.
pronto=0
for _ in $(seq $attesa); do
  kill -0 "$pid_server" 2>/dev/null || break
  if [ -S "$CUPS_SERVER" ] && LC_ALL=C cups "$lpstat" -r 2>/dev/null | grep -q "is running"; then pronto=1; break; fi
  sleep 0.1
done
[ $pronto -eq 1 ] || non_parte start

LC_ALL=C cups "$lpadmin" -p "$coda" -E -v "$dispositivo" -P "$ppd" -o PageSize=A4 >"$lavoro/lpadmin.out" 2>&1 ||
  non_parte "add the queue $coda"
LC_ALL=C cups "$lpadmin" -d "$coda" >>"$lavoro/lpadmin.out" 2>&1 || non_parte "make $coda the default"
LC_ALL=C cups "$lpstat" -d 2>/dev/null | grep -q ": $coda\$" || non_parte "make $coda the default"

if [ $della_macchina -eq 1 ]; then
  echo "With a print scheduler standing for the machine's own ($CUPS_SERVER), its queue $coda the default: $*"
else
  export STROVA_CODA_DI_STAMPA="$coda"
  echo "With a print scheduler of its own ($CUPS_SERVER), the queue $coda the default: $*"
fi
esegui "$@"
