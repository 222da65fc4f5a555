// Text files in the current directory: CR LF, LF or CR on reading, only the
// lines wanted and only usable ones; CR LF and Latin-1 on writing, by the
// writer of every file (its own tests hold its rule), with the four files' own
// choices: a save's temporary name, which the start's clean-up knows, and a
// new file opened to whoever writes in the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <sys/xattr.h>
#include <tuple>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_testo.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/in_cartella_temporanea.h"
#include "tests/platform/salvataggio_ucciso.h"
#include "tests/senza_privilegi.h"

namespace {

// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray Byte(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

class FileTestoTest : public InCartellaTemporanea {
protected:
    // The lines read, an unusable one shown as "<unusable>".
    static QStringList Testi(const RigheLette& righe)
    {
        QStringList t;
        for (const RigaLetta& r : righe)
            t << (r ? *r : QStringLiteral("<unusable>"));
        return t;
    }
    FileTestoDisco disco;
};

// A character the 8-bit set lacks becomes "?".
TEST_F(FileTestoTest, ScriveCrLfInLatin1)
{
    ASSERT_TRUE(disco.ScriviRighe("CoordSes.txt", {"41", "50", "Nord", "", "Città", "65°", "€"}));
    EXPECT_EQ(Contenuto("CoordSes.txt"), QByteArray("41\r\n50\r\nNord\r\n\r\nCitt\xE0\r\n65\xB0\r\n?\r\n"));
}

TEST_F(FileTestoTest, LeggeLeRigheUsate)
{
    const QByteArray massima(LunghezzaMassimaRiga, '7');
    struct Caso {
        const char* nome;
        QByteArray contenuto;
        int quante;
        QStringList attese;
    } casi[] = {
        {"CR LF", "41\r\n50\r\nNord\r\n", 10, {"41", "50", "Nord"}},
        {"LF", "41\n50\nNord\n", 10, {"41", "50", "Nord"}},
        {"CR alone", " 2\r-3\r", 2, {" 2", "-3"}},
        {"the three mixed", "1\r2\n3\r\n\r\n5", 10, {"1", "2", "3", "", "5"}},
        {"no final line end", "41\r\n50", 10, {"41", "50"}},
        {"empty lines kept", " 2\r\n\r\n", 10, {" 2", ""}},
        {"Latin-1", "Citt\xE0\r\n", 10, {QString::fromUtf8("Città")}},
        {"empty file", "", 10, {}},
        {"only the lines wanted", "1\r\n2\r\n3\r\n4\r\n", 2, {"1", "2"}},
        {"control characters", Byte("4\x00" "1\r\n\x01\r\n5\v0\r\n\x7F\r\n\x85\r\nok\r\n"), 10,
         {"<unusable>", "<unusable>", "<unusable>", "<unusable>", "<unusable>", "ok"}},
        // A tab is a blank: its reader decides (a hemisphere word takes it
        // around, a number refuses it).
        {"tabs", "\tSud \r\n5\t0\r\n\xA0Ovest\t\r\n", 10,
         {"\tSud ", "5\t0", QString::fromUtf8("\u00A0Ovest\t")}},
        {"the longest line", massima + "\r\n1\r\n", 10, {QString::fromLatin1(massima), "1"}},
        // A file an editor saved as UTF-8: its byte order mark is no part of the
        // first line, and its no-break space is the Latin-1 one.
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" "12\r\n50\r\n", 10, {"12", "50"}},
        {"the longest line after a byte order mark", "\xEF\xBB\xBF" + massima + "\r\n1\r\n", 1,
         {QString::fromLatin1(massima)}},
        {"the mark's bytes after the start are text", "12\r\n\xEF\xBB\xBF" "50\r\n", 10,
         {"12", QString::fromLatin1("\xEF\xBB\xBF" "50")}},
        {"UTF-8 no-break spaces", "Sud\xC2\xA0\r\n\xC2\xA0Ovest\t\r\n", 10,
         {QString::fromUtf8("Sud\u00A0"), QString::fromUtf8("\u00A0Ovest\t")}},
        {"an over-long line ends the reading", "1\r\n" + massima + "7\r\n2\r\n", 10, {"1", "<unusable>"}},
        {"an over-long last line", "1\r\n" + massima + "7", 10, {"1", "<unusable>"}},
    };
    for (const auto& c : casi) {
        Scrivi("DeltaT.txt", c.contenuto);
        const auto r = disco.LeggiRighe("DeltaT.txt", c.quante);
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(Testi(*r), c.attese) << c.nome;
        // The same rules on lines in memory, as the test double gives them.
        EXPECT_EQ(Testi(DecodificaRighe(c.contenuto, c.quante)), c.attese) << c.nome;
    }
}

// A file several times larger than ten of the longest lines a box takes, in many
// short lines or in one line, gives what its first lines give: the rest is never read.
TEST_F(FileTestoTest, UnFileEnormeDaSoloLePrimeRighe)
{
    const int enorme = 5 * 10 * (LunghezzaMassimaRiga + 2);  // about 1.6 MB
    Scrivi("CoordSes.txt", "12\r\n3.5\r\nSud\r\n" + QByteArray("4\r\n").repeated(enorme / 3));
    EXPECT_EQ(Testi(*disco.LeggiRighe("CoordSes.txt", 10)),
              (QStringList{"12", "3.5", "Sud", "4", "4", "4", "4", "4", "4", "4"}));
    Scrivi("CoordSes.txt", "12\r\n" + QByteArray(enorme, '7') + "\r\nSud\r\n");
    EXPECT_EQ(Testi(*disco.LeggiRighe("CoordSes.txt", 10)), (QStringList{"12", "<unusable>"}));
}

// What is not a plain file is not read: a folder, or a pipe that no one writes
// (reading it would wait for ever).
TEST_F(FileTestoTest, NonUnFileNonSiLegge)
{
    ASSERT_TRUE(QDir().mkdir("CoordPla.txt"));
    EXPECT_FALSE(disco.LeggiRighe("CoordPla.txt", 6).has_value());
    ASSERT_EQ(::mkfifo("DeltaT.txt", 0600), 0);
    EXPECT_FALSE(disco.LeggiRighe("DeltaT.txt", 2).has_value());
}

TEST_F(FileTestoTest, MancanteDaNulla)
{
    EXPECT_FALSE(disco.LeggiRighe("CoordLun.txt", 10).has_value());
}

TEST_F(FileTestoTest, UnaRigaNonSiSpezza)
{
    ASSERT_TRUE(disco.ScriviRighe("DeltaT.txt", {" 2", "6\r\n5"}));
    EXPECT_EQ(disco.LeggiRighe("DeltaT.txt", 10)->size(), 2u);
}

TEST_F(FileTestoTest, ScritturaFallitaLasciaIlVecchioFile)
{
    SenzaPrivilegi(cartella.path(), [this] {
        ASSERT_TRUE(disco.ScriviRighe("CoordPla.txt", {"41", "50"}));
        // A file made read-only, in a folder that no longer takes new files.
        QFile::setPermissions("CoordPla.txt", QFileDevice::ReadOwner);
        QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const EsitoScrittura esito = disco.ScriviRighe("CoordPla.txt", {"0"});
        QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        EXPECT_FALSE(esito.Riuscita);
        EXPECT_EQ(esito.Motivo, QString::fromLocal8Bit(std::strerror(EACCES)));
        EXPECT_EQ(Contenuto("CoordPla.txt"), QByteArray("41\r\n50\r\n"));
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"CoordPla.txt"});
    });
}

}  // namespace

