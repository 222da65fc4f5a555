#!/usr/bin/env python3
"""The tests' print scheduler is the run's alone: run as the command of a pass of
tools/coda_di_stampa.sh (the ctest entry coda_di_stampa.riservata.cups), it checks
that the run prints through its queue into its own folder, that no one, the
run's own user included, may change the queues, and, as root, that another user
(nobody) cannot reach the scheduler at all, so that its attempt to add a queue
writing to a file is refused and makes no file.

It also checks that the preparation recorded the machine's libraries the
scheduler's programs use, as they still are.

The programs that speak to the scheduler (lpadmin, lp, lpstat, cupsctl) are the
scheduler's own, from the folder tools/prepara_coda_di_stampa.sh prepared
(STROVA_PACCHETTI_DI_STAMPA).
"""

import http.client
import os
import pwd
import shutil
import socket
import stat
import subprocess
import tempfile
import time
import unittest

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PROGRAMMI = os.path.join(RADICE, "tools", "programmi_coda_di_stampa.sh")
DOCUMENTO = b"%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n%%EOF\n"
ATTESA = 60  # seconds a job has to reach the queue's file


def attributo(etichetta, nome, valore):
    """One attribute of an IPP request: its value tag, name and value."""
    return (bytes([etichetta]) + len(nome).to_bytes(2, "big") + nome.encode()
            + len(valore).to_bytes(2, "big") + valore)


def chiedi_al_server(presa, operazione, risorsa, uri, attributi_stampante):
    """Sends one IPP request to the scheduler at socket `presa`, posted to
    `risorsa`, as the user who runs this, proven through the socket itself
    (CUPS's PeerCred) when the scheduler asks who it is. Returns the HTTP status
    and the IPP status (None where the scheduler gave no IPP answer)."""
    utente = pwd.getpwuid(os.getuid()).pw_name
    corpo = (b"\x02\x00" + operazione.to_bytes(2, "big") + (1).to_bytes(4, "big") + b"\x01"
             + attributo(0x47, "attributes-charset", b"utf-8")
             + attributo(0x48, "attributes-natural-language", b"en")
             + attributo(0x45, "printer-uri", uri.encode())
             + attributo(0x42, "requesting-user-name", utente.encode())
             + b"\x04" + b"".join(attributo(*a) for a in attributi_stampante) + b"\x03")
    intestazioni = {"Host": "localhost", "Content-Type": "application/ipp", "Content-Length": str(len(corpo))}
    stato, autenticazione, dati = posta(presa, risorsa, intestazioni, corpo)
    if stato == 401 and "PeerCred" in autenticazione:
        intestazioni["Authorization"] = "PeerCred " + utente
        stato, _, dati = posta(presa, risorsa, intestazioni, corpo)
    return stato, (int.from_bytes(dati[2:4], "big") if stato == 200 and len(dati) >= 8 else None)


def posta(presa, risorsa, intestazioni, corpo):
    """One HTTP POST over the socket: the status, how the scheduler asks the
    client to prove who it is, and the body of its answer."""
    with socket.socket(socket.AF_UNIX) as connessione:
        connessione.settimeout(60)
        connessione.connect(presa)
        testa = "POST %s HTTP/1.1\r\n%s\r\n" % (risorsa, "".join("%s: %s\r\n" % v for v in intestazioni.items()))
        try:
            connessione.sendall(testa.encode() + corpo)
        except (BrokenPipeError, ConnectionResetError):
            pass  # refused from its headers alone, before the body was read
        risposta = http.client.HTTPResponse(connessione)
        risposta.begin()
        return risposta.status, risposta.getheader("WWW-Authenticate") or "", risposta.read()


def librerie_dell_albero(radice):
    esito = subprocess.run(["bash", "-c", '. "$1"; librerie_dell_albero "$2"', "-", PROGRAMMI, radice],
                           capture_output=True, text=True, check=True)
    return esito.stdout.strip()


