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

// A note that a file is being rewritten in place, its old bytes in a copy:
// "<file>\0<copy>\0<copy while it is made>\0", named "XXXXXX.riscrittura" in
// the user's folder of notes, locked by its writer for as long as it lives.
// The note written, synced and locked before it takes its name; nothing
// where it cannot be (the rewrite goes on: a death would then be silent).
void Nota::Scrivi(const QString& file, const QString& copia, const QString& parziale)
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
bool CopiaDeiVecchi::Fai(const QString& file, int vecchio, off_t quanti, int& errore)
{
    QStringList cartelle;
    if (CartellaScrivibile(CartellaDi(file))) cartelle << CartellaDi(file);
    cartelle << CartellaDelleCopie();
    errore = EACCES;
    for (const QString& cartella : cartelle) {
        if (cartella == CartellaDelleCopie() && !FaiCartellaPrivata(cartella)) {
            errore = errno;
            continue;
        }
        if (FaiIn(cartella, file, vecchio, quanti, errore)) return true;
    }
    return false;
}

// The copy made in `cartella`: its note written before its bytes, and its
// final name given only once it is whole and on the disk (another name,
// and the note again, where a file took that one meanwhile). False, with
// `errore` set and nothing left, where it cannot be.
bool CopiaDeiVecchi::FaiIn(const QString& cartella, const QString& file, int vecchio, off_t quanti, int& errore)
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
