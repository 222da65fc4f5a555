// A save of what a file already holds writes nothing: no temporary file, no
// copy, no note, no lock, the file's time and identity untouched, and a file
// that cannot be written but needs no writing fails nothing. Other bytes, one
// more or one fewer, are written as ever.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_testo.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/in_cartella_temporanea.h"
#include "tests/senza_privilegi.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;

const QByteArray kRighe = "12\r\n30\r\nSud\r\n";

// A file's identity and last change.
struct Impronta {
    ino_t inode = 0;
    timespec modifica{};
    bool operator==(const Impronta& a) const
    {
        return inode == a.inode && modifica.tv_sec == a.modifica.tv_sec && modifica.tv_nsec == a.modifica.tv_nsec;
    }
};

Impronta ImprontaDi(const char* nome)
{
    struct stat st {};
    if (::stat(nome, &st) != 0) return {};
    return {st.st_ino, st.st_mtim};
}

// The file's last change set long ago, so that any write would move it.
void Invecchia(const char* nome)
{
    const timespec tempi[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nome, tempi, 0), 0);
}

class ByteGiaNelFile : public InCartellaTemporanea {
protected:
    FileTestoDisco file;
    StatoDiProva stato;
};

// The same lines: a success with no call of the disk at all; through a link
// too (the file it leads to compared, the link left a link). Other bytes, of
// the same size, one line more or one fewer, are written.
TEST_F(ByteGiaNelFile, GliStessiByteNonSiScrivono)
{
    ASSERT_TRUE(stato.isValid());
    struct Caso {
        const char* nome;
        QStringList righe;
        bool scritto;
    } casi[] = {
        {"the same lines", {"12", "30", "Sud"}, false},
        {"one byte other, the same size", {"12", "31", "Sud"}, true},
        {"one line more", {"12", "30", "Sud", ""}, true},
        {"one line fewer", {"12", "30"}, true},
        {"nothing", {}, true},
    };
    for (bool collegamento : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (collegamento ? ", through a link" : ""));
            Scrivi("CoordPla.txt", kRighe);
            if (collegamento) { ASSERT_EQ(::symlink("CoordPla.txt", "collegamento.txt"), 0); }
            Invecchia("CoordPla.txt");
            const Impronta prima = ImprontaDi("CoordPla.txt");
            int chiamate = 0;
            EsitoScrittura esito;
            {
                DiscoDiProva disco;
                disco.prima = [&](Chiamata, int, bool) {
                    ++chiamate;
                    return 0;
                };
                esito = file.ScriviRighe(collegamento ? "collegamento.txt" : "CoordPla.txt", c.righe);
            }
            EXPECT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
            EXPECT_EQ(Contenuto("CoordPla.txt"), CodificaRighe(c.righe));
            if (c.scritto) {
                EXPECT_GT(chiamate, 0);
                EXPECT_FALSE(ImprontaDi("CoordPla.txt") == prima);
            } else {
                EXPECT_EQ(chiamate, 0) << "no call of the disk";
                EXPECT_TRUE(ImprontaDi("CoordPla.txt") == prima) << "the same file, its time untouched";
            }
            if (collegamento) {
                struct stat st {};
                ASSERT_EQ(::lstat("collegamento.txt", &st), 0);
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
            }
            EXPECT_EQ(Nomi(cartella.path()), collegamento ? "CoordPla.txt collegamento.txt" : "CoordPla.txt");
            EXPECT_EQ(stato.Note(), QStringList());
            QFile::remove("CoordPla.txt");
            QFile::remove("collegamento.txt");
        }
    }
}

// A file that holds what is saved needs no writing: a file held locked by
// another program is left as it is without a try of its lock, and a file on a
// disk whose writes would all fail too.
TEST_F(ByteGiaNelFile, NessunBloccoNessunaScrittura)
{
    Scrivi("DeltaT.txt", " 1\r\n");
    const int altro = ::open("DeltaT.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(altro, 0);
    ASSERT_EQ(::flock(altro, LOCK_SH | LOCK_NB), 0);
    DiscoDiProva disco;
    disco.prima = [](Chiamata, int, bool) { return EIO; };
    const EsitoScrittura esito = file.ScriviRighe("DeltaT.txt", {" 1"});
    ::close(altro);
    EXPECT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
    EXPECT_EQ(Contenuto("DeltaT.txt"), QByteArray(" 1\r\n"));
}

// A file the user may not write that holds the lines saved: a success, told
// as nothing; other lines fail as before, the file byte for byte.
TEST_F(ByteGiaNelFile, UnFileDiSolaLetturaConGliStessiByte)
{
    SenzaPrivilegi(cartella.path(), [this] {
        Scrivi("DeltaT.txt", " 2\r\n-3\r\n");
        ASSERT_EQ(::chmod("DeltaT.txt", 0444), 0);
        Invecchia("DeltaT.txt");
        const Impronta prima = ImprontaDi("DeltaT.txt");
        const EsitoScrittura uguale = file.ScriviRighe("DeltaT.txt", {" 2", "-3"});
        EXPECT_TRUE(uguale.Riuscita) << uguale.Motivo.toStdString();
        EXPECT_TRUE(ImprontaDi("DeltaT.txt") == prima);
        const EsitoScrittura altro = file.ScriviRighe("DeltaT.txt", {" 2", "-4"});
        EXPECT_FALSE(altro.Riuscita);
        EXPECT_EQ(altro.Motivo, QString::fromLocal8Bit(std::strerror(EACCES)));
        EXPECT_EQ(Contenuto("DeltaT.txt"), QByteArray(" 2\r\n-3\r\n"));
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"DeltaT.txt"});
    });
}

// Bytes at hand for any file (a printout's too): the same rule, a pipe or a
// folder of that name refused as before.
TEST_F(ByteGiaNelFile, SoloUnFileRegolare)
{
    ASSERT_EQ(::mkfifo("tubo", 0600), 0);
    Sostituzione::Scelte scelte;
    const EsitoSostituzione tubo = SostituisciFile(QDir::current().filePath("tubo"), QByteArray(), scelte);
    EXPECT_EQ(tubo.guasto, EsitoSostituzione::Guasto::NomeNonScrivibile);
    Scrivi("vuoto", QByteArray());
    Invecchia("vuoto");
    const Impronta prima = ImprontaDi("vuoto");
    EXPECT_TRUE(SostituisciFile(QDir::current().filePath("vuoto"), QByteArray(), scelte));
    EXPECT_TRUE(ImprontaDi("vuoto") == prima) << "an empty file saved empty";
}

}  // namespace
