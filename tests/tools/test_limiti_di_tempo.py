#!/usr/bin/env python3
"""Every ctest entry of the build has a time limit (TIMEOUT), so that a test that
freezes fails within minutes and by its name instead of holding make test.

Asks ctest itself for the entries of the build folder given as the argument, as
it will run them: the add_test entries and those gtest_discover_tests found in
the built programs alike.

    test_limiti_di_tempo.py <ctest> <build folder>
"""

import json
import subprocess
import sys


def senza_limite(voci):
    """The names of the entries without a positive TIMEOUT."""
    mancanti = []
    for voce in voci:
        limiti = [p["value"] for p in voce.get("properties", []) if p["name"] == "TIMEOUT"]
        if not limiti or not float(limiti[0]) > 0:
            mancanti.append(voce["name"])
    return mancanti


def main():
    ctest, cartella = sys.argv[1], sys.argv[2]
    uscita = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", cartella],
                            capture_output=True, text=True, check=True).stdout
    voci = json.loads(uscita)["tests"]
    if not voci:
        print("ctest lists no entry in " + cartella)
        return 1
    mancanti = senza_limite(voci)
    for nome in mancanti:
        print("no time limit (TIMEOUT): " + nome)
    print("%d of %d ctest entries have a time limit" % (len(voci) - len(mancanti), len(voci)))
    return 1 if mancanti else 0


if __name__ == "__main__":
    sys.exit(main())
