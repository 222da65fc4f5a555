#include "platform/sostituzione.h"

#include "platform/cartella_dello_stato.h"
#include "platform/chiamate_del_disco.h"
#include "platform/copia_dei_vecchi.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace file_propri;
using Guasto = EsitoSostituzione::Guasto;

namespace {

EsitoSostituzione FallitaPer(int errore) { return EsitoSostituzione::Di(Guasto::Sistema, errore ? errore : EIO); }

// Whether the file open on `fd` holds exactly `dati`: its size first, then
// its bytes, read.
bool TieneGia(int fd, const QByteArray& dati)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != off_t(dati.size())) return false;
    char blocco[65536];
    qint64 dove = 0;
    while (dove < dati.size()) {
        const ssize_t letti = ::pread(fd, blocco, size_t(std::min<qint64>(qint64(sizeof blocco), dati.size() - dove)),
                                      off_t(dove));
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0 || std::memcmp(blocco, dati.constData() + dove, size_t(letti)) != 0) return false;
        dove += letti;
    }
    // Nothing after them (a file that grew meanwhile).
    return ::pread(fd, blocco, 1, off_t(dove)) == 0;
}

// Whether the old file open on `fd` (`destinazione`) would be rewritten in
// place, as far as can be told before a new file is made beside it (the new
// one the user's, of the folder's group where the folder gives its own, else
// of the user's, with the old file's permissions, and no extended attribute
// but the security labels every new file gets alike). Where it cannot be
// told, in place; where this guesses a rename and the rewrite is in place
// after all, its copy asks for the note again, before anything is touched.
bool ForseAlPosto(int fd, const QString& destinazione)
{
    const QString cartella = CartellaDi(destinazione);
    struct stat sopra {};
    FattiDelVecchio fatti;
    if (!CartellaScrivibile(cartella) || ::stat(Nativo(cartella).constData(), &sopra) != 0 ||
        !RaccogliFatti(fd, destinazione, -1, fatti))
        return true;
    fatti.nuovoFatto = true;
    fatti.nuovoProprietario = ::geteuid();
    fatti.nuovoGruppo = (sopra.st_mode & S_ISGID) ? sopra.st_gid : ::getegid();
    fatti.nuovoModo = fatti.modo;
    for (const auto& [nome, valore] : fatti.attributi)
        if (nome.rfind("security.", 0) == 0) fatti.nuovoAttributi.emplace(nome, valore);
    return ComeSostituire(fatti) == ViaDiSostituzione::AlPosto;
}

// What stands in the way of rewriting in place the file open on `fd`
// (`destinazione`): a failure, or none.
EsitoSostituzione OstacoloAlPosto(int fd, const QString& destinazione)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 1 && Disco().TipoDelDisco(fd) == long(OVERLAYFS_SUPER_MAGIC))
        return EsitoSostituzione::Di(Guasto::DueNomiSuOverlayfs);
    if (int errore = 0; ForseAlPosto(fd, destinazione) && !CartellaDelloStatoUsabile(ParteDelloStato::Note, &errore))
        return EsitoSostituzione::Di(Guasto::SenzaNota, errore);
    if (!CartellaScrivibile(CartellaDi(destinazione)) && !CartellaDelloStatoUsabile(ParteDelloStato::Copie))
        return EsitoSostituzione::Di(Guasto::SenzaPostoPerCopia);
    return EsitoSostituzione::Fatta();
}

