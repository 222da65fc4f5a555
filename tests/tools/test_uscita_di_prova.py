#!/usr/bin/env python3
"""The way out of the scripts that run a test beside a server of their own
(tools/uscita_di_prova.sh): while such a script runs its watcher touches
nothing; killed outright, the script leaves its watcher to stop the server it
recorded and to remove its working folder; a recorded number that names another
process by then (the server ended, its number given again) is left alone.

A small script sources the way out as tools/schermo_virtuale.sh does, with a
`sleep` as its server, and is killed with SIGKILL. The bounds below only guard
against a watcher that never acts; nothing waits for a set time.
"""

import os
import signal
import subprocess
import tempfile
import time
import unittest

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
USCITA = os.path.join(RADICE, "tools", "uscita_di_prova.sh")

# Records its server, and a number that now names a process it never started
# (the start time in the record is not that process's), then waits on the server.
COPIONE = """set -u
lavoro=$(mktemp -d "$CARTELLA/lavoro-XXXXXX") || exit 1
pid_comando="" pid_guardia="" pid_server=""
ferma() { :; }
. "$USCITA"
sleep 300 </dev/null >/dev/null 2>&1 &
pid_server=$!
ricorda server "$pid_server"
printf '%s 1\\n' "$ESTRANEO" >"$lavoro/pid_vecchio"
sorveglia
echo "$lavoro $pid_server $pid_guardia"
wait "$pid_server"
"""

LIMITE = 60  # seconds, far beyond the watcher's second or two


def stato(pid):
    """The fields of /proc/<pid>/stat after the command's name (state first), or None."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(") ", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None


def figli(pid):
    """The processes whose parent is `pid`."""
    return {int(n) for n in os.listdir("/proc") if n.isdigit() and (stato(int(n)) or [None, None])[1] == str(pid)}


def vivo(pid):
    """Whether the process runs (a zombie waiting for its parent has ended)."""
    campi = stato(pid)
    return campi is not None and campi[0] != "Z"


def finche(condizione):
    """Waits until the condition holds, within the bound; whether it held."""
    fine = time.monotonic() + LIMITE
    while time.monotonic() < fine:
        if condizione():
            return True
        time.sleep(0.05)
    return condizione()


class UscitaDiProva(unittest.TestCase):
    def setUp(self):
        self.cartella = tempfile.TemporaryDirectory()
        self.avanzi = []
        self.addCleanup(self.cartella.cleanup)
        self.addCleanup(self.ferma_avanzi)

    def ferma_avanzi(self):
        for pid in self.avanzi:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def test_ucciso_il_copione_la_guardia_ferma_solo_i_suoi(self):
        estraneo = subprocess.Popen(["sleep", "300"])
        self.addCleanup(estraneo.wait)
        self.addCleanup(estraneo.kill)
        copione = os.path.join(self.cartella.name, "copione.sh")
        with open(copione, "w") as f:
            f.write(COPIONE)
        ambiente = dict(os.environ, CARTELLA=self.cartella.name, USCITA=USCITA, ESTRANEO=str(estraneo.pid))
        processo = subprocess.Popen(["bash", copione], stdout=subprocess.PIPE, text=True, env=ambiente)
        riga = processo.stdout.readline().split()
        processo.stdout.close()
        self.assertEqual(len(riga), 3, "the script did not start its server")
        lavoro, server, guardia = riga[0], int(riga[1]), int(riga[2])
        self.avanzi.append(server)

        # While the script runs, the watcher looks again and again and touches
        # nothing: two of its pauses seen, or the watcher gone.
        pause = set()
        finche(lambda: pause.update(figli(guardia)) or len(pause) >= 2 or not vivo(guardia))
        self.assertTrue(vivo(guardia), "the watcher ended while the script ran")
        self.assertTrue(vivo(server), "the watcher stopped the server while the script ran")
        self.assertTrue(os.path.isdir(lavoro))

        processo.kill()
        processo.wait()
        self.assertTrue(finche(lambda: not os.path.exists(lavoro)), "the watcher left " + lavoro)
        self.assertTrue(finche(lambda: not vivo(server)), "the watcher left the server running")
        self.assertIsNone(estraneo.poll(), "the watcher stopped a process it never started")
        self.assertEqual(os.listdir(self.cartella.name), ["copione.sh"])


if __name__ == "__main__":
    unittest.main()
