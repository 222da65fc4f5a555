#!/usr/bin/env python3
"""The two coefficient generators refuse to write from data that is not the theory.

No published file is needed: the data folders are rebuilt from the committed
tables (VSOP87D in the published fixed columns, the lunar tables one term a line),
which the generators must turn back into exactly the committed sources. Each
refusal case then spoils one thing in a copy of that data and expects exit status
1, its message on stderr and an output folder left as it was (no table, no
temporary file).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from decimal import Decimal

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STRUMENTI = os.path.join(RADICE, "tools")
GENERA_VSOP = os.path.join(STRUMENTI, "genera_vsop87d.py")
GENERA_LUNA = os.path.join(STRUMENTI, "genera_luna.py")
TABELLE_VSOP = os.path.join(RADICE, "engine", "vsop87d")
TABELLE_LUNA = os.path.join(RADICE, "engine", "moon")

# The generators' own lists of the bodies' files and of the lunar tables' names
# (imported without leaving compiled files in the source tree).
sys.dont_write_bytecode = True
sys.path.insert(0, STRUMENTI)
import genera_luna  # noqa: E402
from genera_vsop87d import CORPI  # noqa: E402  body -> (extension, body number, source)


def esegui(*argomenti):
    return subprocess.run([sys.executable, *argomenti], capture_output=True, text=True)


def contenuto(cartella):
    """Names and texts of the files of a folder, hidden temporaries included."""
    esito = {}
    for nome in sorted(os.listdir(cartella)):
        with open(os.path.join(cartella, nome), encoding="utf-8") as f:
            esito[nome] = f.read()
    return esito


# ---- VSOP87D: published fixed-column records from the committed tables ----------

def serie_committate(sorgente):
    """{(coordinate, k): [(A, B, C) texts]} of one committed table source."""
    serie = {}
    corrente = None
    with open(sorgente, encoding="utf-8") as f:
        testo = f.read().splitlines()
    for riga in testo:
        m = re.match(r"const TermineVSOP [A-Za-z]+([LBR])(\d)\[\d+\] = \{", riga)
        if m:
            corrente = serie.setdefault((m.group(1), int(m.group(2))), [])
            continue
        m = re.match(r"\s+\{([^,]+), ([^,]+), ([^}]+)\},", riga)
        if m and corrente is not None:
            corrente.append(m.groups())
        elif riga.startswith("};"):
            corrente = None
    return serie


def intestazione(variabile, k, numero):
    riga = list(" VSOP87 VERSION D4".ljust(80))
    riga[41] = str(variabile)
    riga[59] = str(k)
    riga[60:67] = "%7d" % numero
    return "".join(riga).rstrip() + " TERMS"


def record(numero_corpo, variabile, k, n, a, b, c):
    testa = " 4%d%d%d%5d" % (numero_corpo, variabile, k, n)
    return testa.ljust(79) + "%18s%14s%20s" % (a, b, c)


def file_vsop(numero_corpo, serie):
    righe = []
    for variabile, coordinata in enumerate("LBR", 1):
        for k in range(6):
            termini = serie.get((coordinata, k))
            if not termini:
                continue
            righe.append(intestazione(variabile, k, len(termini)))
            for n, (a, b, c) in enumerate(termini, 1):
                righe.append(record(numero_corpo, variabile, k, n, a, b, c))
    return "\n".join(righe) + "\n"


def modifica_righe(percorso, cambia):
    with open(percorso, encoding="ascii") as f:
        righe = f.read().split("\n")
    with open(percorso, "w", encoding="ascii") as f:
        f.write("\n".join(cambia(righe)))


def posizione_intestazione(righe, variabile, k):
    for i, riga in enumerate(righe):
        if riga.startswith(" VSOP87") and riga[41] == str(variabile) and riga[59] == str(k):
            return i
    raise AssertionError("series %d/%d not found" % (variabile, k))


def togli_ultimo_termine(righe, variabile, k):
    """Drops the series' last term and lowers the count its heading announces."""
    i = posizione_intestazione(righe, variabile, k)
    n = int(righe[i][60:67])
    righe[i] = righe[i][:60] + "%7d" % (n - 1) + righe[i][67:]
    del righe[i + n]
    return righe


def annuncia_un_termine_in_piu(righe, variabile, k):
    i = posizione_intestazione(righe, variabile, k)
    n = int(righe[i][60:67])
    righe[i] = righe[i][:60] + "%7d" % (n + 1) + righe[i][67:]
    return righe


def togli_serie(righe, variabile, k):
    i = posizione_intestazione(righe, variabile, k)
    n = int(righe[i][60:67])
    del righe[i:i + n + 1]
    return righe


def guasta_ampiezza(righe, variabile, k, termine):
    i = posizione_intestazione(righe, variabile, k) + termine
    righe[i] = righe[i][:79] + "%18s" % "0.12x4" + righe[i][97:]
    return righe


