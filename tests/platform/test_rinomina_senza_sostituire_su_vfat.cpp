// A file system that takes neither the rename that refuses to replace a file
// nor a second name (vfat on old kernels): a file of the program's own takes
// a name only where no file has it. A file already under the name is never
// replaced (EEXIST, both files as they were); a free name is taken.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <linux/fs.h>
#include <sys/stat.h>

#include "platform/file_propri.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;

// vfat: renameat2 with RENAME_NOREPLACE is not known (EINVAL), and no file
// takes a second name (EPERM).
class DiscoVfat : public DiscoDiProva {
public:
    DiscoVfat()
    {
        senzaEsclusiva = true;
        primaDelNome = [](Chiamata chiamata, const QString&) { return chiamata == Chiamata::Collega ? EPERM : 0; };
    }
};

bool Esiste(const QString& percorso)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0;
}

TEST(RinominaSenzaSostituireSuVfat, UnFileGiaSottoIlNomeNonSiSostituisce)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString nostro = cartella.filePath(".CoordPla.txt.strova-salvataggio-Abc123"),
                  nome = cartella.filePath("CoordPla.txt");
    for (const bool occupato : {true, false}) {
        SCOPED_TRACE(occupato ? "a file already under the name" : "a free name");
        QFile::remove(nome);
        Scrivi(nostro, "nostro");
        if (occupato) Scrivi(nome, "dell'utente");
        DiscoVfat disco;
        errno = 0;
        const bool preso = file_propri::RinominaSenzaSostituire(QFile::encodeName(nostro), QFile::encodeName(nome));
        const int errore = errno;
        // The disk was played: the refusing rename and the link were both asked.
        bool chiesti[2] = {false, false};
        for (const DiscoDiProva::Passo& p : disco.passi) {
            if (p.chiamata == Chiamata::Rinomina && (p.argomento & RENAME_NOREPLACE)) chiesti[0] = true;
            if (p.chiamata == Chiamata::Collega) chiesti[1] = true;
        }
        EXPECT_TRUE(chiesti[0] && chiesti[1]);
        if (occupato) {
            EXPECT_FALSE(preso);
            EXPECT_EQ(errore, EEXIST);
            EXPECT_EQ(Leggi(nome), QByteArray("dell'utente")) << "the file under the name stays";
            EXPECT_EQ(Leggi(nostro), QByteArray("nostro")) << "nothing changed";
            QFile::remove(nostro);
        } else {
            EXPECT_TRUE(preso) << errore;
            EXPECT_EQ(Leggi(nome), QByteArray("nostro"));
            EXPECT_FALSE(Esiste(nostro));
        }
    }
}

}  // namespace
