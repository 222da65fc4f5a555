// The route table's printout when it cannot be made as asked, through the
// window's "S&tampa": a file that cannot be written whole, pages the sheet
// chosen does not have, a sheet too small to read, a long printout that the
// user stops.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/avanzamento.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"
#include "tests/windows/comune/ambiente.h"
#include "tests/windows/fogli_di_prova.h"
#include "windows/Interpolazioni/interpolazioni.h"
#include "windows/Interpolazioni/pannello_interpolazioni.h"
#include "windows/Interpolazioni/stampa_suddivisione.h"

using namespace interpolazioni;

namespace {

// The route window with a route across the Pacific (40° N 140° E to 40° N
// 120° W) in legs of 61 miles: 70 legs, two pages on portrait A4, four on A6
// landscape. Its printout goes, as the window's own does, to `stampante`.
class EsitiDellaStampaRotta : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        Avanzamento::Installa(&avanzamento);
        gestore->Mostra(IdFinestra::Interpolazioni);
        finestra = static_cast<Interpolazioni*>(gestore->Esistente(IdFinestra::Interpolazioni));
        PannelloInterpolazioni& p = finestra->Pannello();
        p.ImpostaStampa([this](const RisultatoRotta& r, const QString& segmento) {
            esito = StampaTabellaRotta(*stampante, finestra, r, segmento);
        });
        const std::pair<const char*, const char*> testi[] = {
            {"Text73", "40"}, {"Text75", "140"}, {"Text77", "40"}, {"Text79", "120"}, {"Text85", "61"}};
        for (const auto& [nome, testo] : testi) p.Casella(nome)->setText(testo);
        p.Combo("Combo13")->setEditText("Ovest");
        Elabora();
    }
    void TearDown() override
    {
        stampante.reset();
        Avanzamento::Installa(nullptr);
        AmbienteFinestre::TearDown();
    }
    void Stampa()
    {
        messaggi.Svuota();
        esito.reset();
        QTest::mouseClick(qobject_cast<QPushButton*>(finestra->Pannello().Controllo("Command11")), Qt::LeftButton);
    }
    // A recording printer in the desktop's type, as `prepara` sets it up.
    StampanteRegistrata& Registrata(const std::function<void(StampanteRegistrata&)>& prepara)
    {
        auto s = std::make_unique<StampanteRegistrata>();
        s->MisuraComeIlDesktop();
        prepara(*s);
        StampanteRegistrata& r = *s;
        stampante = std::move(s);
        return r;
    }

    AvanzamentoRegistrato avanzamento;
    Interpolazioni* finestra = nullptr;
    std::unique_ptr<StampanteCaratteri> stampante;
    std::optional<EsitoStampa> esito;
    QTemporaryDir cartella;
};

// Printed to a file in a folder that is not there, the printout cannot be
// written: the printer is not ready, and the window says so with the route's
// text (its full stop).
TEST_F(EsitiDellaStampaRotta, UnFileCheNonSiScriveDaIlMessaggio)
{
    const QString percorso = cartella.filePath("manca/tabella.pdf");
    stampante = StampanteQt::PerPdf(percorso);
    Stampa();
    EXPECT_EQ(esito, EsitoStampa::Fallita);
    // A file, not a printer, failed: its own message, with the system's reason.
    UnAvviso(messaggi, TitoloFileNonScritto(),
             TestoFileNonScritto(percorso, EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, ENOENT))
                 .toUtf8()
                 .constData());
}

