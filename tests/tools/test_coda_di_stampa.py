#!/usr/bin/env python3
"""The print scheduler of the tests of printing: fetched once, fetched again when
a library of the machine's that it used is gone, and where it cannot be fetched
the print-queue entries are skipped with the reason.

tools/prepara_coda_di_stampa.sh runs with a stand-in for apt-get first on its
PATH, which logs its arguments and answers as the case asks, and with a
stand-in for ldd, which finds or misses the libraries the case names; nothing is
fetched and nothing of the machine is asked or changed. tools/coda_di_stampa.sh is then
run on the folder the preparation left.
"""

import os
import subprocess
import unittest

from comandi_finti import ConComandiFinti

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREPARA = os.path.join(RADICE, "tools", "prepara_coda_di_stampa.sh")
CODA = os.path.join(RADICE, "tools", "coda_di_stampa.sh")
SALTATO = 77

APT_GET = """#!/bin/sh
echo "$*" >> "$REGISTRO_APT"
printf '%s\\n' "$ERRORE_APT" >&2
exit 100
"""

# The libraries of the scheduler's programs: each of LIBRERIE_MANCANTI not
# found, the C library found.
LDD = """#!/bin/sh
for libreria in $LIBRERIE_MANCANTI; do printf '\\t%s => not found\\n' "$libreria"; done
printf '\\tlibc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x00007f0000000000)\\n'
"""

NESSUNA_LISTA = "E: Unable to locate package cups-daemon"
SEGNO = (".strova-coda-di-stampa",
         "The print scheduler of Strova's tests of printing (tools/prepara_coda_di_stampa.sh).\n")


