// The window manager's frame: each window's frame (title bar and borders) lies
// inside the desktop's available area once the frame is known; the border is
// sizable, but no window grows past the client the layout fitted into the area
// (its maximum size), a window manager's maximize (in one direction or both) and
// full screen are withdrawn, and a resize by hand neither moves nor scales a
// control.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/stati_finestra.h"

#include "ambiente.h"
#include "qt_gtest.h"

namespace {

// The client area whose frame takes the common rectangle, kept inside the area.
TEST(RettangoloClienteNellArea, IlTelaioStaNellAreaDisponibile)
{
    struct Caso {
        const char* nome;
        RettangoloPixelSemplice esterno, area;
        MarginiTelaio telaio;
        RettangoloPixelSemplice cliente;
    } casi[] = {
        {"1024x768, panel of 30 px at the bottom, a title bar of 20 px", {0, 0, 1024, 738}, {0, 0, 1024, 738},
         {1, 20, 1, 1}, {1, 20, 1022, 717}},
        {"1024x768 without a panel", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {1, 20, 1, 1}, {1, 20, 1022, 747}},
        {"800x600, panel at the top", {0, 30, 800, 570}, {0, 30, 800, 570}, {4, 28, 4, 4}, {4, 58, 792, 538}},
        {"1920x1080, centred", {240, 0, 1440, 1040}, {0, 0, 1920, 1040}, {4, 28, 4, 4}, {244, 28, 1432, 1008}},
        {"no frame (offscreen, Wayland): the rectangle itself", {0, 0, 1024, 768}, {0, 0, 1024, 768},
         {0, 0, 0, 0}, {0, 0, 1024, 768}},
        {"the 5:4 window on an 800x640 screen: moved in and cut to the area", {-112, -64, 1024, 768},
         {0, 0, 800, 610}, {1, 20, 1, 1}, {1, 20, 798, 589}},
        {"area unknown: only the frame taken off", {-112, -64, 1024, 768}, {0, 0, 0, 0}, {1, 20, 1, 1},
         {-111, -44, 1022, 747}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RettangoloClienteNellArea(c.esterno, c.area, c.telaio), c.cliente) << c.nome;
}

class Telaio : public AmbienteFinestre {
protected:
    // The manager laid out for a screen of the given size without a panel.
    void DispostoPer(int larghezza, int altezza)
    {
        NuovoGestore();
        schermo.misura = MisuraSchermo{true, larghezza, altezza, std::nullopt};
        gestore->disposizione =
            GeometriaSchermo(MisuraPerDisposizione{larghezza, altezza, std::nullopt}).disposizione;
        gestore->areaDisponibile = QRect(0, 0, larghezza, altezza);
    }
    // The window laid out for that screen, shown and framed; its name for the
    // messages in `nome`.
    FinestraStrova* MostrataPer(QSize lato, IdFinestra id, std::string& nome)
    {
        DispostoPer(lato.width(), lato.height());
        nome = NomeFinestra(id).toStdString() + " at " + std::to_string(lato.width()) + "x" +
               std::to_string(lato.height());
        gestore->Mostra(id);
        Elabora();
        return gestore->Esistente(id);
    }
};

constexpr IdFinestra kQuattroFinestre[] = {IdFinestra::Planetario, IdFinestra::Sestante,
                                           IdFinestra::Distanze, IdFinestra::Interpolazioni};
constexpr QSize kSchermi[] = {{1024, 768}, {1920, 1080}};

// Shown and framed, each window may be made smaller than the layout's size but
// no larger: its maximum size is the client the layout left inside the area.
TEST_F(Telaio, BordoRidimensionabileMaiPiuGrandeDellaDisposizione)
{
    for (const QSize lato : kSchermi)
        for (IdFinestra id : kQuattroFinestre) {
            std::string nome;
            FinestraStrova* f = MostrataPer(lato, id, nome);
            ASSERT_NE(f, nullptr) << nome;
            EXPECT_LT(f->minimumWidth(), f->maximumWidth()) << nome;
            EXPECT_LT(f->minimumHeight(), f->maximumHeight()) << nome;
            EXPECT_EQ(f->size(), f->maximumSize()) << nome << ": the laid-out size is the largest";
            EXPECT_TRUE(gestore->areaDisponibile.contains(f->frameGeometry())) << nome;
            EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint) << nome;
        }
}

// A resize by hand changes the window only: every control keeps its place, its
// size and its font; a request beyond the maximum stops at it.
TEST_F(Telaio, UnRidimensionamentoAManoNonToccaIControlli)
{
    struct Stato {
        QRect posto;
        double punti;
        bool operator==(const Stato&) const = default;
    };
    const auto statoControlli = [](const QWidget* f) {
        std::map<const QWidget*, Stato> r;
        for (const QWidget* w : f->findChildren<QWidget*>())
            r[w] = {w->geometry(), w->font().pointSizeF()};
        return r;
    };
    for (IdFinestra id : kQuattroFinestre) {
        std::string nome;
        FinestraStrova* f = MostrataPer({1920, 1080}, id, nome);
        ASSERT_NE(f, nullptr) << nome;
        const QSize disposta = f->size();
        const auto prima = statoControlli(f);
        f->resize(disposta * 2 / 3);
        Elabora();
        EXPECT_EQ(f->size(), disposta * 2 / 3) << nome << ": smaller by hand";
        EXPECT_TRUE(statoControlli(f) == prima) << nome << ": the controls stay as laid out";
        f->resize(disposta + QSize(200, 200));
        Elabora();
        EXPECT_EQ(f->size(), disposta) << nome << ": no larger than laid out";
        EXPECT_TRUE(statoControlli(f) == prima) << nome;
    }
}

// A window manager that maximizes a window all the same (Openbox offers it), or
// shows it full screen, has the state withdrawn: the window stays where it was,
// as large as it was. These are the states every window system reports.
TEST_F(Telaio, UnoStatoDiQtNonCambiaNulla)
{
    const Qt::WindowState stati[] = {Qt::WindowMaximized, Qt::WindowFullScreen};
    for (const QSize lato : kSchermi)
        for (IdFinestra id : kQuattroFinestre)
            for (const Qt::WindowState stato : stati) {
                std::string nome;
                FinestraStrova* f = MostrataPer(lato, id, nome);
                ASSERT_NE(f, nullptr) << nome;
                nome += stato == Qt::WindowMaximized ? ", maximized" : ", full screen";
                const QRect prima = f->geometry();
                // The request as the window system delivers it, not the widget's own.
                f->windowHandle()->setWindowStates(stato);
                Elabora();
                EXPECT_EQ(f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState)
                    << nome;
                EXPECT_EQ(f->geometry(), prima) << nome;
                EXPECT_TRUE(gestore->areaDisponibile.contains(f->frameGeometry())) << nome;
            }
}

// The states of the window manager that move or size a window, as a pager asks
// for them (wmctrl -b add,...): one direction, the other, both, full screen.
struct StatoDelGestore {
    StatiGestore stati;
    const char* nome;
};
constexpr StatoDelGestore kStatiDelGestore[] = {
    {MassimizzataVerticale, "maximized_vert"},
    {MassimizzataOrizzontale, "maximized_horz"},
    {MassimizzataVerticale | MassimizzataOrizzontale, "maximized_vert,maximized_horz"},
    {SchermoIntero, "fullscreen"},
};

// Each state the window manager tells a window it has set, the window asks it to
// clear, and only that; told that the states are gone, it asks nothing more.
TEST_F(Telaio, OgniStatoDelGestoreSiRitira)
{
    GestoreStatiRegistrato gestoreStati;
    GestoreStati::Installa(&gestoreStati);
    struct Ripristina {
        ~Ripristina() { GestoreStati::Installa(nullptr); }
    } ripristina;
    using Richiesta = GestoreStatiRegistrato::Richiesta;
    for (IdFinestra id : kQuattroFinestre) {
        std::string nome;
        FinestraStrova* f = MostrataPer({1920, 1080}, id, nome);
        ASSERT_NE(f, nullptr) << nome;
        for (const StatoDelGestore& s : kStatiDelGestore) {
            gestoreStati.richieste.clear();
            gestoreStati.Annuncia(f, s.stati);
            EXPECT_EQ(gestoreStati.richieste, std::vector<Richiesta>({{f, s.stati, false}})) << nome << ", " << s.nome;
            gestoreStati.richieste.clear();
            gestoreStati.Annuncia(f, 0);
            EXPECT_TRUE(gestoreStati.richieste.empty()) << nome << ", " << s.nome << " withdrawn";
        }
    }
}

// Under X11 with a window manager, each state asked of the window manager is set
// and withdrawn, and the window manager puts the window back: each window stays
// where it was, at its size. Skipped on the offscreen platform, and where no
// window manager frames the windows. ctest runs it under Xvfb with Openbox at
// 1024x768 (comune_tests.Telaio.UnoStatoDelGestoreNonCambiaNulla.x11); by hand,
// at another size too:
//   Xvfb :7 -screen 0 1920x1080x24 &  DISPLAY=:7 openbox &
//   DISPLAY=:7 QT_QPA_PLATFORM=xcb comune_tests --gtest_filter='Telaio.UnoStatoDelGestore*'
TEST_F(Telaio, UnoStatoDelGestoreNonCambiaNulla)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the window manager's states are those of X11";
    const QSize lato = QGuiApplication::primaryScreen()->geometry().size();
    // ms; a guard far beyond what Openbox takes on a loaded machine: the waits end
    // on the event awaited, and a frame that has not come by then is no frame.
    constexpr int kAttesaMassima = 30000;
    // Each state on a window shown afresh, so that one left set cannot hide another.
    for (IdFinestra id : kQuattroFinestre)
        for (const StatoDelGestore& s : kStatiDelGestore) {
            std::string nome;
            FinestraStrova* f = MostrataPer(lato, id, nome);
            ASSERT_NE(f, nullptr) << nome;
            nome += std::string(", ") + s.nome;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f)) << nome;
            if (!QTest::qWaitFor([&] { return !MarginiTelaioAttuali(f).isNull(); }, kAttesaMassima))
                GTEST_SKIP() << "no window manager frames the windows";
            // The frame as the window system has it now (the widget learns a new
            // frame only with its next move).
            const auto telaio = [f] { return f->windowHandle()->frameGeometry(); };
            // Placed again once the frame is known: the frame on the common rectangle.
            ASSERT_TRUE(QTest::qWaitFor([&] { return telaio() == RettangoloComune(f); }, kAttesaMassima)) << nome;
            const QRect prima = f->geometry(), primaTelaio = telaio();
            auto visti = std::make_shared<std::vector<StatiGestore>>();
            GestoreStati::Attuale().Osserva(f, [visti](StatiGestore stati) { visti->push_back(stati); });
            ASSERT_TRUE(GestoreStati::Attuale().Chiedi(f, s.stati, true)) << nome;
            // Set (the window manager has done what it was asked), then gone, and
            // the window where it was.
            const auto ritirato = [&] {
                const auto posato = std::find_if(visti->begin(), visti->end(),
                                                 [&](StatiGestore v) { return (v & s.stati) == s.stati; });
                return posato != visti->end() && std::find(posato, visti->end(), 0u) != visti->end() &&
                       f->geometry() == prima && telaio() == primaTelaio;
            };
            EXPECT_TRUE(QTest::qWaitFor(ritirato, kAttesaMassima)) << nome;
            EXPECT_EQ(f->geometry(), prima) << nome;
            EXPECT_EQ(telaio(), primaTelaio) << nome;
            EXPECT_EQ(f->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState) << nome;
        }
}

