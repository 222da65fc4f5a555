#include "platform/file_di_stampa.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

bool gSenzaFileSenzaNome = false;

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// Six random letters or digits.
QString SuffissoCasuale()
{
    static const char kSegni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(kSegni[QRandomGenerator::global()->bounded(int(sizeof kSegni - 1))]);
    return s;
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

// The longest name a file in `cartella` may have, in bytes.
long NomeMassimo(const QString& cartella)
{
    const long massimo = ::pathconf(Nativo(cartella).constData(), _PC_NAME_MAX);
    return massimo > 0 ? massimo : NAME_MAX;
}

// A name in `cartella` for a file of the printout's own: `inizio` + six random
// signs + `fine`, or ".strova-stampa-" + six signs + `fine` where that is longer
// than the folder takes. The program's mark and the random signs make a name no
// user chooses; and the file is only ever made under a name that was free
// (O_EXCL, linkat), so that it is never a user's file.
QString NomeProprio(const QString& cartella, const QString& inizio, const QString& fine)
{
    QString nome = inizio + SuffissoCasuale() + fine;
    if (Nativo(nome).size() > NomeMassimo(cartella)) nome = QStringLiteral(".strova-stampa-") + SuffissoCasuale() + fine;
    return QDir(cartella).filePath(nome);
}

// Removes `percorso` only while the name still leads to the very file open on
// `fd` (its device and inode, which no other file can take while it is open):
// a file put under that name meanwhile, a user's or another program's, stays.
void TogliSeEQuello(const QString& percorso, int fd)
{
    struct stat ora {}, fatto {};
    if (!percorso.isEmpty() && fd >= 0 && ::lstat(Nativo(percorso).constData(), &ora) == 0 &&
        ::fstat(fd, &fatto) == 0 && ora.st_dev == fatto.st_dev && ora.st_ino == fatto.st_ino)
        ::unlink(Nativo(percorso).constData());
}

// Makes a new empty file of the printout's own in `cartella` (NomeProprio),
// never an existing one; its path, or empty when the folder takes no new file.
// `fd` stays open on the file made, for TogliSeEQuello.
QString CreaConNome(const QString& cartella, const QString& inizio, const QString& fine, bool privato, int& fd)
{
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString percorso = NomeProprio(cartella, inizio, fine);
        fd = ::open(Nativo(percorso).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, privato ? 0600 : 0666);
        if (fd >= 0) return percorso;
        if (errno != EEXIST) return {};
    }
    return {};
}

