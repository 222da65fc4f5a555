#include "platform/cartella_dello_stato.h"

#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace file_propri;

namespace {

// The user's home: HOME where it names a folder, else the account's own.
QString Casa()
{
    const QString casa = qEnvironmentVariable("HOME");
    if (!casa.isEmpty() && !QDir::isRelativePath(casa)) return QDir::cleanPath(casa);
    const passwd* utente = ::getpwuid(::geteuid());
    if (!utente || !utente->pw_dir) return {};
    const QString propria = QFile::decodeName(utente->pw_dir);
    return QDir::isRelativePath(propria) ? QString() : QDir::cleanPath(propria);
}

// The base of the folder: XDG_STATE_HOME where it names a folder, else
// ~/.local/state.
QString Base()
{
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (!xdg.isEmpty() && !QDir::isRelativePath(xdg)) return QDir::cleanPath(xdg);
    const QString casa = Casa();
    if (casa.isEmpty()) return {};
    return QDir::cleanPath(casa + QStringLiteral("/.local/state"));
}

QString NomeDellaParte(ParteDelloStato parte)
{
    return parte == ParteDelloStato::Note ? QStringLiteral("riscritture") : QStringLiteral("copie");
}

// Whether `gruppo` is the user's own group, of no one else: the user's
// primary group, of the user's own name, with no other member listed (a
// system that gives each user a group of their own, and a umask of 002, makes
// every folder writable by that group).
bool GruppoDellUtente(gid_t gruppo)
{
    const passwd* utente = ::getpwuid(::geteuid());
    if (!utente || !utente->pw_name || utente->pw_gid != gruppo) return false;
    const std::string nome = utente->pw_name;
    const group* g = ::getgrgid(gruppo);
    if (!g || !g->gr_name || nome != g->gr_name) return false;
    for (char** membro = g->gr_mem; membro && *membro; ++membro)
        if (nome != *membro) return false;
    return true;
}

// Whether the folder open on `fd` is the user's alone: the user's, and
// writable by no one else: not by everyone, and by its group only where the
// group is the user's own and no access control list names anyone (the ACL's
// mask is the mode's group bits, so a folder with none of them is shut to
// every entry the ACL may hold).
bool CartellaSoloDellUtente(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & S_IWOTH))
        return false;
    if (!(st.st_mode & S_IWGRP)) return true;
    return GruppoDellUtente(st.st_gid) && ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) < 0 &&
           (errno == ENODATA || errno == ENOTSUP);
}

// The walk from "/" down to the part: above the base, the folders as the
// system finds them (a link the user put there followed); from the base
// down, no link followed and each folder the user's alone. The descriptor of
// the last one, or -1 with `errore` set (0: not the user's alone). With
// `fai`, a folder missing is made for the user alone; without, the walk
// stops at the first one missing, and `mancante` tells that the folder above
// it (open on the descriptor returned) is where it would be made.
int Cammina(ParteDelloStato parte, bool fai, int& errore, bool& mancante)
{
    errore = 0;
    mancante = false;
    const QString base = Base();
    if (base.isEmpty()) {
        errore = ENOENT;
        return -1;
    }
    const QStringList sopra = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (sopra.isEmpty() || sopra.contains(QStringLiteral(".."))) {
        errore = ENOENT;
        return -1;
    }
    const QStringList passi = sopra + QStringList{QStringLiteral("strova"), NomeDellaParte(parte)};
    const qsizetype primoRigoroso = sopra.size() - 1;  // the base itself
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        errore = errno;
        return -1;
    }
    for (qsizetype i = 0; i < passi.size(); ++i) {
        const bool rigoroso = i >= primoRigoroso;
        const QByteArray nome = Nativo(passi[i]);
        const int modo = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (rigoroso ? O_NOFOLLOW : 0);
        int dentro = ::openat(fd, nome.constData(), modo);
        if (dentro < 0 && errno == ENOENT) {
            if (!fai) {
                // It would be made here: the folder above must let the user.
                const QByteArray qui = Nativo(QStringLiteral("/proc/self/fd/%1").arg(fd));
                if (::access(qui.constData(), W_OK | X_OK) != 0) {
                    errore = errno;
                    ::close(fd);
                    return -1;
                }
                mancante = true;
                return fd;
            }
            // Made for the user alone: 0700 asked, and the mode set again
            // should the umask have taken any of it.
            if (::mkdirat(fd, nome.constData(), 0700) == 0) {
                dentro = ::openat(fd, nome.constData(), modo | O_NOFOLLOW);
                struct stat st {};
                if (dentro >= 0 && ::fstat(dentro, &st) == 0 && st.st_uid == ::geteuid() &&
                    (st.st_mode & 07777) != 0700)
                    (void)::fchmod(dentro, 0700);
            } else if (errno == EEXIST) {
                dentro = ::openat(fd, nome.constData(), modo);
            }
        }
        if (dentro < 0) {
            // From the base down a link is no folder of the user's.
            errore = rigoroso && (errno == ELOOP || errno == ENOTDIR) ? 0 : errno;
            ::close(fd);
            return -1;
        }
        ::close(fd);
        fd = dentro;
        if (rigoroso && !CartellaSoloDellUtente(fd)) {
            errore = 0;
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

}  // namespace

QString CartellaDelloStato()
{
    const QString base = Base();
    return base.isEmpty() ? QString() : base + QStringLiteral("/strova");
}

QString CartellaDelleNote()
{
    const QString stato = CartellaDelloStato();
    return stato.isEmpty() ? stato : stato + QStringLiteral("/riscritture");
}
QString CartellaDelleCopie()
{
    const QString stato = CartellaDelloStato();
    return stato.isEmpty() ? stato : stato + QStringLiteral("/copie");
}

CartellaDelloStatoAperta::CartellaDelloStatoAperta(CartellaDelloStatoAperta&& altra) noexcept
    : fd_(altra.fd_), percorso_(std::move(altra.percorso_)), errore_(altra.errore_)
{
    altra.fd_ = -1;
}

CartellaDelloStatoAperta& CartellaDelloStatoAperta::operator=(CartellaDelloStatoAperta&& altra) noexcept
{
    if (this != &altra) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = altra.fd_;
        percorso_ = std::move(altra.percorso_);
        errore_ = altra.errore_;
        altra.fd_ = -1;
    }
    return *this;
}

CartellaDelloStatoAperta::~CartellaDelloStatoAperta()
{
    if (fd_ >= 0) ::close(fd_);
}

QString CartellaDelloStatoAperta::Interno() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

CartellaDelloStatoAperta ApriCartellaDelloStato(ParteDelloStato parte, bool fai)
{
    CartellaDelloStatoAperta aperta;
    aperta.percorso_ = CartellaDelloStato() + QLatin1Char('/') + NomeDellaParte(parte);
    bool mancante = false;
    int errore = 0;
    const int fd = Cammina(parte, fai, errore, mancante);
    if (fd >= 0 && mancante) {
        ::close(fd);
        aperta.errore_ = ENOENT;
        return aperta;
    }
    aperta.fd_ = fd;
    aperta.errore_ = errore;
    return aperta;
}

bool CartellaDelloStatoUsabile(ParteDelloStato parte, int* errore)
{
    bool mancante = false;
    int perche = 0;
    const int fd = Cammina(parte, false, perche, mancante);
    if (errore) *errore = perche;
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool FileSoloDellUtente(int fd)
{
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           st.st_nlink == 1 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
