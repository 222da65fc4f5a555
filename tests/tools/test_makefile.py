#!/usr/bin/env python3
"""The Makefile's targets and its build folder (BUILD), and what git ignores of
what `make run` leaves in the source folder.

Each test runs make on a copy of the Makefile and of tools/installa_pacchetti.sh
in a temporary folder of its own, with stand-ins first on the PATH: dpkg-query
finds every package installed, cmake logs its arguments and builds nothing, ctest
logs where it was run. So a fault of the Makefile (a `make clean` that removes
another folder) can only hurt that temporary folder, never the checkout.
"""

import fnmatch
import os
import re
import shutil
import subprocess
import unittest

from comandi_finti import ConComandiFinti

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

DPKG_QUERY = """#!/bin/sh
printf 'install ok installed'
"""

CMAKE = """#!/bin/sh
echo "cmake $*" >> "$REGISTRO_APT"
"""

# make test's ctest: where it ran, and with what.
CTEST = """#!/bin/sh
echo "ctest in $(pwd): $*" >> "$REGISTRO_APT"
"""

# cmake, each argument bracketed: a name split in two words shows.
CMAKE_PAROLE = """#!/bin/sh
{ printf 'cmake'; for a in "$@"; do printf ' [%s]' "$a"; done; echo; } >> "$REGISTRO_APT"
"""

# The program make run starts: where it was started from, and that it ran.
STROVA = """#!/bin/sh
pwd > "$(dirname "$0")/avviato"
"""


class Makefile(ConComandiFinti):
    COMANDI = {"dpkg-query": DPKG_QUERY, "cmake": CMAKE, "ctest": CTEST}

    def setUp(self):
        super().setUp()
        self.radice = os.path.realpath(self.cartella.name)
        self.sorgente = os.path.join(self.radice, "strova")
        os.makedirs(os.path.join(self.sorgente, "tools"))
        shutil.copy(os.path.join(RADICE, "Makefile"), self.sorgente)
        shutil.copy(os.path.join(RADICE, "tools", "installa_pacchetti.sh"), os.path.join(self.sorgente, "tools"))
        os.mkdir(os.path.join(self.sorgente, "engine"))

    def make(self, *argomenti):
        return self.esegui(["make", "--no-print-directory", "-C", self.sorgente, *argomenti],
                           QT_QPA_PLATFORM="offscreen")

    def build_di_prova(self, percorso):
        """A build folder as CMake leaves it, with a program that records its start."""
        os.makedirs(os.path.join(percorso, "app"))
        with open(os.path.join(percorso, "CMakeCache.txt"), "w") as f:
            f.write("CMAKE_HOME_DIRECTORY:INTERNAL=%s\n" % self.sorgente)
        programma = os.path.join(percorso, "app", "strova")
        with open(programma, "w") as f:
            f.write(STROVA)
        os.chmod(programma, 0o755)
        return programma

    def test_ogni_obiettivo_documentato_fa_qualcosa(self):
        # The commands the README names (`make run`, a code block's `make`...).
        with open(os.path.join(RADICE, "README.md")) as f:
            testo = f.read()
        comandi = set(re.findall(r"`(?:xvfb-run )?make((?: [a-z][a-z-]*)?)[^`]*`", testo))
        comandi |= set(re.findall(r"^ {4,}(?:xvfb-run )?make((?: [a-z][a-z-]*)?)\b", testo, re.M))
        obiettivi = sorted(c.strip() for c in comandi)
        self.assertIn("run", obiettivi)
        self.assertIn("test", obiettivi)
        # build, which the README named before, and make alone.
        for obiettivo in sorted(set(obiettivi) | {"", "build"}):
            with self.subTest(obiettivo=obiettivo or "(none)"):
                esito = self.make("-n", *([obiettivo] if obiettivo else []))
                self.assertEqual(esito.returncode, 0, esito.stderr)
                self.assertNotIn("Nothing to be done", esito.stdout + esito.stderr)
                self.assertNotIn("is up to date", esito.stdout + esito.stderr)
        for obiettivo in ("", "build"):
            with self.subTest(costruisce=obiettivo or "(none)"):
                self.assertIn("cmake --build", self.make("-n", *([obiettivo] if obiettivo else [])).stdout)

    def test_un_obiettivo_ignoto_fallisce(self):
        # A name of nothing, and names of a file and of a folder in the source folder.
        for obiettivo in ("nessuno", "Makefile", "engine", "tools"):
            with self.subTest(obiettivo=obiettivo):
                esito = self.make(obiettivo)
                self.assertEqual(esito.returncode, 2, esito.stdout + esito.stderr)
                self.assertIn("No such target: " + obiettivo, esito.stderr)
                self.assertEqual(self.chiamate_apt(), [])

    def test_run_con_ogni_cartella_di_build(self):
        for nome, build in (("relative", "build"), ("absolute", os.path.join(self.radice, "altrove", "build")),
                            ("absolute, with a blank and a quote", os.path.join(self.radice, "la build d'oggi"))):
            with self.subTest(nome):
                programma = self.build_di_prova(build if os.path.isabs(build) else
                                                os.path.join(self.sorgente, build))
                esito = self.make("run", "BUILD=" + build)
                self.assertEqual(esito.returncode, 0, esito.stdout + esito.stderr)
                with open(os.path.join(os.path.dirname(programma), "avviato")) as f:
                    self.assertEqual(f.read().strip(), self.sorgente, "started in the source folder")
                chiamate = self.chiamate_apt()
                self.assertIn("cmake -S . -B %s " % build, chiamate[0])
                self.assertTrue(chiamate[1].startswith("cmake --build %s -j" % build), chiamate)
                os.remove(self.registro)

    def test_test_con_ogni_cartella_di_build(self):
        # make test configures and builds in BUILD, fetches the print scheduler
        # there, and runs ctest inside it: each a word for the shell, whatever
        # the folder's name holds.
        with open(os.path.join(self.bin, "cmake"), "w") as f:
            f.write(CMAKE_PAROLE)
        for nome, build in (("relative", "build"), ("relative, with a blank", "la build"),
                            ("absolute", os.path.join(self.radice, "altrove", "build")),
                            ("absolute, with a blank and a quote", os.path.join(self.radice, "la build d'oggi")),
                            ("a double quote and a backquote", os.path.join(self.radice, 'la "build" `di` ieri'))):
            with self.subTest(nome):
                if os.path.exists(self.registro):
                    os.remove(self.registro)
                cartella = build if os.path.isabs(build) else os.path.join(self.sorgente, build)
                os.makedirs(cartella)  # as the configuration leaves it
                esito = self.make("test", "BUILD=" + build, "JOBS=3")
                self.assertEqual(esito.returncode, 0, esito.stdout + esito.stderr)
                self.assertEqual(self.chiamate_apt(), [
                    "cmake [-S] [.] [-B] [%s] [-DCMAKE_BUILD_TYPE=Release] [-DSTROVA_TESTS=ON] [-DSTROVA_BENCH=ON]"
                    % build,
                    "cmake [--build] [%s] [-j] [3]" % build,
                    "cmake [--build] [%s] [--target] [coda_di_stampa]" % build,
                    "ctest in %s: --output-on-failure --no-tests=error -j 3" % os.path.realpath(cartella),
                ])

    def test_un_build_vuoto_e_rifiutato(self):
        for build in ("", "  "):
            with self.subTest(build=build):
                esito = self.make("run", "BUILD=" + build)
                self.assertEqual(esito.returncode, 2)
                self.assertIn("BUILD is empty", esito.stderr)
                self.assertEqual(self.chiamate_apt(), [])

    def test_clean_toglie_la_cartella_di_build_e_nientaltro(self):
        # Every folder and file a clean might hit by mistake, with a mark inside.
        altri = [os.path.join(self.radice, "la"), os.path.join(self.sorgente, "build"),
                 os.path.join(self.sorgente, "mia"), os.path.join(self.radice, "casa")]
        for cartella in altri:
            os.makedirs(cartella, exist_ok=True)
            with open(os.path.join(cartella, "segno"), "w") as f:
                f.write("resta")
        with open(os.path.join(self.sorgente, "build", "CMakeCache.txt"), "w") as f:
            f.write("")
        os.makedirs(os.path.join(self.radice, "la build"))
        with open(os.path.join(self.radice, "la build", "CMakeCache.txt"), "w") as f:
            f.write("")

        casi = [
            # (case, BUILD, status, what goes, a word of the message)
            ("a blank in the name", os.path.join(self.radice, "la build"), 0,
             [os.path.join(self.radice, "la build")], None),
            ("a folder that is not there", os.path.join(self.radice, "manca"), 0, [], None),
            ("the root", "/", 2, [], "is the source folder or holds it"),
            ("the source folder", ".", 2, [], "is the source folder or holds it"),
            ("the source folder, absolute", self.sorgente, 2, [], "is the source folder or holds it"),
            ("the folder holding the source folder", "..", 2, [], "is the source folder or holds it"),
            ("a folder that is no build folder", os.path.join(self.radice, "casa"), 2, [], "no build folder"),
            ("the build folder", "build", 0, [os.path.join(self.sorgente, "build")], None),
        ]
        tenuti = altri + [self.sorgente, os.path.join(self.sorgente, "Makefile")]
        for nome, build, stato, via, parola in casi:
            with self.subTest(nome):
                esito = self.make("clean", "BUILD=" + build)
                self.assertEqual(esito.returncode, stato, esito.stdout + esito.stderr)
                if parola:
                    self.assertIn(parola, esito.stderr)
                    self.assertIn("nothing removed", esito.stderr)
                for percorso in via:
                    self.assertFalse(os.path.lexists(percorso), percorso + " was not removed")
                for percorso in tenuti:
                    if percorso not in via:
                        self.assertTrue(os.path.exists(percorso), percorso + " was removed")


