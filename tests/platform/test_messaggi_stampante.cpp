// Message boxes through the recording double, and the character-cell printer:
// its convention (dialog, cancel, failure message), right alignment in the
// printer's font, new pages, printing to PDF.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/messaggi.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"

namespace {

// The fixture's recording double stores each box as an entry in voci instead of showing it. The
// duranteIlMessaggio hook runs while the box counts as open, so Aperti() reads 1 inside the box
// and 0 once Mostra has returned.
TEST_F(ConMessaggi, RegistraEContaIBoxAperti)
{
    int apertiDurante = -1;
    // The hook must be set before Mostra, because the open count can only be read from inside the
    // box's lifetime.
    messaggi.duranteIlMessaggio = [&] { apertiDurante = Messaggi::Aperti(); };
    Messaggi::Attuali().Mostra("testo", "titolo", IconaMessaggio::Informazione);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].testo, "testo");
    EXPECT_EQ(messaggi.voci[0].titolo, "titolo");
    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Informazione);
    EXPECT_EQ(apertiDurante, 1);
    EXPECT_EQ(Messaggi::Aperti(), 0);
}

// Cancelling the dialog gives Annullata: the content callback is never called, no document is
// started and no box is shown.
TEST_F(ConMessaggi, AnnullaNonStampaNienteENonDiceNiente)
{
    StampanteRegistrata s;
    // With dialogoAccettato false, the recording printer's Dialogo reports a cancel.
    s.dialogoAccettato = false;
    bool contenuto = false;
    EXPECT_EQ(EseguiStampa(s, nullptr, TestoStampanteNonPronta(),
                           [&](StampanteCaratteri&) { contenuto = true; }),
              EsitoStampa::Annullata);
    EXPECT_FALSE(contenuto);
    EXPECT_FALSE(s.iniziata);
    EXPECT_TRUE(messaggi.voci.empty());
}

TEST_F(ConMessaggi, GuastoDopoIlDialogoFermaLaStampaConIlMessaggio)
{
    StampanteRegistrata s;
    // With fallisceAlTesto at 1, only one of the five lines is counted, so the failure stops the
    // content at that step. EseguiStampa then reports Fallita with a single exclamation box.
    s.fallisceAlTesto = 1;
    int righe = 0;
    const auto esito = EseguiStampa(s, nullptr, TestoStampanteNonPronta() + ".", [&](StampanteCaratteri& p) {
        for (int i = 0; i < 5; ++i) {
            p.StampaRiga("riga");
            ++righe;
        }
    });
    EXPECT_EQ(esito, EsitoStampa::Fallita);
    EXPECT_EQ(righe, 1) << "the printout ends at the failing step";
    // After the failure the document is never finished.
    EXPECT_FALSE(s.finita);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, QString::fromUtf8("La stampante non è pronta"));
    EXPECT_TRUE(messaggi.voci[0].testo.endsWith("oppure chiudere Strova."));
    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
}

// The cursor over the application's windows, as a printout sees it: the busy
// cursor, another override or none.
std::string Cursore()
{
    // overrideCursor gives the top of Qt's override stack, or null when no override is set.
    const QCursor* c = QGuiApplication::overrideCursor();
    if (c == nullptr) return "none";
    return c->shape() == Qt::WaitCursor ? "busy" : "other";
}

