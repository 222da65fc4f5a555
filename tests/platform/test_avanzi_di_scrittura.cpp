// What a writer killed half-way left, at the next start: a rewrite in place
// told until the user has closed its message; the old file an exchange of
// names left under a hidden name removed, or told where the chosen name
// leads to no file; a save's temporary files removed only where they are the
// user's own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/avanzi_di_scrittura.h"
#include "platform/file_propri.h"
#include "platform/file_di_stampa.h"
#include "platform/file_testo.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

constexpr uid_t kNessuno = 65534;

QByteArray N(const QString& p) { return QFile::encodeName(p); }

bool Esiste(const QString& p)
{
    struct stat st {};
    return ::lstat(N(p).constData(), &st) == 0;
}

// A disk whose writer is killed right after the exchange of two names, the
// old file then under the hidden name beside the new one.
class UccisoDopoLoScambio : public DiscoDiProva {
public:
    int Rinomina(const char* da, const char* a, unsigned flag) override
    {
        const int esito = DiscoDiProva::Rinomina(da, a, flag);
        if (esito == 0 && (flag & RENAME_EXCHANGE)) ::raise(SIGKILL);
        return esito;
    }
};

class Avanzi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(stato.isValid());
    }
    QString Percorso(const QString& nome) const { return cartella.filePath(nome); }

    QTemporaryDir cartella;
    StatoDiProva stato;  // the user's own folder of the state
};

// --- a rewrite in place, told until its message is closed ---

// A rewrite in place killed half-way is told at the next start; its note
// stays until the message is closed (Dimentica): while the list is held, a
// second start at the same moment tells nothing of it; a start that dies, or
// lets the list go, before the message is closed leaves it to be told again;
// once forgotten it is not told again, and the copy stays for the user.
TEST_F(Avanzi, UnaRiscritturaSiDiceFinoAlMessaggioChiuso)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QString scelto = Percorso("tabella.pdf");
    Scrivi(scelto, QByteArray("il vecchio documento ").repeated(1000));
    ASSERT_EQ(::link(N(scelto).constData(), N(Percorso("secondo.pdf")).constData()), 0);
    const int ucciso = InUnFiglio([&] {
        DiscoDiProva disco;
        disco.Osserva(scelto);
        disco.prima = [](DiscoDiProva::Chiamata chiamata, int, bool osservato) {
            if (osservato && chiamata == DiscoDiProva::Chiamata::SuDisco) ::raise(SIGKILL);
            return 0;
        };
        return SostituisciFile(scelto, "il nuovo", Sostituzione::Scelte()) ? 0 : 1;
    });
    ASSERT_TRUE(WIFSIGNALED(ucciso) && WTERMSIG(ucciso) == SIGKILL) << "status " << ucciso;
    const QStringList copie = Copie(cartella.path());
    ASSERT_EQ(copie.size(), 1);
    const QString copia = Percorso(copie[0]);

    {
        const std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
        ASSERT_EQ(dette.size(), 1u);
        EXPECT_EQ(dette[0].file, scelto);
        EXPECT_EQ(dette[0].copia, copia);
        EXPECT_TRUE(RiscrittureInterrotte().empty()) << "a second start while the first one tells it";
    }
    EXPECT_EQ(RiscrittureInterrotte().size(), 1u) << "let go before its message was closed: told again";

    const int morto = InUnFiglio([] {
        const std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
        if (dette.size() != 1) return 1;
        ::raise(SIGKILL);  // a death while its message is open
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(morto) && WTERMSIG(morto) == SIGKILL) << "status " << morto;
    std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
    ASSERT_EQ(dette.size(), 1u) << "a start that died before the message was closed: told again";

    dette[0].Dimentica();
    dette.clear();
    EXPECT_TRUE(RiscrittureInterrotte().empty()) << "told once the message was closed";
    EXPECT_EQ(stato.Note(), QStringList());
    EXPECT_TRUE(Esiste(copia)) << "the copy stays for the user";
}

