#include "platform/avanzi_di_scrittura.h"

#include "platform/cartella_dello_stato.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace file_propri;

// A note found unlocked, held open and locked until it is removed or let go.
struct NotaTrovata {
    std::shared_ptr<CartellaDelloStatoAperta> cartella;
    QByteArray nome;
    int fd = -1;

    NotaTrovata() = default;
    NotaTrovata(const NotaTrovata&) = delete;
    NotaTrovata& operator=(const NotaTrovata&) = delete;
    ~NotaTrovata()
    {
        if (fd >= 0) ::close(fd);
    }
    // Removed while its name still leads to the very note held.
    void Togli()
    {
        struct stat nome_ {}, aperta {};
        if (fd >= 0 && ::fstatat(cartella->Descrittore(), nome.constData(), &nome_, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstat(fd, &aperta) == 0 && nome_.st_dev == aperta.st_dev && nome_.st_ino == aperta.st_ino)
            ::unlinkat(cartella->Descrittore(), nome.constData(), 0);
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

void RiscritturaInterrotta::Dimentica()
{
    if (nota) nota->Togli();
    nota.reset();
}

namespace {

// The names in the folder open on `fd`, in order.
QStringList NomiIn(int fd)
{
    QStringList nomi;
    const int copia = ::dup(fd);
    if (copia < 0) return nomi;
    DIR* elenco = ::fdopendir(copia);
    if (!elenco) {
        ::close(copia);
        return nomi;
    }
    while (const dirent* voce = ::readdir(elenco)) nomi << QFile::decodeName(voce->d_name);
    ::closedir(elenco);
    nomi.sort();
    return nomi;
}

// The regular file `percorso` names, open for reading where it is a file of
// the user's own (`solo`: of the user's alone); -1 otherwise.
int ApriSeDellUtente(const QString& percorso, bool solo)
{
    const int fd = ApriFileRegolare(percorso, O_RDONLY);
    if (fd < 0) return -1;
    struct stat st {};
    const bool dellUtente = solo ? FileSoloDellUtente(fd) : ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    if (!dellUtente) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether `copia` is named as the copy of the old bytes of `file` is:
// "<the file's name, maybe cut>.strova-copia-XXXXXX", or the short
// "strova-copia-XXXXXX".
bool NomeDiCopia(const QString& copia, const QString& file)
{
    const QString nome = NomeDi(copia);
    if (NomeDelloSchema(nome, kCopia.mid(1), QString())) return true;
    const qsizetype base = nome.size() - kCopia.size() - 6;
    return base > 0 && NomeDi(file).startsWith(nome.left(base)) && NomeDelloSchema(nome.mid(base), kCopia, QString());
}

// Whether `nascosto` is named as the hidden name beside `scelto` is, in its
// folder: ".<name><mark>XXXXXX<end>", or the short "<mark>XXXXXX<end>", for
// a printout's mark or a save's; the end where the chosen name ends with it.
bool NomeNascosto(const QString& nascosto, const QString& scelto, const QString& fine)
{
    if (nascosto.isEmpty() || CartellaDi(nascosto) != CartellaDi(scelto)) return false;
    if (!fine.isEmpty() && (!fine.startsWith(QLatin1Char('.')) || fine.contains(QLatin1Char('/')) ||
                            fine.size() > 16 || !NomeDi(scelto).endsWith(fine, Qt::CaseInsensitive)))
        return false;
    const QString nome = NomeDi(nascosto);
    for (const QString& marca : {kMarcaStampa, kMarcaSalvataggio}) {
        if (NomeDelloSchema(nome, QLatin1Char('.') + NomeDi(scelto) + marca, fine) ||
            NomeDelloSchema(nome, marca, fine))
            return true;
    }
    return false;
}

// Whether `campi` are a note of a rewrite in place as the program writes one:
// three names ended each by a NUL, nothing after them, the second a copy's
// name of the program's pattern for the first, the third empty or of the
// pattern of a copy being made.
bool NotaDiRiscrittura(const QList<QByteArray>& campi)
{
    if (campi.size() != 4 || !campi[3].isEmpty() || campi[0].isEmpty()) return false;
    const QString file = QFile::decodeName(campi[0]), copia = QFile::decodeName(campi[1]),
                  parziale = QFile::decodeName(campi[2]);
    return NomeDiCopia(copia, file) &&
           (parziale.isEmpty() || NomeDelloSchema(NomeDi(parziale), kCopiaInCorso, QString()));
}

// A rewrite in place: told where its copy is a copy of the user's alone, of
// the program's pattern. True where it is to be told.
bool Riscrittura(const QList<QByteArray>& campi, RiscritturaInterrotta& r)
{
    if (campi.size() < 3) return false;
    const QString file = QFile::decodeName(campi[0]), copia = QFile::decodeName(campi[1]),
                  parziale = QFile::decodeName(campi[2]);
    // A note that names no copy of the program's pattern is no note of its.
    if (copia.isEmpty() || !NomeDiCopia(copia, file)) return false;
    const int fd = ApriSeDellUtente(copia, true);
    if (fd >= 0) {
        ::close(fd);
        r.file = file;
        r.copia = copia;
        return true;
    }
    struct stat st {};
    if (::lstat(Nativo(copia).constData(), &st) == 0) return false;  // there, but not the user's alone
    // A copy never finished is no copy: the name the note gave it, of the
    // program's own pattern, still the user's own file. A finished copy took
    // its final name from that one, which is then free for anyone's file.
    if (NomeDelloSchema(NomeDi(parziale), kCopiaInCorso, QString())) {
        const int fd = ApriSeDellUtente(parziale, false);
        if (fd >= 0) {
            TogliSeEQuello(parziale, fd);
            ::close(fd);
        }
    }
    return false;
}

// An exchange of names: the hidden name removed where the chosen name holds
// a file; told where it holds none. True where it is to be told.
bool Scambio(const QList<QByteArray>& campi, RiscritturaInterrotta& r)
{
    if (campi.size() < 3) return false;
    const QString nascosto = QFile::decodeName(campi[0]), scelto = QFile::decodeName(campi[1]),
                  fine = QFile::decodeName(campi[2]);
    if (!NomeNascosto(nascosto, scelto, fine)) return false;
    const int fd = ApriSeDellUtente(nascosto, false);
    if (fd < 0) return false;
    struct stat st {};
    if (::lstat(Nativo(scelto).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        TogliSeEQuello(nascosto, fd);
        ::close(fd);
        CartellaSuDisco(CartellaDi(nascosto));
        return false;
    }
    ::close(fd);
    r.file = scelto;
    r.copia = nascosto;
    r.genere = RiscritturaInterrotta::Genere::Scambio;
    return true;
}

}  // namespace

std::vector<RiscritturaInterrotta> RiscrittureInterrotte()
{
    std::vector<RiscritturaInterrotta> interrotte;
    auto cartella = std::make_shared<CartellaDelloStatoAperta>(ApriCartellaDelloStato(ParteDelloStato::Note, false));
    if (!*cartella) return interrotte;
    for (const QString& nome : NomiIn(cartella->Descrittore())) {
        // An earlier Strova's note is named as a user may name a file
        // ("lunedi.riscrittura"): it is the program's only where what it
        // holds is a note.
        const bool diPrima = NomeDelloSchema(nome, QString(), kNotaDiPrima);
        const bool riscrittura = diPrima || NomeDelloSchema(nome, kNota, QString());
        const bool scambio = NomeDelloSchema(nome, kNotaScambio, QString());
        if (!riscrittura && !scambio && !NomeDelloSchema(nome, kNotaInCorso, QString())) continue;
        auto nota = std::make_shared<NotaTrovata>();
        nota->cartella = cartella;
        nota->nome = Nativo(nome);
        nota->fd = ::openat(cartella->Descrittore(), nota->nome.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // Only a note of the user's alone; one its writer still holds is a
        // write under way.
        if (!FileSoloDellUtente(nota->fd) || ::flock(nota->fd, LOCK_EX | LOCK_NB) != 0) continue;
        RiscritturaInterrotta r;
        if (riscrittura || scambio) {
            constexpr qsizetype kMassimo = 3 * (PATH_MAX + 1);  // three names, each ended by a NUL
            QByteArray dati(kMassimo, '\0');
            const ssize_t letti = ::pread(nota->fd, dati.data(), size_t(dati.size()), 0);
            dati.truncate(std::max<ssize_t>(letti, 0));
            const QList<QByteArray> campi = dati.split('\0');
            // A user's file of a look-alike name, or one longer than any note, stays.
            if (diPrima && (letti >= kMassimo || !NotaDiRiscrittura(campi))) continue;
            if (riscrittura ? Riscrittura(campi, r) : Scambio(campi, r)) {
                r.nota = std::move(nota);
                interrotte.push_back(std::move(r));
                continue;
            }
        }
        nota->Togli();
    }
    return interrotte;
}

QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r)
{
    if (r.genere == RiscritturaInterrotta::Genere::Scambio)
        return QStringLiteral("Strova si è interrotto mentre sostituiva il file\n%1\n\n"
                              "Con quel nome ora non c'è alcun file. Il documento che stava al suo posto è "
                              "nel file nascosto\n%2\n\n"
                              "Lo si può rinominare, se serve; altrimenti si può cancellare.")
            .arg(r.file, r.copia);
    return QStringLiteral("Strova si è interrotto mentre riscriveva il file\n%1\n\n"
                          "Il file potrebbe essere rimasto a metà. Il suo contenuto di prima è intero nella "
                          "copia\n%2\n\n"
                          "Se il file non è com'era atteso, lo si può rimettere com'era dalla copia; "
                          "altrimenti la copia si può cancellare.")
        .arg(r.file, r.copia);
}

void RimuoviSalvataggiInterrotti(const QString& nome)
{
    const int cartella = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella < 0) return;
    const QString inizio = QLatin1Char('.') + nome + kMarcaSalvataggio;
    for (const QString& voce : NomiIn(cartella)) {
        if (!NomeDelloSchema(voce, inizio, QString())) continue;
        const QByteArray n = Nativo(voce);
        struct stat primo {}, aperto {}, ora {};
        // Nothing but a regular file is opened (a device's opening may act).
        if (::fstatat(cartella, n.constData(), &primo, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(primo.st_mode))
            continue;
        const int fd = ::openat(cartella, n.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // A file of the user's own, removed while the name still leads to
        // the very file opened.
        if (::fstat(fd, &aperto) == 0 && S_ISREG(aperto.st_mode) && aperto.st_uid == ::geteuid() &&
            ::fstatat(cartella, n.constData(), &ora, AT_SYMLINK_NOFOLLOW) == 0 && ora.st_dev == aperto.st_dev &&
            ora.st_ino == aperto.st_ino)
            ::unlinkat(cartella, n.constData(), 0);
        ::close(fd);
    }
    ::close(cartella);
}
