#include "platform/file_di_stampa.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

bool gSenzaFileSenzaNome = false;
long gNomeMassimoRiferito = 0;
std::function<bool(FileDiStampa::PassoAlPosto)> gPassoAlPosto;

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// The folder and the name of a path, as the system reads them (no "..", no
// link resolved: a link's folder may be a link itself).
QString CartellaDi(const QString& percorso)
{
    const qsizetype barra = percorso.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QStringLiteral(".") : barra == 0 ? QStringLiteral("/") : percorso.left(barra);
}
QString NomeDi(const QString& percorso) { return percorso.mid(percorso.lastIndexOf(QLatin1Char('/')) + 1); }

// Six random letters or digits.
QString SuffissoCasuale()
{
    static const char kSegni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(kSegni[QRandomGenerator::global()->bounded(int(sizeof kSegni - 1))]);
    return s;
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
// name by which Qt can open it again; -1 where the folder's file system makes
// none, or the name cannot be given.
int CreaSenzaNome(const QString& cartella, mode_t modo, QString& nome)
{
    if (gSenzaFileSenzaNome) return -1;
    const int fd = ::open(Nativo(cartella).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, modo);
    if (fd < 0) return -1;
    nome = NomeDelDescrittore(fd);
    if (nome.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The longest name a file in `cartella` may have, in bytes, as its file system
// reports it.
long NomeMassimo(const QString& cartella)
{
    if (gNomeMassimoRiferito > 0) return gNomeMassimoRiferito;
    const long massimo = ::pathconf(Nativo(cartella).constData(), _PC_NAME_MAX);
    return massimo > 0 ? massimo : NAME_MAX;
}

// A name in `cartella` for a file of the printout's own: `inizio` + six random
// signs + `fine`, or `corto` + six signs + `fine` where that is longer than the
// folder takes (or `breve` asks for it). The program's mark and the random signs
// make a name no user chooses.
QString NomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    bool breve)
{
    QString nome = inizio + SuffissoCasuale() + fine;
    if (breve || Nativo(nome).size() > NomeMassimo(cartella)) nome = corto + SuffissoCasuale() + fine;
    return QDir(cartella).filePath(nome);
}

// Makes a file of the printout's own under a name of NomeProprio that was free:
// `fai` makes it under the name given and never over an existing file (O_EXCL,
// linkat), false with errno set where it cannot. Where the file system answers
// that the name is too long, whatever it reported, the short name is tried. The
// path made, or empty.
QString FaiConNomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                          const std::function<bool(const QByteArray&)>& fai)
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
    return {};
}

// Removes `percorso` only while the name still leads to the very file open on
// `fd`: a file put under that name meanwhile, a user's or another program's,
// stays.
void TogliSeEQuello(const QString& percorso, int fd)
{
    if (NomeDelFile(percorso, fd)) ::unlink(Nativo(percorso).constData());
}

// Makes a new empty file of the printout's own in `cartella` (NomeProprio),
// never an existing one; its path, or empty when the folder takes no new file.
// `fd` stays open on the file made, for TogliSeEQuello.
QString CreaConNome(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    bool privato, int& fd)
{
    fd = -1;
    return FaiConNomeProprio(cartella, inizio, corto, fine, [&](const QByteArray& nome) {
        fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, privato ? 0600 : 0666);
        return fd >= 0;
    });
}

// A temporary file in `cartella`: one with no name where the file system makes
// one, else a named one. Its path (or the name of its descriptor), empty when
// none can be made.
QString CreaTemporaneo(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                       bool privato, int& fd, bool& conNome)
{
    QString nome;
    fd = CreaSenzaNome(cartella, privato ? 0600 : 0666, nome);
    conNome = fd < 0;
    if (fd >= 0) return nome;
    return CreaConNome(cartella, inizio, corto, fine, privato, fd);
}

