// A note of a rewrite in place, and the note of an exchange of names, is on
// the disk before it takes its name: a note the next start finds under its
// name is whole, never one whose bytes the disk lost in a crash. Both where
// the note is made as a file with no name (a link gives it its name) and
// where the file system makes none (a temporary name, then a rename).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <unistd.h>

#include "platform/file_propri.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;

TEST(NotaSuDisco, LaNotaESulDiscoPrimaDiPrendereIlNome)
{
    QTemporaryDir cartella;
    StatoDiProva stato;
    ASSERT_TRUE(cartella.isValid());
    ASSERT_TRUE(stato.isValid());
    const QString scelto = cartella.filePath("tabella.pdf"), secondo = cartella.filePath("secondo.pdf");
    struct Caso {
        const char* nome;
        bool dueNomi;  // the old file under two names: rewritten in place
        const QString& inizio;  // of the note's name
    } casi[] = {
        {"the note of a rewrite in place", true, file_propri::kNota},
        {"the note of an exchange of names", false, file_propri::kNotaScambio},
    };
    for (const Caso& c : casi) {
        for (const bool senzaFileSenzaNome : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) +
                         (senzaFileSenzaNome ? ", a file system that makes no file without a name" : ""));
            QFile::remove(scelto);
            QFile::remove(secondo);
            Scrivi(scelto, "il vecchio");
            if (c.dueNomi) {
                ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0);
            }
            Sostituzione::Scelte scelte;
            scelte.marca = QStringLiteral(".strova-stampa-");
            scelte.estensione = QStringLiteral(".pdf");
            scelte.annotaLoScambio = true;
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = senzaFileSenzaNome;
            const EsitoSostituzione esito = SostituisciFile(scelto, "il nuovo", scelte);
            ASSERT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(scelto), QByteArray("il nuovo"));
            EXPECT_TRUE(stato.Note().isEmpty()) << "the note goes once the write ended";

            // The step that gives the note its name, and the note's sync.
            std::size_t nome = disco.passi.size();
            for (std::size_t i = 0; i < disco.passi.size(); ++i) {
                const DiscoDiProva::Passo& p = disco.passi[i];
                if ((p.chiamata == Chiamata::Rinomina || p.chiamata == Chiamata::Collega) &&
                    QFileInfo(QFile::decodeName(p.altroNome)).fileName().startsWith(c.inizio)) {
                    nome = i;
                    break;
                }
            }
            ASSERT_LT(nome, disco.passi.size()) << "the note took a name";
            const DiscoDiProva::Passo& nominata = disco.passi[nome];
            ASSERT_NE(nominata.ino, ino_t(0));
            bool sincronizzata = false;
            for (std::size_t i = 0; i < nome; ++i)
                sincronizzata = sincronizzata || (disco.passi[i].chiamata == Chiamata::SuDisco &&
                                                  disco.passi[i].Di(nominata.dev, nominata.ino));
            EXPECT_TRUE(sincronizzata) << "the note is on the disk before it takes its name";
        }
    }
}

}  // namespace
