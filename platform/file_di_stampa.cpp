#include "platform/file_di_stampa.h"

#include "platform/chiamate_del_disco.h"
#include "platform/file_propri.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the disk of the file open on `fd` has no room left for the user
// (ENOSPC, or EDQUOT for a quota used up; else 0), as the disk itself
// answers: a block is reserved past the file's end (written, where the disk
// reserves nothing ahead), then let go. Its counts of free blocks would not
// tell: ext4 counts as free blocks that even the superuser may not use, and a
// quota is no count of the disk's.
int DiscoPieno(int fd)
{
    using file_propri::Disco;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    const off_t fine = st.st_size;
    static const char zeri[4096] = {};
    int esito = Disco().Riserva(fd, 0, fine, sizeof zeri);
    int errore = errno;
    if (esito != 0 && (errore == EOPNOTSUPP || errore == ENOSYS || errore == EINVAL)) {
        esito = file_propri::ScriviTuttoA(fd, zeri, sizeof zeri, fine) ? 0 : -1;
        errore = errno;
    }
    (void)Disco().Accorcia(fd, fine);
    return esito != 0 && (errore == ENOSPC || errore == EDQUOT) ? errore : 0;
}

}  // namespace

std::unique_ptr<FileDiStampa> FileDiStampa::Prepara(const QString& scelto, EsitoSostituzione* rifiuto)
{
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-stampa-");
    scelte.estensione = QStringLiteral(".pdf");
    scelte.attesa = AttesaDelFileDiStampa;
    scelte.annotaLoScambio = true;
    std::unique_ptr<Sostituzione> s = Sostituzione::Prepara(scelto, scelte, rifiuto);
    if (!s) return nullptr;
    return std::unique_ptr<FileDiStampa>(new FileDiStampa(std::move(s)));
}

EsitoSostituzione FileDiStampa::Conferma(const Attendi& attendi)
{
    using Guasto = EsitoSostituzione::Guasto;
    if (!PdfIntero(sostituzione_->Temporaneo())) {
        // Qt tells no write that failed: a disk left without room (or a quota
        // used up) is the usual cause, and the disk is asked.
        const int pieno = DiscoPieno(sostituzione_->Descrittore());
        sostituzione_->Scarta();
        return pieno ? EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, pieno)
                     : EsitoSostituzione::Di(EsitoSostituzione::Guasto::DocumentoNonIntero);
    }
    // Another program holding the old file: tried again after each pause the
    // caller spends, never in a loop of its own that would hold the windows.
    const long long pause = sostituzione_->Attesa() / PausaDelFileDiStampa;
    for (long long fatte = 0; sostituzione_->ProvaBlocco() == Sostituzione::Blocco::Tenuto; ++fatte) {
        if (!attendi || fatte >= pause) {
            sostituzione_->Scarta();
            return EsitoSostituzione::Di(attendi ? Guasto::InUsoOltreLAttesa : Guasto::InUso);
        }
        if (!attendi(PausaDelFileDiStampa)) {
            sostituzione_->Scarta();
            return EsitoSostituzione::Di(Guasto::Interrotta);
        }
    }
    return sostituzione_->Conferma();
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