class FileLasciatiNellaCartellaSorgente(unittest.TestCase):
    """git ignores every file `make run` leaves in the source folder, the lock's
    included, as the README says."""

    @staticmethod
    def nome_nel_codice(file, costante):
        with open(os.path.join(RADICE, file)) as f:
            return re.search(r"\b%s = \"([^\"]+)\"" % costante, f.read()).group(1)

    def test_git_li_ignora(self):
        nomi = [self.nome_nel_codice("services/deltat.h", "NomeFileDeltaT"),
                self.nome_nel_codice("windows/frmStrova1/calcoli/ingressi_planetario.h", "NomeFileCoordPla"),
                self.nome_nel_codice("navigazione/file_stima.h", "kNomeCoordSes"),
                self.nome_nel_codice("navigazione/file_stima.h", "kNomeCoordLun"),
                self.nome_nel_codice("platform/blocco_cartella.h", "kNomeBloccoCartella")]
        with open(os.path.join(RADICE, ".gitignore")) as f:
            # The simple patterns this .gitignore uses: a name or a glob,
            # anchored at the source folder by a leading slash, no negation.
            modelli = [r.strip() for r in f if r.strip() and not r.startswith("#")]
        self.assertFalse([m for m in modelli if m.startswith("!")], "a negation this test cannot read")
        for nome in nomi:
            with self.subTest(nome):
                self.assertTrue(any(fnmatch.fnmatchcase(nome, m.lstrip("/").rstrip("/")) for m in modelli),
                                nome + " is not ignored by .gitignore")


if __name__ == "__main__":
    unittest.main()
