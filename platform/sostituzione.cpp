#include "platform/sostituzione.h"

#include "platform/chiamate_del_disco.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

ChiamateDelDisco& Disco() { return ChiamateDelDisco::Attuali(); }

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// The system's own words for an error number (in the user's language where
// the C library has it).
QString MotivoDi(int errore) { return QString::fromLocal8Bit(std::strerror(errore)); }

EsitoSostituzione Fallita(const QString& motivo, const QString& copia = {}) { return {false, motivo, copia}; }
EsitoSostituzione FallitaPer(int errore) { return Fallita(MotivoDi(errore ? errore : EIO)); }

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

// Makes a file of the program's own under a name of NomeProprio that was free:
// `fai` makes it under the name given and never over an existing file (O_EXCL,
// linkat, a rename that replaces nothing), false with errno set where it
// cannot. Where the file system answers that the name is too long, whatever it
// reported, the short name is tried. The path made, or empty (errno set).
template <class Fai>
QString FaiConNomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                          const Fai& fai)
{
    bool breve = false;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString percorso = NomeProprio(cartella, inizio, corto, fine, breve);
        if (fai(Nativo(percorso))) return percorso;
        if (errno == ENAMETOOLONG && !breve) {
            breve = true;
        } else if (errno != EEXIST) {
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

// Removes `percorso`, a name of the program's own (a temporary file, a copy,
// a note; the hidden name an old file took for an instant), only while it
// still leads to the very file open on `fd`: a file put under that name
// meanwhile, a user's or another program's, stays.
void TogliSeEQuello(const QString& percorso, int fd)
{
    if (NomeDelFile(percorso, fd)) ::unlink(Nativo(percorso).constData());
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
    if (::link(da.constData(), a.constData()) == 0) {
        struct stat primo {}, secondo {};
        if (::lstat(da.constData(), &primo) == 0 && ::lstat(a.constData(), &secondo) == 0 &&
            primo.st_dev == secondo.st_dev && primo.st_ino == secondo.st_ino)
            ::unlink(da.constData());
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
    return ::linkat(AT_FDCWD, Nativo(descrittore).constData(), AT_FDCWD, a.constData(), AT_SYMLINK_FOLLOW) == 0;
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
// the one open on `modello`, and nothing more.
bool Uguali(int fd, int modello, off_t quanti)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != quanti) return false;
    static thread_local char uno[1 << 16], altro[1 << 16];
    for (off_t dove = 0; dove < quanti;) {
        const size_t parte = static_cast<size_t>(std::min<off_t>(sizeof uno, quanti - dove));
        const ssize_t a = ::pread(fd, uno, parte, dove), b = ::pread(modello, altro, parte, dove);
        if (a <= 0 || a != b || std::memcmp(uno, altro, size_t(a)) != 0) return false;
        dove += a;
    }
    return true;
}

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

// The lock of a writer held on the file open on `fd`, waited for at most
// `attesa`. A file system that keeps no locks (ENOLCK, EOPNOTSUPP) holds
// none, and the writer goes on. False where another holds it still.
bool AttendiBlocco(int fd, std::chrono::milliseconds attesa)
{
    const auto limite = std::chrono::steady_clock::now() + attesa;
    for (;;) {
        if (Disco().Blocca(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Makes `percorso` a folder, with those above it, for the user alone; whether it is one.
bool FaiCartellaPrivata(const QString& percorso)
{
    if (QDir(percorso).exists()) return true;
    if (!QDir().mkpath(percorso)) return false;
    (void)::chmod(Nativo(percorso).constData(), 0700);
    return true;
}

// Whether the folder `percorso` is there for the user to make files in, or
// could be made (the nearest folder above it that is there may be written),
// nothing made meanwhile.
bool SiPuoFare(QString percorso)
{
    while (!QDir(percorso).exists()) {
        const QString sopra = CartellaDi(percorso);
        if (sopra == percorso) return false;
        percorso = sopra;
    }
    return CartellaScrivibile(percorso);
}

// --- the notes of rewrites under way ---

const QString kNota = QStringLiteral(".riscrittura");
const QString kNotaInCorso = QStringLiteral(".riscrittura-in-corso-");
const QString kCopia = QStringLiteral(".strova-copia-");
const QString kCopiaInCorso = QStringLiteral(".strova-copia-in-corso-");

QString CartellaDelleNote() { return CartellaDelloStato() + QStringLiteral("/riscritture"); }
QString CartellaDelleCopie() { return CartellaDelloStato() + QStringLiteral("/copie"); }

// A note that a file is being rewritten in place, its old bytes in a copy:
// "<file>\0<copy>\0<copy while it is made>\0", named "XXXXXX.riscrittura" in
// the user's folder of notes, locked by its writer for as long as it lives.
struct Nota {
    int fd = -1;
    QString percorso;

    // The note written, synced and locked before it takes its name; nothing
    // where it cannot be (the rewrite goes on: a death would then be silent).
    void Scrivi(const QString& file, const QString& copia, const QString& parziale)
    {
        const QString cartella = CartellaDelleNote();
        if (!FaiCartellaPrivata(cartella)) return;
        bool conNome = false;
        const QString temporaneo = CreaTemporaneo(cartella, kNotaInCorso, kNotaInCorso, QString(), 0600, fd, conNome);
        if (temporaneo.isEmpty()) return;
        // On the user's own disk, not the one written: its calls are the system's.
        const QByteArray dati = Nativo(file) + '\0' + Nativo(copia) + '\0' + Nativo(parziale) + '\0';
        if (::pwrite(fd, dati.constData(), size_t(dati.size()), 0) != dati.size() || ::fsync(fd) != 0 ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            Togli(conNome ? temporaneo : QString());
            return;
        }
        percorso = FaiConNomeProprio(cartella, QString(), QString(), kNota, [&](const QByteArray& nome) {
            return conNome ? RinominaSenzaSostituire(Nativo(temporaneo), nome) : DaiNome(temporaneo, nome);
        });
        if (percorso.isEmpty()) {
            Togli(conNome ? temporaneo : QString());
            return;
        }
        CartellaSuDisco(cartella);
    }
    // The note removed: the rewrite ended, or the user has been told.
    void Togli(const QString& altro = QString())
    {
        if (!altro.isEmpty()) TogliSeEQuello(altro, fd);
        if (!percorso.isEmpty()) TogliSeEQuello(percorso, fd);
        percorso.clear();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// The name of a copy of the old bytes of the file `nome` in `cartella`:
// "<name>.strova-copia-XXXXXX", the name cut (never within a character) to
// what the folder takes.
QString NomeDellaCopia(const QString& cartella, const QString& nome)
{
    const long massimo = std::min<long>(Disco().NomeMassimo(Nativo(cartella).constData()), NAME_MAX);
    const QString coda = kCopia + SuffissoCasuale();
    QString base = nome;
    while (!base.isEmpty() && Nativo(base + coda).size() > massimo) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
    }
    return QDir(cartella).filePath(base.isEmpty() ? coda.mid(1) : base + coda);
}

// The copy of an old file's bytes, whole and synced under its name, and the
// note of the rewrite. Removed at its end unless it is to stay.
struct CopiaDeiVecchi {
    int fd = -1;
    QString nome;
    Nota nota;
    bool tieni = false;

    ~CopiaDeiVecchi()
    {
        if (!tieni && !nome.isEmpty()) {
            TogliSeEQuello(nome, fd);
            CartellaSuDisco(CartellaDi(nome));
        }
        nota.Togli();
        if (fd >= 0) ::close(fd);
    }

    // The first `quanti` bytes of the file open on `vecchio` (the file
    // `file`) copied: beside the file where its folder may be written, else
    // in the user's folder of copies. False, with the system's reason, where
    // no copy can be made.
    bool Fai(const QString& file, int vecchio, off_t quanti, QString& motivo)
    {
        QStringList cartelle;
        if (CartellaScrivibile(CartellaDi(file))) cartelle << CartellaDi(file);
        cartelle << CartellaDelleCopie();
        int errore = EACCES;
        for (const QString& cartella : cartelle) {
            if (cartella == CartellaDelleCopie() && !FaiCartellaPrivata(cartella)) {
                errore = errno;
                continue;
            }
            if (FaiIn(cartella, file, vecchio, quanti, errore)) return true;
        }
        motivo = MotivoDi(errore);
        return false;
    }

private:
    // The copy made in `cartella`: its note written before its bytes, and its
    // final name given only once it is whole and on the disk (another name,
    // and the note again, where a file took that one meanwhile). False, with
    // `errore` set and nothing left, where it cannot be.
    bool FaiIn(const QString& cartella, const QString& file, int vecchio, off_t quanti, int& errore)
    {
        bool conNome = false;
        const QString fatta = CreaTemporaneo(cartella, kCopiaInCorso, kCopiaInCorso, QString(), 0600, fd, conNome);
        if (fatta.isEmpty()) {
            errore = errno;
            return false;
        }
        const auto annota = [&] {
            const QString finale = NomeDellaCopia(cartella, NomeDi(file));
            nota.Scrivi(file, finale, conNome ? fatta : QString());
            return finale;
        };
        QString finale = annota();
        bool riuscita = Copia(vecchio, fd, quanti) && Disco().SuDisco(fd) == 0;
        for (int tentativo = 0; riuscita && nome.isEmpty() && tentativo < 100; ++tentativo) {
            if (tentativo > 0) {
                nota.Togli();
                finale = annota();
            }
            if (conNome ? RinominaSenzaSostituire(Nativo(fatta), Nativo(finale)) : DaiNome(fatta, Nativo(finale)))
                nome = finale;
            else
                riuscita = errno == EEXIST;
        }
        if (!nome.isEmpty()) {
            CartellaSuDisco(cartella);
            return true;
        }
        errore = riuscita ? EEXIST : errno;
        if (conNome) TogliSeEQuello(fatta, fd);
        ::close(fd);
        fd = -1;
        nota.Togli();
        return false;
    }
};

// What stands in the way of rewriting in place the file open on `fd`
// (`destinazione`): the reason, or empty.
QString OstacoloAlPosto(int fd, const QString& destinazione)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 1 && Disco().TipoDelDisco(fd) == long(OVERLAYFS_SUPER_MAGIC))
        return QStringLiteral("il file ha più nomi (collegamenti fisici) e sta su un disco overlayfs, dove "
                              "riscriverlo ne farebbe due file distinti");
    if (!CartellaScrivibile(CartellaDi(destinazione)) && !SiPuoFare(CartellaDelleCopie()))
        return QStringLiteral("non c'è dove tenere una copia del suo contenuto di prima: non si può scrivere né "
                              "nella sua cartella né in %1")
            .arg(CartellaDelleCopie());
    return {};
}

// The most links followed from one name, as the system follows them.
constexpr int kCollegamentiMassimi = 40;

// Whether the folder `cartella` lies in the system's process files (/proc),
// where /proc/<pid>/fd lists a process's open files.
bool NeiFileDeiProcessi(const QString& cartella)
{
    struct statfs fs {};
    return ::statfs(Nativo(cartella).constData(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Whether the kernel would refuse to follow a link owned by `proprietario`
// in `cartella`: a sticky folder anyone may write in, the link neither the
// user's nor the folder owner's.
bool CollegamentoProtetto(const QString& cartella, uid_t proprietario)
{
    struct stat st {};
    if (::stat(Nativo(cartella).constData(), &st) != 0) return false;
    return (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH) && proprietario != ::geteuid() &&
           proprietario != st.st_uid;
}

}  // namespace

QString CartellaDelloStato()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/strova");
}

UscitaDelNome EsaminaUscita(const QString& nome)
{
    using Genere = UscitaDelNome::Genere;
    UscitaDelNome uscita;
    if (nome.isEmpty()) return uscita;
    const auto genereDi = [](mode_t modo) {
        return S_ISREG(modo)                     ? Genere::File
               : S_ISDIR(modo)                   ? Genere::Cartella
               : S_ISFIFO(modo)                  ? Genere::Tubo
               : S_ISCHR(modo) || S_ISBLK(modo) ? Genere::Dispositivo
               : S_ISSOCK(modo)                  ? Genere::Presa
                                                 : Genere::Ignoto;
    };
    QString percorso = QDir::isRelativePath(nome) ? QDir::currentPath() + QLatin1Char('/') + nome : nome;
    for (int collegamenti = 0;;) {
        // A process's open files: whatever they lead to, a name there means
        // another file to every program that opens it.
        if (NeiFileDeiProcessi(CartellaDi(percorso))) {
            uscita.genere = Genere::Descrittore;
            uscita.destinazione = percorso;
            return uscita;
        }
        const QByteArray nativo = Nativo(percorso);
        struct stat st {};
        if (::lstat(nativo.constData(), &st) != 0) {
            uscita.genere = errno == ENOENT ? Genere::Nuovo : errno == ELOOP ? Genere::Anello : Genere::Ignoto;
            if (uscita.genere != Genere::Anello) uscita.destinazione = percorso;
            return uscita;
        }
        if (!S_ISLNK(st.st_mode)) {
            uscita.destinazione = percorso;
            uscita.genere = genereDi(st.st_mode);
            return uscita;
        }
        // A link: where it points, read as the system reads it (relative to
        // the link's own folder), where the kernel itself would follow it.
        uscita.collegamento = true;
        if (CollegamentoProtetto(CartellaDi(percorso), st.st_uid)) {
            uscita.genere = Genere::Altrui;
            uscita.destinazione = percorso;
            return uscita;
        }
        if (++collegamenti > kCollegamentiMassimi) {
            uscita.genere = Genere::Anello;
            return uscita;
        }
        QByteArray bersaglio(PATH_MAX, '\0');
        const ssize_t n = ::readlink(nativo.constData(), bersaglio.data(), size_t(bersaglio.size()));
        if (n <= 0 || n >= bersaglio.size()) {
            uscita.destinazione = percorso;
            return uscita;  // Ignoto
        }
        bersaglio.truncate(n);
        const QString dove = QFile::decodeName(bersaglio);
        percorso = dove.startsWith(QLatin1Char('/')) ? dove : CartellaDi(percorso) + QLatin1Char('/') + dove;
    }
}

Sostituzione::Via Sostituzione::ComeSostituire(const Fatti& f)
{
    // No file beside it to rename over it.
    if (!f.nuovoFatto) return Via::AlPosto;
    // Another name would keep the old bytes, and stop naming the file written.
    if (f.collegamenti != 1) return Via::AlPosto;
    // A file mounted over its name (a bind mount) cannot be renamed over.
    if (f.montato) return Via::AlPosto;
    // In a sticky folder (/tmp) the system allows the rename to the file's
    // owner, the folder's owner and the superuser only.
    if (f.cartellaSticky && f.utente != 0 && f.utente != f.proprietario && f.utente != f.proprietarioCartella)
        return Via::AlPosto;
    // The file would change owner, group or permissions, gain or lose an ACL
    // or another extended attribute.
    if (f.nuovoProprietario != f.proprietario || f.nuovoGruppo != f.gruppo || f.nuovoModo != f.modo ||
        f.nuovoAttributi != f.attributi)
        return Via::AlPosto;
    return Via::Accanto;
}

std::unique_ptr<Sostituzione> Sostituzione::Prepara(const QString& nome, const Scelte& scelte, QString* motivo)
{
    const auto rifiuta = [&](const QString& perche) -> std::unique_ptr<Sostituzione> {
        if (motivo) *motivo = perche;
        return nullptr;
    };
    const UscitaDelNome uscita = EsaminaUscita(nome);
    using Genere = UscitaDelNome::Genere;
    switch (uscita.genere) {
    case Genere::Nuovo:
    case Genere::File: break;
    case Genere::Cartella: return rifiuta(MotivoDi(EISDIR));
    case Genere::Anello: return rifiuta(MotivoDi(ELOOP));
    case Genere::Descrittore:
        return rifiuta(QStringLiteral("il nome passa per i file aperti di un programma (/proc/…/fd)"));
    case Genere::Altrui:
        return rifiuta(QStringLiteral("il nome è un collegamento simbolico di un altro utente in una cartella "
                                      "condivisa (con lo sticky bit)"));
    case Genere::Ignoto: return rifiuta(MotivoDi(EACCES));
    default: return rifiuta(QStringLiteral("non è un file regolare"));
    }

    std::unique_ptr<Sostituzione> s(new Sostituzione);
    s->scelte_ = scelte;
    s->destinazione_ = uscita.destinazione;
    const QString nomeFile = NomeDi(uscita.destinazione);
    const QString cartella = CartellaDi(uscita.destinazione);
    s->inizio_ = QLatin1Char('.') + nomeFile + scelte.marca;
    if (!scelte.estensione.isEmpty() && nomeFile.endsWith(scelte.estensione, Qt::CaseInsensitive))
        s->fine_ = scelte.estensione;
    const bool vecchio = uscita.genere == Genere::File;
    if (vecchio) {
        // Looked at before it is opened for writing: on overlayfs that open
        // alone would copy a file of a lower layer up, splitting its links.
        const int lettura = ApriFileRegolare(uscita.destinazione, O_RDONLY);
        if (lettura < 0) return rifiuta(MotivoDi(errno));
        // A file made read-only (or on a read-only disk) stays as it is.
        if (::faccessat(AT_FDCWD, Nativo(uscita.destinazione).constData(), W_OK, AT_EACCESS) != 0) {
            const int errore = errno;
            ::close(lettura);
            return rifiuta(MotivoDi(errore));
        }
        const QString ostacolo = OstacoloAlPosto(lettura, uscita.destinazione);
        ::close(lettura);
        if (!ostacolo.isEmpty()) return rifiuta(ostacolo);
        if ((s->vecchio_ = ApriFileRegolare(uscita.destinazione, O_RDWR)) < 0) return rifiuta(MotivoDi(errno));
    }

    const QString corto = scelte.marca.startsWith(QLatin1Char('.')) ? scelte.marca : QLatin1Char('.') + scelte.marca;
    s->temporaneo_ =
        CreaTemporaneo(cartella, s->inizio_, corto, s->fine_, vecchio ? 0600 : 0666, s->fd_, s->conNome_);
    s->accanto_ = !s->temporaneo_.isEmpty();
    if (!s->accanto_) {
        // A new file in a folder that takes none cannot be made at all; an
        // old one is rewritten in place from the system's temporary folder.
        if (!vecchio) return rifiuta(MotivoDi(errno));
        const QString proprio = corto.mid(1);
        s->temporaneo_ = CreaTemporaneo(QDir::tempPath(), proprio, proprio, s->fine_, 0600, s->fd_, s->conNome_);
        if (s->temporaneo_.isEmpty()) return rifiuta(MotivoDi(errno));
    }
    if (!vecchio && scelte.perChiScriveNellaCartella) {
        const int fdCartella = ::open(Nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdCartella >= 0) {
            ApriAChiScriveNellaCartella(fdCartella, s->fd_);
            ::close(fdCartella);
        }
    }
    return s;
}

Sostituzione::Via Sostituzione::Come() { return vecchio_ < 0 ? Via::Accanto : Decidi(); }

Sostituzione::Via Sostituzione::Decidi()
{
    Fatti fatti;
    struct stat vecchio {}, cartella {}, nuovo {};
    if (::fstat(vecchio_, &vecchio) != 0 || ::stat(Nativo(CartellaDi(destinazione_)).constData(), &cartella) != 0)
        return Via::AlPosto;
    fatti.proprietario = vecchio.st_uid;
    fatti.gruppo = vecchio.st_gid;
    fatti.collegamenti = vecchio.st_nlink;
    fatti.modo = vecchio.st_mode & 07777;
    fatti.attributi = AttributiEstesi(vecchio_);
    fatti.montato = vecchio.st_dev != cartella.st_dev;
    fatti.cartellaSticky = (cartella.st_mode & S_ISVTX) != 0;
    fatti.proprietarioCartella = cartella.st_uid;
    fatti.utente = ::geteuid();
    // The new file takes the old one's permissions (a set-group-ID bit the
    // user may not give is dropped, and the permissions then differ).
    if (accanto_ && ::fchmod(fd_, fatti.modo) == 0 && ::fstat(fd_, &nuovo) == 0) {
        fatti.nuovoFatto = true;
        fatti.nuovoProprietario = nuovo.st_uid;
        fatti.nuovoGruppo = nuovo.st_gid;
        fatti.nuovoModo = nuovo.st_mode & 07777;
        fatti.nuovoAttributi = AttributiEstesi(fd_);
    }
    return ComeSostituire(fatti);
}

Sostituzione::~Sostituzione() { Scarta(); }

void Sostituzione::Scarta()
{
    // Only the file made here. A file with no name goes with its descriptor.
    if (conNome_) TogliSeEQuello(temporaneo_, fd_);
    temporaneo_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The old file let go, and with it the lock held on it.
    if (vecchio_ >= 0) ::close(vecchio_);
    vecchio_ = -1;
}

EsitoSostituzione Sostituzione::Conferma()
{
    EsitoSostituzione esito;
    if (temporaneo_.isEmpty() || fd_ < 0) {
        esito = Fallita(MotivoDi(EBADF));
    } else if (vecchio_ < 0) {
        esito = ConfermaNuovo();
    } else if (!AttendiBlocco(vecchio_, scelte_.attesa)) {
        esito = Fallita(QStringLiteral("il file è in uso da un altro programma che lo sta scrivendo"));
    } else if (!NomeDelFile(destinazione_, vecchio_)) {
        esito = Fallita(QStringLiteral("un altro programma ha sostituito o spostato il file mentre lo si "
                                       "preparava: il file che ora porta quel nome non è stato toccato"));
    } else {
        // The old file as it is now (a second name given it meanwhile counts).
        esito = Decidi() == Via::Accanto ? ConfermaAccanto() : ConfermaAlPosto();
    }
    Scarta();
    return esito;
}

EsitoSostituzione Sostituzione::ConfermaNuovo()
{
    if (Disco().SuDisco(fd_) != 0) return FallitaPer(errno);
    const QByteArray destinazione = Nativo(destinazione_);
    // The new file takes its name only where no file has it (a file the name
    // was given meanwhile stays).
    if (!(conNome_ ? RinominaSenzaSostituire(Nativo(temporaneo_), destinazione) : DaiNome(temporaneo_, destinazione))) {
        if (errno == EEXIST)
            return Fallita(QStringLiteral("un altro programma ha creato un file con quel nome mentre lo si "
                                          "preparava: non è stato toccato"));
        return FallitaPer(errno);
    }
    if (conNome_) temporaneo_.clear();  // it has the chosen name now
    // The new name on the disk too; the file is whole either way.
    CartellaSuDisco(CartellaDi(destinazione_));
    return {true, {}, {}};
}

EsitoSostituzione Sostituzione::ConfermaAccanto()
{
    if (Disco().SuDisco(fd_) != 0) return FallitaPer(errno);
    const QString cartella = CartellaDi(destinazione_);
    QString nascosto = temporaneo_;
    if (!conNome_) {
        // A file with no name takes a hidden name beside the old file for an
        // instant (one that was free: linkat never replaces a file).
        nascosto = FaiConNomeProprio(cartella, inizio_, scelte_.marca, fine_,
                                     [&](const QByteArray& nome) { return DaiNome(temporaneo_, nome); });
        if (nascosto.isEmpty()) return FallitaPer(errno);
    }
    const QByteArray daNome = Nativo(nascosto), aNome = Nativo(destinazione_);
    // The two files change names at once: the old one, under the hidden name,
    // is then removed. Had another file taken the chosen name meanwhile, it is
    // given its name back.
    if (Disco().Rinomina(daNome.constData(), aNome.constData(), RENAME_EXCHANGE) == 0) {
        if (!NomeDelFile(nascosto, vecchio_)) {
            (void)Disco().Rinomina(daNome.constData(), aNome.constData(), RENAME_EXCHANGE);
            TogliSeEQuello(nascosto, fd_);
            return Fallita(QStringLiteral("un altro programma ha sostituito il file mentre lo si scriveva: non è "
                                          "stato toccato"));
        }
        TogliSeEQuello(nascosto, vecchio_);
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system without that exchange (NFS): a rename, which keeps the
        // old file whole until it is done.
        if (Disco().Rinomina(daNome.constData(), aNome.constData(), 0) != 0) {
            const int errore = errno;
            TogliSeEQuello(nascosto, fd_);
            return FallitaPer(errore);
        }
    } else {
        const int errore = errno;
        TogliSeEQuello(nascosto, fd_);
        // A file mounted over its name (a bind mount on the same disk) is
        // rewritten where it is.
        if (errore == EBUSY) return ConfermaAlPosto();
        return FallitaPer(errore);
    }
    if (conNome_) temporaneo_.clear();  // it has the chosen name now
    CartellaSuDisco(cartella);
    if (!NomeDelFile(destinazione_, fd_))
        return Fallita(QStringLiteral("un altro programma ha sostituito il file subito dopo"));
    return {true, {}, {}};
}

EsitoSostituzione Sostituzione::ConfermaAlPosto()
{
    const int fd = vecchio_;
    struct stat vecchio {}, nuovo {};
    if (::fstat(fd, &vecchio) != 0 || ::fstat(fd_, &nuovo) != 0) return FallitaPer(errno);
    if (const QString ostacolo = OstacoloAlPosto(fd, destinazione_); !ostacolo.isEmpty()) return Fallita(ostacolo);
    const off_t vecchiaMisura = vecchio.st_size, nuovaMisura = nuovo.st_size;
    const bool xfs = Disco().TipoDelDisco(fd) == long(XFS_SUPER_MAGIC);

    // The old bytes aside first, whole and on the disk: without them nothing
    // is touched.
    CopiaDeiVecchi copia;
    QString motivo;
    if (!copia.Fai(destinazione_, fd, vecchiaMisura, motivo))
        return Fallita(QStringLiteral("non si è potuta fare la copia del suo contenuto di prima: ") + motivo);

    // The space of the new bytes reserved before any old byte is overwritten,
    // the file's size as it was: a full disk fails here, the old bytes
    // untouched (what was reserved past their end is let go). A file system
    // that reserves nothing goes on without.
    const auto senzaRiserva = [](int errore) { return errore == EOPNOTSUPP || errore == ENOSYS || errore == EINVAL; };
    if (nuovaMisura > 0 && Disco().Riserva(fd, FALLOC_FL_KEEP_SIZE, 0, nuovaMisura) != 0 && !senzaRiserva(errno)) {
        const int errore = errno;
        (void)Disco().Accorcia(fd, vecchiaMisura);
        return FallitaPer(errore);
    }
    // On XFS blocks shared with another file (a reflinked copy) would need
    // space of their own at the first write: they are made the file's own,
    // the file's size as it was.
    if (xfs && Disco().Riserva(fd, FALLOC_FL_UNSHARE_RANGE | FALLOC_FL_KEEP_SIZE, 0,
                               std::max<off_t>(std::max(vecchiaMisura, nuovaMisura), 1)) != 0 &&
        !senzaRiserva(errno)) {
        const int errore = errno;
        (void)Disco().Accorcia(fd, vecchiaMisura);
        return FallitaPer(errore);
    }

    // The new bytes over the old ones and on the disk; only then is the file
    // cut to their size, and the whole read back.
    int errore = 0;
    const auto passo = [&](bool riuscito) {
        if (!riuscito && errore == 0) errore = errno ? errno : EIO;
        return riuscito;
    };
    errno = 0;
    if (passo(Copia(fd_, fd, nuovaMisura)) && passo(Disco().SuDisco(fd) == 0) &&
        passo(Disco().Accorcia(fd, nuovaMisura) == 0) && passo(Disco().SuDisco(fd) == 0)) {
        if (Uguali(fd, fd_, nuovaMisura)) return {true, {}, {}};
        motivo = QStringLiteral("il file non contiene i byte scritti: un altro programma lo ha cambiato nel frattempo");
    } else {
        motivo = MotivoDi(errore);
    }
    // A failure once the rewrite has begun: the old bytes go back.
    if (Copia(copia.fd, fd, vecchiaMisura) && Disco().SuDisco(fd) == 0 && Disco().Accorcia(fd, vecchiaMisura) == 0 &&
        Disco().SuDisco(fd) == 0 && Uguali(fd, copia.fd, vecchiaMisura))
        return Fallita(motivo);
    copia.tieni = true;
    return Fallita(motivo, copia.nome);
}

EsitoSostituzione SostituisciFile(const QString& nome, const QByteArray& dati, const Sostituzione::Scelte& scelte)
{
    QString motivo;
    const std::unique_ptr<Sostituzione> s = Sostituzione::Prepara(nome, scelte, &motivo);
    if (!s) return Fallita(motivo);
    if (!ScriviTuttoA(s->Descrittore(), dati.constData(), dati.size(), 0)) return FallitaPer(errno);
    return s->Conferma();
}

QString OstacoloAllaSostituzione(const QString& destinazione)
{
    const int fd = ApriFileRegolare(destinazione, O_RDONLY);
    if (fd < 0) return {};
    const QString ostacolo = OstacoloAlPosto(fd, destinazione);
    ::close(fd);
    return ostacolo;
}

void ApriAChiScriveNellaCartella(int fdCartella, int fd)
{
    struct stat cartella {}, file {};
    if (::fstat(fdCartella, &cartella) != 0 || ::fstat(fd, &file) != 0) return;
    mode_t modo = file.st_mode & 07777;
    if (cartella.st_mode & S_IWGRP) {
        if (file.st_gid != cartella.st_gid) (void)::fchown(fd, static_cast<uid_t>(-1), cartella.st_gid);
        modo |= S_IRGRP | S_IWGRP;
    }
    if (cartella.st_mode & S_IWOTH) modo |= S_IROTH | S_IWOTH;
    if (modo != (file.st_mode & 07777)) (void)::fchmod(fd, modo);
}

std::vector<RiscritturaInterrotta> RiscrittureInterrotte()
{
    std::vector<RiscritturaInterrotta> interrotte;
    const QString cartella = CartellaDelleNote();
    DIR* elenco = ::opendir(Nativo(cartella).constData());
    if (!elenco) return interrotte;
    QStringList nomi;
    while (const dirent* voce = ::readdir(elenco)) nomi << QFile::decodeName(voce->d_name);
    ::closedir(elenco);
    nomi.sort();
    for (const QString& nome : nomi) {
        const bool nota = NomeDelloSchema(nome, QString(), kNota);
        if (!nota && !NomeDelloSchema(nome, kNotaInCorso, QString())) continue;
        const QString percorso = QDir(cartella).filePath(nome);
        const int fd = ApriFileRegolare(percorso, O_RDONLY);
        if (fd < 0) continue;
        // A note its writer still holds is a rewrite under way.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        if (nota) {
            QByteArray dati(3 * (PATH_MAX + 1), '\0');
            const ssize_t letti = ::pread(fd, dati.data(), size_t(dati.size()), 0);
            dati.truncate(std::max<ssize_t>(letti, 0));
            const QList<QByteArray> campi = dati.split('\0');
            if (campi.size() >= 3) {
                const QString file = QFile::decodeName(campi[0]), copia = QFile::decodeName(campi[1]),
                              parziale = QFile::decodeName(campi[2]);
                struct stat st {};
                if (!copia.isEmpty() && ::lstat(Nativo(copia).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                    interrotte.push_back({file, copia});
                } else if (NomeDelloSchema(NomeDi(parziale), kCopiaInCorso, QString()) &&
                           ::lstat(Nativo(parziale).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_uid == ::geteuid()) {
                    // A copy never finished is no copy: the name the note
                    // gave it, of the program's own pattern, still the
                    // user's own file. A finished copy took its final name
                    // from that one, which is then free for anyone's file.
                    ::unlink(Nativo(parziale).constData());
                }
            }
        }
        TogliSeEQuello(percorso, fd);
        ::close(fd);
    }
    return interrotte;
}

QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r)
{
    return QStringLiteral("Strova si è interrotto mentre riscriveva il file\n%1\n\n"
                          "Il file potrebbe essere rimasto a metà. Il suo contenuto di prima è intero nella "
                          "copia\n%2\n\n"
                          "Se il file non è com'era atteso, lo si può rimettere com'era dalla copia; "
                          "altrimenti la copia si può cancellare.")
        .arg(r.file, r.copia);
}
