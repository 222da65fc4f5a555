#include "platform/file_di_stampa.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Nativo(const QString& percorso) { return QFile::encodeName(percorso); }

// Six random letters or digits.
QString SuffissoCasuale()
{
    static const char kSegni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(kSegni[QRandomGenerator::global()->bounded(int(sizeof kSegni - 1))]);
    return s;
}

// Makes a new empty file `inizio` + six random signs + `fine`, never an existing
// one; its name, or empty when the folder takes no new file. `fd` stays open on
// the file made: while it is, no other file can take its identity (device and
// inode), so that only that file is ever removed under the name.
QString CreaTemporaneo(const QString& inizio, const QString& fine, bool privato, int& fd)
{
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString nome = inizio + SuffissoCasuale() + fine;
        fd = ::open(Nativo(nome).constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, privato ? 0600 : 0666);
        if (fd >= 0) return nome;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Every byte of `dati` into `fd`, each write checked.
bool ScriviTutto(int fd, const char* dati, qint64 quanti)
{
    while (quanti > 0) {
        const ssize_t scritti = ::write(fd, dati, static_cast<size_t>(quanti));
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti <= 0) return false;
        dati += scritti;
        quanti -= scritti;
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

}  // namespace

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
    const QString pdf = scelto.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QStringLiteral(".pdf") : QString();
    struct stat st {};
    if (::stat(Nativo(destinazione).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || ::access(Nativo(destinazione).constData(), W_OK) != 0) return nullptr;
        f->esisteva_ = true;
        f->modo_ = st.st_mode & 07777;
        // A device or a pipe is written into, never replaced.
        f->rinomina_ = S_ISREG(st.st_mode);
    } else if (errno != ENOENT) {
        return nullptr;
    }
    const QFileInfo informazioni(destinazione);
    if (f->rinomina_) {
        f->temporaneo_ = CreaTemporaneo(
            informazioni.absoluteDir().filePath(QLatin1Char('.') + informazioni.fileName() + QLatin1String(".strova-stampa-")),
            pdf, f->esisteva_, f->fd_);
        if (!f->temporaneo_.isEmpty()) return f;
        // A new file in a folder that takes none cannot be made at all.
        if (!f->esisteva_) return nullptr;
        f->rinomina_ = false;
    }
    f->temporaneo_ = CreaTemporaneo(QDir(QDir::tempPath()).filePath(QStringLiteral("strova-stampa-")), pdf, true, f->fd_);
    if (f->temporaneo_.isEmpty()) return nullptr;
    return f;
}

FileDiStampa::~FileDiStampa() { Scarta(); }

void FileDiStampa::Scarta()
{
    // Only the file made for this printout: a name that now leads to another
    // file (replaced meanwhile) is left as it is.
    struct stat ora {}, fatto {};
    if (!temporaneo_.isEmpty() && fd_ >= 0 && ::lstat(Nativo(temporaneo_).constData(), &ora) == 0 &&
        ::fstat(fd_, &fatto) == 0 && ora.st_dev == fatto.st_dev && ora.st_ino == fatto.st_ino)
        ::unlink(Nativo(temporaneo_).constData());
    temporaneo_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FileDiStampa::Conferma()
{
    if (temporaneo_.isEmpty() || !PdfIntero(temporaneo_)) {
        Scarta();
        return false;
    }
    bool ok = false;
    if (rinomina_) {
        // The old file's permissions (a new file has what the umask allows).
        if (esisteva_) (void)::chmod(Nativo(temporaneo_).constData(), modo_);
        ok = SuDisco(temporaneo_, O_RDONLY) &&
             ::rename(Nativo(temporaneo_).constData(), Nativo(destinazione_).constData()) == 0;
        if (ok) {
            temporaneo_.clear();
            // The new name on the disk too; the file is whole either way.
            (void)SuDisco(QFileInfo(destinazione_).absolutePath(), O_RDONLY | O_DIRECTORY);
        }
    } else {
        QFile documento(temporaneo_);
        // Without waiting for a pipe that no one reads: it fails at once.
        const int fd = documento.open(QIODevice::ReadOnly)
                           ? ::open(Nativo(destinazione_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                           : -1;
        if (fd >= 0) {
            struct stat st {};
            const bool regolare = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
            ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                 (!regolare || ::ftruncate(fd, 0) == 0);
            while (ok && !documento.atEnd()) {
                const QByteArray blocco = documento.read(1 << 16);
                ok = documento.error() == QFileDevice::NoError && ScriviTutto(fd, blocco.constData(), blocco.size());
            }
            // A device has no disk of its own to be synced to.
            if (ok && regolare) ok = ::fsync(fd) == 0;
            if (::close(fd) != 0 && errno != EINTR) ok = false;
        }
    }
    Scarta();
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