// Once the window manager has framed a shown window, the client shrinks by the
// frame so that the whole frame lies in the area, its top-left corner at the
// common rectangle's; the controls keep the places and fonts the layout gave them.
TEST_F(Telaio, IlTelaioNotoRiportaLaFinestraNellArea)
{
    schermo.misura = MisuraSchermo{true, 1024, 768, std::nullopt};
    gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{1024, 768, std::nullopt}).disposizione;
    gestore->areaDisponibile = QRect(0, 0, 1024, 768);
    gestore->Mostra(IdFinestra::Sestante);
    Elabora();
    FinestraStrova* f = gestore->Esistente(IdFinestra::Sestante);
    // The offscreen platform draws a thin frame of its own: once it is known the
    // whole frame takes the rectangle.
    EXPECT_EQ(f->frameGeometry(), QRect(0, 0, 1024, 768));
    EXPECT_LT(f->width(), 1024);
    auto* calcola = f->findChild<QPushButton*>("Calcola");
    ASSERT_NE(calcola, nullptr);
    const QRect posto = calcola->geometry();
    const double punti = calcola->font().pointSizeF();
    for (int volta = 0; volta < 2; ++volta) {
        f->AdattaAlTelaio(QMargins(1, 20, 1, 1));
        EXPECT_EQ(f->size(), QSize(1022, 747)) << volta;
        EXPECT_EQ(f->pos(), QPoint(0, 0)) << "the frame's corner at the rectangle's, " << volta;
        EXPECT_EQ(f->maximumSize(), QSize(1022, 747)) << "no larger than the client left, " << volta;
        EXPECT_LT(f->minimumWidth(), f->maximumWidth()) << volta;
        EXPECT_EQ(calcola->geometry(), posto) << volta;
        EXPECT_DOUBLE_EQ(calcola->font().pointSizeF(), punti) << "not scaled twice, " << volta;
    }
}

}  // namespace
