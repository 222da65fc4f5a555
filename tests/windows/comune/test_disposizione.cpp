// The layout rule applied by every window at creation: the common rectangle,
// every recorded control scaled from its design values, fonts scaled once,
// combo boxes at the height their font gives.
#include <gtest/gtest.h>

#include "qt_gtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "windows/comune/progetto.h"

namespace {

// A window whose controls are recorded with design places in twips. The frame Frame3 holds a label
// placed relative to it, and the other controls sit on the window itself.
struct Finestra {
    QWidget w;
    QGroupBox* cornice;
    QLineEdit* text1;
    QLineEdit* text25;
    QComboBox* combo;
    QLabel* nellaCornice;
    QProgressBar* barra;
    Finestra()
    {
        cornice = new QGroupBox("Frame3", &w);
        Progetta(cornice, 7200, 0, 4575, 6495);
        text1 = new QLineEdit(&w);
        Progetta(text1, 1680, 120, 375, 285);
        text25 = new QLineEdit(&w);
        // Bold 12 points, so the test can check that size and weight both survive scaling and that
        // the family is replaced.
        Progetta(text25, 1680, 2640, 4335, 375, Carattere("MS Sans Serif", 12, true));
        combo = new QComboBox(&w);
        combo->setEditable(true);
        Progetta(combo, 800, 840, 495, 315);
        nellaCornice = new QLabel("primi:", cornice);
        Progetta(nellaCornice, 2400, 360, 495, 255, Carattere("Times New Roman", 8.25));
        barra = new QProgressBar(&w);
        // std::nullopt records no font, so the layout sets only this bar's place.
        Progetta(barra, 3720, 6240, 3375, 495, std::nullopt);
    }
};

// A layout at factor f with a 12000 × 8550 twip window at the origin. The rectangle cases below
// overwrite those four fields.
DisposizioneFinestre Fattore(double f)
{
    DisposizioneFinestre d;
    d.FattoreScala = f;
    d.SinistraFinestra = 0;
    d.AltoFinestra = 0;
    d.LarghezzaFinestra = 12000 * f;
    d.AltezzaFinestra = 8550 * f;
    return d;
}

TEST(ApplicaDisposizione, ControlliEFontA128)
{
    Finestra f;
    // Each design value is scaled by 1.28 and then divided by 15 twips per pixel. For text1 this
    // gives 1680 × 1.28 / 15 = 143.36, rounded to 143, and 375 × 1.28 / 15 = 32.
    ApplicaDisposizione(&f.w, Fattore(1.28));
    // 1680, 120, 375 x 285 twips at 1.28: 2150.4, 153.6, 480 x 364.8 twips.
    EXPECT_EQ(f.text1->geometry(), QRect(143, 10, 32, 24));
    EXPECT_DOUBLE_EQ(f.text1->font().pointSizeF(), 8.25 * 1.28);  // 10.56 points
    // A control with no font of its own gets the Liberation Sans family.
    EXPECT_EQ(f.text1->font().family(), "Liberation Sans");
    // Bold 12 points: 15.36 points, width 4335 x 1.28 twips.
    EXPECT_DOUBLE_EQ(f.text25->font().pointSizeF(), 12 * 1.28);
    EXPECT_TRUE(f.text25->font().bold());
    EXPECT_EQ(f.text25->width(), qRound(4335 * 1.28 / 15));
    // Places inside a frame are relative to the frame and scale the same way.
    EXPECT_EQ(f.nellaCornice->pos(), QPoint(qRound(2400 * 1.28 / 15), qRound(360 * 1.28 / 15)));
    EXPECT_EQ(f.nellaCornice->font().family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(f.nellaCornice->font().pointSizeF(), 8.25 * 1.28)
        << "the frame's scaled font is not scaled again by its child";
    EXPECT_DOUBLE_EQ(f.cornice->font().pointSizeF(), 8.25 * 1.28);
    // No font on a progress bar: only its place.
    EXPECT_EQ(f.barra->geometry(), QRect(qRound(3720 * 1.28 / 15), qRound(6240 * 1.28 / 15),
                                         qRound(3375 * 1.28 / 15), qRound(495 * 1.28 / 15)));
}

TEST(ApplicaDisposizione, LaComboTieneLAltezzaDelSuoFont)
{
    for (double fattore : {1.0, 1.28, 1.8}) {
        Finestra f;
        ApplicaDisposizione(&f.w, Fattore(fattore));
        // The combo's height is whatever its scaled font asks for, not 315 twips scaled. Only its
        // width follows the design values.
        EXPECT_EQ(f.combo->height(), f.combo->sizeHint().height()) << fattore;
        EXPECT_EQ(f.combo->width(), qRound(495 * fattore / 15)) << fattore;
        EXPECT_DOUBLE_EQ(f.combo->font().pointSizeF(), 8.25 * fattore) << fattore;
    }
}

TEST(ApplicaDisposizione, DueVolteNonScalaDueVolte)
{
    Finestra f;
    ApplicaDisposizione(&f.w, Fattore(1.28));
    const QRect g = f.text25->geometry();
    // A second application starts again from the recorded design values, not from the current
    // geometry. The place and the font therefore come out the same.
    ApplicaDisposizione(&f.w, Fattore(1.28));
    EXPECT_EQ(f.text25->geometry(), g);
    EXPECT_DOUBLE_EQ(f.text25->font().pointSizeF(), 12 * 1.28);
}

// The window takes the common rectangle (screen twips, not scaled), kept inside
// the available area.
TEST(ApplicaDisposizione, RettangoloComuneDellaFinestra)
{
    struct Caso {
        const char* nome;
        double fattore, sinistra, alto, larghezza, altezza;
        QRect area;
        QPoint posizione;
        QSize dimensione;
    } casi[] = {
        {"1920x1080, centred", 1.8, 3600, 0, 21600, 15600, QRect(0, 0, 1920, 1040), {240, 0}, {1440, 1040}},
        {"5:4 window on 800x640: negative origin, cut to the area", 1.28, -1680, -960, 15360, 11520,
         QRect(0, 0, 800, 610), {0, 0}, {800, 610}},
    };
    // Case one: 3600 / 15 = 240 pixels from the left, with 21600 / 15 = 1440 by 15600 / 15 = 1040,
    // which fits the area. Case two: the origin −1680 / 15 = −112 is clamped to 0, and 1024 × 768
    // is cut to the 800 × 610 area.
    for (const auto& c : casi) {
        Finestra f;
        DisposizioneFinestre d = Fattore(c.fattore);
        d.SinistraFinestra = c.sinistra;
        d.AltoFinestra = c.alto;
        d.LarghezzaFinestra = c.larghezza;
        d.AltezzaFinestra = c.altezza;
        // The third argument is the available area that the window's rectangle is kept inside.
        ApplicaDisposizione(&f.w, d, c.area);
        EXPECT_EQ(f.w.pos(), c.posizione) << c.nome;
        EXPECT_EQ(f.w.size(), c.dimensione) << c.nome;
    }
}

TEST(FamigliaSostitutiva, CaratteriDelProgetto)
{
    EXPECT_EQ(FamigliaSostitutiva("Arial"), "Liberation Sans");
    EXPECT_EQ(FamigliaSostitutiva("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(FamigliaSostitutiva("Times New Roman"), "Liberation Serif");
    // A family that is not one of the design's typefaces comes back unchanged.
    EXPECT_EQ(FamigliaSostitutiva("Liberation Mono"), "Liberation Mono");
}

}  // namespace