def scambia_numeri(righe, variabile, k):
    i = posizione_intestazione(righe, variabile, k)
    righe[i + 1], righe[i + 2] = righe[i + 2], righe[i + 1]
    return righe


class DatiRicostruiti(unittest.TestCase):
    """A temporary folder for the class, with the generator's input rebuilt in its
    subfolder "dati" by scrivi_dati."""

    PREFISSO = "strova_"

    @classmethod
    def setUpClass(cls):
        cls.radice = tempfile.mkdtemp(prefix=cls.PREFISSO)
        cls.dati = os.path.join(cls.radice, "dati")
        os.mkdir(cls.dati)
        cls.scrivi_dati()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.radice)

    def controlla_tabelle_ridate(self, genera, committate, nomi):
        """The generator run on the rebuilt data writes exactly the committed
        sources `nomi` of the folder `committate`, and its check accepts them."""
        uscita = tempfile.mkdtemp(dir=self.radice)
        esito = esegui(genera, self.dati, uscita)
        self.assertEqual(esito.returncode, 0, esito.stderr)
        scritte = contenuto(uscita)
        self.assertEqual(sorted(scritte), sorted(nomi))
        for nome, testo in scritte.items():
            with open(os.path.join(committate, nome), encoding="utf-8") as f:
                self.assertEqual(testo, f.read(), nome)
        self.assertEqual(esegui(genera, "--verifica", self.dati, committate).returncode, 0)


class GeneratoreVSOP87D(DatiRicostruiti):
    PREFISSO = "strova_vsop_"

    @classmethod
    def scrivi_dati(cls):
        for corpo, (estensione, numero, sorgente) in CORPI.items():
            serie = serie_committate(os.path.join(TABELLE_VSOP, sorgente))
            with open(os.path.join(cls.dati, "VSOP87D." + estensione), "w", encoding="ascii") as f:
                f.write(file_vsop(numero, serie))

    def copia_dati(self):
        copia = tempfile.mkdtemp(dir=self.radice)
        shutil.rmtree(copia)
        shutil.copytree(self.dati, copia)
        return copia

    def test_i_dati_ricostruiti_danno_le_tabelle_committate(self):
        sorgenti = [sorgente for _, _, sorgente in CORPI.values()]
        self.controlla_tabelle_ridate(GENERA_VSOP, TABELLE_VSOP, sorgenti)

    def test_dati_guasti_non_scrivono_nulla(self):
        casi = [
            ("Saturn's L0 one term short", "sat", lambda r: togli_ultimo_termine(r, 1, 0),
             "Saturno L0: 1151 termini, attesi 1152"),
            ("Neptune's B5 missing", "nep", lambda r: togli_serie(r, 2, 5),
             "Nettuno B5: 0 termini, attesi 1"),
            ("the Earth's R3 announcing a term it lacks", "ear",
             lambda r: annuncia_un_termine_in_piu(r, 3, 3), "annuncia 28 termini e ne ha 27"),
            ("an unreadable amplitude in Mars's B2", "mar", lambda r: guasta_ampiezza(r, 2, 2, 7),
             "coefficiente illeggibile"),
            ("Uranus's R1 terms out of sequence", "ura", lambda r: scambia_numeri(r, 3, 1),
             "fuori sequenza"),
            ("Mercury's file missing", "mer", None, "file mancante"),
        ]
        for nome, estensione, guasto, messaggio in casi:
            with self.subTest(nome):
                dati = self.copia_dati()
                percorso = os.path.join(dati, "VSOP87D." + estensione)
                if guasto is None:
                    os.remove(percorso)
                else:
                    modifica_righe(percorso, guasto)
                uscita = tempfile.mkdtemp(dir=self.radice)
                with open(os.path.join(uscita, "terra.cpp"), "w", encoding="utf-8") as f:
                    f.write("// the table before the run\n")
                prima = contenuto(uscita)
                esito = esegui(GENERA_VSOP, dati, uscita)
                self.assertEqual(esito.returncode, 1, nome)
                self.assertIn(messaggio, esito.stderr, nome)
                self.assertIn("non scritte", esito.stderr, nome)
                self.assertEqual(esito.stdout, "", nome)
                self.assertEqual(contenuto(uscita), prima, nome)

    def test_verifica_segnala_una_tabella_non_aggiornata(self):
        uscita = tempfile.mkdtemp(dir=self.radice)
        for _, _, sorgente in CORPI.values():
            shutil.copy(os.path.join(TABELLE_VSOP, sorgente), uscita)
        percorso = os.path.join(uscita, "giove.cpp")
        with open(percorso, encoding="utf-8") as f:
            testo = f.read()
        with open(percorso, "w", encoding="utf-8") as f:
            f.write(testo.replace("{529.9348076, 0.0, 0.0}", "{529.9348077, 0.0, 0.0}", 1))
        prima = contenuto(uscita)
        esito = esegui(GENERA_VSOP, "--verifica", self.dati, uscita)
        self.assertEqual(esito.returncode, 1)
        self.assertIn("giove.cpp", esito.stderr)
        self.assertEqual(contenuto(uscita), prima)

    def test_cartella_di_uscita_inesistente(self):
        esito = esegui(GENERA_VSOP, self.dati, os.path.join(self.radice, "manca"))
        self.assertEqual(esito.returncode, 2)
        self.assertFalse(os.path.exists(os.path.join(self.radice, "manca")))