// The regular file `percorso` names, open for reading and writing; -1 where
// the name leads to anything else. It is opened without following a link,
// without waiting and without becoming a terminal, and what was opened is
// checked: a name that became a pipe or a device meanwhile is closed at once,
// and nothing is written into it.
int ApriFileRegolare(const QString& percorso)
{
    const QByteArray nome = Nativo(percorso);
    struct stat prima {}, aperto {};
    if (::lstat(nome.constData(), &prima) != 0 || !S_ISREG(prima.st_mode)) return -1;
    const int fd = ::open(nome.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &aperto) != 0 || !S_ISREG(aperto.st_mode) || aperto.st_dev != prima.st_dev ||
        aperto.st_ino != prima.st_ino) {
        ::close(fd);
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

// `da` takes the name `a` only where no file has it (false, nothing changed,
// where one has): a file that took the name meanwhile is not replaced.
bool RinominaSenzaSostituire(const QByteArray& da, const QByteArray& a)
{
    if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // A file system that takes no such rename (NFS): a second name, which
    // never replaces a file; the first is then removed with the temporary file.
    if (::link(da.constData(), a.constData()) == 0) return true;
    if (errno == EEXIST) return false;
    // One that takes neither (vfat on old kernels).
    return ::rename(da.constData(), a.constData()) == 0;
}

// Every byte of `dati` into `fd` from `dove`, each write checked.
bool ScriviTuttoA(int fd, const char* dati, qint64 quanti, off_t dove)
{
    while (quanti > 0) {
        const ssize_t scritti = ::pwrite(fd, dati, static_cast<size_t>(quanti), dove);
        if (scritti < 0 && errno == EINTR) continue;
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
    char blocco[1 << 16];
    off_t dove = 0;
    while (dove < quanti) {
        const ssize_t letti = ::pread(da, blocco, static_cast<size_t>(std::min<off_t>(sizeof blocco, quanti - dove)), dove);
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0 || !ScriviTuttoA(a, blocco, letti, dove)) return false;
        dove += letti;
    }
    return true;
}

// A folder's names on the disk, not only in the system's buffers.
void CartellaSuDisco(const QString& cartella)
{
    const int fd = ::open(Nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// A file system whose files are overwritten where their bytes lie, so that a
// rewrite into space reserved beforehand needs no more: ext4, XFS (its
// shared blocks unshared first) and tmpfs. Copy-on-write, network and
// user-space file systems are not. ext2 and ext3 share ext4's mark, but a file
// without extents reserves no space: the reservation fails, before any old
// byte is touched.
bool RiscriveSulPosto(int fd, bool& xfs)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    xfs = fs.f_type == XFS_SUPER_MAGIC;
    return fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC || xfs;
}

// A step of an in-place rewrite, as a test may make it fail.
bool Passo(FileDiStampa::PassoAlPosto passo) { return !gPassoAlPosto || gPassoAlPosto(passo); }

// The most links followed from one name, as the system follows them.
constexpr int kCollegamentiMassimi = 40;

}  // namespace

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
    QString ultimo;  // the last link followed
    for (int collegamenti = 0;;) {
        const QByteArray nativo = Nativo(percorso);
        struct stat st {};
        if (::lstat(nativo.constData(), &st) != 0) {
            uscita.genere = errno == ENOENT ? Genere::Nuovo : errno == ELOOP ? Genere::Anello : Genere::Ignoto;
            // The system's own links to what has no name (/proc/self/fd/N, and
            // so /dev/stdout: a pipe, a socket, a file removed) point at no
            // path ("pipe:[1234]"), yet lead to it: the system, following the
            // last link, tells what it is. A file there has no name to print into.
            if (uscita.genere == Genere::Nuovo && !ultimo.isEmpty() && ::stat(Nativo(ultimo).constData(), &st) == 0) {
                uscita.genere = S_ISREG(st.st_mode) ? Genere::Ignoto : genereDi(st.st_mode);
                uscita.destinazione = ultimo;
                return uscita;
            }
            if (uscita.genere != Genere::Anello) uscita.destinazione = percorso;
            return uscita;
        }
        if (!S_ISLNK(st.st_mode)) {
            uscita.destinazione = percorso;
            uscita.genere = genereDi(st.st_mode);
            return uscita;
        }
        // A link: where it points, read as the system reads it (relative to
        // the link's own folder).
        uscita.collegamento = true;
        ultimo = percorso;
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

void FileDiStampa::SenzaFileSenzaNome(bool senza) { gSenzaFileSenzaNome = senza; }
void FileDiStampa::NomeMassimoRiferito(long byte) { gNomeMassimoRiferito = byte; }
void FileDiStampa::AlPassoAlPosto(std::function<bool(PassoAlPosto)> passo) { gPassoAlPosto = std::move(passo); }

FileDiStampa::Via FileDiStampa::ComeSostituire(const Sostituzione& f)
{
    // No file beside it to rename over it.
    if (!f.nuovoFatto) return Via::AlPosto;
    // Another name would keep the old bytes, and stop naming the file printed.
    if (f.collegamenti != 1) return Via::AlPosto;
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

std::unique_ptr<FileDiStampa> FileDiStampa::Prepara(const QString& scelto)
{
    const UscitaDelNome uscita = EsaminaUscita(scelto);
    if (!uscita.Scrivibile()) return nullptr;

    std::unique_ptr<FileDiStampa> f(new FileDiStampa);
    f->destinazione_ = uscita.destinazione;
    const QString nome = NomeDi(uscita.destinazione);
    const QString cartella = CartellaDi(uscita.destinazione);
    // The hidden names beside the chosen file: ".<name>.strova-stampa-XXXXXX",
    // with ".pdf" at the end for a PDF file.
    f->inizio_ = QLatin1Char('.') + nome + QLatin1String(".strova-stampa-");
    f->fine_ = nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QStringLiteral(".pdf") : QString();
    // An old file: open from now on, the very file printed over.
    const bool vecchio = uscita.genere == UscitaDelNome::Genere::File;
    if (vecchio && (f->vecchio_ = ApriFileRegolare(uscita.destinazione)) < 0) return nullptr;

    f->temporaneo_ = CreaTemporaneo(cartella, f->inizio_, QStringLiteral(".strova-stampa-"), f->fine_, vecchio, f->fd_,
                                    f->conNome_);
    f->accanto_ = !f->temporaneo_.isEmpty();
    if (!f->accanto_) {
        // A new file in a folder that takes none cannot be made at all; an
        // old one is rewritten in place from the system's temporary folder.
        if (!vecchio) return nullptr;
        const QString proprio = QStringLiteral("strova-stampa-");
        f->temporaneo_ = CreaTemporaneo(QDir::tempPath(), proprio, proprio, f->fine_, true, f->fd_, f->conNome_);
        if (f->temporaneo_.isEmpty()) return nullptr;
    }
    f->via_ = vecchio ? f->Decidi() : Via::Accanto;
    return f;
}

FileDiStampa::Via FileDiStampa::Decidi()
{
    Sostituzione fatti;
    struct stat vecchio {}, cartella {}, nuovo {};
    if (::fstat(vecchio_, &vecchio) != 0 || ::stat(Nativo(CartellaDi(destinazione_)).constData(), &cartella) != 0)
        return Via::AlPosto;
    fatti.proprietario = vecchio.st_uid;
    fatti.gruppo = vecchio.st_gid;
    fatti.collegamenti = vecchio.st_nlink;
    fatti.modo = vecchio.st_mode & 07777;
    fatti.attributi = AttributiEstesi(vecchio_);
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

FileDiStampa::~FileDiStampa() { Scarta(); }

void FileDiStampa::Scarta()
{
    // Only the file made for this printout. A file with no name goes with its
    // descriptor.
    if (conNome_) TogliSeEQuello(temporaneo_, fd_);
    temporaneo_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (vecchio_ >= 0) ::close(vecchio_);
    vecchio_ = -1;
}

bool FileDiStampa::Conferma()
{
    bool ok = false;
    if (!temporaneo_.isEmpty() && fd_ >= 0 && PdfIntero(temporaneo_)) {
        if (vecchio_ < 0) {
            ok = ConfermaNuovo();
        } else if (NomeDelFile(destinazione_, vecchio_)) {
            // The old file as it is now (a second name given it meanwhile counts).
            via_ = Decidi();
            ok = via_ == Via::Accanto ? ConfermaAccanto() : ConfermaAlPosto();
        }
    }
    Scarta();
    return ok;
}

bool FileDiStampa::ConfermaNuovo()
{
    if (::fsync(fd_) != 0) return false;
    const QByteArray destinazione = Nativo(destinazione_);
    // The new file takes its name only where no file has it (a file the name
    // was given meanwhile stays): a named temporary file by a rename that
    // replaces nothing, one with no name by linkat, which never replaces.
    const bool ok = conNome_ ? RinominaSenzaSostituire(Nativo(temporaneo_), destinazione)
                             : ::linkat(AT_FDCWD, Nativo(temporaneo_).constData(), AT_FDCWD, destinazione.constData(),
                                        AT_SYMLINK_FOLLOW) == 0;
    // The new name on the disk too; the file is whole either way.
    if (ok) CartellaSuDisco(CartellaDi(destinazione_));
    return ok;
}

bool FileDiStampa::ConfermaAccanto()
{
    if (::fsync(fd_) != 0) return false;
    const QString cartella = CartellaDi(destinazione_);
    QString nascosto = temporaneo_;
    if (!conNome_) {
        // A file with no name takes a hidden name beside the old file for an
        // instant (one that was free: linkat never replaces a file).
        const QByteArray descrittore = Nativo(temporaneo_);
        nascosto = FaiConNomeProprio(cartella, inizio_, QStringLiteral(".strova-stampa-"), fine_,
                                     [&](const QByteArray& nome) {
                                         return ::linkat(AT_FDCWD, descrittore.constData(), AT_FDCWD,
                                                         nome.constData(), AT_SYMLINK_FOLLOW) == 0;
                                     });
        if (nascosto.isEmpty()) return false;
    }
    // The rename keeps the old file whole until it is done.
    if (::rename(Nativo(nascosto).constData(), Nativo(destinazione_).constData()) != 0) {
        TogliSeEQuello(nascosto, fd_);  // only the name just given
        return false;
    }
    CartellaSuDisco(cartella);
    return true;
}

bool FileDiStampa::ConfermaAlPosto()
{
    const int fd = vecchio_;
    struct stat vecchio {}, nuovo {};
    bool xfs = false;
    if (::fstat(fd, &vecchio) != 0 || ::fstat(fd_, &nuovo) != 0 || !RiscriveSulPosto(fd, xfs)) return false;
    const off_t vecchiaMisura = vecchio.st_size, nuovaMisura = nuovo.st_size;

    // The old bytes aside first, on the disk, under a name of the program's own
    // in the system's temporary folder: without them nothing is touched.
    int copia = -1;
    const QString copiaCorta = QStringLiteral("strova-stampa-copia-");
    const QString nomeCopia = CreaConNome(QDir::tempPath(), copiaCorta + NomeDi(destinazione_) + QLatin1Char('-'),
                                          copiaCorta, QString(), true, copia);
    if (nomeCopia.isEmpty()) return false;
    struct Copiata {
        int fd;
        QString nome;
        bool tieni = false;  // the old bytes could not be put back: their copy stays
        ~Copiata()
        {
            if (!tieni) TogliSeEQuello(nome, fd);
            ::close(fd);
        }
    } copiata{copia, nomeCopia};
    if (!Copia(fd, copia, vecchiaMisura) || ::fsync(copia) != 0) return false;
    CartellaSuDisco(QDir::tempPath());  // its name too

    // The space of the new document reserved before any old byte is
    // overwritten, the file's size as it was: a full disk fails here, the old
    // bytes untouched (what was reserved past their end is let go).
    if (nuovaMisura > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, nuovaMisura) != 0) {
        (void)::ftruncate(fd, vecchiaMisura);
        return false;
    }
    // On XFS blocks shared with another file (a reflinked copy) would need
    // space of their own at the first write: they are made the file's own,
    // the file's size as it was (without KEEP_SIZE XFS would stretch it with
    // zeros to the new document's size before a new byte is written).
    if (xfs && ::fallocate(fd, FALLOC_FL_UNSHARE_RANGE | FALLOC_FL_KEEP_SIZE, 0,
                           std::max<off_t>(std::max(vecchiaMisura, nuovaMisura), 1)) != 0) {
        (void)::ftruncate(fd, vecchiaMisura);
        return false;
    }

    // The new bytes over the old ones and on the disk; only then is the file
    // cut to their size (cut first, a crash before the new bytes reach the
    // disk would leave a file shorter than either document).
    if (Copia(fd_, fd, nuovaMisura) && Passo(PassoAlPosto::Scritto) && ::fsync(fd) == 0 &&
        Passo(PassoAlPosto::SuDisco) && ::ftruncate(fd, nuovaMisura) == 0 && Passo(PassoAlPosto::Accorciato) &&
        ::fsync(fd) == 0)
        return true;
    // A failure once the rewrite has begun: the old bytes go back.
    copiata.tieni = !(Copia(copia, fd, vecchiaMisura) && Passo(PassoAlPosto::Rimesso) &&
                      ::ftruncate(fd, vecchiaMisura) == 0 && ::fsync(fd) == 0);
    return false;
}

bool PdfIntero(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 dimensione = f.size();
    if (dimensione < 32 || !f.read(5).startsWith("%PDF-")) return false;
    const qint64 coda = std::min<qint64>(dimensione, 1024);
    if (!f.seek(dimensione - coda)) return false;
    const QByteArray fine = f.read(coda).trimmed();
    if (!fine.endsWith("%%EOF")) return false;
    const qsizetype dove = fine.lastIndexOf("startxref");
    if (dove < 0) return false;
    bool numero = false;
    const qint64 xref =
        fine.mid(dove + 9, fine.size() - 5 - dove - 9).trimmed().toLongLong(&numero);
    if (!numero || xref <= 0 || xref >= dimensione || !f.seek(xref)) return false;
    // A cross-reference table, or a cross-reference stream's object.
    const QByteArray li = f.read(32);
    if (li.startsWith("xref")) return true;
    const QList<QByteArray> parti = li.simplified().split(' ');
    return parti.size() >= 3 && parti[2].startsWith("obj");
}
