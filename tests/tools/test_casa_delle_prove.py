#!/usr/bin/env python3
"""The tests leave the home of the user who runs them as it was: every ctest
entry runs with a home in the build folder (HOME and the XDG folders of
settings, data, state and cache), and every test program makes one of its own
besides, for its run alone, and removes it at its end.

    test_casa_delle_prove.py <ctest> <build folder> <test program>

The test program is one whose test writes what Qt keeps for the user (a file
dialog's settings, ~/.config/QtProject.conf).
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

VARIABILI = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME")
CTEST = CARTELLA = PROGRAMMA = None


def fotografia(cartella):
    """Every file and folder below `cartella`, with its bytes."""
    voci = {}
    for radice, cartelle, file in os.walk(cartella):
        for nome in cartelle:
            voci[os.path.relpath(os.path.join(radice, nome), cartella)] = None
        for nome in file:
            percorso = os.path.join(radice, nome)
            with open(percorso, "rb") as f:
                voci[os.path.relpath(percorso, cartella)] = f.read()
    return voci


class CasaDelleProve(unittest.TestCase):
    def test_ogni_voce_ha_una_casa_nella_build(self):
        uscita = subprocess.run([CTEST, "--show-only=json-v1", "--test-dir", CARTELLA],
                                capture_output=True, text=True, check=True).stdout
        voci = json.loads(uscita)["tests"]
        self.assertTrue(voci)
        build = os.path.realpath(CARTELLA)
        senza = []
        for voce in voci:
            ambiente = {}
            for proprieta in voce.get("properties", []):
                if proprieta["name"] == "ENVIRONMENT":
                    for v in proprieta["value"]:
                        nome, _, valore = v.partition("=")
                        ambiente[nome] = valore
            for variabile in VARIABILI:
                valore = ambiente.get(variabile)
                if not valore or os.path.commonpath([build, os.path.realpath(valore)]) != build:
                    senza.append("%s: %s=%s" % (voce["name"], variabile, valore))
        self.assertEqual(senza, [], "entries whose home is not in the build folder "
                                    "(strova_casa_delle_prove() in their CMakeLists.txt)")

    def test_un_programma_lascia_la_casa_com_era(self):
        with tempfile.TemporaryDirectory() as d:
            casa = os.path.join(d, "casa")
            temporanea = os.path.join(d, "tmp")
            os.makedirs(os.path.join(casa, ".config"))
            os.mkdir(temporanea)
            with open(os.path.join(casa, ".config", "QtProject.conf"), "w") as f:
                f.write("[FileDialog]\nlastVisited=file:///home/marinaio/rotte\n")
            prima = fotografia(casa)
            ambiente = dict(os.environ, HOME=casa, XDG_CONFIG_HOME=os.path.join(casa, ".config"),
                            XDG_DATA_HOME=os.path.join(casa, ".local", "share"),
                            XDG_STATE_HOME=os.path.join(casa, ".local", "state"),
                            XDG_CACHE_HOME=os.path.join(casa, ".cache"),
                            TMPDIR=temporanea, QT_QPA_PLATFORM="offscreen")
            esito = subprocess.run([PROGRAMMA], capture_output=True, text=True, env=ambiente, timeout=90)
            self.assertEqual(esito.returncode, 0, esito.stdout + esito.stderr)
            self.assertIn("[  PASSED  ] 1 test", esito.stdout)
            self.assertEqual(fotografia(casa), prima, "the user's home changed")
            # Qt's own runtime folder (runtime-<user>) aside.
            self.assertEqual([n for n in os.listdir(temporanea) if n.startswith("strova-")], [],
                             "the program's own home and folder were not removed")


if __name__ == "__main__":
    CTEST, CARTELLA, PROGRAMMA = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