class CodaDellaCorsa(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pacchetti = os.environ.get("STROVA_PACCHETTI_DI_STAMPA", "")
        cls.coda = os.environ.get("STROVA_CODA_DI_STAMPA", "")
        cls.presa = os.environ.get("CUPS_SERVER", "")
        if not cls.pacchetti or not cls.coda or not cls.presa.startswith("/"):
            raise RuntimeError("run by tools/coda_di_stampa.sh only, with STROVA_PACCHETTI_DI_STAMPA naming "
                               "the prepared scheduler (the ctest entry coda_di_stampa.riservata.cups)")
        cls.radice = os.path.join(cls.pacchetti, "radice")
        cls.librerie = librerie_dell_albero(cls.radice)
        cls.ppd = os.path.join(cls.pacchetti, "generica.ppd")
        # The run's folder: the socket lies in <run's folder>/porta.
        cls.lavoro = os.path.dirname(os.path.dirname(cls.presa))

    def setUp(self):
        self.cartella = tempfile.TemporaryDirectory()
        os.chmod(self.cartella.name, 0o755)
        self.documento = os.path.join(self.cartella.name, "documento.ps")
        with open(self.documento, "wb") as f:
            f.write(DOCUMENTO)
        # A file only its owner may read or write, as a user's or root's own.
        self.segreto = os.path.join(self.cartella.name, "segreto")
        with open(self.segreto, "w") as f:
            f.write("segreto\n")
        os.chmod(self.segreto, 0o600)
        self.nuovo = os.path.join(self.cartella.name, "nuovo")

    def tearDown(self):
        self.cartella.cleanup()

    def cups(self, programma, *argomenti, librerie=None, **opzioni):
        """Runs one of the scheduler's programs on the run's scheduler."""
        ambiente = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "CUPS_SERVER": self.presa,
                    "HOME": self.cartella.name, "LD_LIBRARY_PATH": self.librerie if librerie is None else librerie}
        return subprocess.run([programma, *argomenti], capture_output=True, text=True, env=ambiente,
                              timeout=60, cwd="/", **opzioni)

    def albero(self, nome):
        return os.path.join(self.radice, nome)

    def dispositivi(self):
        """Each queue's device, as the scheduler tells it (a file's without "file:")."""
        esito = self.cups(self.albero("usr/bin/lpstat"), "-v")
        self.assertEqual(esito.returncode, 0, esito.stderr)
        return dict(riga.removeprefix("device for ").split(": ", 1) for riga in esito.stdout.splitlines())

    def stampa_sulla_coda(self):
        """Prints the document through the run's queue and returns what reached its file."""
        (dispositivo,) = self.dispositivi().values()
        percorso = dispositivo.removeprefix("//")
        if os.path.exists(percorso):
            os.remove(percorso)
        esito = self.cups(self.albero("usr/bin/lp"), "-d", self.coda, self.documento)
        self.assertEqual(esito.returncode, 0, esito.stdout + esito.stderr)
        fine = time.monotonic() + ATTESA
        while time.monotonic() < fine:
            in_coda = self.cups(self.albero("usr/bin/lpstat"), "-o", self.coda)
            if in_coda.returncode == 0 and not in_coda.stdout.strip() and os.path.exists(percorso):
                with open(percorso, "rb") as f:
                    return f.read()
            time.sleep(0.2)
        self.fail("the job did not reach %s within %d s" % (percorso, ATTESA))

    def test_la_corsa_stampa_nella_sua_cartella(self):
        self.assertEqual(list(self.dispositivi()), [self.coda])
        (dispositivo,) = self.dispositivi().values()
        self.assertTrue(dispositivo.startswith("//" + self.lavoro + "/"), dispositivo)
        stampato = self.stampa_sulla_coda()
        self.assertTrue(stampato.startswith(b"%!PS"), stampato[:80])
        # The folders of the socket and of the queue's file let no one else in.
        for cartella in (os.path.dirname(self.presa), os.path.dirname(dispositivo.removeprefix("//"))):
            with self.subTest(cartella=cartella):
                info = os.stat(cartella)
                self.assertEqual(info.st_uid, os.getuid())
                self.assertEqual(stat.S_IMODE(info.st_mode) & 0o077, 0, oct(info.st_mode))

    def test_la_preparazione_ha_registrato_le_librerie_della_macchina(self):
        # The preparation recorded the machine's libraries its programs use,
        # with their versions, and none of them has changed since: the next
        # preparation would end at once.
        registro = os.path.join(self.pacchetti, "librerie")
        self.assertTrue(os.path.isfile(registro), "the preparation left no record of the machine's libraries")
        with open(registro) as f:
            righe = [r.split("\t") for r in f.read().splitlines()]
        self.assertTrue(any(os.path.basename(r[0]).startswith("libc.so") for r in righe), righe)
        self.assertTrue(all(len(r) == 3 and r[0].startswith("/") and not r[0].startswith(self.radice + "/")
                            and r[1] and r[2] for r in righe), righe)
        esito = subprocess.run(["bash", "-c", '. "$1"; libreria_cambiata "$2"', "-", PROGRAMMI, registro],
                               capture_output=True, text=True, timeout=120)
        self.assertEqual((esito.returncode, esito.stdout, esito.stderr), (0, "", ""))

    def test_nessuno_cambia_le_code(self):
        # The run's own user, who reaches the scheduler, asks it to change its
        # queues or itself: every request is refused, the queue stays as it was,
        # and a job then printed reaches the queue's own file only.
        prima = self.dispositivi()
        # Asked of the scheduler itself (CUPS-Add-Modify-Printer), at its own
        # address and a queue's, besides its administration's where lpadmin
        # asks: a new queue and the run's, given a file or another device.
        for risorsa in ("/", "/printers/" + self.coda, "/admin/"):
            for coda in ("Altra", self.coda):
                for dispositivo in ("file://" + self.nuovo, "ipp://127.0.0.1:9/ipp/print"):
                    with self.subTest(risorsa=risorsa, coda=coda, dispositivo=dispositivo):
                        http_stato, ipp_stato = chiedi_al_server(
                            self.presa, 0x4003, risorsa, "ipp://localhost/printers/" + coda,
                            [(0x45, "device-uri", dispositivo.encode()), (0x22, "printer-is-accepting-jobs", b"\x01")])
                        self.assertFalse(http_stato == 200 and ipp_stato is not None and ipp_stato < 0x0100,
                                         "HTTP %d, IPP %s" % (http_stato, ipp_stato))
        lpadmin = self.albero("usr/sbin/lpadmin")
        richieste = [
            ("a queue writing to a new file", [lpadmin, "-p", "Altra", "-E", "-v", "file://" + self.nuovo,
                                               "-P", self.ppd]),
            ("the queue pointed at a file", [lpadmin, "-p", self.coda, "-v", "file://" + self.segreto]),
            ("a queue of another device", [lpadmin, "-p", "Altra", "-E", "-v", "ipp://127.0.0.1:9/ipp/print",
                                           "-P", self.ppd]),
            ("the default set", [lpadmin, "-d", self.coda]),
            ("the queue removed", [lpadmin, "-x", self.coda]),
            ("the queue stopped", [self.albero("usr/sbin/cupsdisable"), self.coda]),
            ("the queue refusing jobs", [self.albero("usr/sbin/cupsreject"), self.coda]),
            ("the machine's devices looked for", [self.albero("usr/sbin/lpinfo"), "-v"]),
            # Last: where it is taken, the scheduler starts again.
            ("the scheduler's configuration changed", [self.albero("usr/sbin/cupsctl"), "WebInterface=yes"]),
        ]
        for nome, comando in richieste:
            with self.subTest(nome):
                esito = self.cups(*comando)
                self.assertNotEqual(esito.returncode, 0, esito.stdout + esito.stderr)
        self.assertEqual(self.dispositivi(), prima)
        stato = self.cups(self.albero("usr/bin/lpstat"), "-p", self.coda, "-a", self.coda, "-d")
        self.assertIn("printer %s is idle.  enabled" % self.coda, stato.stdout)
        self.assertIn("%s accepting requests" % self.coda, stato.stdout)
        self.assertIn("system default destination: %s" % self.coda, stato.stdout)
        self.assertTrue(self.stampa_sulla_coda().startswith(b"%!PS"))
        self.assertFalse(os.path.exists(self.nuovo))
        with open(self.segreto) as f:
            self.assertEqual(f.read(), "segreto\n")

    def test_un_altro_utente_non_raggiunge_la_coda(self):
        # As root, a command run as nobody: it cannot open the scheduler's
        # socket, and its attempt to add a queue writing to a file, or to point
        # the run's queue at root's own file, and print there, changes nothing.
        if os.getuid() != 0:
            self.skipTest("run as root only: another user is needed to run a command as")
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("this machine has no user nobody")
        come_nobody = {"user": nobody.pw_uid, "group": nobody.pw_gid, "extra_groups": []}

        # A child of this process, become nobody, tries the socket.
        figlio = os.fork()
        if figlio == 0:
            esito = 2
            try:
                os.setgroups([])
                os.setgid(nobody.pw_gid)
                os.setuid(nobody.pw_uid)
                with socket.socket(socket.AF_UNIX) as presa:
                    presa.connect(self.presa)
                esito = 0
            except PermissionError:
                esito = 3
            finally:
                os._exit(esito)
        _, stato = os.waitpid(figlio, 0)
        self.assertEqual(os.waitstatus_to_exitcode(stato), 3, "nobody opened the scheduler's socket (0: opened)")

        # The scheduler's programs, where nobody may run them (the build folder
        # may lie in a home of mode 700).
        suoi = os.path.join(self.cartella.name, "programmi")
        os.mkdir(suoi)
        for nome in ("usr/sbin/lpadmin", "usr/bin/lp"):
            shutil.copy(self.albero(nome), suoi)
        for cartella in filter(None, self.librerie.split(":")):
            for nome in os.listdir(cartella):
                if nome.startswith("lib") and ".so" in nome:
                    shutil.copy(os.path.join(cartella, nome), suoi)
        for nome in os.listdir(suoi):
            os.chmod(os.path.join(suoi, nome), 0o755)
        os.chmod(suoi, 0o755)
        ppd = os.path.join(self.cartella.name, "generica.ppd")
        shutil.copy(self.ppd, ppd)
        os.chmod(ppd, 0o644)

        lpadmin, lp = os.path.join(suoi, "lpadmin"), os.path.join(suoi, "lp")
        tentativi = [
            ("a queue writing to a new file", [lpadmin, "-p", "Altra", "-E", "-v", "file://" + self.nuovo,
                                               "-P", ppd]),
            ("printing there", [lp, "-d", "Altra", self.documento]),
            ("the queue pointed at root's file", [lpadmin, "-p", self.coda, "-v", "file://" + self.segreto]),
            ("printing there", [lp, "-d", self.coda, self.documento]),
        ]
        prima = self.dispositivi()
        for nome, comando in tentativi:
            with self.subTest(nome):
                esito = self.cups(*comando, librerie=suoi, **come_nobody)
                self.assertNotEqual(esito.returncode, 0, esito.stdout + esito.stderr)
        self.assertEqual(self.dispositivi(), prima)
        self.assertFalse(os.path.exists(self.nuovo))
        with open(self.segreto) as f:
            self.assertEqual(f.read(), "segreto\n")


if __name__ == "__main__":
    unittest.main()
