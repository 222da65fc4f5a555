// Two answers of a disk that the replacement of a file meets at its last
// steps: no locks at all (ENOLCK: NFS without its lock service; EOPNOTSUPP),
// where the writer goes on unlocked rather than failing every replacement as a
// file in use; and a file mounted over its own name (a bind mount), which the
// exchange of two names refuses with EBUSY, rewritten where it is.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_testo.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/in_cartella_temporanea.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;

class RisposteDelDisco : public InCartellaTemporanea {
protected:
    FileTestoDisco file;
    StatoDiProva stato;
};

// A disk that keeps no locks: the save goes on and works, the old file and
// a new one alike, and the lock is tried once.
TEST_F(RisposteDelDisco, SenzaBlocchiIlSalvataggioProcede)
{
    ASSERT_TRUE(stato.isValid());
    for (int errore : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(errore == ENOLCK ? "ENOLCK" : "EOPNOTSUPP");
        Scrivi("CoordSes.txt", "vecchio\r\n");
        DiscoDiProva disco;
        disco.Osserva("CoordSes.txt");
        int blocchi = 0;
        disco.prima = [&](Chiamata chiamata, int, bool) {
            if (chiamata != Chiamata::Blocca) return 0;
            ++blocchi;
            return errore;
        };
        const EsitoScrittura esito = file.ScriviRighe("CoordSes.txt", {"12", "40", "Nord"});
        EXPECT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
        EXPECT_EQ(Contenuto("CoordSes.txt"), QByteArray("12\r\n40\r\nNord\r\n"));
        EXPECT_EQ(blocchi, 1);
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"CoordSes.txt"});
        QFile::remove("CoordSes.txt");
    }
}

// The same disk under a rewrite in place (a file of two names): it goes on
// too, both names holding the new bytes, no copy left.
TEST_F(RisposteDelDisco, SenzaBlocchiSiRiscriveSulPosto)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    ASSERT_TRUE(stato.isValid());
    Scrivi("CoordSes.txt", "vecchio\r\n");
    ASSERT_EQ(::link("CoordSes.txt", "secondo.txt"), 0);
    DiscoDiProva disco;
    disco.prima = [](Chiamata chiamata, int, bool) { return chiamata == Chiamata::Blocca ? ENOLCK : 0; };
    const EsitoScrittura esito = file.ScriviRighe("CoordSes.txt", {"1"});
    EXPECT_TRUE(esito.Riuscita) << esito.Motivo.toStdString();
    EXPECT_EQ(Contenuto("secondo.txt"), QByteArray("1\r\n"));
    EXPECT_EQ(Copie(cartella.path()), QStringList());
    EXPECT_EQ(stato.Note(), QStringList());
}

// A file mounted over its name: the exchange of the two names answers EBUSY,
// and the file is rewritten where it is, the same file (its inode) holding
// the new bytes, whether the new bytes were in a file with no name or in a
// hidden one; nothing of the writer's own is left.
// A disk whose exchange of two names answers as it does for a file mounted
// over its name (EBUSY), while `scambio` says so; other renames are made.
class ScambioOccupato : public DiscoDiProva {
public:
    std::function<int()> scambio;
    int Rinomina(const char* da, const char* a, unsigned flag) override
    {
        if ((flag & RENAME_EXCHANGE) && scambio)
            if (const int errore = scambio()) {
                errno = errore;
                return -1;
            }
        return DiscoDiProva::Rinomina(da, a, flag);
    }
};

TEST_F(RisposteDelDisco, UnFileMontatoSulSuoNomeSiRiscriveDovE)
{
    ASSERT_TRUE(stato.isValid());
    for (bool senzaNome : {true, false}) {
        SCOPED_TRACE(senzaNome ? "a file with no name" : "a hidden temporary file");
        Scrivi("tabella.pdf", "vecchio");
        struct stat prima {};
        ASSERT_EQ(::stat("tabella.pdf", &prima), 0);
        ScambioOccupato disco;
        disco.senzaFileSenzaNome = !senzaNome;
        disco.Osserva("tabella.pdf");
        int scambi = 0;
        disco.scambio = [&] { return scambi++ > 0 ? 0 : EBUSY; };
        Sostituzione::Scelte scelte;
        scelte.marca = QStringLiteral(".strova-stampa-");
        const EsitoSostituzione esito = SostituisciFile(QDir::current().filePath("tabella.pdf"), "nuovo", scelte);
        EXPECT_TRUE(esito) << esito.Motivo().toStdString();
        EXPECT_GE(scambi, 1);
        EXPECT_EQ(Contenuto("tabella.pdf"), QByteArray("nuovo"));
        struct stat dopo {};
        ASSERT_EQ(::stat("tabella.pdf", &dopo), 0);
        EXPECT_EQ(dopo.st_ino, prima.st_ino) << "the file mounted there, rewritten";
        EXPECT_TRUE(std::any_of(disco.registro.begin(), disco.registro.end(),
                                [](const auto& v) { return v.chiamata == Chiamata::Scrivi; }));
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"tabella.pdf"});
        EXPECT_EQ(stato.Note(), QStringList());
        QFile::remove("tabella.pdf");
    }
}

}  // namespace
