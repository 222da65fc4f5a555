# Sourced by tools/prepara_coda_di_stampa.sh and tools/coda_di_stampa.sh: the
# programs of the tests' print scheduler, unpacked from Debian's packages into
# <folder>/radice, and whether they can run on this machine; and the check of
# the configuration a run gives the scheduler (cosa_lascia_un_file).
#
# They run with the tree's library folders first and the machine's after, so a
# library the preparation found on the machine is used from there: should it be
# removed later, the programs no longer start, and the preparation must be done
# again. So must it when such a library is replaced by an older version, which
# may still let them start (the same sonames and symbol versions) but no longer
# meets the version their packages ask for: the preparation records each one it
# used (librerie_della_macchina) with its package's version, and a version
# older than that is a library changed (libreria_cambiata). A newer one meets
# what the packages ask, as the version recorded did.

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

# The package that holds each of the files named on standard input (a path a
# line), as "path<TAB>package:arch", for those a package holds. dpkg knows a
# file by the path its package gives, so each is also asked by the file its
# link names and, on a machine whose /lib is /usr/lib, by the other of the two
# (all in one question: dpkg reads its lists once).
pacchetti_delle_librerie() {
  local percorso vero p riga
  local -a percorsi=() candidati=()
  local -A di=()
  while IFS= read -r percorso; do
    percorsi+=("$percorso")
    vero=$(readlink -f -- "$percorso")
    for p in "$percorso" "$vero"; do
      candidati+=("$p")
      case "$p" in
        /usr/lib/* | /usr/lib64/* | /usr/lib32/*) candidati+=("${p#/usr}") ;;
        /lib/* | /lib64/* | /lib32/*) candidati+=("/usr$p") ;;
      esac
    done
  done
  [ ${#percorsi[@]} -gt 0 ] || return 0
  while IFS= read -r riga; do
    [[ $riga == diversion\ * || $riga != *": "* ]] && continue
    p=${riga%%: *}
    di[${riga#*: }]=${p%%, *}
  done < <(dpkg-query -S "${candidati[@]}" 2>/dev/null)
  for percorso in "${percorsi[@]}"; do
    vero=$(readlink -f -- "$percorso")
    for p in "$percorso" "$vero" "${percorso#/usr}" "/usr$percorso" "${vero#/usr}" "/usr$vero"; do
      if [ -n "${di[$p]:-}" ]; then
        printf '%s\t%s\n' "$percorso" "${di[$p]}"
        break
      fi
    done
  done
}

# The packages named as arguments that the machine has installed, as
# "package<TAB>version", each under the names dpkg gives it (with its
# architecture and as dpkg writes it alone; all in one question).
versioni_installate() {
  [ $# -gt 0 ] || return 0
  dpkg-query -W -f='${binary:Package}\t${Package}:${Architecture}\t${db:Status-Abbrev}\t${Version}\n' "$@" 2>/dev/null |
    awk -F'\t' '$3 ~ /^ii/ {print $1 "\t" $4; if ($2 != $1) print $2 "\t" $4}'
}

# The machine's shared libraries that the programs of tree $1 use, one a line:
# the path the dynamic linker finds, a tab, the package that holds it, a tab,
# that package's version; for a library no package holds, "-" and the SHA-256
# of its bytes.
librerie_della_macchina() {
  local radice librerie p percorso pacchetto versione
  local -A pacchetti=() versioni=()
  radice=$(cd "$1" && pwd -P) || return 1
  librerie=$(librerie_dell_albero "$radice")
  local -a usate=()
  mapfile -t usate < <(
    for p in "${PROGRAMMI_DELLA_CODA[@]}"; do LD_LIBRARY_PATH=$librerie ldd "$radice/$p" 2>/dev/null; done |
      awk '{for (i = 1; i <= NF; i++) if ($i ~ /^\//) {print $i; break}}' | sort -u |
      while IFS= read -r percorso; do
        case "$percorso" in "$radice"/*) ;; *) printf '%s\n' "$percorso" ;; esac
      done)
  [ ${#usate[@]} -gt 0 ] || return 0
  while IFS=$'\t' read -r percorso pacchetto; do
    pacchetti[$percorso]=$pacchetto
  done < <(printf '%s\n' "${usate[@]}" | pacchetti_delle_librerie)
  while IFS=$'\t' read -r pacchetto versione; do
    versioni[$pacchetto]=$versione
  done < <(versioni_installate $(printf '%s\n' "${pacchetti[@]}" | sort -u))
  for percorso in "${usate[@]}"; do
    pacchetto=${pacchetti[$percorso]:-}
    if [ -n "$pacchetto" ]; then
      printf '%s\t%s\t%s\n' "$percorso" "$pacchetto" "${versioni[$pacchetto]:-}"
    else
      printf '%s\t-\t%s\n' "$percorso" "$(sha256sum <"$percorso" | cut -d' ' -f1)"
    fi
  done
}

# Says which library of the machine's recorded in file $1 (as
# librerie_della_macchina writes it) is gone, or has been replaced by an older
# version of its package (or by other bytes, where no package holds it); says
# nothing when none has. No record at all says so: a preparation without one
# is an older script's, and cannot tell.
libreria_cambiata() {
  local registro=$1 percorso pacchetto prima ora
  local -A versioni=()
  if [ ! -f "$registro" ]; then
    echo "no record of the machine's libraries its programs use"
    return
  fi
  while IFS=$'\t' read -r pacchetto ora; do
    versioni[$pacchetto]=$ora
  done < <(versioni_installate $(cut -f2 "$registro" | grep -vx -- - | sort -u))
  while IFS=$'\t' read -r percorso pacchetto prima; do
    [ -n "$percorso" ] || continue
    if [ ! -e "$percorso" ]; then
      echo "the machine's $percorso is gone"
      return
    fi
    if [ "$pacchetto" = - ]; then
      ora=$(sha256sum <"$percorso" | cut -d' ' -f1)
      if [ "$ora" != "$prima" ]; then
        echo "the machine's $percorso, of no package, has changed"
        return
      fi
      continue
    fi
    ora=${versioni[$pacchetto]:-}
    if [ -z "$ora" ]; then
      echo "$pacchetto, which gave the machine's $percorso, is no longer installed"
      return
    fi
    if [ -n "$prima" ] && [ "$ora" != "$prima" ] && dpkg --compare-versions "$ora" lt "$prima"; then
      echo "the machine's $percorso was replaced by an older version ($pacchetto $ora, prepared with $prima)"
      return
    fi
  done <"$registro"
}

# Says how the scheduler's configuration in folder $1 (cupsd.conf,
# cups-files.conf, printers.conf) would let a queue write into a file other
# than one in folder $2, the run's own; says nothing when it would not. The
# scheduler opens a queue's file with its own rights (root's, or the user's),
# so no request may point a queue at one, whoever makes it:
# - cups-files.conf says "FileDevice No" once, and nothing else of it: no
#   request may give a queue a file as its device (the scheduler reads its
#   directives' names in any letter case, and the last one stands); cupsd.conf
#   does not name it;
# - a queue written into printers.conf with a file for its device has it in
#   folder $2 (a plain path: no "..", no %-escape), and no queue has a policy
#   of its own;
# - the requests that add or change a queue or a class are refused to
#   everyone: the Limit of cupsd.conf that answers each (the one naming it,
#   or else the one naming All) asks for the owner of the job, which such a
#   request is not about, and has no line that lets a client in otherwise
#   (Allow, Satisfy, another Require). A local client passes every Allow and
#   Deny of hosts, so only the owner closes the door.
cosa_lascia_un_file() {
  local server=$1 stampe=$2 file_device nome
  for nome in cupsd.conf cups-files.conf; do
    if [ ! -f "$server/$nome" ] || [ ! -r "$server/$nome" ]; then
      echo "$server/$nome cannot be read."
      return
    fi
  done
  file_device=$(grep -iE '^[[:space:]]*FileDevice([[:space:]]|$)' "$server/cups-files.conf" 2>/dev/null)
  if [ "$file_device" != "FileDevice No" ]; then
    echo "cups-files.conf must say FileDevice No, once, and it says: ${file_device:-nothing of it}."
    return
  fi
  if grep -qiE '^[[:space:]]*FileDevice([[:space:]]|$)' "$server/cupsd.conf" 2>/dev/null; then
    echo "cupsd.conf names FileDevice, which belongs to cups-files.conf alone."
    return
  fi
  if grep -qiE '^[[:space:]]*OpPolicy([[:space:]]|$)' "$server/printers.conf" 2>/dev/null; then
    echo "printers.conf gives a queue a policy of its own."
    return
  fi
  local uri percorso
  while read -r uri; do
    case "$uri" in
      [Ff][Ii][Ll][Ee]:*) ;;
      *) continue ;;
    esac
    percorso=${uri#*:}
    while [[ $percorso == /* ]]; do percorso=${percorso#/}; done
    percorso=/$percorso
    if [[ $percorso != "$stampe"/* || $percorso == *%* || /$percorso/ == */../* ]]; then
      echo "printers.conf gives a queue the file $uri, outside $stampe."
      return
    fi
  done < <(awk 'tolower($1) == "deviceuri" {print $2}' "$server/printers.conf" 2>/dev/null)
  local aperta
  aperta=$(awk '
    # Each Limit: the requests it names, and whether it asks for the owner
    # and for nothing else.
    tolower($1) == "<limit" {
      n++; nomi[n] = tolower($0); sub(/^[[:space:]]*<limit[[:space:]]*/, "", nomi[n]); sub(/>[[:space:]]*$/, "", nomi[n])
      chiusa[n] = 0; altro[n] = 0; dentro = 1; next
    }
    tolower($1) == "</limit>" { dentro = 0; next }
    dentro && tolower($0) ~ /^[[:space:]]*require[[:space:]]+user[[:space:]]+@owner[[:space:]]*$/ { chiusa[n] = 1; next }
    dentro && (tolower($1) == "allow" || tolower($1) == "satisfy" || tolower($1) == "require") { altro[n] = 1 }
    END {
      split("cups-add-modify-printer cups-add-modify-class", richieste, " ")
      for (r = 1; r in richieste; r++) {
        trovata = 0
        for (passo = 1; passo <= 2 && !trovata; passo++) {
          cercato = passo == 1 ? richieste[r] : "all"
          for (i = 1; i <= n; i++) {
            k = split(nomi[i], op, /[[:space:]]+/)
            for (j = 1; j <= k; j++) if (op[j] == cercato) {
              trovata = 1
              if (!chiusa[i] || altro[i]) { print richieste[r]; exit }
            }
          }
        }
        if (!trovata) { print richieste[r]; exit }
      }
    }
  ' "$server/cupsd.conf" 2>/dev/null)
  if [ -n "$aperta" ]; then
    echo "cupsd.conf does not refuse the request $aperta to everyone."
    return
  fi
}
