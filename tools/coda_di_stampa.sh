#!/usr/bin/env bash
# Runs one command on a machine with a print queue, as the usual desktop is,
# for the tests of printing:
#
#   tools/coda_di_stampa.sh --da <folder> [--della-macchina] [--] command [arguments...]
#
# Starts a print scheduler (cupsd) of the run's own, its configuration, spool
# and logs in a temporary folder and its only door a local socket there (no
# port, no system file read or written), with one queue named "PDF", the
# default; then runs the command with CUPS_SERVER naming that socket and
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
# everything runs as the user.
#
# The scheduler is the run's alone. Run by root it opens its queue's file as
# root, so whoever could reach it and point a queue at a file could overwrite
# any file of the machine; run by a user, any file of that user's. Hence:
# - its socket lies in a folder only the run's user may enter (mode 700), in
#   the run's folder, which lets no one else in either (mode 700; as root, 710
#   of group lp, whom the filters run as, on their way to the spool);
# - its queue is written into its configuration before it starts, and no one,
#   the run's own user included, may add, change or remove a queue, a class or
#   the default, stop or start one, or have the machine's devices looked for:
#   only what a program that prints asks is answered (the queues and their
#   options; sending, following and cancelling its jobs), and the pages that
#   would change the scheduler's own configuration are closed;
# - no request may give a queue a file as its device (FileDevice No), so the
#   only file the scheduler writes for a job is its queue's, in a folder of
#   the run's that only the run's user may enter. The configuration is checked
#   for all this before the scheduler starts (cosa_lascia_un_file, in
#   tools/programmi_coda_di_stampa.sh), and a scheduler it would not hold
#   for is not started: the script fails.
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
lpstat=$radice/usr/bin/lpstat

# As root the scheduler runs its filters as lp (as Debian's does); otherwise
# everything runs as the user.
if [ "$(id -u)" -eq 0 ]; then
  if ! id lp >/dev/null 2>&1; then
    echo "This machine has no user lp, whom the print scheduler runs its filters as when started by root, so the tests on a machine with a print queue are not run."
    exit $SALTATO
  fi
  utente=lp
  gruppo=lp
  sistema=root
else
  utente=$(id -un)
  gruppo=$(id -gn)
  sistema=$gruppo
fi

# The socket's path must stay short (a local socket's name has at most 107 bytes).
base=${TMPDIR:-/tmp}
[ ${#base} -gt 60 ] && base=/tmp
# Of mode 700, as mktemp makes it.
lavoro=$(mktemp -d "$base/strova-cups-XXXXXX") || exit 1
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
  tail -n 20 "$lavoro/log/error_log" "$lavoro/cupsd.out" 2>/dev/null
  exit $SALTATO
}

# The scheduler's configuration (server: it sets the modes there itself), state,
# cache, spool, temporary files and logs; the folders of its socket (porta), of
# its queue's file (stampe) and of the command's home, each the run's user's
# alone. As root the filters, run as lp, pass through the run's folder to the
# spool and the temporary files, which the scheduler gives to lp's group.
mkdir -p "$lavoro/server/ppd" "$lavoro/stato" "$lavoro/cache" "$lavoro/spool" "$lavoro/tmp" "$lavoro/log" &&
  mkdir -m 700 "$lavoro/porta" "$lavoro/stampe" "$lavoro/home" || exit 1
if [ "$utente" = lp ]; then
  chgrp lp "$lavoro" && chmod 710 "$lavoro" && chown lp:lp "$lavoro/tmp" || exit 1
fi
dispositivo=file://$lavoro/stampe/lavoro

# The queue, as lpadmin leaves one that is enabled, accepts jobs and is the
# default: the generic PostScript printer, A4 its default paper.
sed -E 's/^\*Default(PageSize|PageRegion|ImageableArea|PaperDimension): .*/*Default\1: A4/' "$ppd" \
  >"$lavoro/server/ppd/$coda.ppd" || exit 1
cat >"$lavoro/server/printers.conf" <<FINE
<DefaultPrinter $coda>
Info $coda
DeviceURI $dispositivo
State Idle
Accepting Yes
Shared No
JobSheets none none
ErrorPolicy stop-printer
</DefaultPrinter>
FINE
# Everything else needs the owner of the job it is about, and a request about
# queues, the scheduler's devices or its configuration is about no job: no one
# may make it, whoever the client proves to be. (The scheduler lets every local
# client past the hosts it allows or denies, so a Deny would not hold here.)
nessuno="  AuthType Default
  Require user @OWNER
  Order allow,deny"
# What a program that prints asks of the scheduler, answered for the run.
operazioni="Get-Printer-Attributes CUPS-Get-Printers CUPS-Get-Default CUPS-Get-Classes CUPS-Get-PPD
            Print-Job Validate-Job Create-Job Send-Document Close-Job Get-Job-Attributes Get-Jobs
            Cancel-Job Cancel-My-Jobs Hold-Job Release-Job Set-Job-Attributes"
cat >"$lavoro/server/cupsd.conf" <<FINE
Listen $lavoro/porta/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
DefaultAuthType Basic
WebInterface No
DefaultPolicy della-prova
<Policy della-prova>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit $(echo $operazioni)>
    Order allow,deny
    Allow all
  </Limit>
  <Limit All CUPS-Get-Document Cancel-Jobs>
$nessuno
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
$nessuno
</Location>
FINE
cat >"$lavoro/server/cups-files.conf" <<FINE
ServerRoot $lavoro/server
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
FileDevice No
FINE
# Checked before the scheduler is given it: no queue may write into a file but
# the run's own.
aperta=$(cosa_lascia_un_file "$lavoro/server" "$lavoro/stampe")
if [ -n "$aperta" ]; then
  echo "The print scheduler of the tests is not started: its configuration would let a queue write into any file: $aperta" >&2
  exit 1
fi

LD_LIBRARY_PATH=$librerie_cups "$cupsd" -f -c "$lavoro/server/cupsd.conf" -s "$lavoro/server/cups-files.conf" </dev/null >"$lavoro/cupsd.out" 2>&1 &
pid_server=$!
ricorda server "$pid_server"
sorveglia

export CUPS_SERVER="$lavoro/porta/cups.sock"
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
# (lpstat names a file device without its "file:")
LC_ALL=C cups "$lpstat" -v "$coda" 2>/dev/null | grep -qxF "device for $coda: ${dispositivo#file:}" ||
  non_parte "take the queue $coda"
LC_ALL=C cups "$lpstat" -d 2>/dev/null | grep -q ": $coda\$" || non_parte "make $coda the default"

if [ $della_macchina -eq 1 ]; then
  echo "With a print scheduler standing for the machine's own ($CUPS_SERVER), its queue $coda the default: $*"
else
  export STROVA_CODA_DI_STAMPA="$coda"
  echo "With a print scheduler of its own ($CUPS_SERVER), the queue $coda the default: $*"
fi
esegui "$@"
