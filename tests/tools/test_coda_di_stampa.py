#!/usr/bin/env python3
"""The print scheduler of the tests of printing: fetched once, fetched again when
a library of the machine's that it used is gone or replaced by an older version,
and where it cannot be fetched the print-queue entries are skipped with the
reason; the configuration a run gives it lets no queue write into a file but the
run's own, and a configuration that would is refused.

tools/prepara_coda_di_stampa.sh runs with a stand-in for apt-get first on its
PATH, which logs its arguments and answers as the case asks, with a stand-in for
ldd, which finds the case's libraries of the machine (files in the test's
folder) or misses those it names, and with a stand-in for dpkg-query, which
knows those files' packages and versions from the case's list; nothing is
fetched and nothing of the machine is asked or changed. tools/coda_di_stampa.sh
is then run on the folder the preparation left.
"""

import os
import shutil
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
# found, the machine's (the files of LIBRERIE_DELLA_MACCHINA) found.
LDD = """#!/bin/sh
for libreria in $LIBRERIE_MANCANTI; do printf '\\t%s => not found\\n' "$libreria"; done
for libreria in $LIBRERIE_DELLA_MACCHINA; do
  [ -e "$libreria" ] && printf '\\t%s => %s (0x00007f0000000000)\\n' "$(basename "$libreria")" "$libreria"
done
"""

# The machine's packages: the file PACCHETTI_DELLA_MACCHINA holds one a line,
# "path package version", for the files a package holds (-S) and the packages
# installed (-W, as the scripts ask it).
DPKG_QUERY = """#!/bin/sh
elenco=$PACCHETTI_DELLA_MACCHINA
case "$1" in
  -S)
    shift
    for percorso in "$@"; do
      awk -v p="$percorso" '$1 == p {print $2 ":amd64: " $1}' "$elenco"
    done
    ;;
  -W)
    shift 2
    for pacchetto in "$@"; do
      awk -v n="$pacchetto" '$2 ":amd64" == n {printf "%s:amd64\\t%s:amd64\\tii \\t%s\\n", $2, $2, $3; exit}' "$elenco"
    done
    ;;
esac
"""

# The scheduler, in a prepared tree: keeps a copy of the configuration it is
# given (-c cupsd.conf -s cups-files.conf, printers.conf beside them) in
# COPIA_CONFIGURAZIONE, and does not start.
CUPSD_CHE_COPIA = """#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    -c|-s) cp "$2" "$COPIA_CONFIGURAZIONE/" && cp "$(dirname "$2")/printers.conf" "$COPIA_CONFIGURAZIONE/"; shift 2 ;;
    *) shift ;;
  esac
done
exit 1
"""

NESSUNA_LISTA = "E: Unable to locate package cups-daemon"
SEGNO = (".strova-coda-di-stampa",
         "The print scheduler of Strova's tests of printing (tools/prepara_coda_di_stampa.sh).\n")