class CodaDiStampa(ConComandiFinti):
    COMANDI = {"apt-get": APT_GET, "ldd": LDD}

    def setUp(self):
        super().setUp()
        self.pacchetti = os.path.join(self.cartella.name, "build", "coda_di_stampa")

    def esegui(self, comando, **ambiente):
        return super().esegui(comando, ERRORE_APT=NESSUNA_LISTA, **ambiente)

    def prepara_come_fatto(self):
        """A folder the preparation made earlier: its mark, ready, the programs
        unpacked (each ends at once with status 1)."""
        esito = subprocess.run(["bash", "-c", '. "$1"; printf "%s\\n" "${PROGRAMMI_DELLA_CODA[@]}"', "-",
                                os.path.join(RADICE, "tools", "programmi_coda_di_stampa.sh")],
                               capture_output=True, text=True, check=True)
        programmi = esito.stdout.split()
        self.assertIn("usr/sbin/cupsd", programmi)
        for nome in programmi:
            percorso = os.path.join(self.pacchetti, "radice", nome)
            os.makedirs(os.path.dirname(percorso), exist_ok=True)
            with open(percorso, "w") as f:
                f.write("#!/bin/sh\nexit 1\n")
            os.chmod(percorso, 0o755)
        for nome, testo in (SEGNO, ("pronta", "cups-daemon 2.4.2\n"), ("generica.ppd", "*PPD-Adobe: \"4.3\"\n")):
            with open(os.path.join(self.pacchetti, nome), "w") as f:
                f.write(testo)

    def test_senza_pacchetti_le_voci_si_saltano_col_motivo(self):
        esito = self.esegui(["bash", PREPARA, self.pacchetti])
        self.assertEqual(esito.returncode, 0, esito.stderr)  # make test goes on
        self.assertIn("Unable to locate package cups-daemon", esito.stderr)
        self.assertIn("apt-get update", esito.stderr)
        self.assertTrue(any("download" in c and "cups-daemon" in c for c in self.chiamate_apt()))
        self.assertFalse(os.path.exists(os.path.join(self.pacchetti, "pronta")))
        # nothing half-made left; the folder carries the script's mark
        self.assertEqual(sorted(os.listdir(self.pacchetti)), [".strova-coda-di-stampa", "motivo"])

        voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"])
        self.assertEqual(voce.returncode, SALTATO, voce.stdout + voce.stderr)
        self.assertIn("could not be fetched", voce.stdout)
        self.assertIn("Unable to locate package cups-daemon", voce.stdout)

    def test_una_cartella_dell_utente_resta_com_era(self):
        # A folder named by mistake, holding files of the names the script
        # replaces (a user's "radice", "generica.ppd", "motivo"): nothing there
        # changes, and nothing is fetched.
        os.makedirs(os.path.join(self.pacchetti, "radice"))
        contenuti = {"radice/mio.txt": "mio", "generica.ppd": "mia", "motivo": "mio"}
        for nome, testo in contenuti.items():
            with open(os.path.join(self.pacchetti, nome), "w") as f:
                f.write(testo)
        esito = self.esegui(["bash", PREPARA, self.pacchetti])
        self.assertEqual(esito.returncode, 2, esito.stderr)
        self.assertIn("did not make", esito.stderr)
        self.assertEqual(self.chiamate_apt(), [])
        self.assertEqual(sorted(os.listdir(self.pacchetti)), ["generica.ppd", "motivo", "radice"])
        for nome, testo in contenuti.items():
            with open(os.path.join(self.pacchetti, nome)) as f:
                self.assertEqual(f.read(), testo, nome)

    def test_una_cartella_che_non_si_elenca_resta_com_era(self):
        # A folder that can be searched but not read: its names cannot be
        # listed, so it is not known to be empty, and a user's "motivo" there
        # stays. (ls stands in for the refusal, which root would not meet.)
        os.makedirs(self.pacchetti)
        with open(os.path.join(self.pacchetti, "motivo"), "w") as f:
            f.write("mio")
        ls = os.path.join(self.bin, "ls")
        with open(ls, "w") as f:
            f.write("#!/bin/sh\necho \"ls: cannot open directory '$2': Permission denied\" >&2\nexit 2\n")
        os.chmod(ls, 0o700)
        esito = self.esegui(["bash", PREPARA, self.pacchetti])
        self.assertEqual(esito.returncode, 2, esito.stderr)
        self.assertIn("did not make", esito.stderr)
        self.assertEqual(self.chiamate_apt(), [])
        self.assertEqual(sorted(os.listdir(self.pacchetti)), ["motivo"])
        with open(os.path.join(self.pacchetti, "motivo")) as f:
            self.assertEqual(f.read(), "mio")

    def test_la_sua_cartella_o_una_vuota_si_riprepara(self):
        # A folder of the script's own, where an earlier fetch failed, and an
        # empty one: both are tried again.
        for vuota in (False, True):
            with self.subTest(vuota=vuota):
                os.makedirs(self.pacchetti, exist_ok=True)
                if not vuota:
                    self.assertEqual(self.esegui(["bash", PREPARA, self.pacchetti]).returncode, 0)
                esito = self.esegui(["bash", PREPARA, self.pacchetti])
                self.assertEqual(esito.returncode, 0, esito.stderr)
                self.assertIn("Unable to locate package cups-daemon", esito.stderr)
                self.assertEqual(sorted(os.listdir(self.pacchetti)), [".strova-coda-di-stampa", "motivo"])
                for nome in os.listdir(self.pacchetti):
                    os.remove(os.path.join(self.pacchetti, nome))

    def test_mai_preparata_dice_come_prepararla(self):
        voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"])
        self.assertEqual(voce.returncode, SALTATO, voce.stdout + voce.stderr)
        self.assertIn("make test prepares it", voce.stdout)

    def test_una_volta_preparata_non_chiede_altro(self):
        self.prepara_come_fatto()
        esito = self.esegui(["bash", PREPARA, self.pacchetti])
        self.assertEqual(esito.returncode, 0, esito.stderr)
        self.assertEqual(esito.stdout + esito.stderr, "")
        self.assertEqual(self.chiamate_apt(), [])
        self.assertTrue(os.path.exists(os.path.join(self.pacchetti, "pronta")))

    def test_una_libreria_della_macchina_tolta_poi(self):
        # Prepared with a library the machine had, since removed: the
        # preparation is done again (here it cannot be, and the entries are
        # skipped with that reason); an entry run before it is done fails, and
        # says what is missing and how to prepare it again.
        self.prepara_come_fatto()
        voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"],
                           LIBRERIE_MANCANTI="libavahi-client.so.3")
        self.assertEqual(voce.returncode, 1, voce.stdout + voce.stderr)
        self.assertIn("usr/sbin/cupsd needs libavahi-client.so.3", voce.stderr)
        self.assertIn("prepara_coda_di_stampa.sh " + self.pacchetti, voce.stderr)

        esito = self.esegui(["bash", PREPARA, self.pacchetti], LIBRERIE_MANCANTI="libavahi-client.so.3")
        self.assertEqual(esito.returncode, 0, esito.stderr)
        self.assertIn("libavahi-client.so.3", esito.stderr)
        self.assertIn("prepared again", esito.stderr)
        self.assertTrue(any("download" in c and "cups-daemon" in c for c in self.chiamate_apt()))
        self.assertFalse(os.path.exists(os.path.join(self.pacchetti, "pronta")))
        voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"])
        self.assertEqual(voce.returncode, SALTATO, voce.stdout + voce.stderr)
        self.assertIn("Unable to locate package cups-daemon", voce.stdout)


if __name__ == "__main__":
    unittest.main()
