# Sourced by the scripts that run one test beside a server of its own
# (schermo_virtuale.sh, coda_di_stampa.sh): how they run the command, and their
# one way out. Whatever ends the
# script (the command's end, a signal, a failure to start), the command under
# test is ended, the servers are stopped by the script's own `ferma`, the
# watcher that outlives a killed script is ended, and the working folder goes.
# The caller sets `lavoro`, `pid_comando` and `pid_guardia` and defines `ferma`.

chiudi() {
  if [ -n "$pid_comando" ]; then
    kill "$pid_comando" 2>/dev/null
    wait "$pid_comando" 2>/dev/null
  fi
  ferma
  [ -n "$pid_guardia" ] && kill "$pid_guardia" 2>/dev/null && wait "$pid_guardia" 2>/dev/null
  rm -rf "$lavoro"
}
trap chiudi EXIT
# A signal ends the script with the status a shell gives for it.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Runs the command under test within `limite` seconds, in the background so that
# a signal to the script is handled at once (the watcher reads its process from
# $lavoro/pid_comando), and ends the script with the command's status.
esegui() {
  timeout -k 10 "$limite" "$@" &
  pid_comando=$!
  echo "$pid_comando" >"$lavoro/pid_comando"
  wait "$pid_comando"
  local stato=$?
  pid_comando=""
  rm -f "$lavoro/pid_comando"
  if [ $stato -eq 124 ] || [ $stato -eq 137 ]; then
    echo "The command did not end within $limite s and was stopped." >&2
  fi
  exit $stato
}