// The copy of the old bytes removed now, the rewrite over (`esito`, done or
// failed with the file as it was): a copy that cannot be removed is named in
// the outcome, not left untold.
EsitoSostituzione TogliCopia(CopiaDeiVecchi& copia, EsitoSostituzione esito)
{
    copia.tieni = true;  // its removal is this one
    if (!TogliSeEQuello(copia.nome, copia.fd))
        esito.copiaRimasta = copia.nome;
    else
        CartellaSuDisco(CartellaDi(copia.nome));
    return esito;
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
            return QStringLiteral("il nome passa per un collegamento simbolico di un altro utente in una cartella "
                                  "in cui possono scrivere altri");
        case Genere::Ignoto: return MotivoDi(errore ? errore : EACCES);
        default: return QStringLiteral("non è un file regolare");
        }
    case Guasto::InUso:
        return QStringLiteral("il file è in uso da parte di un altro programma, che lo tiene bloccato. Non è stato "
                              "toccato; il prossimo salvataggio riproverà");
    case Guasto::InUsoOltreLAttesa:
        return QStringLiteral("il file è rimasto in uso da parte di un altro programma, che lo ha tenuto bloccato "
                              "per tutta l'attesa");
    case Guasto::Interrotta: return QStringLiteral("la scrittura è stata interrotta prima di toccare il file");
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
                              "riscriverlo ne farebbe due file distinti: si può togliere l'altro nome del file, "
                              "o copiare la cartella e lavorare nella copia");
    case Guasto::SenzaPostoPerCopia:
        return QStringLiteral("non c'è dove tenere una copia del suo contenuto di prima: non si può scrivere né "
                              "nella sua cartella né in %1")
            .arg(CartellaDelleCopie());
    case Guasto::CopiaNonFatta:
        return QStringLiteral("non si è potuta fare la copia del suo contenuto di prima: ") +
               MotivoDi(errore ? errore : EIO);
    case Guasto::DocumentoNonIntero: return QStringLiteral("il documento non è stato scritto per intero");
    case Guasto::DocumentoNonIniziato: return QStringLiteral("il documento non si è potuto cominciare nel file");
    case Guasto::PaginaNonScritta: return QStringLiteral("una pagina nuova non si è potuta scrivere");
    case Guasto::DocumentoNonFinito: return QStringLiteral("il documento non si è potuto finire nel file");
    case Guasto::SenzaNota:
        return QStringLiteral("non si può tenere %1la nota che, se Strova si interrompesse mentre riscrive il "
                              "file, all'avvio successivo direbbe dove resta il suo contenuto di prima: ")
                   .arg(CartellaDelleNote().isEmpty() ? QString() : QStringLiteral("in %1 ").arg(CartellaDelleNote())) +
               (errore ? MotivoDi(errore)
                       : QStringLiteral("la cartella deve essere dell'utente, senza collegamenti simbolici, e nessun "
                                        "altro deve poterci scrivere"));
    case Guasto::CollegamentoAltrui:
        return QStringLiteral("%1 è un collegamento simbolico di un altro utente (%2) in una cartella in cui "
                              "possono scrivere altri: il programma non segue un collegamento messo lì da un "
                              "altro utente")
            .arg(rifiutato, proprietario);
    case Guasto::FileAltrui:
        return QStringLiteral("%1 è un file di un altro utente (%2) in una cartella condivisa con lo sticky bit: il "
                              "programma non lo riscrive")
            .arg(rifiutato, proprietario);
    case Guasto::FileDelBlocco:
        return QStringLiteral("%1 è il file con cui Strova segna la cartella in uso: non si scrive al suo posto")
            .arg(rifiutato);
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
    case Genere::Altrui:
    case Genere::FileAltrui:
    case Genere::Blocco: {
        EsitoSostituzione e = EsitoSostituzione::Di(uscita.genere == Genere::Altrui       ? Guasto::CollegamentoAltrui
                                                    : uscita.genere == Genere::FileAltrui ? Guasto::FileAltrui
                                                                                          : Guasto::FileDelBlocco);
        e.rifiutato = uscita.destinazione;
        e.proprietario = uscita.nomeProprietario;
        return rifiuta(e);
    }
    default: {
        EsitoSostituzione e = EsitoSostituzione::Di(Guasto::NomeNonScrivibile, uscita.errore);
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
    blocco_ = Blocco::Tenuto;
}