# ---- ELP 2000-85: one term a line from the committed lunar tables ----------------

# The names in the sources (Long, Principale) -> the names of the data files (longitude, main).
COORDINATE_LUNA = {sorgente: dati for dati, sorgente in genera_luna.COORDINATE}
TABELLE_LUNA_NOMI = {sorgente: dati for dati, sorgente in genera_luna.TABELLE}


def tabelle_luna_committate():
    """{file name: [term lines]} from the committed luna_termini.cpp."""
    tabelle = {}
    corrente = None
    with open(os.path.join(TABELLE_LUNA, "luna_termini.cpp"), encoding="utf-8") as f:
        testo = f.read().splitlines()
    for riga in testo:
        m = re.match(r"const \w+ TermiLuna(Long|Lat|Dist)(Principale|Perturbazioni|T2|T)\[", riga)
        if m:
            nome = "%s_%s.txt" % (COORDINATE_LUNA[m.group(1)], TABELLE_LUNA_NOMI[m.group(2)])
            corrente = tabelle.setdefault(nome, [])
            continue
        m = re.match(r"\s+\{(.*)\},", riga)
        if m and corrente is not None:
            corrente.append(" ".join(x.strip() for x in m.group(1).split(",")))
        elif riga.startswith("};"):
            corrente = None
    return tabelle


def cambia_campo(righe, indice, campo, valore):
    campi = righe[indice].split()
    campi[campo] = valore
    righe[indice] = " ".join(campi)
    return righe


def sposta_campo(righe, indice, campo, di_quanto):
    campi = righe[indice].split()
    return cambia_campo(righe, indice, campo, str(Decimal(campi[campo]) + Decimal(di_quanto)))


class GeneratoreLuna(DatiRicostruiti):
    PREFISSO = "strova_luna_"

    @classmethod
    def scrivi_dati(cls):
        cls.tabelle = tabelle_luna_committate()
        for nome, righe in cls.tabelle.items():
            with open(os.path.join(cls.dati, nome), "w", encoding="ascii") as f:
                f.write("# amplitude and argument\n" + "\n".join(righe) + "\n")

    def test_i_dati_ricostruiti_danno_le_tabelle_committate(self):
        self.assertEqual(len(self.tabelle), 12)
        self.assertEqual(sum(len(r) for r in self.tabelle.values()), 1324)
        self.controlla_tabelle_ridate(GENERA_LUNA, TABELLE_LUNA, ["luna_termini.cpp", "luna_termini.h"])

    def test_dati_guasti_non_scrivono_nulla(self):
        casi = [
            ("the longitude's main problem one term short", "longitude_main.txt",
             lambda r: r[:-1], "longitude main: 217 terms, 218 expected"),
            ("an anchor row's amplitude changed", "latitude_perturbations.txt",
             lambda r: cambia_campo(r, 1, 0, "0.4196"),
             "latitude perturbations row 2: amplitude 0.4196, 0.4195 expected"),
            ("a main-problem rate off its multiplier combination", "distance_main.txt",
             lambda r: sposta_campo(r, 2, 6, "0.00001"), "differs from the combination"),
            ("multipliers repeated in one table", "latitude_main.txt",
             lambda r: r[:3] + [r[2]] + r[4:], "repeated"),
            ("a perturbation term with a missing field", "distance_t.txt",
             lambda r: cambia_campo(r, 5, 2, ""), "2 fields, 3 expected"),
            ("a number that is not one", "longitude_t2.txt",
             lambda r: cambia_campo(r, 4, 1, "1O3.2"), "not a number"),
            ("the latitude's second-order table missing", "latitude_t2.txt", None, "cannot read"),
        ]
        for nome, file_dati, guasto, messaggio in casi:
            with self.subTest(nome):
                dati = tempfile.mkdtemp(dir=self.radice)
                for f in os.listdir(self.dati):
                    shutil.copy(os.path.join(self.dati, f), dati)
                percorso = os.path.join(dati, file_dati)
                if guasto is None:
                    os.remove(percorso)
                else:
                    righe = list(self.tabelle[file_dati])
                    with open(percorso, "w", encoding="ascii") as f:
                        f.write("\n".join(guasto(righe)) + "\n")
                uscita = tempfile.mkdtemp(dir=self.radice)
                esito = esegui(GENERA_LUNA, dati, uscita)
                self.assertEqual(esito.returncode, 1, nome)
                self.assertIn(messaggio, esito.stderr, nome)
                self.assertIn("nothing written", esito.stderr, nome)
                self.assertEqual(os.listdir(uscita), [], nome)


if __name__ == "__main__":
    unittest.main(verbosity=2)