// Only the program's own notes are acted on. Its notes bear its mark
// (".strova-riscrittura-XXXXXX", ".strova-scambio-XXXXXX"); an earlier Strova
// named a note "XXXXXX.riscrittura", a name a user may give a file of their
// own ("lunedi.riscrittura"): such a file is taken for a note, told and in
// the end removed, only where what it holds is one. A user's files of
// look-alike names in the folder of notes stay, byte for byte, untold.
TEST_F(Avanzi, SoloLeNoteDelProgrammaSiToccano)
{
    const QString note = stato.path() + "/strova/riscritture";
    ASSERT_TRUE(QDir().mkpath(note));
    for (const char* d : {"/strova", "/strova/riscritture"}) ::chmod(N(stato.path() + d).constData(), 0700);
    const QString file = Percorso("rotta.pdf"), copia = Percorso("rotta.pdf.strova-copia-Abc123");
    Scrivi(file, "forse a metà");
    Scrivi(copia, "il documento di prima");
    const QByteArray dellaNota = N(file) + '\0' + N(copia) + '\0' + '\0';
    struct Simile {
        const char* nome;
        QByteArray contenuto;
    } simili[] = {
        {"lunedi.riscrittura", "appunti del lunedì"},
        {"Abc123.riscrittura", N(file) + '\0' + N(copia)},  // two names, not a note's three
        {"Xyz789.riscrittura", dellaNota + "e poi altro"},   // more than a note
        {"Qwe456.riscrittura", N(file) + '\0' + N(Percorso("rotta.pdf.bak")) + '\0' + '\0'},
        {".strova-riscrittura-abc12", "cinque segni"},
        {".strova-scambio-Abc1234", "sette segni"},
        {".riscrittura-in-corso-abc1", "quattro segni"},
        {"Abc123.scambio", "un nome di prima, mai dato a una nota"},
    };
    for (const Simile& s : simili) {
        Scrivi(note + "/" + s.nome, s.contenuto);
        ::chmod(N(note + "/" + s.nome).constData(), 0600);
    }
    // An earlier Strova's note, and one of today's whose copy is gone.
    Scrivi(note + "/Def456.riscrittura", dellaNota);
    Scrivi(note + "/.strova-riscrittura-Ghi789",
           N(file) + '\0' + N(Percorso("rotta.pdf.strova-copia-Zzz999")) + '\0' + '\0');
    for (const char* n : {"/Def456.riscrittura", "/.strova-riscrittura-Ghi789"}) ::chmod(N(note + n).constData(), 0600);

    std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
    ASSERT_EQ(dette.size(), 1u) << "the earlier Strova's note, told";
    EXPECT_EQ(dette[0].file, file);
    EXPECT_EQ(dette[0].copia, copia);
    dette[0].Dimentica();
    dette.clear();

    QStringList restano;
    for (const Simile& s : simili) {
        restano << QString::fromLatin1(s.nome);
        EXPECT_EQ(Leggi(note + "/" + s.nome), s.contenuto) << s.nome;
    }
    restano.sort();
    EXPECT_EQ(stato.Note(), restano) << "the notes told and the note whose copy is gone removed, nothing else";
    EXPECT_TRUE(RiscrittureInterrotte().empty());
    EXPECT_EQ(stato.Note(), restano);
    EXPECT_EQ(Leggi(copia), QByteArray("il documento di prima"));
}

// --- an exchange of names ---

// A disk that keeps the names every file was given (a rename's or a link's).
class NomiDati : public DiscoDiProva {
public:
    QStringList nomi;
    int Rinomina(const char* da, const char* a, unsigned flag) override
    {
        nomi << QFile::decodeName(a);
        return DiscoDiProva::Rinomina(da, a, flag);
    }
    int Collega(const char* da, const char* a, int flag) override
    {
        nomi << QFile::decodeName(a);
        return DiscoDiProva::Collega(da, a, flag);
    }
};

