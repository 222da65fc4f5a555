// Where the file system has no rename that exchanges two files (NFS), an old
// file replaced by a rename first takes a second, hidden name, the chosen name
// is checked to lead to it still, and only then is the new file renamed over
// it: a file moved over the name before that check is never overwritten, and
// the hidden name goes only while it still names the old file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;
using Guasto = EsitoSostituzione::Guasto;

ino_t Inode(const QString& percorso)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(RinominaSenzaScambio, UnFileSpostatoSulNomeNonSiSovrascrive)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString scelto = cartella.filePath("CoordPla.txt"), altro = cartella.filePath("altro.txt");
    enum class Cosa { Niente, SpostatoSulNome, AlNomeNascosto, NomeNascostoRifiutato };
    struct Caso {
        const char* nome;
        Cosa cosa;
    } casi[] = {
        {"nothing else happens: the new file takes the name", Cosa::Niente},
        {"another file moved over the name once the exchange is refused", Cosa::SpostatoSulNome},
        {"another file put under the old file's hidden name before the rename", Cosa::AlNomeNascosto},
        {"the old file can take no second name: checked all the same", Cosa::NomeNascostoRifiutato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scrivi(scelto, "vecchio");
        const ino_t vecchio = Inode(scelto);
        DiscoDiProva disco;
        disco.senzaScambio = true;
        disco.senzaFileSenzaNome = true;  // NFS makes no file without a name either
        Sostituzione::Scelte scelte;
        scelte.marca = QStringLiteral(".strova-salvataggio-");
        EsitoSostituzione rifiuto;
        auto s = Sostituzione::Prepara(scelto, scelte, &rifiuto);
        ASSERT_TRUE(s) << rifiuto.Motivo().toStdString();
        ASSERT_EQ(s->Come(), Sostituzione::Via::Accanto);
        ASSERT_EQ(::pwrite(s->Descrittore(), "nuovo", 5, 0), 5);
        QString nascosto;  // the old file's hidden name
        bool fatto = false;
        disco.primaDelNome = [&](Chiamata chiamata, const QString& nome) {
            if (chiamata != Chiamata::Collega || fatto) return 0;
            fatto = true;
            nascosto = nome;
            if (c.cosa == Cosa::SpostatoSulNome) {
                Scrivi(altro, "altro");
                EXPECT_EQ(::rename(QFile::encodeName(altro).constData(), QFile::encodeName(scelto).constData()), 0);
            }
            return c.cosa == Cosa::NomeNascostoRifiutato ? EPERM : 0;
        };
        if (c.cosa == Cosa::AlNomeNascosto)
            disco.prima = [&](Chiamata chiamata, int, bool) {
                // The rename over the chosen name, the exchange refused before it.
                if (chiamata != Chiamata::Rinomina || nascosto.isEmpty() || !QFile::exists(nascosto)) return 0;
                Scrivi(altro, "dell'utente");
                EXPECT_EQ(::rename(QFile::encodeName(altro).constData(), QFile::encodeName(nascosto).constData()), 0);
                return 0;
            };
        const EsitoSostituzione esito = s->Conferma();
        s.reset();
        EXPECT_TRUE(fatto) << "the old file was given its hidden name";
        switch (c.cosa) {
        case Cosa::Niente:
        case Cosa::NomeNascostoRifiutato:
            EXPECT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(scelto), QByteArray("nuovo"));
            EXPECT_NE(Inode(scelto), vecchio) << "renamed over";
            EXPECT_EQ(Nomi(cartella.path()), "CoordPla.txt") << "no hidden name left";
            break;
        case Cosa::SpostatoSulNome:
            EXPECT_EQ(esito.guasto, Guasto::SostituitoDurante);
            EXPECT_EQ(Leggi(scelto), QByteArray("altro")) << "the file moved there keeps its bytes";
            EXPECT_EQ(Nomi(cartella.path()), "CoordPla.txt") << "no hidden name left";
            break;
        case Cosa::AlNomeNascosto:
            EXPECT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(scelto), QByteArray("nuovo"));
            EXPECT_EQ(Leggi(nascosto), QByteArray("dell'utente")) << "a file put under the hidden name stays";
            QFile::remove(nascosto);
            break;
        }
        QFile::remove(scelto);
    }
}

}  // namespace
