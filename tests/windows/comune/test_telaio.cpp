// The window manager's frame: each window's frame (title bar and borders) lies
// inside the desktop's available area once the frame is known, and no window
// can be maximized (a fixed size is the one hint every window manager reads so).
#include <QLabel>
#include <QPushButton>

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

class Telaio : public AmbienteFinestre {};

TEST_F(Telaio, NessunaFinestraSiPuoMassimizzare)
{
    for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze,
                          IdFinestra::Interpolazioni}) {
        const std::string nome = NomeFinestra(id).toStdString();
        gestore->Mostra(id);
        Elabora();
        FinestraStrova* f = gestore->Esistente(id);
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_EQ(f->minimumSize(), f->maximumSize()) << nome;
        EXPECT_EQ(f->size(), f->maximumSize()) << nome;
        EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint) << nome;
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
        EXPECT_EQ(f->minimumSize(), f->maximumSize()) << volta;
        EXPECT_EQ(calcola->geometry(), posto) << volta;
        EXPECT_DOUBLE_EQ(calcola->font().pointSizeF(), punti) << "not scaled twice, " << volta;
    }
}

}  // namespace
