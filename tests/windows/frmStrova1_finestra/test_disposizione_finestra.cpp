// The window's layout at 800 x 600 and 1024 x 768: no two visible controls
// overlap (the drawing's discs, lines and icons excepted: they are drawn over
// one another on purpose), every control lies inside the window, and no label
// or button text is cut. Screenshots on request (disabled test, for Xvfb).
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ambiente_planetario.h"
#include "windows/comune/griglia_flex.h"
#include "windows/comune/pulsante_a_capo.h"
#include "windows/frmStrova1/forme.h"

namespace {

class Disposizione : public AmbientePlanetario {
protected:
    frmStrova1* Apri(int larghezza, int altezza)
    {
        gestore->disposizione =
            GeometriaSchermo(MisuraPerDisposizione{larghezza, altezza, BordiBarra{0, altezza - 30, larghezza, altezza}})
                .disposizione;
        return Planetario();
    }
};

bool DelDisegno(const QWidget* w)
{
    return qobject_cast<const FormaStrova*>(w) || qobject_cast<const LineaStrova*>(w) ||
           qobject_cast<const IconaAstro*>(w);
}

// The visible controls directly in the window or in its frames, in window coordinates.
std::vector<std::pair<QWidget*, QRect>> Controlli(QWidget* finestra)
{
    std::vector<std::pair<QWidget*, QRect>> r;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        QWidget* p = w->parentWidget();
        if (w->isHidden() || (p != finestra && !qobject_cast<QGroupBox*>(p)) ||
            (p != finestra && p->parentWidget() != finestra))
            continue;
        if (p != finestra && p->isHidden()) continue;
        r.emplace_back(w, QRect(w->mapTo(finestra, QPoint(0, 0)), w->size()));
    }
    return r;
}

void ControllaDisposizione(frmStrova1* w)
{
    const auto controlli = Controlli(w);
    ASSERT_GT(controlli.size(), 60u);
    const QRect finestra(QPoint(0, 0), w->size());
    for (std::size_t i = 0; i < controlli.size(); ++i) {
        const auto& [a, ra] = controlli[i];
        EXPECT_TRUE(finestra.contains(ra)) << a->objectName().toStdString() << " leaves the window";
        for (std::size_t j = i + 1; j < controlli.size(); ++j) {
            const auto& [b, rb] = controlli[j];
            if (DelDisegno(a) && DelDisegno(b)) continue;
            if (a->parentWidget() == b || b->parentWidget() == a) continue;  // a frame and its controls
            if (DelDisegno(a) || DelDisegno(b)) {
                // The drawing may pass behind the dials' captions only where they are empty.
                QWidget* testo = DelDisegno(a) ? b : a;
                if (auto* l = qobject_cast<QLabel*>(testo); l && l->text().isEmpty()) continue;
            }
            EXPECT_FALSE(ra.intersects(rb)) << a->objectName().toStdString() << " overlaps "
                                            << b->objectName().toStdString();
        }
    }
    // Texts that fit their controls.
    for (const auto& [c, r] : controlli) {
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && !l->text().isEmpty()) {
            QString t = l->text();
            t.remove('&');
            EXPECT_LE(l->fontMetrics().horizontalAdvance(t), l->width()) << l->objectName().toStdString() << " cut";
        }
        if (auto* b = qobject_cast<PulsanteACapo*>(c)) {
            // A caption wrapped where it is drawn: its wrapped size inside the button.
            const QRect dentro = b->RettangoloDidascalia();
            EXPECT_LE(b->IngombroDidascalia().width(), dentro.width()) << b->objectName().toStdString() << " cut";
            EXPECT_LE(b->IngombroDidascalia().height(), dentro.height()) << b->objectName().toStdString() << " cut";
        } else if (auto* b = qobject_cast<QPushButton*>(c)) {
            QString t = b->text();
            t.remove('&');
            int largo = 0;
            for (const QString& riga : t.split('\n')) largo = std::max(largo, b->fontMetrics().horizontalAdvance(riga));
            EXPECT_LE(largo + 6, b->width()) << b->objectName().toStdString() << " cut";
            EXPECT_LE(b->fontMetrics().lineSpacing() * int(t.count('\n') + 1), b->height())
                << b->objectName().toStdString() << " cut";
        }
    }
}

TEST_F(Disposizione, NienteSiSovrapponeA800x600)
{
    frmStrova1* w = Apri(800, 600);
    ControllaDisposizione(w);
    // The eclipse preset shows the Moon's disc and the texts of the event.
    w->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
    w->findChild<QPushButton*>("Command1")->click();
    ControllaDisposizione(w);
}

TEST_F(Disposizione, NienteSiSovrapponeA1024x768)
{
    frmStrova1* w = Apri(1024, 768);
    ControllaDisposizione(w);
}

TEST_F(Disposizione, ColonneDellaTabellaInScalaDopoOgniCalcolo)
{
    // At 1024 x 768 (scale 1.28) the table's columns are its design widths
    // scaled, whole twips, in pixels: from the load on, and after a recompute.
    const int attese[15] = {329, 177, 139, 115, 137, 141, 132, 102, 128, 137, 137, 149, 166, 132, 145};
    frmStrova1* w = Apri(1024, 768);
    auto* g = w->findChild<GrigliaFlex*>("grdPlanetario");
    ASSERT_NE(g, nullptr);
    const auto controlla = [&] {
        for (int c = 0; c < 15; ++c) EXPECT_EQ(g->LarghezzaColonna(c), attese[c]) << c;
    };
    controlla();
    w->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
    w->findChild<QPushButton*>("Command1")->click();
    controlla();
}

// Run by hand, on one line:
//   xvfb-run -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb STROVA_SCHERMATE=/tmp
//   planetario_finestra_tests --gtest_also_run_disabled_tests --gtest_filter='*Schermate*'
TEST_F(Disposizione, DISABLED_Schermate)
{
    const QString cartella = qEnvironmentVariable("STROVA_SCHERMATE", QDir::tempPath());
    struct Caso {
        int larghezza, altezza;
        const char* preset;
        const char* nome;
    } casi[] = {{800, 600, nullptr, "planetario_800x600.png"},
                {800, 600, "11/08/1999 Tot.", "eclisse_800x600.png"},
                {1024, 768, nullptr, "planetario_1024x768.png"},
                {1024, 768, "15/11/1999 Mercurio", "mercurio_1024x768.png"}};
    for (const Caso& c : casi) {
        NuovoGestore();
        frmStrova1* w = Apri(c.larghezza, c.altezza);
        if (c.preset) {
            auto* combo = w->findChild<QComboBox*>("Combo1");
            combo->setCurrentIndex(combo->findText(c.preset));
            w->findChild<QPushButton*>("Command1")->click();
        }
        w->show();
        QTest::qWait(300);
        Elabora();
        EXPECT_TRUE(w->grab().save(cartella + "/" + c.nome));
    }
}

}  // namespace
