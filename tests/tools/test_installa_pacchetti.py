#!/usr/bin/env python3
"""`make run` and `make test` install what is missing, without apt's recommended extras,
and tell a busy package manager in plain words.

The script runs with stand-ins for dpkg-query, apt-get, id and sudo first on its
PATH: dpkg-query calls every package missing but those listed in INSTALLATI,
apt-get writes its arguments to a log and answers with the stderr and status of
the case. Nothing of the real system is asked or changed.
"""

import os
import shutil
import stat
import subprocess
import unittest

from comandi_finti import ConComandiFinti

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(RADICE, "tools", "installa_pacchetti.sh")

DPKG_QUERY = """#!/bin/sh
for p in $INSTALLATI; do
  [ "$p" = "$3" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
"""

APT_GET = """#!/bin/sh
echo "$*" >> "$REGISTRO_APT"
case "$*" in *update*) [ -n "$ERRORE_UPDATE" ] || exit 0; printf '%s\\n' "$ERRORE_UPDATE" >&2; exit 100;; esac
[ -n "$ERRORE_INSTALL" ] || exit 0
printf '%s\\n' "$ERRORE_INSTALL" >&2
exit 100
"""

ID = """#!/bin/sh
echo 0
"""

BLOCCO_FRONTEND = ("E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4321 (unattended-upgr)\n"
                   "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), "
                   "is another process using it?")
BLOCCO_LISTE_IT = ("E: Impossibile ottenere il lock /var/lib/apt/lists/lock. È bloccato dal processo 77 (apt)\n"
                   "E: Impossibile bloccare la directory /var/lib/apt/lists/")
SENZA_DIRITTI = ("E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)\n"
                 "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?")
PACCHETTO_IGNOTO = "E: Unable to locate package pacchetto-inesistente"


class InstallaPacchetti(ConComandiFinti):
    COMANDI = {"dpkg-query": DPKG_QUERY, "apt-get": APT_GET, "id": ID}

    def esegui(self, pacchetti, installati="", errore_update="", errore_install=""):
        return super().esegui(["bash", SCRIPT, *pacchetti], INSTALLATI=installati,
                              ERRORE_UPDATE=errore_update, ERRORE_INSTALL=errore_install)

    def test_nulla_da_installare_non_chiama_apt(self):
        esito = self.esegui(["g++", "cmake"], installati="g++ cmake")
        self.assertEqual(esito.returncode, 0, esito.stderr)
        self.assertEqual(self.chiamate_apt(), [])
        self.assertEqual(esito.stdout + esito.stderr, "")

    def test_installa_solo_i_mancanti(self):
        esito = self.esegui(["g++", "cmake", "qt6-base-dev"], installati="g++")
        self.assertEqual(esito.returncode, 0, esito.stderr)
        chiamate = self.chiamate_apt()
        self.assertEqual(len(chiamate), 2, chiamate)
        self.assertIn("update", chiamate[0])
        self.assertIn("install -y -qq --no-install-recommends cmake qt6-base-dev", chiamate[1])
        self.assertNotIn("g++", chiamate[1])
        # apt waits a while for a lock held elsewhere before giving up.
        self.assertIn("DPkg::Lock::Timeout=", chiamate[1])

    def test_errori_di_apt(self):
        # (case, stderr of update, stderr of install, busy message expected, holder named)
        casi = [
            ("lock del frontend durante l'installazione", "", BLOCCO_FRONTEND, True, "4321 (unattended-upgr)"),
            ("lock delle liste durante l'aggiornamento, in italiano", BLOCCO_LISTE_IT, "", True, "77 (apt)"),
            ("lock senza diritti: non è un gestore occupato", "", SENZA_DIRITTI, False, None),
            ("pacchetto sconosciuto", "", PACCHETTO_IGNOTO, False, None),
        ]
        for nome, errore_update, errore_install, occupato, titolare in casi:
            with self.subTest(nome):
                if os.path.exists(self.registro):
                    os.remove(self.registro)
                esito = self.esegui(["cmake"], errore_update=errore_update, errore_install=errore_install)
                self.assertNotEqual(esito.returncode, 0)
                if occupato:
                    self.assertEqual(esito.returncode, 75)
                    self.assertIn("The package manager is busy", esito.stderr)
                    self.assertIn("run the same make command again", esito.stderr)
                    self.assertIn(titolare, esito.stderr)
                    self.assertNotIn("E: ", esito.stderr)  # not apt's raw error
                else:
                    self.assertNotIn("busy", esito.stderr)
                    self.assertIn((errore_update or errore_install).splitlines()[0], esito.stderr)


# A user's id and name.
ID_UTENTE = """#!/bin/sh
case "$1" in -u) echo 1000;; -un) echo marinaio;; *) echo "uid=1000(marinaio)";; esac
"""

# sudo, logging how it was called, then running the command.
SUDO = """#!/bin/sh
echo "sudo $*" >> "$REGISTRO_APT"
exec "$@"
"""


class InstallaPacchettiDaUtente(ConComandiFinti):
    """As a user other than root: through sudo, and where there is no sudo, what to run as root."""
    COMANDI = {"dpkg-query": DPKG_QUERY, "apt-get": APT_GET, "id": ID_UTENTE}

    def esegui_con_path(self, pacchetti, con_sudo):
        # Only the stand-ins and the few tools the script uses, so that a sudo
        # of the machine's is not found.
        strumenti = os.path.join(self.cartella.name, "strumenti")
        os.mkdir(strumenti)
        for nome in ("grep", "mktemp", "rm", "cat", "head", "env"):
            os.symlink(shutil.which(nome), os.path.join(strumenti, nome))
        if con_sudo:
            with open(os.path.join(self.bin, "sudo"), "w") as f:
                f.write(SUDO)
            os.chmod(os.path.join(self.bin, "sudo"), stat.S_IRWXU)
        return subprocess.run([shutil.which("bash"), SCRIPT, *pacchetti], capture_output=True, text=True,
                              timeout=60, env=dict(os.environ, PATH=self.bin + os.pathsep + strumenti,
                                                   REGISTRO_APT=self.registro, INSTALLATI="g++",
                                                   ERRORE_UPDATE="", ERRORE_INSTALL=""))

    def test_con_sudo_installa_attraverso_sudo(self):
        esito = self.esegui_con_path(["g++", "make", "cmake"], con_sudo=True)
        self.assertEqual(esito.returncode, 0, esito.stderr)
        chiamate = self.chiamate_apt()
        self.assertTrue(chiamate and all(c.startswith("sudo ") for c in chiamate[0::2]), chiamate)
        self.assertIn("install -y -qq --no-install-recommends make cmake", chiamate[-1])

    def test_senza_sudo_dice_cosa_eseguire_come_root(self):
        esito = self.esegui_con_path(["g++", "make", "cmake"], con_sudo=False)
        self.assertEqual(esito.returncode, 1, esito.stdout + esito.stderr)
        self.assertEqual(self.chiamate_apt(), [], "apt was not run")
        self.assertIn("sudo is not installed", esito.stderr)
        self.assertIn("As root", esito.stderr)
        self.assertIn("apt-get update && apt-get install --no-install-recommends make cmake\n", esito.stderr)
        self.assertIn("run the same make command again", esito.stderr)
        self.assertNotIn("command not found", esito.stderr)


if __name__ == "__main__":
    unittest.main()
