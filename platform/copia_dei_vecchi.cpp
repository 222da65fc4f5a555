#include "platform/copia_dei_vecchi.h"

#include "platform/cartella_dello_stato.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace file_propri;

// The note written in the folder of notes, checked and reached through its
// descriptor: synced and locked before it takes its name (a note seen at the
// next start is whole, and never one still being written).
bool Nota::ScriviCon(const QByteArray& dati, const QString& inizio, int& errore)
{
    Togli();
    if (!cartella) cartella = ApriCartellaDelloStato(ParteDelloStato::Note, true);
    if (!cartella) {
        errore = cartella.Errore();
        return false;
    }
    const QString dove = cartella.Interno();
    bool conNome = false;
    const QString temporaneo = CreaTemporaneo(dove, kNotaInCorso, kNotaInCorso, QString(), 0600, fd, conNome);
    if (temporaneo.isEmpty()) {
        errore = errno;
        return false;
    }
    // On the user's own disk, not the one written: its write and lock are the
    // system's; its sync goes through the calls to the disk, whose record
    // shows it made before the note takes its name.
    if (::pwrite(fd, dati.constData(), size_t(dati.size()), 0) != dati.size() || Disco().SuDisco(fd) != 0 ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        errore = errno ? errno : EIO;
        Togli(conNome ? temporaneo : QString());
        return false;
    }
    percorso = FaiConNomeProprio(dove, inizio, inizio, QString(), [&](const QByteArray& nome) {
        return conNome ? RinominaSenzaSostituire(Nativo(temporaneo), nome) : DaiNome(temporaneo, nome);
    });
    if (percorso.isEmpty()) {
        errore = errno ? errno : EIO;
        Togli(conNome ? temporaneo : QString());
        return false;
    }
    CartellaSuDisco(dove);
    return true;
}

bool Nota::Scrivi(const QString& file, const QString& copia, const QString& parziale, int& errore)
{
    return ScriviCon(Nativo(file) + '\0' + Nativo(copia) + '\0' + Nativo(parziale) + '\0', kNota, errore);
}

bool Nota::ScriviScambio(const QString& nascosto, const QString& scelto, const QString& fine)
{
    int errore = 0;
    return ScriviCon(Nativo(nascosto) + '\0' + Nativo(scelto) + '\0' + Nativo(fine) + '\0', kNotaScambio, errore);
}

// The note removed: the write ended.
void Nota::Togli(const QString& altro)
{
    if (!altro.isEmpty()) TogliSeEQuello(altro, fd);
    if (!percorso.isEmpty()) TogliSeEQuello(percorso, fd);
    percorso.clear();
    if (fd >= 0) ::close(fd);
    fd = -1;
}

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
CopiaDeiVecchi::~CopiaDeiVecchi()
{
    if (!tieni && !interno_.isEmpty()) {
        TogliSeEQuello(interno_, fd);
        CartellaSuDisco(CartellaDi(interno_));
    }
    nota.Togli();
    if (fd >= 0) ::close(fd);
}

// The first `quanti` bytes of the file open on `vecchio` (the file
// `file`) copied: beside the file where its folder may be written, else
// in the user's folder of copies. The folder of notes first: without it,
// nothing. False, with the system's reason, where no copy can be made.
bool CopiaDeiVecchi::Fai(const QString& file, int vecchio, off_t quanti, int& errore)
{
    nota.cartella = ApriCartellaDelloStato(ParteDelloStato::Note, true);
    if (!nota.cartella) {
        senzaNota = true;
        errore = nota.cartella.Errore();
        return false;
    }
    errore = EACCES;
    const QString propria = CartellaDi(file);
    if (CartellaScrivibile(propria)) {
        if (FaiIn(propria, propria, file, vecchio, quanti, errore)) return true;
        if (senzaNota) return false;
    }
    copie_ = ApriCartellaDelloStato(ParteDelloStato::Copie, true);
    if (!copie_) {
        errore = copie_.Errore() ? copie_.Errore() : EACCES;
        return false;
    }
    return FaiIn(copie_.Interno(), copie_.Percorso(), file, vecchio, quanti, errore);
}

// The copy made in `cartella` (a path the user reads as `mostrata`): its
// note written before its bytes, and its final name given only once it is
// whole and on the disk (another name, and the note again, where a file
// took that one meanwhile). False, with `errore` set and nothing left, where
// it cannot be.
bool CopiaDeiVecchi::FaiIn(const QString& cartella, const QString& mostrata, const QString& file, int vecchio,
                           off_t quanti, int& errore)
{
    bool conNome = false;
    const QString fatta = CreaTemporaneo(cartella, kCopiaInCorso, kCopiaInCorso, QString(), 0600, fd, conNome);
    if (fatta.isEmpty()) {
        errore = errno;
        return false;
    }
    const auto comeSiLegge = [&](const QString& percorso) { return QDir(mostrata).filePath(NomeDi(percorso)); };
    QString finale;
    const auto annota = [&] {
        finale = NomeDellaCopia(cartella, NomeDi(file));
        return nota.Scrivi(file, comeSiLegge(finale), conNome ? comeSiLegge(fatta) : QString(), errore);
    };
    bool riuscita = annota();
    senzaNota = !riuscita;
    riuscita = riuscita && Copia(vecchio, fd, quanti) && Disco().SuDisco(fd) == 0;
    for (int tentativo = 0; riuscita && interno_.isEmpty() && tentativo < 100; ++tentativo) {
        if (tentativo > 0 && !annota()) {
            senzaNota = true;
            riuscita = false;
            break;
        }
        if (conNome ? RinominaSenzaSostituire(Nativo(fatta), Nativo(finale)) : DaiNome(fatta, Nativo(finale))) {
            interno_ = finale;
            nome = comeSiLegge(finale);
        } else {
            riuscita = errno == EEXIST;
        }
    }
    if (!interno_.isEmpty()) {
        CartellaSuDisco(cartella);
        return true;
    }
    if (!senzaNota) errore = riuscita ? EEXIST : errno;
    if (conNome) TogliSeEQuello(fatta, fd);
    ::close(fd);
    fd = -1;
    nota.Togli();
    return false;
}