// Only a printout notes the hidden name of its exchange: a printout's file
// may be in any folder, while the four files' hidden names are in the
// voyage's folder, where the next start finds them by their pattern. A save
// at each keystroke writes no note, in the user's folder of the state or
// anywhere else.
TEST_F(Avanzi, SoloUnaStampaAnnotaLoScambio)
{
    struct Caso {
        const char* nome;
        bool stampa;
    } casi[] = {{"a save of one of the four files", false}, {"a printout", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const bool conNome : {false, true}) {
            SCOPED_TRACE(conNome ? "a file system that makes no file without a name" : "a file with no name");
            const QString scelto = Percorso(c.stampa ? "tabella.pdf" : "CoordSes.txt");
            Scrivi(scelto, "il vecchio");
            NomiDati disco;
            disco.senzaFileSenzaNome = conNome;
            Sostituzione::Scelte scelte;
            if (c.stampa) {
                auto f = FileDiStampa::Prepara(scelto);
                ASSERT_TRUE(f);
                ASSERT_EQ(f->Come(), Sostituzione::Via::Accanto);
                QFile temporaneo(f->Temporaneo());
                ASSERT_TRUE(temporaneo.open(QIODevice::WriteOnly));
                ASSERT_EQ(temporaneo.write(PdfDiQt()), PdfDiQt().size());
                temporaneo.close();
                ASSERT_TRUE(f->Conferma());
            } else {
                const QString prima = QDir::currentPath();
                ASSERT_TRUE(QDir::setCurrent(cartella.path()));
                const EsitoScrittura esito = FileTestoDisco().ScriviRighe("CoordSes.txt", {"45", "N"});
                ASSERT_TRUE(QDir::setCurrent(prima));
                ASSERT_TRUE(esito) << esito.Motivo.toStdString();
            }
            const qsizetype note = std::count_if(disco.nomi.begin(), disco.nomi.end(), [](const QString& n) {
                return QFileInfo(n).fileName().startsWith(file_propri::kNotaScambio);
            });
            EXPECT_EQ(note, c.stampa ? 1 : 0) << disco.nomi.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(stato.Note(), QStringList());
            QFile::remove(scelto);
        }
    }
}


// A replacement by rename killed right after the exchange of names leaves
// the old file under the hidden name beside the new one: the next start
// removes it (the new file holds the chosen name), with no file of no name
// and with a named one alike; a user's file of a look-alike name stays.
// Where the chosen name leads to no file by then, the user is told where the
// old one is, and it stays; told once its message is closed.
TEST_F(Avanzi, UnoScambioInterrottoNonLasciaIlVecchioFile)
{
    const QString scelto = Percorso("tabella.pdf"), simile = Percorso(".tabella.pdf.strova-stampa-Abc123.pdf");
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-stampa-");
    scelte.estensione = QStringLiteral(".pdf");
    scelte.annotaLoScambio = true;  // as a printout asks
    for (const bool conNome : {false, true}) {
        for (const bool tolto : {false, true}) {
            SCOPED_TRACE(std::string(conNome ? "a file system that makes no file without a name"
                                             : "a new file with no name") +
                         (tolto ? ", the chosen file gone before the start" : ""));
            Scrivi(scelto, "il vecchio");
            Scrivi(simile, "dell'utente");
            const int ucciso = InUnFiglio([&] {
                UccisoDopoLoScambio disco;
                disco.senzaFileSenzaNome = conNome;
                return SostituisciFile(scelto, "il nuovo", scelte) ? 0 : 1;
            });
            ASSERT_TRUE(WIFSIGNALED(ucciso) && WTERMSIG(ucciso) == SIGKILL) << "status " << ucciso;
            EXPECT_EQ(Leggi(scelto), QByteArray("il nuovo"));
            QStringList nascosti = Temporanei(cartella.path());
            nascosti.removeAll(QFileInfo(simile).fileName());
            ASSERT_EQ(nascosti.size(), 1);
            const QString nascosto = Percorso(nascosti[0]);
            EXPECT_EQ(Leggi(nascosto), QByteArray("il vecchio"));
            if (tolto) QFile::remove(scelto);

            std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
            if (tolto) {
                ASSERT_EQ(dette.size(), 1u);
                EXPECT_EQ(dette[0].genere, RiscritturaInterrotta::Genere::Scambio);
                EXPECT_EQ(dette[0].file, scelto);
                EXPECT_EQ(dette[0].copia, nascosto);
                EXPECT_TRUE(TestoRiscritturaInterrotta(dette[0]).contains(nascosto));
                EXPECT_EQ(Leggi(nascosto), QByteArray("il vecchio")) << "the only file left stays";
                dette[0].Dimentica();
                dette.clear();
                EXPECT_TRUE(RiscrittureInterrotte().empty());
                EXPECT_EQ(Leggi(nascosto), QByteArray("il vecchio"));
                QFile::remove(nascosto);
            } else {
                EXPECT_TRUE(dette.empty());
                EXPECT_FALSE(Esiste(nascosto)) << "the old file under the hidden name removed";
                EXPECT_EQ(Leggi(scelto), QByteArray("il nuovo"));
            }
            EXPECT_EQ(Leggi(simile), QByteArray("dell'utente"));
            EXPECT_EQ(stato.Note(), QStringList());
            QFile::remove(scelto);
            QFile::remove(simile);
        }
    }
}

