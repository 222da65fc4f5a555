// The planetarium table's printout when it cannot be made as asked, through the
// window's "Stampa la griglia": a file that cannot be written whole, pages the
// sheet chosen does not have, a sheet too small to read, a long printout that
// the user stops, and the windows while the sheets are written.
#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ambiente_planetario.h"
#include "platform/avanzamento.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"
#include "tests/windows/fogli_di_prova.h"

namespace {

class EsitiDellaStampa : public AmbientePlanetario {
protected:
    void SetUp() override
    {
        AmbientePlanetario::SetUp();
        Avanzamento::Installa(&avanzamento);
    }
    void TearDown() override
    {
        Avanzamento::Installa(nullptr);
        AmbientePlanetario::TearDown();
    }
    void Stampa(frmStrova1* w)
    {
        messaggi.Svuota();
        Controllo<QPushButton>(w, "Command5")->click();
    }
    AvanzamentoRegistrato avanzamento;
    QTemporaryDir cartella;
};

// What a recording printer recorded, copied out when the window lets it go.
struct Registro {
    int fogli = -1, pagine = 0, pagineNelDialogo = -1;
    bool iniziata = false, abbandonata = false;
};

// A recording printer measuring in the desktop's type, set up by `prepara` (its
// sheet, the dialog's choice), that records into a new entry of `registri` when
// the window lets it go.
std::unique_ptr<StampanteCaratteri> Registrata(std::vector<Registro>& registri,
                                               const std::function<void(StampanteRegistrata&)>& prepara)
{
    struct Copia : StampanteRegistrata {
        std::vector<Registro>* fuori = nullptr;
        std::size_t indice = 0;
        ~Copia() override { (*fuori)[indice] = {Fogli(), Pagina(), pagineNelDialogo, iniziata, abbandonata}; }
    };
    registri.emplace_back();
    auto s = std::make_unique<Copia>();
    s->fuori = &registri;
    s->indice = registri.size() - 1;
    s->MisuraComeIlDesktop();
    if (prepara) prepara(*s);
    return s;
}

// The window's next printers record, each set up by `prepara`.
void Registrate(frmStrova1* w, std::vector<Registro>& registri, std::function<void(StampanteRegistrata&)> prepara)
{
    w->fabbricaStampante = [&registri, prepara] { return Registrata(registri, prepara); };
}

// Printed to a file in a folder that is not there, the printout cannot be
// written: the printer is not ready, and the window says so with the
// planetarium's text (no full stop).
TEST_F(EsitiDellaStampa, UnFileCheNonSiScriveDaIlMessaggio)
{
    frmStrova1* w = Planetario();
    const QString percorso = cartella.filePath("manca/tabella.pdf");
    w->fabbricaStampante = [percorso] { return std::unique_ptr<StampanteCaratteri>(StampanteQt::PerPdf(percorso)); };
    Stampa(w);
    // A file, not a printer, failed: its own message, with the system's reason.
    UnAvviso(messaggi, TitoloFileNonScritto(),
             TestoFileNonScritto(percorso, EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, ENOENT))
                 .toUtf8()
                 .constData());
}

// The dialog opens on A6 landscape, where the table has four pages; pages 3 to
// 3 are chosen, then portrait A4, where it has two: nothing is printed, and the
// window says that those pages are not there. Pages the sheet holds print.
TEST_F(EsitiDellaStampa, PagineCheIlFoglioSceltoNonHa)
{
    frmStrova1* w = Planetario();
    struct Caso {
        const char* nome;
        std::vector<SelezioneStampa::Intervallo> intervalli;
        int fogli;
        const char* testo;
    } casi[] = {
        {"pages 3 to 3", {{3, 3}}, 0,
         "Sul foglio scelto la stampa ha 2 pagine: le pagine scelte (da 3 a 3) non ci sono. Scegliere altre pagine "
         "o un altro foglio. Non è stato stampato nulla."},
        {"pages 3 to 4, the last offered", {{3, 4}}, 0, nullptr},
        {"pages 2 to 2", {{2, 2}}, 1, nullptr},
        {"pages 1 to 4", {{1, 4}}, 2, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<Registro> r;
        Registrate(w, r, [&](StampanteRegistrata& s) {
            s.area = AreaDelFoglio(QPageSize::A6, Orizzontale);
            s.areaDopoIlDialogo = AreaDelFoglio(QPageSize::A4, Verticale);
            s.sceltaDelDialogo.intervalli = c.intervalli;
        });
        Stampa(w);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].pagineNelDialogo, 4);
        EXPECT_EQ(r[0].pagine, 2);
        EXPECT_EQ(r[0].fogli, c.fogli);
        if (c.fogli > 0) {
            EXPECT_TRUE(messaggi.voci.empty());
            continue;
        }
        EXPECT_FALSE(r[0].iniziata) << "nothing sent, not even a blank sheet";
        UnAvviso(messaggi, "Nessuna pagina da stampare", c.testo);
    }
}