// A printout that takes a while shows the busy cursor over every window while
// its pages are written and sent, and only then: not over the print dialog
// before it, nor over the failure message after it, and not once it is over.
TEST_F(ConMessaggi, CursoreDiAttesaMentreLaStampaSiScriveESiInvia)
{
    // The subclass records the cursor at two moments the content callback cannot see: inside the
    // print dialog and at ChiudiDocumento, which is where the pages are sent.
    struct Stampante : StampanteRegistrata {
        std::string nelDialogo, allInvio;
        bool Dialogo(QWidget* genitore, int pagine) override
        {
            nelDialogo = Cursore();
            return StampanteRegistrata::Dialogo(genitore, pagine);
        }
        void ChiudiDocumento() override
        {
            allInvio = Cursore();
            StampanteRegistrata::ChiudiDocumento();
        }
    };
    struct Caso {
        const char* nome;
        bool accettato;
        int fallisceAlTesto;
        EsitoStampa esito;
        const char *nelDialogo, *nelContenuto, *allInvio, *nelMessaggio;
    } casi[] = {
        {"printed", true, -1, EsitoStampa::Stampata, "none", "busy", "busy", ""},
        {"a failing printer", true, 1, EsitoStampa::Fallita, "none", "busy", "", "none"},
        {"cancelled", false, -1, EsitoStampa::Annullata, "none", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the boxes recorded by the previous row, so each row's checks see only its own.
        messaggi.Svuota();
        Stampante s;
        s.dialogoAccettato = c.accettato;
        s.fallisceAlTesto = c.fallisceAlTesto;
        std::string nelContenuto, nelMessaggio;
        messaggi.duranteIlMessaggio = [&] { nelMessaggio = Cursore(); };
        const auto esito = EseguiStampa(s, nullptr, TestoStampanteNonPronta(), [&](StampanteCaratteri& p) {
            nelContenuto = Cursore();
            p.StampaRiga("uno");
            p.StampaRiga("due");
        });
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(s.nelDialogo, c.nelDialogo);
        EXPECT_EQ(nelContenuto, c.nelContenuto);
        EXPECT_EQ(s.allInvio, c.allInvio);
        EXPECT_EQ(nelMessaggio, c.nelMessaggio);
        // The override stack must be fully unwound after every outcome, including a failure and a
        // cancel.
        EXPECT_EQ(Cursore(), "none") << "the cursor is the usual one again";
    }
}

TEST(StampanteCaratteri, PosizioniInCelleEAllineamentoADestra)
{
    StampanteRegistrata s;
    s.Inizia();
    s.Carattere(10, true);
    // Positions are in cells. StampaRiga then returns X to 0 and moves Y down one line, from 4 to
    // 5.
    s.Posiziona(4, 4);
    s.StampaRiga("Titolo");  // then the next line
    EXPECT_DOUBLE_EQ(s.X(), 0);
    EXPECT_DOUBLE_EQ(s.Y(), 5);
    s.Carattere(9, false);
    const double y = s.Y();
    s.StampaA(4, "nome");
    // StampaDestra subtracts the text's width from the column. Three characters at 0.9 cells each
    // make 2.7, so the text starts at 35.3.
    s.StampaDestra(38, "123");  // 3 characters of 0.9 cells end at column 38
    EXPECT_DOUBLE_EQ(s.Y(), y) << "texts on one line keep the saved line";
    ASSERT_EQ(s.voci.size(), 3u);
    EXPECT_TRUE(s.voci[0].grassetto);
    EXPECT_DOUBLE_EQ(s.voci[0].x, 4);
    EXPECT_DOUBLE_EQ(s.voci[2].x, 38 - 2.7);
    EXPECT_DOUBLE_EQ(s.voci[2].punti, 9);
    EXPECT_FALSE(s.voci[2].grassetto);
    // An empty text has zero width and is still recorded, as a fourth entry at x 48.
    s.StampaDestra(48, "");
    EXPECT_DOUBLE_EQ(s.voci[3].x, 48) << "an empty text starts at the column itself";
}

// The temporary folder lives as long as each test and holds its PDF output.
class SuPdf : public ConMessaggi {
protected:
    QTemporaryDir cartella;
};

TEST_F(SuPdf, DuePagineInUnPdf)
{
    const QString percorso = cartella.filePath("tabella.pdf");
    // The PDF printer goes through the same EseguiStampa entry point as the recording one.
    auto s = StampanteQt::PerPdf(percorso);
    double stretta = 0, larga = 0;
    const auto esito = EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), [&](StampanteCaratteri& p) {
        p.Carattere(10, true);
        p.Posiziona(4, 4);
        p.StampaRiga("Strova");
        p.Carattere(9, false);
        // Ten narrow and ten wide letters are measured. In a proportional font, "W" comes out more
        // than twice as wide as "i", which a fixed width per character would not give.
        stretta = p.LarghezzaCelle("iiiiiiiiii");
        larga = p.LarghezzaCelle("WWWWWWWWWW");
        const double y = p.Y();
        p.StampaA(4, "Sole");
        p.StampaDestra(38, "123° 45' 06''");
        EXPECT_DOUBLE_EQ(p.Y(), y);
        p.ACapo();
        EXPECT_GT(p.Y(), y);
        p.NuovaPagina();
        p.Posiziona(4, 4);
        p.StampaRiga("Nunki (sigma Sagittarii)");
    });
    EXPECT_EQ(esito, EsitoStampa::Stampata);
    EXPECT_TRUE(messaggi.voci.empty());
    // Right alignment is measured in the printer's own proportional font.
    EXPECT_GT(larga, 2 * stretta);
    // A 9-point line is a little less than one 240-twip cell high.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Page objects are counted as "/Type /Page" followed by a newline, a CR or a space. This skips
    // the "/Type /Pages" of the page tree, so the single NuovaPagina must give exactly two pages.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2)
        << "two pages";
}

TEST_F(SuPdf, StampanteCheNonParteDaIlMessaggio)
{
    // A path under a folder that does not exist leaves the output file unwritable, so the failure
    // comes from the file and not from a printer.
    auto s = StampanteQt::PerPdf("/nonexistent-folder/x/tabella.pdf");
    const auto esito =
        EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), [](StampanteCaratteri& p) { p.StampaRiga("x"); });
    EXPECT_EQ(esito, EsitoStampa::Fallita);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, QStringLiteral("File di output non scritto")) << "a file, not a printer, failed";
    EXPECT_TRUE(messaggi.voci[0].testo.startsWith(
        QStringLiteral("Impossibile scrivere il file di output:\n/nonexistent-folder/x/tabella.pdf\n\n")))
        << messaggi.voci[0].testo.toStdString();
    EXPECT_TRUE(messaggi.voci[0].testo.endsWith(QStringLiteral(
        "Il file è rimasto com'era (o non è stato creato). Si può riprovare, o scegliere un altro nome: un file "
        "nuovo.")));
    // The whole text must equal the one TestoFileNonScritto builds from a system fault with
    // ENOENT, the error of a missing folder.
    EXPECT_EQ(messaggi.voci[0].testo, TestoFileNonScritto(QStringLiteral("/nonexistent-folder/x/tabella.pdf"),
                                                          EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, ENOENT)));
}

}  // namespace
