#include "platform/file_testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/avanzi_di_scrittura.h"
#include "platform/file_propri.h"
#include "platform/sostituzione.h"

namespace {

// No box holds a control character: a line with one is binary or corrupt. A
// tab is a blank, not a control character: each reader takes it or not as
// its box would (a list reads a hemisphere word with tabs around it; no
// number box takes one).
bool CarattereDiControllo(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F); }

RigaLetta Utilizzabile(const QString& testo)
{
    if (testo.size() > LunghezzaMassimaRiga)
        return std::nullopt;
    for (QChar c : testo)
        if (CarattereDiControllo(c.unicode()))
            return std::nullopt;
    return testo;
}

// A save's temporary file is "." + the file's name + this mark + six random
// letters or digits (the pattern and its clean-up at the next start:
// platform/avanzi_di_scrittura.h).
const QString& kMarcaTemporaneo = file_propri::kMarcaSalvataggio;

// The byte order mark an editor may put at the start of a file it saves as UTF-8.
constexpr char kMarcaUtf8[] = "\xEF\xBB\xBF";
constexpr qsizetype kLunghezzaMarcaUtf8 = sizeof kMarcaUtf8 - 1;

// A line's bytes in Latin-1, the no-break space of UTF-8 (C2 A0) read as the
// Latin-1 one.
QString TestoDellaRiga(const char* inizio, qsizetype lunghezza)
{
    QString testo = QString::fromLatin1(inizio, lunghezza);
    testo.replace(QStringLiteral("\u00C2\u00A0"), QStringLiteral("\u00A0"));
    return testo;
}

}  // namespace

FileTesto& FileTesto::Attuale() { return InUso<FileTestoDisco>(); }

QByteArray CodificaRighe(const QStringList& righe)
{
    QByteArray out;
    for (const QString& r : righe) {
        // One value per line: a line break inside a value would split it.
        QString pulita = r;
        pulita.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
        out += pulita.toLatin1();
        out += "\r\n";
    }
    return out;
}

RigheLette RigheUtilizzabili(const QStringList& righe, int quante)
{
    RigheLette lette;
    for (const QString& r : righe) {
        if (static_cast<int>(lette.size()) >= quante)
            break;
        lette.push_back(Utilizzabile(r));
        if (r.size() > LunghezzaMassimaRiga)
            break;  // where an over-long line ends is not looked for
    }
    return lette;
}

RigheLette DecodificaRighe(const QByteArray& contenuto, int quante)
{
    RigheLette righe;
    const char* d = contenuto.constData();
    const qsizetype n = contenuto.size();
    qsizetype i = contenuto.startsWith(kMarcaUtf8) ? kLunghezzaMarcaUtf8 : 0;
    while (static_cast<int>(righe.size()) < quante && i < n) {
        qsizetype fine = i;
        while (fine < n && d[fine] != '\r' && d[fine] != '\n')
            ++fine;
        if (fine - i > LunghezzaMassimaRiga) {
            // Nothing after it is read: finding where it ends could mean
            // reading the whole of a huge file.
            righe.push_back(std::nullopt);
            break;
        }
        righe.push_back(Utilizzabile(TestoDellaRiga(d + i, fine - i)));
        if (fine == n)
            break;
        i = fine + 1;
        if (d[fine] == '\r' && i < n && d[i] == '\n')
            ++i;
    }
    return righe;
}

std::optional<RigheLette> FileTestoDisco::LeggiRighe(const QString& nome, int quante) const
{
    const QString percorso = QDir::current().filePath(nome);
    // Only a plain file: a folder, a pipe or a device is no file of values
    // (a pipe would stall the start).
    if (!QFileInfo(percorso).isFile())
        return std::nullopt;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Every line wanted, at its longest and with its line end, fits in these
    // bytes (after a UTF-8 byte order mark); a line cut short by them is longer
    // than any value.
    const qint64 massimo = kLunghezzaMarcaUtf8 + qint64(quante) * (LunghezzaMassimaRiga + 2);
    const QByteArray inizio = f.read(massimo);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodificaRighe(inizio, quante);
}

bool FileTestoDisco::Presente(const QString& nome) const { return QFileInfo(QDir::current().filePath(nome)).isFile(); }

EsitoScrittura FileTestoDisco::ScriviRighe(const QString& nome, const QStringList& righe)
{
    // By the program's one rule for replacing a file: the old file kept what
    // it was, never torn; a new one opened to whoever may write in the folder.
    Sostituzione::Scelte scelte;
    scelte.marca = kMarcaTemporaneo;
    scelte.perChiScriveNellaCartella = true;
    // Never a wait for another program holding the file: the windows save at
    // every key, and the folder's lock already keeps every other Strova out.
    // A file held is a failed save, told as any other; the next save tries again.
    scelte.attesa = std::chrono::milliseconds(0);
    const EsitoSostituzione esito = SostituisciFile(QDir::current().filePath(nome), CodificaRighe(righe), scelte);
    // Saved, but the copy of the old bytes, made while the file was rewritten
    // in place, could not be removed: said in the reason of a save that
    // succeeded, which no window tells as a failure.
    if (esito && !esito.copiaRimasta.isEmpty())
        return {true, QStringLiteral("il contenuto di prima è rimasto anche in %1: non si è potuto togliere")
                          .arg(esito.copiaRimasta)};
    if (esito)
        return {true, {}};
    // Old bytes that could not be put back wait in their copy: the reason names it.
    if (!esito.copia.isEmpty())
        return {false, QStringLiteral("%1 (il contenuto di prima è intero in %2)").arg(esito.Motivo(), esito.copia)};
    // The file as it was, but a copy of its old bytes left behind.
    if (!esito.copiaRimasta.isEmpty())
        return {false, QStringLiteral("%1 (il file è com'era; una copia del suo contenuto è rimasta in %2)")
                           .arg(esito.Motivo(), esito.copiaRimasta)};
    return {false, esito.Motivo()};
}

void FileTestoDisco::RimuoviTemporanei(const QString& nome) { RimuoviSalvataggiInterrotti(nome); }