class CodaDiStampa(ConComandiFinti):
    COMANDI = {"apt-get": APT_GET, "ldd": LDD, "dpkg-query": DPKG_QUERY}

    def setUp(self):
        super().setUp()
        self.pacchetti = os.path.join(self.cartella.name, "build", "coda_di_stampa")
        # The machine's libraries the scheduler's programs use: one of a
        # package, one of none.
        self.macchina = os.path.join(self.cartella.name, "lib")
        os.mkdir(self.macchina)
        self.librerie = {}
        for nome in ("libavahi-client.so.3", "libmia.so.1"):
            self.librerie[nome] = os.path.join(self.macchina, nome)
            with open(self.librerie[nome], "w") as f:
                f.write(nome + " 1\n")
        self.elenco = os.path.join(self.cartella.name, "pacchetti")
        self.installati({"libavahi-client3": "0.8-10"})

    def installati(self, versioni):
        """The machine's packages, and their versions: libavahi-client3 holds its library."""
        with open(self.elenco, "w") as f:
            for pacchetto, versione in versioni.items():
                f.write("%s %s %s\n" % (self.librerie["libavahi-client.so.3"], pacchetto, versione))

    def esegui(self, comando, **ambiente):
        return super().esegui(comando, **dict(dict(ERRORE_APT=NESSUNA_LISTA, PACCHETTI_DELLA_MACCHINA=self.elenco,
                                                   LIBRERIE_DELLA_MACCHINA=" ".join(self.librerie.values())),
                                              **ambiente))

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
        # The machine's libraries it used, as the preparation records them.
        esito = self.esegui(["bash", "-c", '. "$1"; librerie_della_macchina "$2" >"$3"', "-",
                             os.path.join(RADICE, "tools", "programmi_coda_di_stampa.sh"),
                             os.path.join(self.pacchetti, "radice"), os.path.join(self.pacchetti, "librerie")])
        self.assertEqual(esito.returncode, 0, esito.stderr)
        with open(os.path.join(self.pacchetti, "librerie")) as f:
            registro = sorted(r.split("\t")[:2] for r in f.read().splitlines())
        self.assertEqual(registro, [[self.librerie["libavahi-client.so.3"], "libavahi-client3:amd64"],
                                    [self.librerie["libmia.so.1"], "-"]])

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

    def test_una_libreria_della_macchina_cambiata_poi(self):
        # Prepared with the machine's libraries as they were; since then, one
        # of them has changed. Replaced by an older version, gone with its
        # package, or of no package and other bytes, it has the preparation
        # done again (here it cannot be, and the entries are skipped with that
        # reason); a newer version of its package meets what the packages ask,
        # and nothing is done.
        def piu_vecchia():
            self.installati({"libavahi-client3": "0.8-9"})

        def senza_pacchetto():
            self.installati({})

        def altri_byte():
            with open(self.librerie["libmia.so.1"], "w") as f:
                f.write("libmia.so.1 0\n")

        def nessun_registro():
            os.remove(os.path.join(self.pacchetti, "librerie"))

        casi = [
            ("replaced by an older version", piu_vecchia, "replaced by an older version (libavahi-client3:amd64 0.8-9, "
                                                          "prepared with 0.8-10)"),
            ("its package removed", senza_pacchetto, "libavahi-client3:amd64, which gave"),
            ("of no package, other bytes", altri_byte, "libmia.so.1, of no package, has changed"),
            ("no record of them", nessun_registro, "no record of the machine's libraries"),
            ("replaced by a newer version", lambda: self.installati({"libavahi-client3": "0.8-10+deb12u1"}), None),
            ("as they were", lambda: None, None),
        ]
        for nome, cambia, motivo in casi:
            with self.subTest(nome):
                shutil.rmtree(self.pacchetti, ignore_errors=True)
                self.installati({"libavahi-client3": "0.8-10"})
                for libreria in self.librerie.values():
                    with open(libreria, "w") as f:
                        f.write(os.path.basename(libreria) + " 1\n")
                if os.path.exists(self.registro):
                    os.remove(self.registro)
                self.prepara_come_fatto()
                cambia()
                esito = self.esegui(["bash", PREPARA, self.pacchetti])
                self.assertEqual(esito.returncode, 0, esito.stderr)
                if motivo is None:
                    self.assertEqual(esito.stdout + esito.stderr, "")
                    self.assertEqual(self.chiamate_apt(), [])
                    self.assertTrue(os.path.exists(os.path.join(self.pacchetti, "pronta")))
                    continue
                self.assertIn(motivo, esito.stderr)
                self.assertIn("prepared again", esito.stderr)
                self.assertTrue(any("download" in c and "cups-daemon" in c for c in self.chiamate_apt()))
                self.assertFalse(os.path.exists(os.path.join(self.pacchetti, "pronta")))
                voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"])
                self.assertEqual(voce.returncode, SALTATO, voce.stdout + voce.stderr)
                self.assertIn("Unable to locate package cups-daemon", voce.stdout)

    def configurazione_data(self):
        """Runs tools/coda_di_stampa.sh on a prepared tree whose scheduler only
        copies its configuration: the folder of the copy, and the run's folder
        of the queue's file."""
        self.prepara_come_fatto()
        cupsd = os.path.join(self.pacchetti, "radice", "usr", "sbin", "cupsd")
        with open(cupsd, "w") as f:
            f.write(CUPSD_CHE_COPIA)
        copia = os.path.join(self.cartella.name, "configurazione")
        os.mkdir(copia)
        voce = self.esegui(["bash", CODA, "--da", self.pacchetti, "--", "true"], COPIA_CONFIGURAZIONE=copia)
        if "no user lp" in voce.stdout:
            self.skipTest(voce.stdout.strip())
        self.assertEqual(voce.returncode, SALTATO, voce.stdout + voce.stderr)
        self.assertIn("could not start", voce.stdout)
        self.assertEqual(sorted(os.listdir(copia)), ["cups-files.conf", "cupsd.conf", "printers.conf"],
                         "the scheduler was not given its configuration: " + voce.stdout + voce.stderr)
        with open(os.path.join(copia, "printers.conf")) as f:
            (dispositivo,) = [r.split()[1] for r in f if r.split()[:1] == ["DeviceURI"]]
        self.assertTrue(dispositivo.startswith("file:///"), dispositivo)
        return copia, os.path.dirname(dispositivo.removeprefix("file://"))

    def cosa_lascia_un_file(self, server, stampe):
        esito = subprocess.run(["bash", "-c", '. "$1"; cosa_lascia_un_file "$2" "$3"', "-",
                                os.path.join(RADICE, "tools", "programmi_coda_di_stampa.sh"), server, stampe],
                               capture_output=True, text=True, timeout=60)
        self.assertEqual(esito.returncode, 0, esito.stderr)
        self.assertEqual(esito.stderr, "")
        return esito.stdout.strip()

    def test_la_configurazione_data_non_lascia_un_file(self):
        copia, stampe = self.configurazione_data()
        with open(os.path.join(copia, "cups-files.conf")) as f:
            righe = f.read().splitlines()
        self.assertIn("FileDevice No", righe)
        self.assertTrue(stampe.endswith("/stampe"), stampe)
        self.assertEqual(self.cosa_lascia_un_file(copia, stampe), "")

    def test_una_configurazione_che_lascia_un_file_e_rifiutata(self):
        # The configuration a run gives, and each way it might let a request
        # point a queue at a file, or a queue write into one outside the run.
        copia, stampe = self.configurazione_data()
        originali = {}
        for nome in os.listdir(copia):
            with open(os.path.join(copia, nome)) as f:
                originali[nome] = f.read()

        def senza_riga(testo, riga):
            righe = testo.splitlines(keepends=True)
            self.assertIn(riga + "\n", righe)
            return "".join(r for r in righe if r != riga + "\n")

        def sostituito(testo, vecchio, nuovo):
            self.assertIn(vecchio, testo)
            return testo.replace(vecchio, nuovo)

        cupsd, files, stampanti = (originali[n] for n in ("cupsd.conf", "cups-files.conf", "printers.conf"))
        dispositivo = "DeviceURI file://%s/lavoro" % stampe
        casi = [
            ("FileDevice No taken out", "cups-files.conf", senza_riga(files, "FileDevice No"), "FileDevice"),
            ("FileDevice Yes", "cups-files.conf", sostituito(files, "FileDevice No", "FileDevice Yes"), "FileDevice"),
            ("a later filedevice yes", "cups-files.conf", files + "filedevice yes\n", "FileDevice"),
            ("cups-files.conf gone", "cups-files.conf", None, "cups-files.conf"),
            ("FileDevice in cupsd.conf", "cupsd.conf", cupsd + "FileDevice Yes\n", "FileDevice"),
            ("a queue writing into a file of the machine's", "printers.conf",
             sostituito(stampanti, dispositivo, "DeviceURI file:///etc/passwd"), "/etc/passwd"),
            ("a queue's file out of the run's folder by ..", "printers.conf",
             sostituito(stampanti, dispositivo, "DeviceURI file://%s/../segreto" % stampe), "segreto"),
            ("a queue's file out of the run's folder by an escape", "printers.conf",
             sostituito(stampanti, dispositivo, "DeviceURI file://%s/%%2e%%2e/segreto" % stampe), "segreto"),
            ("a queue's file, the scheme in capitals", "printers.conf",
             sostituito(stampanti, dispositivo, "DeviceURI FILE:/etc/passwd"), "/etc/passwd"),
            ("a queue with a policy of its own", "printers.conf",
             sostituito(stampanti, "</DefaultPrinter>", "OpPolicy default\n</DefaultPrinter>"), "policy"),
            ("adding a queue allowed", "cupsd.conf",
             sostituito(cupsd, "<Limit Get-Printer-Attributes", "<Limit CUPS-Add-Modify-Printer Get-Printer-Attributes"),
             "cups-add-modify-printer"),
            ("a class allowed, in its own Limit", "cupsd.conf",
             sostituito(cupsd, "</Policy>", "  <Limit CUPS-Add-Modify-Class>\n    Require valid-user\n  </Limit>\n</Policy>"),
             "cups-add-modify-class"),
            ("the owner no longer asked", "cupsd.conf", senza_riga(cupsd, "  Require user @OWNER"),
             "cups-add-modify"),
            ("everyone let in", "cupsd.conf",
             sostituito(cupsd, "  <Limit All CUPS-Get-Document Cancel-Jobs>\n",
                        "  <Limit All CUPS-Get-Document Cancel-Jobs>\n    Allow all\n"), "cups-add-modify"),
            ("no Limit for them", "cupsd.conf", sostituito(cupsd, "<Limit All ", "<Limit "), "cups-add-modify"),
        ]
        for nome, file, testo, parola in casi:
            with self.subTest(nome):
                for n, t in originali.items():
                    with open(os.path.join(copia, n), "w") as f:
                        f.write(t)
                if testo is None:
                    os.remove(os.path.join(copia, file))
                else:
                    with open(os.path.join(copia, file), "w") as f:
                        f.write(testo)
                motivo = self.cosa_lascia_un_file(copia, stampe)
                self.assertIn(parola.lower(), motivo.lower())


if __name__ == "__main__":
    unittest.main()
