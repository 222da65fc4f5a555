#include "platform/uscita_del_nome.h"

#include "platform/blocco_cartella.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <linux/magic.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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

// A folder's access control list as the kernel keeps it in the attribute
// "system.posix_acl_access": a 4-byte version (2), then entries of a 2-byte
// tag, 2-byte permissions and a 4-byte user or group number, little-endian.
constexpr uint16_t kAclUtente = 0x02, kAclGruppoProprio = 0x04, kAclGruppo = 0x08, kAclMaschera = 0x10;
constexpr uint16_t kAclScrittura = 0x02;

uint32_t Numero(const unsigned char* b, int quanti)
{
    uint32_t n = 0;
    for (int i = quanti - 1; i >= 0; --i) n = (n << 8) | b[i];
    return n;
}

// Whether the folder's access control list lets a user other than `utente`, or
// a group, write in it: a named user or group, or the owning group, granted
// writing, where the mask grants it too. Nessuna where the folder has none
// (its mode alone tells); an attribute that cannot be read as one counts as
// letting others write.
enum class Acl { Nessuna, Altri, SoloUtente };
Acl AclDellaCartella(const QString& cartella, uid_t utente)
{
    std::string valore;
    ssize_t n;
    do {
        n = ::lgetxattr(Nativo(cartella).constData(), "system.posix_acl_access", nullptr, 0);
        if (n <= 0) break;
        valore.assign(size_t(n), '\0');
        n = ::lgetxattr(Nativo(cartella).constData(), "system.posix_acl_access", valore.data(), valore.size());
    } while (n < 0 && errno == ERANGE);
    if (n < 0 && (errno == ENODATA || errno == ENOTSUP)) return Acl::Nessuna;
    if (n == 0) return Acl::Nessuna;
    if (n < 0 || n < 4 || (n - 4) % 8 != 0) return Acl::Altri;
    const auto* b = reinterpret_cast<const unsigned char*>(valore.data());
    if (Numero(b, 4) != 2) return Acl::Altri;
    bool scrivono = false, maschera = true;
    for (ssize_t i = 4; i < n; i += 8) {
        const uint16_t tag = uint16_t(Numero(b + i, 2)), permessi = uint16_t(Numero(b + i + 2, 2));
        const uint32_t id = Numero(b + i + 4, 4);
        const bool scrive = permessi & kAclScrittura;
        if (tag == kAclMaschera) maschera = scrive;
        else if ((tag == kAclUtente && id != utente) || tag == kAclGruppo || tag == kAclGruppoProprio)
            scrivono = scrivono || scrive;
    }
    return scrivono && maschera ? Acl::Altri : Acl::SoloUtente;
}

// Whether the folder `cartella` (`st`) lets users other than `utente` write
// in it by its permissions: everyone's or its group's writing, or an access
// control list's.
bool PermessiAdAltri(const QString& cartella, const struct stat& st, uid_t utente)
{
    if (st.st_mode & S_IWOTH) return true;
    switch (AclDellaCartella(cartella, utente)) {
    case Acl::Nessuna: return st.st_mode & S_IWGRP;
    case Acl::Altri: return true;
    case Acl::SoloUtente: return false;
    }
    return true;
}

// Whether someone other than `utente` and root may write in the folder: by
// its permissions, or as its owner.
bool AltriViScrivono(const QString& cartella, const struct stat& st, uid_t utente)
{
    return (st.st_uid != utente && st.st_uid != 0) || PermessiAdAltri(cartella, st, utente);
}

QString NomeDellUtente(uid_t uid)
{
    struct passwd voce {}, *trovata = nullptr;
    std::vector<char> spazio(16384);
    if (::getpwuid_r(uid, &voce, spazio.data(), spazio.size(), &trovata) == 0 && trovata && trovata->pw_name)
        return QString::fromLocal8Bit(trovata->pw_name);
    return QString::number(uid);
}

QString Unisci(const QString& cartella, const QString& nome)
{
    return cartella.endsWith(QLatin1Char('/')) ? cartella + nome : cartella + QLatin1Char('/') + nome;
}

QString Unisci(const QString& cartella, const QStringList& parti)
{
    QString percorso = cartella;
    for (const QString& p : parti) percorso = Unisci(percorso, p);
    return percorso;
}

// The parts of a name, in order: empty ones and "." left out.
QStringList Parti(const QString& nome)
{
    QStringList parti;
    for (const QString& p : nome.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (p != QLatin1String(".")) parti << p;
    return parti;
}

}  // namespace

