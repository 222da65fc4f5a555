# Sourced by the scripts that run one test beside a server of its own
# (schermo_virtuale.sh, coda_di_stampa.sh): how they run the command, and their
# one way out. Whatever ends the script (the command's end, a signal, a failure
# to start), the command under test is ended, the servers are stopped by the
# script's own `ferma`, the watcher is ended, and the working folder goes.
#
# A process the script starts is recorded (`ricorda`) in $lavoro/pid_<name> by
# its number and its start time, and is signalled only while that number still
# names that very process (`segnala`): a process that has ended frees its
# number, which the system may give to any other process, and a freed number
# comes round again within minutes on a busy machine.
#
# Should the script be killed outright (SIGKILL: it can do nothing then), the
# watcher (`sorveglia`) stops the processes it recorded and removes the working
# folder. The watcher waits while the script is its parent: once the script is
# gone the watcher has another parent for good, whatever process takes the
# script's number.
#
# The caller sets `lavoro` (its own folder from mktemp -d), `pid_comando` and
# `pid_guardia`, defines `ferma`, and starts the watcher once its first server
# is recorded.

# Field $2 of /proc/<$1>/stat, counted from the process's state (1) after its
# command's name, which may hold blanks: 2 its parent, 20 its start time.
campo_processo() {
  local riga campi
  [[ $1 =~ ^[0-9]+$ ]] || return 1
  read -r riga 2>/dev/null <"/proc/$1/stat" || return 1
  read -r -a campi <<<"${riga##*) }"
  [ "${#campi[@]}" -ge "$2" ] || return 1
  printf '%s\n' "${campi[$2 - 1]}"
}

# Records process $2, started by the script, as `$1`.
ricorda() {
  local inizio
  inizio=$(campo_processo "$2" 20) || return 0  # ended already: nothing to stop
  printf '%s %s\n' "$2" "$inizio" >"$lavoro/pid_$1"
}

# Sends signal $1 (a name or 0) to the process recorded as `$2` while it is
# still that process; false where it is not (ended, or never recorded).
segnala() {
  local pid inizio
  read -r pid inizio 2>/dev/null <"$lavoro/pid_$2" || return 1
  [ -n "$inizio" ] && [ "$(campo_processo "$pid" 20)" = "$inizio" ] && kill -"$1" "$pid" 2>/dev/null
}

# Forgets the process recorded as `$1`, once it has ended.
dimentica() {
  rm -f "$lavoro/pid_$1"
}

sorveglia() {
  (
    trap '' HUP INT
    guardia=$BASHPID  # read here: inside $(...) it names that subshell
    while [ "$(campo_processo "$guardia" 2)" = "$$" ]; do sleep 1; done
    for f in "$lavoro"/pid_*; do
      [ "$f" = "$lavoro/pid_guardia" ] || segnala TERM "${f##*/pid_}"
    done
    sleep 1
    rm -rf "$lavoro"
  ) </dev/null >/dev/null 2>&1 &
  pid_guardia=$!
  ricorda guardia "$pid_guardia"
}

chiudi() {
  if [ -n "$pid_comando" ]; then
    segnala TERM comando
    wait "$pid_comando" 2>/dev/null
  fi
  ferma
  if [ -n "$pid_guardia" ]; then
    segnala TERM guardia && wait "$pid_guardia" 2>/dev/null
  fi
  rm -rf "$lavoro"
}
trap chiudi EXIT
# A signal ends the script with the status a shell gives for it.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Runs the command under test within `limite` seconds, in the background so that
# a signal to the script is handled at once (recorded as `comando`, for the
# watcher too), and ends the script with the command's status.
esegui() {
  timeout -k 10 "$limite" "$@" &
  pid_comando=$!
  ricorda comando "$pid_comando"
  wait "$pid_comando"
  local stato=$?
  pid_comando=""
  dimentica comando
  if [ $stato -eq 124 ] || [ $stato -eq 137 ]; then
    echo "The command did not end within $limite s and was stopped." >&2
  fi
  exit $stato
}
