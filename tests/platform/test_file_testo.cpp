// Text files in the current directory: CR LF, LF or CR on reading, only the
// lines wanted and only usable ones; CR LF and Latin-1 on writing, through a
// temporary file that takes the old one's place keeping it what it was, and
// that no failure leaves behind.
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

// A save keeps the file what it was, by the program's one rule for replacing
// a file: a second hard link holds the new lines too, an ACL and another
// owner and group stay, a link stays a link (one to no file yet makes the
// file where it points); the user's own file of one name is replaced by a new
// file, renamed over it. Nothing of the save's own is left anywhere.
TEST_F(FileTestoTest, IlFileRestaQuelloCheEra)
{
    StatoDiProva stato;
    ASSERT_TRUE(stato.isValid());
    const auto nome = [](const char* n) { return QFile::encodeName(QString::fromLatin1(n)); };
    struct Caso {
        const char* nome;
        std::function<std::string()> prepara;  // why it cannot be made here, or empty
        const char* scritto;                   // the file that takes the lines
        bool stessoFile;                       // the same file, rewritten in place
        const char* secondo = nullptr;         // another name that holds them too
        bool superutente = false;
    } casi[] = {
        {"the user's own file, one name", [] { return std::string(); }, "CoordPla.txt", false},
        {"a second hard link",
         [&] {
             if (const std::string perche = SenzaDueNomiSulPosto(cartella.path()); !perche.empty()) return perche;
             return ::link("CoordPla.txt", "copia-di-bordo.txt") == 0 ? std::string() : std::string("no link");
         },
         "CoordPla.txt", true, "copia-di-bordo.txt"},
        {"an ACL",
         [&] {
             const QByteArray acl = AclPerNessuno();
             return ::setxattr("CoordPla.txt", "system.posix_acl_access", acl.constData(), std::size_t(acl.size()),
                               0) == 0
                        ? std::string()
                        : std::string("no ACL here: ") + std::strerror(errno);
         },
         "CoordPla.txt", true},
        {"another owner and group",
         [&] { return ::chown("CoordPla.txt", 65534, 65534) == 0 ? std::string() : std::string("chown"); },
         "CoordPla.txt", true, nullptr, true},
        {"a link to the file",
         [&] {
             return ::rename("CoordPla.txt", "vero.txt") == 0 && ::symlink("vero.txt", "CoordPla.txt") == 0
                        ? std::string()
                        : std::string("no link");
         },
         "vero.txt", false},
        {"a link to no file yet",
         [&] {
             return ::unlink("CoordPla.txt") == 0 && ::symlink("nuovo.txt", "CoordPla.txt") == 0
                        ? std::string()
                        : std::string("no link");
         },
         "nuovo.txt", false},
    };
    std::string saltati;
    for (const Caso& c : casi) {
        if (c.superutente && ::geteuid() != 0) continue;
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(disco.ScriviRighe("CoordPla.txt", {"41", "50"}));
        if (const std::string perche = c.prepara(); !perche.empty()) {
            saltati += std::string(c.nome) + ": " + perche + "; ";
        } else {
            struct stat prima {}, dopo {};
            const bool cera = ::stat(nome(c.scritto).constData(), &prima) == 0;
            const auto attributiPrima = Attributi(QString::fromLatin1(c.scritto));
            const QStringList nomiPrima = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const EsitoScrittura esito = disco.ScriviRighe("CoordPla.txt", {"12", "30"});
            EXPECT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
            EXPECT_EQ(Contenuto(c.scritto), QByteArray("12\r\n30\r\n"));
            if (c.secondo) {
                EXPECT_EQ(Contenuto(c.secondo), QByteArray("12\r\n30\r\n")) << "the second name holds them too";
            }
            ASSERT_EQ(::stat(nome(c.scritto).constData(), &dopo), 0);
            if (cera) {
                EXPECT_EQ(dopo.st_ino == prima.st_ino, c.stessoFile);
                EXPECT_EQ(dopo.st_nlink, prima.st_nlink);
                EXPECT_EQ(dopo.st_uid, prima.st_uid);
                EXPECT_EQ(dopo.st_gid, prima.st_gid);
                EXPECT_EQ(dopo.st_mode & 07777, prima.st_mode & 07777);
                EXPECT_TRUE(Attributi(QString::fromLatin1(c.scritto)) == attributiPrima) << "its extended attributes";
            }
            if (QString::fromLatin1(c.scritto) != QStringLiteral("CoordPla.txt")) {
                EXPECT_TRUE(QFileInfo(QStringLiteral("CoordPla.txt")).isSymLink()) << "the link stays a link";
            }
            QStringList nomiAttesi = nomiPrima;
            if (!cera) nomiAttesi << QString::fromLatin1(c.scritto);
            nomiAttesi.sort();
            EXPECT_EQ(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      nomiAttesi)
                << "nothing of the save's own left";
            EXPECT_EQ(stato.Note(), QStringList());
        }
        for (const QString& n : QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            QFile::remove(n);
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases not made here: " << saltati;
}

// A file the program makes in a voyage's folder is opened to whoever may
// write in the folder, as the folder's lock is, whatever the umask: reading
// and writing for the folder's group (and the folder's group for the file)
// where the group may write there, for everyone where anyone may. A file of
// the folder's one user stays the umask's.
TEST_F(FileTestoTest, UnFileNuovoSiApreAChiScriveNellaCartella)
{
    const bool root = ::geteuid() == 0;
    struct Caso {
        mode_t cartella, umask, file;
    } casi[] = {
        {02775, 022, 0664}, {0775, 022, 0664}, {01777, 022, 0666}, {0777, 077, 0666},
        {0755, 022, 0644},  {0700, 077, 0600}, {02770, 077, 0660},
    };
    const QString dentro = cartella.filePath(QStringLiteral("viaggio"));
    ASSERT_TRUE(QDir().mkdir(dentro));
    // As the superuser, a folder of another group: the file takes the folder's.
    const gid_t gruppo = root ? 65534 : ::getegid();
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(dentro).constData(), uid_t(-1), gruppo), 0);
    }
    for (const Caso& c : casi) {
        SCOPED_TRACE("folder " + QString::number(c.cartella, 8).toStdString() + ", umask " +
                     QString::number(c.umask, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(dentro).constData(), c.cartella), 0);
        const mode_t prima = ::umask(c.umask);
        const EsitoScrittura esito = disco.ScriviRighe(QStringLiteral("viaggio/CoordSes.txt"), {"41"});
        ::umask(prima);
        ASSERT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dentro + QStringLiteral("/CoordSes.txt")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << (st.st_mode & 07777);
        if (c.cartella & S_IWGRP) {
            EXPECT_EQ(st.st_gid, gruppo);
        }
        ASSERT_TRUE(QFile::remove(dentro + QStringLiteral("/CoordSes.txt")));
    }
}