UscitaDelNome EsaminaUscita(const QString& nome)
{
    using Genere = UscitaDelNome::Genere;
    UscitaDelNome uscita;
    if (nome.isEmpty()) {
        uscita.errore = ENOENT;
        return uscita;
    }
    const auto genereDi = [](mode_t modo) {
        return S_ISREG(modo)                     ? Genere::File
               : S_ISDIR(modo)                   ? Genere::Cartella
               : S_ISFIFO(modo)                  ? Genere::Tubo
               : S_ISCHR(modo) || S_ISBLK(modo) ? Genere::Dispositivo
               : S_ISSOCK(modo)                  ? Genere::Presa
                                                 : Genere::Ignoto;
    };
    const auto ignoto = [&](int errore, const QString& dove) {
        uscita.genere = Genere::Ignoto;
        uscita.errore = errore ? errore : EIO;
        uscita.destinazione = dove;
        return uscita;
    };
    const uid_t utente = ::geteuid();
    const QString intero = nome.startsWith(QLatin1Char('/')) ? nome : Unisci(QDir::currentPath(), nome);
    if (Nativo(intero).size() >= PATH_MAX) return ignoto(ENAMETOOLONG, intero);
    const bool barraFinale = nome.endsWith(QLatin1Char('/'));

    // The folder reached so far, every link on the way to it followed, and
    // the parts still to walk.
    QString cartella = QStringLiteral("/");
    QStringList resto = Parti(intero);
    int collegamenti = 0;
    while (!resto.isEmpty()) {
        const QString parte = resto.takeFirst();
        const bool ultima = resto.isEmpty();
        if (parte == QLatin1String("..")) {
            cartella = CartellaDi(cartella);
            continue;
        }
        // A process's open files: whatever they lead to, a name there means
        // another file to every program that opens it.
        if (NeiFileDeiProcessi(cartella)) {
            uscita.genere = Genere::Descrittore;
            uscita.destinazione = Unisci(Unisci(cartella, parte), resto);
            return uscita;
        }
        const QString percorso = Unisci(cartella, parte);
        struct stat st {};
        if (::lstat(Nativo(percorso).constData(), &st) != 0) {
            const int errore = errno;
            if (errore == ELOOP) {
                uscita.genere = Genere::Anello;
                return uscita;
            }
            if (errore != ENOENT) return ignoto(errore, Unisci(percorso, resto));
            // No file there: made by the writer where its folder is.
            uscita.genere = Genere::Nuovo;
            uscita.destinazione = Unisci(percorso, resto) + (barraFinale ? QStringLiteral("/") : QString());
            if (ultima && NomeDi(percorso) == QLatin1String(kNomeBloccoCartella)) uscita.genere = Genere::Blocco;
            return uscita;
        }
        if (S_ISLNK(st.st_mode)) {
            if (ultima) uscita.collegamento = true;
            // Another user's link where others may write: not followed.
            if (st.st_uid != utente && st.st_uid != 0) {
                struct stat sc {};
                if (::stat(Nativo(cartella).constData(), &sc) != 0 || AltriViScrivono(cartella, sc, utente)) {
                    uscita.genere = Genere::Altrui;
                    uscita.destinazione = percorso;
                    uscita.proprietario = st.st_uid;
                    uscita.nomeProprietario = NomeDellUtente(st.st_uid);
                    return uscita;
                }
            }
            if (++collegamenti > kCollegamentiMassimi) {
                uscita.genere = Genere::Anello;
                return uscita;
            }
            // Where it points, read as the system reads it: relative to the
            // link's own folder, or from the root.
            QByteArray bersaglio(PATH_MAX, '\0');
            const ssize_t n = ::readlink(Nativo(percorso).constData(), bersaglio.data(), size_t(bersaglio.size()));
            if (n < 0) {
                const int errore = errno;
                return ignoto(errore, percorso);
            }
            if (n == 0) return ignoto(ENOENT, percorso);
            if (n >= bersaglio.size()) return ignoto(ENAMETOOLONG, percorso);
            bersaglio.truncate(n);
            const QString dove = QFile::decodeName(bersaglio);
            if (dove.startsWith(QLatin1Char('/'))) cartella = QStringLiteral("/");
            resto = Parti(dove) + resto;
            continue;
        }
        if (!ultima) {
            // A folder on the way; anything else there leads nowhere.
            if (!S_ISDIR(st.st_mode)) return ignoto(ENOTDIR, Unisci(percorso, resto));
            cartella = percorso;
            continue;
        }
        uscita.destinazione = percorso;
        uscita.genere = genereDi(st.st_mode);
        if (barraFinale && !S_ISDIR(st.st_mode)) return ignoto(ENOTDIR, percorso);
        if (uscita.genere != Genere::File) return uscita;
        if (NomeDi(percorso) == QLatin1String(kNomeBloccoCartella)) {
            uscita.genere = Genere::Blocco;
            return uscita;
        }
        // Another user's file in a sticky folder others may write in.
        if (st.st_uid != utente) {
            struct stat sc {};
            if (::stat(Nativo(cartella).constData(), &sc) != 0 ||
                ((sc.st_mode & S_ISVTX) && st.st_uid != sc.st_uid && PermessiAdAltri(cartella, sc, utente))) {
                uscita.genere = Genere::FileAltrui;
                uscita.proprietario = st.st_uid;
                uscita.nomeProprietario = NomeDellUtente(st.st_uid);
            }
        }
        return uscita;
    }
    // The root itself, or a name whose last part goes up (".."): a folder.
    uscita.genere = Genere::Cartella;
    uscita.destinazione = cartella;
    return uscita;
}