// The dialog opens on A6 landscape, where the table has four pages; pages 3 to
// 3 are chosen, then portrait A4, where it has two: nothing is printed, and the
// window says that those pages are not there. Pages the sheet holds print.
TEST_F(EsitiDellaStampaRotta, PagineCheIlFoglioSceltoNonHa)
{
    struct Caso {
        const char* nome;
        std::vector<SelezioneStampa::Intervallo> intervalli;
        int fogli;
    } casi[] = {
        {"pages 3 to 3", {{3, 3}}, 0},
        {"pages 2 to 2", {{2, 2}}, 1},
        {"pages 1 to 4, the last offered", {{1, 4}}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StampanteRegistrata& s = Registrata([&](StampanteRegistrata& s) {
            s.area = AreaDelFoglio(QPageSize::A6, Orizzontale);
            s.areaDopoIlDialogo = AreaDelFoglio(QPageSize::A4, Verticale);
            s.sceltaDelDialogo.intervalli = c.intervalli;
        });
        Stampa();
        EXPECT_EQ(s.pagineNelDialogo, 4);
        EXPECT_EQ(s.Pagina(), 2);
        EXPECT_EQ(s.Fogli(), c.fogli);
        if (c.fogli > 0) {
            EXPECT_EQ(esito, EsitoStampa::Stampata);
            EXPECT_TRUE(messaggi.voci.empty());
            continue;
        }
        EXPECT_EQ(esito, EsitoStampa::NessunaPagina);
        EXPECT_FALSE(s.iniziata) << "nothing sent, not even a blank sheet";
        UnAvviso(messaggi, "Nessuna pagina da stampare",
                 "Sul foglio scelto la stampa ha 2 pagine: le pagine scelte (da 3 a 3) non ci sono. Scegliere altre "
                 "pagine o un altro foglio. Non è stato stampato nulla.");
    }
}

// A sheet chosen in the dialog on which the table's type would be smaller than
// four points, or whose printable height does not hold a page's title,
// headings, empty line and first row, prints nothing and says so; A6 prints.
TEST_F(EsitiDellaStampaRotta, UnFoglioTroppoPiccoloPerLeggere)
{
    for (const FoglioPiccolo& f : FogliPiccoli()) {
        SCOPED_TRACE(f.nome);
        StampanteRegistrata& s = Registrata([&](StampanteRegistrata& s) { s.areaDopoIlDialogo = f.area; });
        Stampa();
        if (f.stampa) {
            EXPECT_EQ(esito, EsitoStampa::Stampata);
            EXPECT_EQ(s.Fogli(), s.Pagina());
            EXPECT_TRUE(messaggi.voci.empty());
            continue;
        }
        EXPECT_EQ(esito, EsitoStampa::FoglioInadatto);
        EXPECT_FALSE(s.iniziata) << "nothing printed";
        EXPECT_TRUE(s.voci.empty());
        UnAvviso(messaggi, "Foglio troppo piccolo");
    }
}

// 999 copies into a PDF file: the progress counts the 1998 sheets, and the
// user stops it at the 20th; the file chosen keeps what it held, no file of the
// printout's own is left, and nothing is said. Meanwhile neither a second press
// of "S&tampa" nor a computation ("Calcolo &Rotta" with legs of 600 miles)
// starts: the table stays the one being printed.
TEST_F(EsitiDellaStampaRotta, UnaStampaLungaSiFermaESenzaAltriCalcoli)
{
    const QString pdf = cartella.filePath("rotta.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    auto file = StampanteQt::PerPdf(pdf);
    file->Dispositivo().setCopyCount(999);
    stampante = std::move(file);
    PannelloInterpolazioni& p = finestra->Pannello();
    const auto clic = [&](const char* nome) {
        QTest::mouseClick(qobject_cast<QPushButton*>(p.Controllo(nome)), Qt::LeftButton);
    };
    int stampe = 0;
    p.ImpostaStampa([&](const RisultatoRotta& r, const QString& segmento) {
        ++stampe;
        esito = StampaTabellaRotta(*stampante, finestra, r, segmento);
    });
    auto* griglia = qobject_cast<QTableWidget*>(p.Controllo("grdOrto"));
    ASSERT_NE(griglia, nullptr);
    int righe = -1;
    avanzamento.annullaAlPasso = 20;
    avanzamento.duranteIlPasso = [&](int passo) {
        if (passo != 5) return;
        righe = griglia->rowCount();
        clic("Command11");
        p.Casella("Text85")->setText("600");
        clic("Command6");
    };
    Stampa();
    EXPECT_EQ(esito, EsitoStampa::Interrotta);
    EXPECT_EQ(stampe, 1) << "the second press started no printout";
    EXPECT_EQ(avanzamento.totale, 1998);
    EXPECT_EQ(avanzamento.passi.size(), 20u);
    EXPECT_EQ(griglia->rowCount(), righe) << "no computation while the sheets were written";
    stampante.reset();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rotta.pdf"});
    EXPECT_TRUE(messaggi.voci.empty());
}

}  // namespace