namespace {

// Start-up's clean-up takes only the exact name of a save's temporary file:
// hidden, the file's name, the application's mark, six letters or digits.
// Whatever a user may call a copy stays, as do folders and links.
TEST_F(FileTestoTest, SiRimuovonoSoloITemporaneiDelSalvataggio)
{
    struct Caso {
        const char* nome;
        bool rimosso;
    } casi[] = {
        {".CoordSes.txt.strova-salvataggio-a1B2c3", true},
        {".CoordSes.txt.strova-salvataggio-000000", true},
        {".CoordSes.txt.strova-salvataggio-a1B2c", false},    // five letters
        {".CoordSes.txt.strova-salvataggio-a1B2c3d", false},  // seven
        {".CoordSes.txt.strova-salvataggio-a-B2c3", false},   // not a letter or digit
        {"CoordSes.txt.strova-salvataggio-a1B2c3", false},    // not hidden
        {".CoordLun.txt.strova-salvataggio-a1B2c3", false},   // another file's
        {"CoordSes.txt.backup", false},
        {"CoordSes.txt.a1B2c3", false},  // six letters, but no mark: a user's copy
        {"CoordSes.txt.orig01", false},
        {".CoordSes.txt.swp", false},
    };
    for (const Caso& c : casi) Scrivi(c.nome, "41\r\n");
    ASSERT_TRUE(QDir().mkdir(".CoordSes.txt.strova-salvataggio-cartel"));
    std::filesystem::create_symlink("CoordSes.txt.backup", ".CoordSes.txt.strova-salvataggio-legame");

    disco.RimuoviTemporanei("CoordSes.txt");

    for (const Caso& c : casi)
        EXPECT_EQ(QFile::exists(c.nome), !c.rimosso) << c.nome;
    EXPECT_TRUE(QFileInfo(".CoordSes.txt.strova-salvataggio-cartel").isDir());
    EXPECT_TRUE(QFileInfo(".CoordSes.txt.strova-salvataggio-legame").isSymLink());
    EXPECT_EQ(Contenuto("CoordSes.txt.backup"), QByteArray("41\r\n"));
}

// A save killed while it writes leaves nothing where the file system makes
// files with no name; elsewhere its temporary file has the hidden name the
// clean-up knows.
TEST_F(FileTestoTest, IlTemporaneoHaIlNomeCheLAvvioRiconosce)
{
    {
        ASSERT_TRUE(SalvataggioUcciso("DeltaT.txt", {" 2", "-3.25", "e una riga in piu"}, 8));
        EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "a file with no name";
    }
    DiscoDiProva d;
    d.senzaFileSenzaNome = true;
    ASSERT_TRUE(SalvataggioUcciso("DeltaT.txt", {" 2", "-3.25", "e una riga in piu"}, 8));
    const QStringList lasciati = QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(lasciati.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\.DeltaT\\.txt\\.strova-salvataggio-[A-Za-z0-9]{6}$")
                    .match(lasciati[0])
                    .hasMatch())
        << lasciati[0].toStdString();
    disco.RimuoviTemporanei("DeltaT.txt");
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace

namespace {

// The four files ask the writer for their own choices: a new file opened to
// whoever may write in the voyage's folder (a folder of mode 2775, the usual
// umask 022: reading and writing for the group), and the hidden name of a
// save's temporary file, which the clean-up at the start knows
// (IlTemporaneoHaIlNomeCheLAvvioRiconosce). The writer's own table holds the
// rule (VecchioFile.UnFileNuovoSiApreAChiScriveNellaCartellaSeIlChiamanteLoChiede).
TEST_F(FileTestoTest, UnFileNuovoSiApreAChiScriveNellaCartella)
{
    ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 02775), 0);
    const mode_t prima = ::umask(022);
    const EsitoScrittura esito = disco.ScriviRighe(QStringLiteral("CoordSes.txt"), {"41"});
    ::umask(prima);
    ASSERT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat("CoordSes.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u) << std::oct << (st.st_mode & 07777);
}

}  // namespace