// In a folder of mode 2775 shared by a group, with the usual umask 022, a
// second user of the group saves into the files the first one's run made:
// the lines reach the file, which stays the first user's. Run as the user
// nobody by a child of the superuser.
TEST_F(FileTestoTest, IlSecondoUtenteDiUnaCartellaCondivisaSalva)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes a second user (the modes' table holds the rule)";
    StatoDiProva stato;
    ASSERT_TRUE(stato.isValid());
    // The second user's own folder of state (another user's is not used).
    ASSERT_EQ(::chown(QFile::encodeName(stato.path()).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(QFile::encodeName(cartella.path()).constData(), 0, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 02775), 0);
    const mode_t prima = ::umask(022);
    ASSERT_TRUE(disco.ScriviRighe("CoordPla.txt", {"41", "50", "Nord"}).Riuscita);
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        const gid_t gruppo = 65534;
        if (::setgroups(1, &gruppo) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
        ::prctl(PR_SET_DUMPABLE, 1);  // its own descriptors' names (/proc/self/fd)
        const EsitoScrittura esito = FileTestoDisco().ScriviRighe("CoordPla.txt", {"12", "30", "Sud"});
        ::_exit(esito.Riuscita ? 0 : 1);
    }
    int s = 0;
    ASSERT_EQ(::waitpid(figlio, &s, 0), figlio);
    ::umask(prima);
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "status " << s;
    EXPECT_EQ(Contenuto("CoordPla.txt"), QByteArray("12\r\n30\r\nSud\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat("CoordPla.txt", &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "still the first user's";
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"CoordPla.txt"});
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

// Any name the folder takes can be saved into: a name of 250 characters, with
// no room for the hidden name of a temporary file beside it, takes a short one.
TEST_F(FileTestoTest, UnNomeLungoSiSalvaComeGliAltri)
{
    for (const bool conNome : {false, true}) {
        SCOPED_TRACE(conNome ? "a file system that makes no file without a name" : "a temporary file with no name");
        DiscoDiProva d;
        d.senzaFileSenzaNome = conNome;
        const QString nome = QString(246, QChar('c')) + QStringLiteral(".txt");
        Scrivi(nome, "41\r\n50\r\n");
        EXPECT_TRUE(disco.ScriviRighe(nome, {"0"}).Riuscita);
        EXPECT_EQ(Contenuto(nome), QByteArray("0\r\n"));
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
        QFile::remove(nome);
    }
}

// A write that fails after the temporary file exists: the disk fills up (here
// the process may not make a file longer than 16 bytes, and the signal for it is
// ignored, so write() fails with EFBIG as with ENOSPC). The save must report the
// failure and leave the old file byte for byte, with no temporary file beside it.
TEST_F(FileTestoTest, IlNuovoFileTieneIPermessiDelVecchio)
{
    ASSERT_TRUE(disco.ScriviRighe("CoordLun.txt", {"41"}));
    const auto permessi = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions("CoordLun.txt", permessi));
    ASSERT_TRUE(disco.ScriviRighe("CoordLun.txt", {"12"}));
    EXPECT_EQ(QFile::permissions("CoordLun.txt") & QFileDevice::Permissions(0x7077), permessi);
}

TEST_F(FileTestoTest, DiscoPienoDuranteLaScritturaLasciaIlVecchioFile)
{
    const QByteArray vecchio = "41\r\n50\r\nNord\r\n";
    Scrivi("CoordSes.txt", vecchio);
    const QStringList nuove{"12", "3.5", "Sud", "170", "59.9", "Ovest", "45", "12.5", "200", "1.5"};
    const pid_t figlio = fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{16, 16};
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0)
            _exit(3);
        FileTestoDisco d;
        _exit(d.ScriviRighe("CoordSes.txt", nuove) ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 1) << "the save must report that it failed";
    EXPECT_EQ(Contenuto("CoordSes.txt"), vecchio);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"CoordSes.txt"});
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
