#include "platform/sostituzione.h"

#include "platform/cartella_dello_stato.h"
#include "platform/chiamate_del_disco.h"
#include "platform/copia_dei_vecchi.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace file_propri;
using Guasto = EsitoSostituzione::Guasto;

namespace {

EsitoSostituzione FallitaPer(int errore) { return EsitoSostituzione::Di(Guasto::Sistema, errore ? errore : EIO); }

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

// What stands in the way of rewriting in place the file open on `fd`
// (`destinazione`): a failure, or none.
EsitoSostituzione OstacoloAlPosto(int fd, const QString& destinazione)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 1 && Disco().TipoDelDisco(fd) == long(OVERLAYFS_SUPER_MAGIC))
        return EsitoSostituzione::Di(Guasto::DueNomiSuOverlayfs);
    if (!CartellaScrivibile(CartellaDi(destinazione)) && !SiPuoFare(CartellaDelleCopie()))
        return EsitoSostituzione::Di(Guasto::SenzaPostoPerCopia);
    return EsitoSostituzione::Fatta();
}

}  // namespace

QString EsitoSostituzione::Motivo() const
{
    using Genere = UscitaDelNome::Genere;
    switch (guasto) {
    case Guasto::Nessuno: return {};
    case Guasto::Sistema: return MotivoDi(errore ? errore : EIO);
    case Guasto::NomeNonScrivibile:
        switch (genere) {
        case Genere::Cartella: return MotivoDi(EISDIR);
        case Genere::Anello: return MotivoDi(ELOOP);
        case Genere::Descrittore: return QStringLiteral("il nome passa per i file aperti di un programma (/proc/…/fd)");
        case Genere::Altrui:
            return QStringLiteral("il nome è un collegamento simbolico di un altro utente in una cartella "
                                  "condivisa (con lo sticky bit)");
        case Genere::Ignoto: return MotivoDi(EACCES);
        default: return QStringLiteral("non è un file regolare");
        }
    case Guasto::InUso: return QStringLiteral("il file è in uso da un altro programma che lo sta scrivendo");
    case Guasto::SostituitoPrima:
        return QStringLiteral("un altro programma ha sostituito o spostato il file mentre lo si preparava: il file "
                              "che ora porta quel nome non è stato toccato");
    case Guasto::NomePreso:
        return QStringLiteral("un altro programma ha creato un file con quel nome mentre lo si preparava: non è "
                              "stato toccato");
    case Guasto::SostituitoDurante:
        return QStringLiteral("un altro programma ha sostituito il file mentre lo si scriveva: non è stato toccato");
    case Guasto::SostituitoDopo: return QStringLiteral("un altro programma ha sostituito il file subito dopo");
    case Guasto::Cambiato:
        return QStringLiteral("il file non contiene i byte scritti: un altro programma lo ha cambiato nel frattempo");
    case Guasto::DueNomiSuOverlayfs:
        return QStringLiteral("il file ha più nomi (collegamenti fisici) e sta su un disco overlayfs, dove "
                              "riscriverlo ne farebbe due file distinti");
    case Guasto::SenzaPostoPerCopia:
        return QStringLiteral("non c'è dove tenere una copia del suo contenuto di prima: non si può scrivere né "
                              "nella sua cartella né in %1")
            .arg(CartellaDelleCopie());
    case Guasto::CopiaNonFatta:
        return QStringLiteral("non si è potuta fare la copia del suo contenuto di prima: ") +
               MotivoDi(errore ? errore : EIO);
    case Guasto::DocumentoNonIntero: return QStringLiteral("il documento non è stato scritto per intero");
    }
    return MotivoDi(EIO);
}

