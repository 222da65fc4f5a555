#include "platform/uscita_del_nome.h"

#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace file_propri;

namespace {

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
