"""Stand-ins for system commands, for the tests of the set-up scripts: a test
case whose scripts find the stand-ins first on their PATH, in a temporary folder
of the test's own, and a log the stand-ins write their calls to (REGISTRO_APT).
Nothing of the real system is asked or changed."""

import os
import stat
import subprocess
import tempfile
import unittest


class ConComandiFinti(unittest.TestCase):
    # The stand-ins, name and shell script, that each test finds on its PATH.
    COMANDI = {}

    def setUp(self):
        self.cartella = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self.cartella.name, "bin")
        os.mkdir(self.bin)
        for nome, testo in self.COMANDI.items():
            percorso = os.path.join(self.bin, nome)
            with open(percorso, "w") as f:
                f.write(testo)
            os.chmod(percorso, stat.S_IRWXU)
        self.registro = os.path.join(self.cartella.name, "apt.log")

    def tearDown(self):
        self.cartella.cleanup()

    def esegui(self, comando, **ambiente):
        """Runs the command with the stand-ins first on its PATH and the given variables."""
        tutto = dict(os.environ, PATH=self.bin + os.pathsep + os.environ.get("PATH", ""),
                     REGISTRO_APT=self.registro, **ambiente)
        return subprocess.run(comando, capture_output=True, text=True, env=tutto, timeout=60)

    def chiamate_apt(self):
        """The calls the stand-ins logged, one a line."""
        if not os.path.exists(self.registro):
            return []
        with open(self.registro) as f:
            return f.read().splitlines()