std::unique_ptr<Sostituzione> Sostituzione::Prepara(const QString& nome, const Scelte& scelte,
                                                     EsitoSostituzione* rifiuto)
{
    const auto rifiuta = [&](const EsitoSostituzione& perche) -> std::unique_ptr<Sostituzione> {
        if (rifiuto) *rifiuto = perche;
        return nullptr;
    };
    const auto rifiutaPer = [&](int errore) { return rifiuta(FallitaPer(errore)); };
    const UscitaDelNome uscita = EsaminaUscita(nome);
    using Genere = UscitaDelNome::Genere;
    switch (uscita.genere) {
    case Genere::Nuovo:
    case Genere::File: break;
    default: {
        EsitoSostituzione e = EsitoSostituzione::Di(Guasto::NomeNonScrivibile);
        e.genere = uscita.genere;
        return rifiuta(e);
    }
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
        if (lettura < 0) return rifiutaPer(errno);
        // A file made read-only (or on a read-only disk) stays as it is.
        if (::faccessat(AT_FDCWD, Nativo(uscita.destinazione).constData(), W_OK, AT_EACCESS) != 0) {
            const int errore = errno;
            ::close(lettura);
            return rifiutaPer(errore);
        }
        const EsitoSostituzione ostacolo = OstacoloAlPosto(lettura, uscita.destinazione);
        ::close(lettura);
        if (!ostacolo) return rifiuta(ostacolo);
        if ((s->vecchio_ = ApriFileRegolare(uscita.destinazione, O_RDWR)) < 0) return rifiutaPer(errno);
    }

    const QString corto = scelte.marca.startsWith(QLatin1Char('.')) ? scelte.marca : QLatin1Char('.') + scelte.marca;
    s->temporaneo_ =
        CreaTemporaneo(cartella, s->inizio_, corto, s->fine_, vecchio ? 0600 : 0666, s->fd_, s->conNome_);
    s->accanto_ = !s->temporaneo_.isEmpty();
    if (!s->accanto_) {
        // A new file in a folder that takes none cannot be made at all; an
        // old one is rewritten in place from the system's temporary folder.
        if (!vecchio) return rifiutaPer(errno);
        const QString proprio = corto.mid(1);
        s->temporaneo_ = CreaTemporaneo(QDir::tempPath(), proprio, proprio, s->fine_, 0600, s->fd_, s->conNome_);
        if (s->temporaneo_.isEmpty()) return rifiutaPer(errno);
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
    if (!RaccogliFatti(vecchio_, destinazione_, accanto_ ? fd_ : -1, fatti)) return Via::AlPosto;
    return ComeSostituire(fatti);
}

Sostituzione::~Sostituzione() { Scarta(); }

// A temporary file with a name gives its bytes only while that name still
// leads to the very file made: a file another program put under the name
// meanwhile is given no other name.
bool Sostituzione::TemporaneoIntatto() const { return !conNome_ || NomeDelFile(temporaneo_, fd_); }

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
        esito = FallitaPer(EBADF);
    } else if (vecchio_ < 0) {
        esito = ConfermaNuovo();
    } else if (!AttendiBlocco(vecchio_, scelte_.attesa)) {
        esito = EsitoSostituzione::Di(Guasto::InUso);
    } else if (!NomeDelFile(destinazione_, vecchio_)) {
        esito = EsitoSostituzione::Di(Guasto::SostituitoPrima);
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
    if (!TemporaneoIntatto()) return EsitoSostituzione::Di(Guasto::SostituitoDurante);
    const QByteArray destinazione = Nativo(destinazione_);
    // The new file takes its name only where no file has it (a file the name
    // was given meanwhile stays).
    if (!(conNome_ ? RinominaSenzaSostituire(Nativo(temporaneo_), destinazione) : DaiNome(temporaneo_, destinazione))) {
        if (errno == EEXIST)
            return EsitoSostituzione::Di(Guasto::NomePreso);
        return FallitaPer(errno);
    }
    if (conNome_) temporaneo_.clear();  // it has the chosen name now
    // The new name on the disk too; the file is whole either way.
    CartellaSuDisco(CartellaDi(destinazione_));
    // Done only where the name leads to the very file written (a file put
    // under the temporary name in the instant of the rename took it instead).
    if (!NomeDelFile(destinazione_, fd_)) return EsitoSostituzione::Di(Guasto::SostituitoDopo);
    return EsitoSostituzione::Fatta();
}

EsitoSostituzione Sostituzione::ConfermaAccanto()
{
    if (Disco().SuDisco(fd_) != 0) return FallitaPer(errno);
    if (!TemporaneoIntatto()) return EsitoSostituzione::Di(Guasto::SostituitoDurante);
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
            return EsitoSostituzione::Di(Guasto::SostituitoDurante);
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
        return EsitoSostituzione::Di(Guasto::SostituitoDopo);
    return EsitoSostituzione::Fatta();
}

EsitoSostituzione Sostituzione::ConfermaAlPosto()
{
    const int fd = vecchio_;
    struct stat vecchio {}, nuovo {};
    if (::fstat(fd, &vecchio) != 0 || ::fstat(fd_, &nuovo) != 0) return FallitaPer(errno);
    if (const EsitoSostituzione ostacolo = OstacoloAlPosto(fd, destinazione_); !ostacolo) return ostacolo;
    const off_t vecchiaMisura = vecchio.st_size, nuovaMisura = nuovo.st_size;
    const bool xfs = Disco().TipoDelDisco(fd) == long(XFS_SUPER_MAGIC);

    // The old bytes aside first, whole and on the disk: without them nothing
    // is touched.
    CopiaDeiVecchi copia;
    if (int errore = 0; !copia.Fai(destinazione_, fd, vecchiaMisura, errore))
        return EsitoSostituzione::Di(Guasto::CopiaNonFatta, errore);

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
    EsitoSostituzione esito;
    if (passo(Copia(fd_, fd, nuovaMisura)) && passo(Disco().SuDisco(fd) == 0) &&
        passo(Disco().Accorcia(fd, nuovaMisura) == 0) && passo(Disco().SuDisco(fd) == 0)) {
        if (Uguali(fd, fd_, nuovaMisura)) return EsitoSostituzione::Fatta();
        esito = EsitoSostituzione::Di(Guasto::Cambiato);
    } else {
        esito = FallitaPer(errore);
    }
    // A failure once the rewrite has begun: the old bytes go back.
    if (Copia(copia.fd, fd, vecchiaMisura) && Disco().SuDisco(fd) == 0 && Disco().Accorcia(fd, vecchiaMisura) == 0 &&
        Disco().SuDisco(fd) == 0 && Uguali(fd, copia.fd, vecchiaMisura))
        return esito;
    copia.tieni = true;
    esito.copia = copia.nome;
    return esito;
}

EsitoSostituzione SostituisciFile(const QString& nome, const QByteArray& dati, const Sostituzione::Scelte& scelte)
{
    EsitoSostituzione rifiuto;
    const std::unique_ptr<Sostituzione> s = Sostituzione::Prepara(nome, scelte, &rifiuto);
    if (!s) return rifiuto;
    if (!ScriviTuttoA(s->Descrittore(), dati.constData(), dati.size(), 0)) return FallitaPer(errno);
    return s->Conferma();
}

EsitoSostituzione OstacoloAllaSostituzione(const QString& destinazione)
{
    const int fd = ApriFileRegolare(destinazione, O_RDONLY);
    if (fd < 0) return EsitoSostituzione::Fatta();
    const EsitoSostituzione ostacolo = OstacoloAlPosto(fd, destinazione);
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
