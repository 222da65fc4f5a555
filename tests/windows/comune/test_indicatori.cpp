// The indicator of an option button or a check box grows with its caption: at
// scale 1.8 it is drawn 1.8 times as large as at scale 1, in the layout rule
// itself (so in every window) and in each window's own option buttons.
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <map>

#include "ambiente.h"
#include "qt_gtest.h"
#include "windows/comune/progetto.h"

namespace {

// The indicator of a button, in pixels: the rectangle its style gives it, and the
// bounding box of what is drawn there (the button rendered on a background of a
// colour no style uses, its columns up to the indicator's right edge).
struct Indicatore {
    QSize rettangolo, disegnato;
};

Indicatore MisuraIndicatore(QAbstractButton* b)
{
    QStyleOptionButton opzione;
    opzione.initFrom(b);
    opzione.text = b->text();
    const bool tonda = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect r = b->style()->subElementRect(
        tonda ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opzione, b);
    const QRgb fondo = qRgb(0, 255, 0);
    QImage immagine(b->size(), QImage::Format_RGB32);
    immagine.fill(fondo);
    b->render(&immagine, QPoint(), QRegion(), QWidget::DrawChildren);
    int sinistra = immagine.width(), alto = immagine.height(), destra = -1, basso = -1;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x <= std::min(r.right(), immagine.width() - 1); ++x)
            if (immagine.pixel(x, y) != fondo) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
                alto = std::min(alto, y);
                basso = std::max(basso, y);
            }
    return {r.size(), destra < 0 ? QSize() : QSize(destra - sinistra + 1, basso - alto + 1)};
}

// Within two pixels (the rounding of a scaled size and of a drawn outline).
void ControllaInScala(const Indicatore& a1, const Indicatore& scalato, double f, const std::string& nome)
{
    ASSERT_FALSE(a1.disegnato.isEmpty()) << nome << ": no indicator drawn";
    EXPECT_NEAR(scalato.rettangolo.width(), a1.rettangolo.width() * f, 2) << nome;
    EXPECT_NEAR(scalato.rettangolo.height(), a1.rettangolo.height() * f, 2) << nome;
    EXPECT_NEAR(scalato.disegnato.width(), a1.disegnato.width() * f, 2) << nome;
    EXPECT_NEAR(scalato.disegnato.height(), a1.disegnato.height() * f, 2) << nome;
}

DisposizioneFinestre Fattore(double f)
{
    DisposizioneFinestre d;
    d.FattoreScala = f;
    d.LarghezzaFinestra = 12000 * f;
    d.AltezzaFinestra = 8550 * f;
    return d;
}

// An option button and a check box of the kit's layout rule, at design size.
struct Caselle {
    QWidget w;
    QRadioButton* opzione = new QRadioButton("Orizzonte naturale", &w);
    QCheckBox* casella = new QCheckBox("Stampa", &w);
    Caselle()
    {
        Progetta(opzione, 120, 240, 2775, 255);
        Progetta(casella, 120, 600, 2775, 255);
    }
};

TEST(Indicatori, CresconoConLaScala)
{
    Caselle a1;
    ApplicaDisposizione(&a1.w, Fattore(1));
    const Indicatore opzione1 = MisuraIndicatore(a1.opzione), casella1 = MisuraIndicatore(a1.casella);
    for (double f : {1.28, 1.8}) {
        Caselle c;
        ApplicaDisposizione(&c.w, Fattore(f));
        ControllaInScala(opzione1, MisuraIndicatore(c.opzione), f, "option button at " + std::to_string(f));
        ControllaInScala(casella1, MisuraIndicatore(c.casella), f, "check box at " + std::to_string(f));
        // A second layout does not scale the indicator again.
        const Indicatore prima = MisuraIndicatore(c.opzione);
        ApplicaDisposizione(&c.w, Fattore(f));
        EXPECT_EQ(MisuraIndicatore(c.opzione).rettangolo, prima.rettangolo) << f;
    }
    // Back to scale 1: the style's own indicator.
    Caselle c;
    ApplicaDisposizione(&c.w, Fattore(1.8));
    ApplicaDisposizione(&c.w, Fattore(1));
    EXPECT_EQ(MisuraIndicatore(c.opzione).rettangolo, opzione1.rettangolo);
    EXPECT_EQ(MisuraIndicatore(c.casella).disegnato, casella1.disegnato);
}

// Every option button and check box of the four windows at 1920 x 1080 (scale
// 1.8) against the same control at 800 x 600 (scale 1).
class IndicatoriDelleFinestre : public AmbienteFinestre {
protected:
    std::map<std::string, Indicatore> Misura(int larghezza, int altezza)
    {
        NuovoGestore();
        gestore->disposizione =
            GeometriaSchermo(MisuraPerDisposizione{larghezza, altezza, std::nullopt}).disposizione;
        std::map<std::string, Indicatore> r;
        for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze,
                              IdFinestra::Interpolazioni}) {
            FinestraStrova* f = gestore->Ottieni(id);
            for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
                if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) {
                    // Controls of one window are told apart by their frame.
                    const std::string nome = NomeFinestra(id).toStdString() + "." +
                                             b->parentWidget()->objectName().toStdString() + "." +
                                             b->objectName().toStdString();
                    r[nome] = MisuraIndicatore(b);
                }
        }
        return r;
    }
};

TEST_F(IndicatoriDelleFinestre, A1920x1080SonoInScalaConLeDidascalie)
{
    const auto a1 = Misura(800, 600);
    const auto scalati = Misura(1920, 1080);
    ASSERT_EQ(scalati.size(), a1.size());
    EXPECT_GE(a1.size(), 20u) << "the sextant's, the horizons', Delta T's and the route's options";
    for (const auto& [nome, indicatore] : scalati) {
        ASSERT_TRUE(a1.count(nome)) << nome;
        ControllaInScala(a1.at(nome), indicatore, 1.8, nome);
    }
}

}  // namespace
