# Sourced by tools/prepara_coda_di_stampa.sh and tools/coda_di_stampa.sh: the
# programs of the tests' print scheduler, unpacked from Debian's packages into
# <folder>/radice, and whether they can run on this machine.
#
# They run with the tree's library folders first and the machine's after, so a
# library the preparation found on the machine is used from there: should it be
# removed later (or replaced by an older version), the programs no longer start,
# and the preparation must be done again.

# The programs the queue's run and its tests use, whose shared libraries must all be found.
PROGRAMMI_DELLA_CODA=(usr/sbin/cupsd usr/sbin/lpadmin usr/bin/lpstat usr/bin/ppdc usr/lib/cups/daemon/cups-exec
                      usr/lib/cups/filter/gziptoany usr/lib/cups/filter/pstops)

# The library folders of tree $1, joined by ':'.
librerie_dell_albero() {
  find "$1" -name 'lib*.so*' -printf '%h\n' 2>/dev/null | sort -u | paste -sd:
}

# Says why the programs of tree $1 cannot run here (one missing, or a library
# that neither the tree nor the machine gives); says nothing when they can.
cosa_manca_alla_coda() {
  local radice=$1 librerie p mancanti
  librerie=$(librerie_dell_albero "$radice")
  for p in "${PROGRAMMI_DELLA_CODA[@]}"; do
    if [ ! -x "$radice/$p" ]; then
      echo "the packages hold no $p."
      return
    fi
    # "libfoo.so.1 => not found", or a library too old: "<path>: version `X' not found (required by ...)".
    mancanti=$(LD_LIBRARY_PATH=$librerie ldd "$radice/$p" 2>&1 |
               awk '/=> not found/ {print $1; next} /not found/ {sub(/^[^:]*: /, ""); print}' | paste -sd' ')
    if [ -n "$mancanti" ]; then
      echo "$p needs $mancanti, which neither the machine nor the packages fetched give."
      return
    fi
  done
}