// A temporary file in `cartella`: one with no name where the file system makes
// one, else a named one. Its path (or the name of its descriptor), empty when
// none can be made.
QString CreaTemporaneo(const QString& cartella, const QString& inizio, const QString& fine, bool privato, int& fd,
                       bool& conNome)
{
    QString nome;
    fd = CreaSenzaNome(cartella, privato ? 0600 : 0666, nome);
    conNome = fd < 0;
    if (fd >= 0) return nome;
    return CreaConNome(cartella, inizio, fine, privato, fd);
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

// The file on the disk, not only in the system's buffers.
bool SuDisco(const QString& percorso, int flag)
{
    const int fd = ::open(Nativo(percorso).constData(), flag | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The time a device or a pipe may take no byte before the printout fails.
constexpr int kAttesaMassimaMs = 10000;

// Every byte of `dati` into a descriptor opened without blocking: where it
// takes none for kAttesaMassimaMs, the writing fails.
bool ScriviSenzaBloccare(int fd, const char* dati, qint64 quanti)
{
    while (quanti > 0) {
        const ssize_t scritti = ::write(fd, dati, static_cast<size_t>(quanti));
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd attesa{fd, POLLOUT, 0};
            int pronto;
            do pronto = ::poll(&attesa, 1, kAttesaMassimaMs);
            while (pronto < 0 && errno == EINTR);
            if (pronto <= 0 || (attesa.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
            continue;
        }
        if (scritti <= 0) return false;
        dati += scritti;
        quanti -= scritti;
    }
    return true;
}

// A file system whose files are overwritten where their bytes lie, so that a
// rewrite into space reserved beforehand needs no more: ext2/3/4, XFS (its
// shared blocks unshared first) and tmpfs. Copy-on-write, network and
// user-space file systems are not.
bool RiscriveSulPosto(int fd, bool& xfs)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    xfs = fs.f_type == XFS_SUPER_MAGIC;
    return fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC || xfs;
}

}  // namespace

void FileDiStampa::SenzaFileSenzaNome(bool senza) { gSenzaFileSenzaNome = senza; }

std::unique_ptr<FileDiStampa> FileDiStampa::Prepara(const QString& scelto)
{
    if (scelto.isEmpty()) return nullptr;
    QString destinazione = QFileInfo(scelto).absoluteFilePath();
    // Through a link, the file it names is the one written.
    const QFileInfo collegamento(destinazione);
    if (collegamento.isSymLink())
        destinazione = collegamento.exists() ? collegamento.canonicalFilePath() : collegamento.symLinkTarget();
    if (destinazione.isEmpty()) return nullptr;

    std::unique_ptr<FileDiStampa> f(new FileDiStampa);
    f->destinazione_ = destinazione;
    const QFileInfo informazioni(destinazione);
    // The hidden names beside the chosen file: ".<name>.strova-stampa-XXXXXX",
    // with ".pdf" at the end for a PDF file.
    f->inizio_ = QLatin1Char('.') + informazioni.fileName() + QLatin1String(".strova-stampa-");
    f->fine_ = scelto.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QStringLiteral(".pdf") : QString();
    const QString cartella = informazioni.absolutePath();
    const QString temporanea = QDir::tempPath();
    struct stat st {};
    // Only the name's kind is asked here: nothing is opened that could wait.
    if (::stat(Nativo(destinazione).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || ::access(Nativo(destinazione).constData(), W_OK) != 0) return nullptr;
        f->esisteva_ = true;
        f->modo_ = st.st_mode & 07777;
        f->dispositivo_ = st.st_dev;
        f->inode_ = st.st_ino;
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            // A device or a pipe that cannot take bytes now (a pipe that no
            // one reads) fails at once, without waiting; held open until the
            // end, so that a pipe's reader does not see a writer come and go.
            f->uscita_ = ::open(Nativo(destinazione).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (f->uscita_ < 0) return nullptr;
            f->via_ = Via::NelDispositivo;
        } else if (!S_ISREG(st.st_mode)) {
            return nullptr;  // a disk, a socket
        }
    } else if (errno != ENOENT) {
        return nullptr;
    }
    if (f->via_ == Via::Accanto) {
        f->temporaneo_ = CreaTemporaneo(cartella, f->inizio_, f->fine_, f->esisteva_, f->fd_, f->conNome_);
        if (!f->temporaneo_.isEmpty()) return f;
        // A new file in a folder that takes none cannot be made at all.
        if (!f->esisteva_) return nullptr;
        f->via_ = Via::AlPosto;
    }
    f->temporaneo_ = CreaTemporaneo(temporanea, QStringLiteral("strova-stampa-"), f->fine_, true, f->fd_, f->conNome_);
    if (f->temporaneo_.isEmpty()) return nullptr;
    return f;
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
    if (uscita_ >= 0) ::close(uscita_);
    uscita_ = -1;
}

bool FileDiStampa::Conferma()
{
    if (temporaneo_.isEmpty() || fd_ < 0 || !PdfIntero(temporaneo_)) {
        Scarta();
        return false;
    }
    bool ok = false;
    switch (via_) {
    case Via::Accanto: ok = ConfermaAccanto(); break;
    case Via::AlPosto: ok = ConfermaAlPosto(); break;
    case Via::NelDispositivo: ok = ConfermaNelDispositivo(); break;
    }
    Scarta();
    return ok;
}

bool FileDiStampa::ConfermaAccanto()
{
    // The old file's permissions (a new file has what the umask allows).
    if (esisteva_) (void)::fchmod(fd_, modo_);
    if (::fsync(fd_) != 0) return false;
    const QString cartella = QFileInfo(destinazione_).absolutePath();
    bool ok = false;
    if (conNome_) {
        ok = ::rename(Nativo(temporaneo_).constData(), Nativo(destinazione_).constData()) == 0;
        if (ok) temporaneo_.clear();
    } else {
        const QByteArray descrittore = Nativo(temporaneo_);
        // A new file takes its name at once: until then it had none.
        if (!esisteva_)
            ok = ::linkat(AT_FDCWD, descrittore.constData(), AT_FDCWD, Nativo(destinazione_).constData(),
                          AT_SYMLINK_FOLLOW) == 0;
        if (!ok && (esisteva_ || errno == EEXIST)) {
            // Over an old file: a hidden name beside it for an instant (one
            // that was free: linkat never replaces a file), then the rename
            // that keeps the old file whole until it is done.
            for (int tentativo = 0; tentativo < 100 && !ok; ++tentativo) {
                const QString percorso = NomeProprio(cartella, inizio_, fine_);
                if (::linkat(AT_FDCWD, descrittore.constData(), AT_FDCWD, Nativo(percorso).constData(),
                             AT_SYMLINK_FOLLOW) != 0) {
                    if (errno == EEXIST) continue;
                    return false;
                }
                ok = ::rename(Nativo(percorso).constData(), Nativo(destinazione_).constData()) == 0;
                if (!ok) {
                    TogliSeEQuello(percorso, fd_);  // only the name just given
                    return false;
                }
            }
        }
    }
    // The new name on the disk too; the file is whole either way.
    if (ok) (void)SuDisco(cartella, O_RDONLY | O_DIRECTORY);
    return ok;
}

bool FileDiStampa::ConfermaAlPosto()
{
    // The very file found when the printout began, still a regular file.
    const int fd = ::open(Nativo(destinazione_).constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct Chiudi {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    struct stat vecchio {}, nuovo {};
    bool xfs = false;
    if (::fstat(fd, &vecchio) != 0 || !S_ISREG(vecchio.st_mode) || vecchio.st_dev != dispositivo_ ||
        vecchio.st_ino != inode_ || ::fstat(fd_, &nuovo) != 0 || !RiscriveSulPosto(fd, xfs))
        return false;
    const off_t vecchiaMisura = vecchio.st_size, nuovaMisura = nuovo.st_size;

    // The old bytes aside, in the temporary folder: without them, nothing is touched.
    int copia = -1;
    bool copiaConNome = false;
    const QString nomeCopia =
        CreaTemporaneo(QDir::tempPath(), QStringLiteral("strova-stampa-"), QString(), true, copia, copiaConNome);
    if (nomeCopia.isEmpty()) return false;
    struct Togli {
        int fd;
        QString nome;
        bool conNome;
        ~Togli()
        {
            if (conNome) TogliSeEQuello(nome, fd);
            ::close(fd);
        }
    } togli{copia, nomeCopia, copiaConNome};
    if (!Copia(fd, copia, vecchiaMisura)) return false;

    // The space of the new document reserved before any old byte is
    // overwritten: a full disk fails here, the old bytes as they were (the
    // reservation only adds blocks, or zeros past the end, cut off again).
    const auto misuraDiPrima = [&] {
        struct stat ora {};
        if (::fstat(fd, &ora) == 0 && ora.st_size != vecchiaMisura) (void)::ftruncate(fd, vecchiaMisura);
    };
    if (nuovaMisura > 0 && ::posix_fallocate(fd, 0, nuovaMisura) != 0) {
        misuraDiPrima();
        return false;
    }
    // On XFS blocks shared with another file (a reflinked copy) would need
    // space of their own at the first write: they are made the file's own.
    if (xfs && ::fallocate(fd, FALLOC_FL_UNSHARE_RANGE, 0, std::max<off_t>(std::max(vecchiaMisura, nuovaMisura), 1)) != 0) {
        misuraDiPrima();
        return false;
    }

    if (Copia(fd_, fd, nuovaMisura) && ::ftruncate(fd, nuovaMisura) == 0 && ::fsync(fd) == 0) return true;
    // A failure once the rewrite has begun: the old bytes go back.
    (void)(Copia(copia, fd, vecchiaMisura) && ::ftruncate(fd, vecchiaMisura) == 0 && ::fsync(fd) == 0);
    return false;
}

bool FileDiStampa::ConfermaNelDispositivo()
{
    // Open without waiting since the printout began.
    const int fd = uscita_;
    uscita_ = -1;
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    char blocco[1 << 16];
    off_t dove = 0;
    while (ok) {
        const ssize_t letti = ::pread(fd_, blocco, sizeof blocco, dove);
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0) {
            ok = letti == 0;
            break;
        }
        ok = ScriviSenzaBloccare(fd, blocco, letti);
        dove += letti;
    }
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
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
