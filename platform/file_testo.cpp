#include "platform/file_testo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/messaggi.h"

namespace {

// The system's own words for an error number (in the user's language when the
// C library has it).
QString MotivoDi(int errore) { return QString::fromLocal8Bit(std::strerror(errore)); }

EsitoScrittura Fallita(int errore) { return {false, MotivoDi(errore)}; }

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

bool LetteraOCifra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// A save's temporary file is "." + the file's name + this mark + six random
// letters or digits: hidden, and named as no user names a copy of a file, so
// that start-up can remove what a killed save left without touching the user's
// own "CoordSes.txt.backup" or "DeltaT.txt.orig01".
const QString kMarcaTemporaneo = QStringLiteral(".strova-salvataggio-");
constexpr int kLettereCasuali = 6;

QString PrefissoTemporaneo(const QString& nome) { return QLatin1Char('.') + nome + kMarcaTemporaneo; }

// Whether `candidato` is exactly the name of a temporary file of a save of `nome`.
bool NomeTemporaneo(const QString& candidato, const QString& nome)
{
    const QString prefisso = PrefissoTemporaneo(nome);
    if (candidato.size() != prefisso.size() + kLettereCasuali || !candidato.startsWith(prefisso))
        return false;
    for (qsizetype i = prefisso.size(); i < candidato.size(); ++i)
        if (!LetteraOCifra(candidato[i]))
            return false;
    return true;
}

QByteArray SuffissoCasuale()
{
    static const char segni[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray s;
    for (int i = 0; i < kLettereCasuali; ++i)
        s += segni[QRandomGenerator::global()->bounded(int(sizeof segni - 1))];
    return s;
}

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

bool FileTesto::Salva(const QString& nome, const QStringList& righe)
{
    const EsitoScrittura esito = ScriviRighe(nome, righe);
    const auto inAttesa = [&] {
        return std::any_of(daDire_.begin(), daDire_.end(), [&](const DaDire& d) { return d.nome == nome; });
    };
    if (esito || avvisati_.contains(nome) || inAttesa())
        return esito.Riuscita;
    if (!SiDigita()) {
        daDire_.push_back({nome, esito.Motivo, {}});
        DiciSalvataggiFalliti();
    } else {
        // The edit's end tells it: the box left, or its window closed.
        daDire_.push_back({nome, esito.Motivo, QApplication::focusWidget()->window()});
    }
    return false;
}

bool FileTesto::SiDigita()
{
    // The focus in a control that takes typed text: a box, an editable list.
    const QWidget* fuoco = QApplication::focusWidget();
    return fuoco && fuoco->testAttribute(Qt::WA_InputMethodEnabled);
}

bool FileTesto::DellaFinestra(const DaDire& d, const QWidget* finestra)
{
    return !finestra || d.finestra.data() == finestra;
}

bool FileTesto::SalvataggiFallitiDaDire(const QWidget* finestra) const
{
    return std::any_of(daDire_.begin(), daDire_.end(), [&](const DaDire& d) { return DellaFinestra(d, finestra); });
}

void FileTesto::DiciSalvataggiFalliti(const QWidget* finestra)
{
    // A save that fails while a message is open waits its turn in this loop.
    if (dicendo_)
        return;
    dicendo_ = true;
    for (;;) {
        const auto d = std::find_if(daDire_.begin(), daDire_.end(),
                                    [&](const DaDire& x) { return DellaFinestra(x, finestra); });
        if (d == daDire_.end())
            break;
        const QString nome = d->nome, motivo = d->motivo;
        daDire_.erase(d);
        // Noted before the box shows: a save of the same file meanwhile says
        // nothing more.
        avvisati_.insert(nome);
        Messaggi::Attuali().Mostra(QStringLiteral("Impossibile salvare %1: %2").arg(nome, motivo),
                                   QStringLiteral("Strova"), IconaMessaggio::Esclamazione);
    }
    dicendo_ = false;
}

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
    QString percorso = QDir::current().filePath(nome);
    mode_t modo = 0666;  // a new file: what the umask allows
    bool esiste = false;
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Fallita(EISDIR);
        // A pipe or a device is not replaced by a file.
        if (!S_ISREG(st.st_mode))
            return Fallita(EINVAL);
        // A file made read-only (or on a read-only disk) stays as it is.
        if (::access(QFile::encodeName(percorso).constData(), W_OK) != 0)
            return Fallita(errno);
        // Through a link, the file it names is the one replaced.
        const QString vero = QFileInfo(percorso).canonicalFilePath();
        if (!vero.isEmpty())
            percorso = vero;
        modo = st.st_mode & 0777;
        esiste = true;
    } else if (errno != ENOENT) {
        return Fallita(errno);
    }
    const QByteArray finale = QFile::encodeName(percorso);
    // Beside the file it replaces (the same disk, so the rename is atomic).
    const QFileInfo informazioni(percorso);
    const QByteArray inizioTemporaneo =
        QFile::encodeName(informazioni.absoluteDir().filePath(PrefissoTemporaneo(informazioni.fileName())));

    QByteArray temporaneo;
    int fd = -1;
    for (int tentativo = 0; fd < 0 && tentativo < 100; ++tentativo) {
        temporaneo = inizioTemporaneo + SuffissoCasuale();
        fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, esiste ? 0600 : modo);
        if (fd < 0 && errno != EEXIST)
            return Fallita(errno);
    }
    if (fd < 0)
        return Fallita(EEXIST);
    const auto annulla = [&](int errore) {
        ::close(fd);
        ::unlink(temporaneo.constData());
        return Fallita(errore);
    };

    // Unbuffered writes, each checked: a full disk shows here (or at the sync
    // below), never after the old file is gone.
    const QByteArray dati = CodificaRighe(righe);
    const char* p = dati.constData();
    qsizetype resto = dati.size();
    while (resto > 0) {
        const ssize_t scritti = ::write(fd, p, static_cast<size_t>(resto));
        if (scritti < 0 && errno == EINTR)
            continue;
        if (scritti < 0)
            return annulla(errno);
        if (scritti == 0)
            return annulla(ENOSPC);
        p += scritti;
        resto -= scritti;
    }
    // The old file's permissions (not every file system keeps them: then the
    // new file has its own).
    if (esiste)
        (void)::fchmod(fd, modo);
    if (::fsync(fd) != 0)
        return annulla(errno);
    if (::close(fd) != 0 && errno != EINTR) {
        const int errore = errno;
        ::unlink(temporaneo.constData());
        return Fallita(errore);
    }
    if (::rename(temporaneo.constData(), finale.constData()) != 0) {
        const int errore = errno;
        ::unlink(temporaneo.constData());
        return Fallita(errore);
    }
    // The new name on the disk too, so that a power cut finds one file or the
    // other; the file is whole either way, so a failure here changes nothing.
    const QByteArray cartella = QFile::encodeName(QFileInfo(percorso).absolutePath());
    const int fdCartella = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella >= 0) {
        ::fsync(fdCartella);
        ::close(fdCartella);
    }
    return {true, {}};
}

void FileTestoDisco::RimuoviTemporanei(const QString& nome)
{
    const QDir cartella = QDir::current();
    const QFileInfoList voci = cartella.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& v : voci)
        if (NomeTemporaneo(v.fileName(), nome))
            QFile::remove(v.absoluteFilePath());
}