EsitoSostituzione Sostituzione::Conferma()
{
    EsitoSostituzione esito;
    if (temporaneo_.isEmpty() || fd_ < 0) {
        esito = FallitaPer(EBADF);
    } else if (vecchio_ < 0) {
        esito = ConfermaNuovo();
    } else if (ProvaBlocco() == Blocco::Tenuto) {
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

Sostituzione::Blocco Sostituzione::ProvaBlocco()
{
    if (vecchio_ < 0) return Blocco::Preso;
    if (blocco_ != Blocco::Tenuto) return blocco_;
    // One try, never waiting: another writer, or a reader's shared lock, holds
    // the file (and a call cut short by a signal holds nothing yet).
    if (Disco().Blocca(vecchio_, LOCK_EX | LOCK_NB) == 0) return blocco_ = Blocco::Preso;
    if (errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR) return Blocco::Tenuto;
    // A file system that keeps no locks (ENOLCK: NFS without its lock
    // service; EOPNOTSUPP) holds none for anyone: failing there would fail
    // every replacement as a file in use. The writer goes on.
    return blocco_ = Blocco::SenzaBlocchi;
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
    // The hidden name the old file takes for an instant, noted for the next
    // start should the writer die before it is removed, where the writer asks
    // (where no note can be kept, the exchange goes on without).
    Nota scambio;
    if (!conNome_) {
        // A file with no name takes a hidden name beside the old file for an
        // instant (one that was free: linkat never replaces a file).
        nascosto = FaiConNomeProprio(cartella, inizio_, scelte_.marca, fine_, [&](const QByteArray& nome) {
            if (scelte_.annotaLoScambio) scambio.ScriviScambio(QFile::decodeName(nome), destinazione_, fine_);
            if (DaiNome(temporaneo_, nome)) return true;
            const int errore = errno;
            scambio.Togli();
            errno = errore;
            return false;
        });
        if (nascosto.isEmpty()) return FallitaPer(errno);
    } else if (scelte_.annotaLoScambio) {
        scambio.ScriviScambio(nascosto, destinazione_, fine_);
    }
    const QByteArray daNome = Nativo(nascosto), aNome = Nativo(destinazione_);
    // The two files change names at once: the old one, under the hidden name,
    // is then removed. Had another file taken the chosen name meanwhile, or
    // the hidden name (so that the chosen name now leads to a file not
    // written here), the two are given their names back, and the old file is
    // kept.
    if (Disco().Rinomina(daNome.constData(), aNome.constData(), RENAME_EXCHANGE) == 0) {
        if (!NomeDelFile(nascosto, vecchio_) || !NomeDelFile(destinazione_, fd_)) {
            (void)Disco().Rinomina(daNome.constData(), aNome.constData(), RENAME_EXCHANGE);
            TogliSeEQuello(nascosto, fd_);
            return EsitoSostituzione::Di(Guasto::SostituitoDurante);
        }
        TogliSeEQuello(nascosto, vecchio_);
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system without that exchange (NFS): the old file takes a
        // second, hidden name first (by its descriptor: the very file opened;
        // a link replaces nothing), the chosen name must still lead to it, and
        // only then is the new file renamed over it, which keeps the old file
        // whole until it is done. The hidden name goes only while it still
        // names the old file. A file moved over the name in the instant
        // between the check and the rename is replaced: nothing else can tell.
        const QString vecchioNascosto =
            FaiConNomeProprio(cartella, inizio_, scelte_.marca, fine_, [&](const QByteArray& nome) {
                return DaiNome(QStringLiteral("/proc/self/fd/%1").arg(vecchio_), nome);
            });
        const auto lascia = [&] {
            if (!vecchioNascosto.isEmpty()) TogliSeEQuello(vecchioNascosto, vecchio_);
        };
        if (!NomeDelFile(destinazione_, vecchio_)) {
            lascia();
            TogliSeEQuello(nascosto, fd_);
            return EsitoSostituzione::Di(Guasto::SostituitoDurante);
        }
        if (Disco().Rinomina(daNome.constData(), aNome.constData(), 0) != 0) {
            const int errore = errno;
            lascia();
            TogliSeEQuello(nascosto, fd_);
            return FallitaPer(errore);
        }
        lascia();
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
        return EsitoSostituzione::Di(copia.senzaNota ? Guasto::SenzaNota : Guasto::CopiaNonFatta, errore);

    // The space of the new bytes reserved before any old byte is overwritten,
    // the file's size as it was: a full disk fails here, the old bytes
    // untouched (what was reserved past their end is let go). A file system
    // that reserves nothing goes on without.
    const auto senzaRiserva = [](int errore) { return errore == EOPNOTSUPP || errore == ENOSYS || errore == EINVAL; };
    if (nuovaMisura > 0 && Disco().Riserva(fd, FALLOC_FL_KEEP_SIZE, 0, nuovaMisura) != 0 && !senzaRiserva(errno)) {
        const int errore = errno;
        (void)Disco().Accorcia(fd, vecchiaMisura);
        return TogliCopia(copia, FallitaPer(errore));
    }
    // On XFS blocks shared with another file (a reflinked copy) would need
    // space of their own at the first write: they are made the file's own,
    // the file's size as it was.
    if (xfs && Disco().Riserva(fd, FALLOC_FL_UNSHARE_RANGE | FALLOC_FL_KEEP_SIZE, 0,
                               std::max<off_t>(std::max(vecchiaMisura, nuovaMisura), 1)) != 0 &&
        !senzaRiserva(errno)) {
        const int errore = errno;
        (void)Disco().Accorcia(fd, vecchiaMisura);
        return TogliCopia(copia, FallitaPer(errore));
    }

    // The new bytes over the old ones and on the disk; only then is the file
    // cut to their size, and the whole read back (a read that fails is the
    // system's error, not bytes changed).
    int errore = 0;
    bool nonSuDisco = false;  // a sync of the file failed: its buffers are not the disk
    const auto passo = [&](bool riuscito) {
        if (!riuscito && errore == 0) errore = errno ? errno : EIO;
        return riuscito;
    };
    const auto suDisco = [&] {
        if (Disco().SuDisco(fd) == 0) return true;
        nonSuDisco = true;
        return false;
    };
    errno = 0;
    EsitoSostituzione esito;
    if (passo(Copia(fd_, fd, nuovaMisura)) && passo(suDisco()) && passo(Disco().Accorcia(fd, nuovaMisura) == 0) &&
        passo(suDisco())) {
        const Confronto letto = Confronta(fd, fd_, nuovaMisura);
        if (letto.uguali) return TogliCopia(copia, EsitoSostituzione::Fatta());
        esito = letto.errore ? FallitaPer(letto.errore) : EsitoSostituzione::Di(Guasto::Cambiato);
    } else {
        esito = FallitaPer(errore);
    }
    // A failure once the rewrite has begun. A file that holds the old bytes
    // whole, on the disk, is as it was: nothing to put back, and no copy to
    // keep (a full btrfs refuses the first write over it, and would refuse
    // putting them back too). Once a sync has failed, what reads back is the
    // system's buffers, not the disk: the old bytes are put back, or kept.
    const auto comeEra = [&] {
        return !nonSuDisco && Confronta(fd, copia.fd, vecchiaMisura).uguali && suDisco();
    };
    if (comeEra()) return TogliCopia(copia, esito);
    if (Copia(copia.fd, fd, vecchiaMisura) && suDisco() && Disco().Accorcia(fd, vecchiaMisura) == 0 && suDisco() &&
        Uguali(fd, copia.fd, vecchiaMisura))
        return TogliCopia(copia, esito);
    // Putting them back failed half-way: what it left is looked at again.
    if (comeEra()) return TogliCopia(copia, esito);
    copia.tieni = true;
    esito.copia = copia.nome;
    return esito;
}

EsitoSostituzione SostituisciFile(const QString& nome, const QByteArray& dati, const Sostituzione::Scelte& scelte)
{
    // Bytes the file holds already: nothing to write, nothing written.
    if (const UscitaDelNome uscita = EsaminaUscita(nome); uscita.genere == UscitaDelNome::Genere::File) {
        const int fd = ApriFileRegolare(uscita.destinazione, O_RDONLY);
        if (fd >= 0) {
            const bool uguale = TieneGia(fd, dati);
            ::close(fd);
            if (uguale) return EsitoSostituzione::Fatta();
        }
    }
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