// A note of an exchange is acted on only where the hidden name is of the
// program's pattern for the chosen name, beside it, and a regular file of the
// user's own; anything else it may name stays.
TEST_F(Avanzi, UnoScambioTogliSoloIlNomeNascostoDellUtente)
{
    const bool root = ::geteuid() == 0;
    const QString scelto = Percorso("tabella.pdf");
    struct Caso {
        const char* nome;
        QString nascosto;
        bool superutente;
        bool tolto;
    } casi[] = {
        {"the hidden name, the user's own (the control)", Percorso(".tabella.pdf.strova-stampa-Abc123.pdf"), false,
         true},
        {"its short form (the control)", Percorso(".strova-stampa-Abc123.pdf"), false, true},
        {"the hidden name, another user's", Percorso(".tabella.pdf.strova-stampa-Abc123.pdf"), true, false},
        {"a user's file of another name", Percorso("documento.pdf"), false, false},
        {"another file's hidden name", Percorso(".altro.pdf.strova-stampa-Abc123.pdf"), false, false},
        {"a hidden name in another folder", stato.filePath(".tabella.pdf.strova-stampa-Abc123.pdf"), false, false},
    };
    const QString note = stato.path() + "/strova/riscritture";
    ASSERT_TRUE(QDir().mkpath(note));
    for (const char* d : {"/strova", "/strova/riscritture"}) ::chmod(N(stato.path() + d).constData(), 0700);
    std::string saltati;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.superutente && !root) {
            saltati += std::string(c.nome) + "; ";
            continue;
        }
        Scrivi(scelto, "il nuovo");
        Scrivi(c.nascosto, "il vecchio");
        if (c.superutente) {
            ASSERT_EQ(::chown(N(c.nascosto).constData(), kNessuno, kNessuno), 0);
        }
        const QString nota = note + "/.strova-scambio-Abc123";
        Scrivi(nota, N(c.nascosto) + '\0' + N(scelto) + '\0' + QByteArray(".pdf") + '\0');
        ASSERT_EQ(::chmod(N(nota).constData(), 0600), 0);
        EXPECT_TRUE(RiscrittureInterrotte().empty());
        EXPECT_EQ(Esiste(c.nascosto), !c.tolto);
        EXPECT_EQ(Leggi(scelto), QByteArray("il nuovo"));
        QFile::remove(c.nascosto);
        QFile::remove(nota);
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases of another user's files, made by the superuser only: " << saltati;
}

// --- a save's temporary files ---

// The temporary files of a save that never ended are removed only where they
// are regular files of the user's own of exactly the pattern: another user's
// (in a folder a group shares), a pipe, a folder or a link of that name stay.
TEST_F(Avanzi, ITemporaneiDiUnSalvataggioSoloDellUtente)
{
    const QString prima = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cartella.path()));
    const bool root = ::geteuid() == 0;
    Scrivi("CoordSes.txt", "41\r\n");
    Scrivi(".CoordSes.txt.strova-salvataggio-a1B2c3", "del salvataggio");
    Scrivi(".CoordSes.txt.strova-salvataggio-d4E5f6", "di un altro");
    if (root) {
        ASSERT_EQ(::chown(".CoordSes.txt.strova-salvataggio-d4E5f6", kNessuno, kNessuno), 0);
    }
    ASSERT_EQ(::mkfifo(".CoordSes.txt.strova-salvataggio-tuboXX", 0600), 0);
    ASSERT_TRUE(QDir().mkdir(".CoordSes.txt.strova-salvataggio-cartel"));
    ASSERT_EQ(::symlink("CoordSes.txt", ".CoordSes.txt.strova-salvataggio-legame"), 0);

    FileTestoDisco().RimuoviTemporanei("CoordSes.txt");

    EXPECT_FALSE(Esiste(".CoordSes.txt.strova-salvataggio-a1B2c3"));
    EXPECT_EQ(Esiste(".CoordSes.txt.strova-salvataggio-d4E5f6"), root) << "another user's stays";
    EXPECT_TRUE(Esiste(".CoordSes.txt.strova-salvataggio-tuboXX"));
    EXPECT_TRUE(QFileInfo(".CoordSes.txt.strova-salvataggio-cartel").isDir());
    EXPECT_TRUE(QFileInfo(".CoordSes.txt.strova-salvataggio-legame").isSymLink());
    EXPECT_EQ(Leggi("CoordSes.txt"), QByteArray("41\r\n"));
    QDir::setCurrent(prima);
}

}  // namespace