// A sheet chosen in the dialog on which the table's type would be smaller than
// four points, or whose printable height does not hold a page's first line,
// prints nothing and says so; A6 prints.
TEST_F(EsitiDellaStampa, UnFoglioTroppoPiccoloPerLeggere)
{
    frmStrova1* w = Planetario();
    for (const FoglioPiccolo& f : FogliPiccoli()) {
        SCOPED_TRACE(f.nome);
        std::vector<Registro> r;
        Registrate(w, r, [&](StampanteRegistrata& s) { s.areaDopoIlDialogo = f.area; });
        Stampa(w);
        ASSERT_EQ(r.size(), 1u);
        if (f.stampa) {
            EXPECT_EQ(r[0].fogli, r[0].pagine);
            EXPECT_TRUE(messaggi.voci.empty());
            continue;
        }
        EXPECT_FALSE(r[0].iniziata) << "nothing printed";
        EXPECT_EQ(r[0].fogli, 0) << "no page written";
        UnAvviso(messaggi, "Foglio troppo piccolo");
    }
}

// 999 copies into a PDF file: the progress counts the 1998 sheets, and the
// user stops it at the 20th; the file chosen keeps what it held, no file of the
// printout's own is left, and nothing is said. Meanwhile a second press of
// "Stampa la griglia" starts no printout.
TEST_F(EsitiDellaStampa, UnaStampaLungaSiFermaESenzaSeconda)
{
    frmStrova1* w = Planetario();
    const QString pdf = cartella.filePath("planetario.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    std::vector<Registro> seconde;
    int fatte = 0;
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        if (fatte++ == 0) {
            auto s = StampanteQt::PerPdf(pdf);
            s->Dispositivo().setCopyCount(999);
            return s;
        }
        return Registrata(seconde, {});
    };
    avanzamento.annullaAlPasso = 20;
    avanzamento.duranteIlPasso = [&](int passo) {
        if (passo == 5) Controllo<QPushButton>(w, "Command5")->click();
    };
    Stampa(w);
    EXPECT_EQ(avanzamento.totale, 1998);
    EXPECT_EQ(avanzamento.passi.size(), 20u);
    EXPECT_TRUE(avanzamento.terminato);
    EXPECT_TRUE(seconde.empty()) << "the second press started no printout";
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"planetario.pdf"});
    EXPECT_TRUE(messaggi.voci.empty());
}

// With the real progress window: while the sheets are written every window
// repaints, and the others take no click (here "Ro&tta", which would show the
// route window); "Annulla" stops the printout.
TEST_F(EsitiDellaStampa, MentreStampaLeFinestreSiRidisegnanoENonPrendonoClic)
{
    AvanzamentoQt reale;
    reale.ritardo = std::chrono::milliseconds(0);
    Avanzamento::Installa(&reale);
    frmStrova1* w = PlanetarioAttivo();
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        auto s = StampanteQt::PerPdf(cartella.filePath("planetario.pdf"));
        s->Dispositivo().setCopyCount(999);
        return s;
    };
    struct ContaDisegni : QObject {
        int durante = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && StampaInCorso()) ++durante;
            return false;
        }
    } disegni;
    w->installEventFilter(&disegni);
    bool modale = false, cliccato = false;
    QTimer::singleShot(0, [&] {
        modale = QApplication::activeModalWidget() != nullptr && StampaInCorso();
        w->update();
        // As the window system delivers it, to the window.
        QPushButton* pulsante = Controllo<QPushButton>(w, "Command4");
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, pulsante->mapTo(w, pulsante->rect().center()));
        cliccato = true;
        QTimer::singleShot(0, [&] {
            if (QWidget* finestra = QApplication::activeModalWidget())
                if (auto* annulla = finestra->findChild<QPushButton*>()) annulla->click();
        });
    });
    Stampa(w);
    w->removeEventFilter(&disegni);
    EXPECT_TRUE(cliccato);
    EXPECT_TRUE(modale) << "the progress window is modal over every window";
    EXPECT_GT(disegni.durante, 0) << "the window repainted while the sheets were written";
    QWidget* rotta = gestore->Esistente(IdFinestra::Interpolazioni);
    EXPECT_TRUE(rotta == nullptr || rotta->isHidden()) << "the click on another window was not taken";
    EXPECT_FALSE(QFile::exists(cartella.filePath("planetario.pdf"))) << "stopped: no file";
    EXPECT_TRUE(messaggi.voci.empty());
    EXPECT_FALSE(StampaInCorso());
}

}  // namespace
