#!/usr/bin/env python3
"""What make run, make test and make bench install (tools/installa_pacchetti.sh,
with the lists of the Makefile): make test installs all that the tests use, and
no command installs a print service, a PDF printer, avahi or colord, which would
add a printer or a service to the machine.

The lists are read as make itself expands them (make -n, which runs nothing),
from the commands it would run to install them.
"""

import os
import re
import shlex
import subprocess
import unittest

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# What the tests use: the package, why, and where the source shows it (a file
# and a pattern in it). A row whose use is gone from the source fails too, so
# that the table follows the source.
USATI = [
    ("g++", "the compiler", "CMakeLists.txt", r"CMAKE_CXX_STANDARD\s+20"),
    ("make", "the build CMake drives, and make test itself", "Makefile", r"^test:"),
    ("cmake", "the build", "Makefile", r"cmake --build"),
    ("qt6-base-dev", "Qt's Widgets, PrintSupport and Test", "CMakeLists.txt", r"find_package\(Qt6 REQUIRED"),
    ("libxcb1-dev", "the window manager's states, whose tests run on X11", "platform/CMakeLists.txt", r"X11::xcb"),
    ("qt6-translations-l10n", "Qt's own dialogs in Italian (qtbase_it.qm)", "app/avvio.cpp", r"qtbase_it"),
    ("fonts-liberation", "the typefaces the printouts are measured in", "platform/stampante.cpp",
     r"Liberation Sans"),
    ("libgtest-dev", "GoogleTest", "CMakeLists.txt", r"find_package\(GTest"),
    ("libgmock-dev", "GMock", "CMakeLists.txt", r"GTest::gmock"),
    ("libbenchmark-dev", "the benchmarks' short run", "CMakeLists.txt", r"find_package\(benchmark"),
    ("locales", "the definitions the Italian pass's locale is made from", "CMakeLists.txt",
     r"localedef -i it_IT"),
    ("xvfb", "the virtual X server of the X11 entries", "tools/schermo_virtuale.sh", r"command -v Xvfb"),
    ("openbox", "the window manager of the X11 entries", "tools/schermo_virtuale.sh", r"command -v openbox"),
    ("python3", "the tests of tools/", "tests/tools/CMakeLists.txt", r"Python3_EXECUTABLE"),
]

# What no command may install: the package-name patterns, and what they are.
VIETATI = [
    (r"cups|cups-daemon|cups-browsed|lpr|lprng|ipp-usb", "a print service"),
    (r"printer-driver-cups-pdf|cups-pdf", "a PDF printer driver"),
    (r"avahi.*|libnss-mdns", "avahi"),
    (r"colord.*", "colord"),
]


def pacchetti_di(obiettivo):
    """The packages `make <obiettivo>` installs, as make expands them."""
    ambiente = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    esito = subprocess.run(["make", "-n", "-C", RADICE, obiettivo], capture_output=True, text=True,
                           env=ambiente, timeout=60)
    if esito.returncode != 0:
        raise AssertionError("make -n %s failed: %s" % (obiettivo, esito.stderr))
    pacchetti = []
    for riga in esito.stdout.splitlines():
        if "installa_pacchetti.sh" not in riga:
            continue
        parole = shlex.split(riga)
        for i, parola in enumerate(parole):
            if parola.endswith("tools/installa_pacchetti.sh"):
                pacchetti += parole[i + 1:]
    # name:arch or name=version names the package name
    return [re.split(r"[:=]", p, maxsplit=1)[0] for p in pacchetti]


class ListeDeiPacchetti(unittest.TestCase):
    def test_make_test_installa_cio_che_le_prove_usano(self):
        installati = pacchetti_di("test")
        self.assertTrue(installati, "make test installs nothing (make -n test)")
        for pacchetto, perche, file, modello in USATI:
            with self.subTest(pacchetto):
                with open(os.path.join(RADICE, file)) as f:
                    self.assertRegex(f.read(), re.compile(modello, re.MULTILINE),
                                     "%s no longer shows a use of %s (%s): update this table" % (file, pacchetto, perche))
                self.assertIn(pacchetto, installati, "make test does not install %s: %s" % (pacchetto, perche))

    def test_nessuna_lista_porta_un_servizio_di_stampa(self):
        for obiettivo in ("run", "test", "bench"):
            installati = pacchetti_di(obiettivo)
            self.assertTrue(installati, "make %s installs nothing (make -n %s)" % (obiettivo, obiettivo))
            for pacchetto in installati:
                for modello, cosa in VIETATI:
                    with self.subTest(obiettivo=obiettivo, pacchetto=pacchetto, vietato=cosa):
                        if re.fullmatch(modello, pacchetto):
                            self.fail("make %s installs %s, %s" % (obiettivo, pacchetto, cosa))


if __name__ == "__main__":
    unittest.main()
