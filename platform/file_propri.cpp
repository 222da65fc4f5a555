#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace file_propri {

ChiamateDelDisco& Disco() { return ChiamateDelDisco::Attuali(); }

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// The system's own words for an error number (in the user's language where
// the C library has it).
QString MotivoDi(int errore) { return QString::fromLocal8Bit(std::strerror(errore)); }

// The folder and the name of a path, as the system reads them (no "..", no
// link resolved: a link's folder may be a link itself).
QString CartellaDi(const QString& percorso)
{
    const qsizetype barra = percorso.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QStringLiteral(".") : barra == 0 ? QStringLiteral("/") : percorso.left(barra);
}
QString NomeDi(const QString& percorso) { return percorso.mid(percorso.lastIndexOf(QLatin1Char('/')) + 1); }

// Six random letters or digits: with the program's mark, a name no user chooses.
QString SuffissoCasuale()
{
    static const char kSegni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(kSegni[QRandomGenerator::global()->bounded(int(sizeof kSegni - 1))]);
    return s;
}

// Whether a name is `inizio` followed by six random signs and `fine`.
bool NomeDelloSchema(const QString& nome, const QString& inizio, const QString& fine)
{
    if (nome.size() != inizio.size() + 6 + fine.size() || !nome.startsWith(inizio) || !nome.endsWith(fine))
        return false;
    for (qsizetype i = inizio.size(); i < inizio.size() + 6; ++i) {
        const char16_t c = nome[i].unicode();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Whether `percorso` leads to the very file open on `fd` (its device and
// inode, which no other file can take while it is open), the name itself
// never followed.
bool NomeDelFile(const QString& percorso, int fd)
{
    struct stat ora {}, aperto {};
    return !percorso.isEmpty() && fd >= 0 && ::lstat(Nativo(percorso).constData(), &ora) == 0 &&
           ::fstat(fd, &aperto) == 0 && ora.st_dev == aperto.st_dev && ora.st_ino == aperto.st_ino;
}

// The name the system gives an open descriptor, when it leads to that very file.
QString NomeDelDescrittore(int fd)
{
    const QString nome = QStringLiteral("/proc/self/fd/%1").arg(fd);
    struct stat daNome {}, aperto {};
    if (::stat(Nativo(nome).constData(), &daNome) != 0 || ::fstat(fd, &aperto) != 0 ||
        daNome.st_dev != aperto.st_dev || daNome.st_ino != aperto.st_ino)
        return {};
    return nome;
}

// A new file with no name in `cartella`, open for reading and writing, and the
// name by which it can be opened again or given a name; -1 where the folder's
// file system makes none, or the name cannot be given.
int CreaSenzaNome(const QString& cartella, mode_t modo, QString& nome)
{
    const int fd = Disco().ApriSenzaNome(Nativo(cartella).constData(), O_RDWR | O_CLOEXEC, modo);
    if (fd < 0) return -1;
    nome = NomeDelDescrittore(fd);
    if (nome.isEmpty()) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
}

// A name in `cartella` for a file of the program's own: `inizio` + six random
// signs + `fine`, or `corto` + six signs + `fine` where that is longer than the
// folder takes (or `breve` asks for it).
QString NomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    bool breve)
{
    QString nome = inizio + SuffissoCasuale() + fine;
    if (breve || Nativo(nome).size() > Disco().NomeMassimo(Nativo(cartella).constData()))
        nome = corto + SuffissoCasuale() + fine;
    return QDir(cartella).filePath(nome);
}

// Removes `percorso`, a name of the program's own (a temporary file, a copy,
// a note; the hidden name an old file took for an instant), only while it
// still leads to the very file open on `fd`: a file put under that name
// meanwhile, a user's or another program's, stays. False only where the name
// still leads to that file and its removal failed (errno set).
bool TogliSeEQuello(const QString& percorso, int fd)
{
    if (!NomeDelFile(percorso, fd)) return true;
    return Disco().Scollega(Nativo(percorso).constData()) == 0 || errno == ENOENT;
}

// Makes a new empty file of the program's own in `cartella` (NomeProprio),
// never an existing one; its path, or empty (errno set). `fd` stays open on the
// file made, for TogliSeEQuello.
QString CreaConNome(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    mode_t modo, int& fd)
{
    fd = -1;
    return FaiConNomeProprio(cartella, inizio, corto, fine, [&](const QByteArray& nome) {
        fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, modo);
        return fd >= 0;
    });
}

// A temporary file in `cartella`: one with no name where the file system makes
// one, else a named one. Its path (or the name of its descriptor), empty when
// none can be made (errno set).
QString CreaTemporaneo(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                       mode_t modo, int& fd, bool& conNome)
{
    QString nome;
    fd = CreaSenzaNome(cartella, modo, nome);
    conNome = fd < 0;
    if (fd >= 0) return nome;
    return CreaConNome(cartella, inizio, corto, fine, modo, fd);
}

// The regular file `percorso` names, open as `modo` asks (O_RDONLY, O_RDWR);
// -1 (errno set) where the name leads to anything else. It is opened without
// following a link, without waiting and without becoming a terminal, and what
// was opened is checked: a name that became a pipe or a device meanwhile is
// closed at once, and nothing is written into it.
int ApriFileRegolare(const QString& percorso, int modo)
{
    const QByteArray nome = Nativo(percorso);
    struct stat prima {}, aperto {};
    if (::lstat(nome.constData(), &prima) != 0) return -1;
    if (!S_ISREG(prima.st_mode)) {
        errno = S_ISDIR(prima.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int fd = ::open(nome.constData(), modo | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &aperto) != 0 || !S_ISREG(aperto.st_mode) || aperto.st_dev != prima.st_dev ||
        aperto.st_ino != prima.st_ino) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The extended attributes of the file open on `fd`, names and values (none
// where its file system keeps none); one that cannot be read stands as
// unknown, and no file compares equal to it.
std::map<std::string, std::string> AttributiEstesi(int fd)
{
    std::map<std::string, std::string> attributi;
    std::string nomi;
    ssize_t n;
    do {
        n = ::flistxattr(fd, nullptr, 0);
        if (n <= 0) break;
        nomi.assign(static_cast<size_t>(n), '\0');
        n = ::flistxattr(fd, nomi.data(), nomi.size());
    } while (n < 0 && errno == ERANGE);
    if (n < 0) {
        if (errno != ENOTSUP) attributi.emplace("?", "not readable");
        return attributi;
    }
    nomi.resize(static_cast<size_t>(std::max<ssize_t>(n, 0)));
    for (size_t da = 0; da < nomi.size();) {
        const std::string nome = nomi.c_str() + da;
        da += nome.size() + 1;
        if (nome.empty()) continue;
        std::string valore;
        ssize_t v;
        do {
            v = ::fgetxattr(fd, nome.c_str(), nullptr, 0);
            if (v < 0) break;
            valore.assign(static_cast<size_t>(v), '\0');
            v = ::fgetxattr(fd, nome.c_str(), valore.data(), valore.size());
        } while (v < 0 && errno == ERANGE);
        if (v < 0) {
            attributi.emplace("?", "not readable");
            continue;
        }
        valore.resize(static_cast<size_t>(v));
        attributi.emplace(nome, valore);
    }
    return attributi;
}

// `da`, a name of the program's own, takes the name `a` only where no file
// has it (false, errno EEXIST, nothing changed, where one has): a file that
// took the name meanwhile is not replaced.
bool RinominaSenzaSostituire(const QByteArray& da, const QByteArray& a)
{
    if (Disco().Rinomina(da.constData(), a.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // A file system that takes no such rename (NFS): a second name, which
    // never replaces a file, and the first one removed.
    if (Disco().Collega(da.constData(), a.constData(), 0) == 0) {
        struct stat primo {}, secondo {};
        if (::lstat(da.constData(), &primo) == 0 && ::lstat(a.constData(), &secondo) == 0 &&
            primo.st_dev == secondo.st_dev && primo.st_ino == secondo.st_ino)
            (void)Disco().Scollega(da.constData());
        return true;
    }
    if (errno == EEXIST) return false;
    // One that takes neither (vfat on old kernels): where the name is free.
    struct stat st {};
    if (::lstat(a.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return Disco().Rinomina(da.constData(), a.constData(), 0) == 0;
}

// The file with no name open on `fd` (its descriptor's name `descrittore`)
// takes the name `a`, never replacing a file.
bool DaiNome(const QString& descrittore, const QByteArray& a)
{
    return Disco().Collega(Nativo(descrittore).constData(), a.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Every byte of `dati` into `fd` from `dove`, each write checked (errno set
// where one failed; ENOSPC for a write that wrote nothing).
bool ScriviTuttoA(int fd, const char* dati, qint64 quanti, off_t dove)
{
    while (quanti > 0) {
        const ssize_t scritti = Disco().Scrivi(fd, dati, static_cast<size_t>(quanti), dove);
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti == 0) errno = ENOSPC;
        if (scritti <= 0) return false;
        dati += scritti;
        quanti -= scritti;
        dove += scritti;
    }
    return true;
}

// The first `quanti` bytes of `da` into `a`, both from their beginning.
bool Copia(int da, int a, off_t quanti)
{
    static thread_local char blocco[1 << 16];
    off_t dove = 0;
    while (dove < quanti) {
        const ssize_t letti =
            ::pread(da, blocco, static_cast<size_t>(std::min<off_t>(sizeof blocco, quanti - dove)), dove);
        if (letti < 0 && errno == EINTR) continue;
        if (letti == 0) errno = EIO;  // shorter than it was
        if (letti <= 0 || !ScriviTuttoA(a, blocco, letti, dove)) return false;
        dove += letti;
    }
    return true;
}

// Whether the file open on `fd` holds exactly the first `quanti` bytes of
// the one open on `modello`, and nothing more, read through the disk's calls:
// a read that fails is told apart from bytes that differ (its error number).
Confronto Confronta(int fd, int modello, off_t quanti)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {false, errno ? errno : EIO};
    if (st.st_size != quanti) return {false, 0};
    static thread_local char uno[1 << 16], altro[1 << 16];
    for (off_t dove = 0; dove < quanti;) {
        const size_t parte = static_cast<size_t>(std::min<off_t>(sizeof uno, quanti - dove));
        const ssize_t a = Disco().Leggi(fd, uno, parte, dove);
        if (a < 0) return {false, errno ? errno : EIO};
        const ssize_t b = Disco().Leggi(modello, altro, parte, dove);
        if (b < 0) return {false, errno ? errno : EIO};
        // Shorter than fstat told: changed meanwhile.
        if (a == 0 || a != b || std::memcmp(uno, altro, size_t(a)) != 0) return {false, 0};
        dove += a;
    }
    return {true, 0};
}

bool Uguali(int fd, int modello, off_t quanti) { return Confronta(fd, modello, quanti).uguali; }

// A folder's names on the disk, not only in the system's buffers.
void CartellaSuDisco(const QString& cartella)
{
    const int fd = ::open(Nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)Disco().SuDisco(fd);
    ::close(fd);
}

// Whether the user may make files in the folder.
bool CartellaScrivibile(const QString& cartella)
{
    return ::access(Nativo(cartella).constData(), W_OK | X_OK) == 0;
}

}  // namespace file_propri
