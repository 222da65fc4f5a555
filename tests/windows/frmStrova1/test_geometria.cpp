// The screen and taskbar table of the start-up layout, and its mended fault: an
// unmeasurable screen.
#include <gtest/gtest.h>

#include "windows/frmStrova1/calcoli/disposizione.h"

namespace {

// Expected layout: the scale factor, then the window's left, top, width and height in twips. These
// tables use 15 twips per pixel, so 800 pixels is 12000.
struct Atteso {
    double fattore, sinistra, alto, larghezza, altezza;
};

// One screen case: a name for failure output, the measured size with its optional taskbar
// rectangle, the expected layout, and the expected warning texts.
struct Caso {
    const char* nome;
    MisuraPerDisposizione misura;
    Atteso atteso;
    std::vector<std::string> avvisi;  // texts in order
};

// Short names for the three warning texts so that each row stays on one line. R is the resolution
// warning; A and B are the two taskbar warnings.
const std::string R = kAvvisoRisoluzione, A = kAvvisoBarraA, B = kAvvisoBarraB;

TEST(GeometriaSchermo, TabellaDegliSchermiEDelleBarre)
{
    // Worked row: 1920 x 1080 with a 40-pixel bottom bar scales by 1080 / 600 = 1.8. The window is
    // then 12000 * 1.8 = 21600 wide, placed at (28800 - 21600) / 2 = 3600, and 1040 * 15 = 15600
    // high. A side bar narrows the room instead: at 1024 x 768 with a left bar of 60, the width is
    // 964 * 15 = 14460 and the factor shrinks by 14460 / 15360. At 800 x 560 the factor is 8400 /
    // 9000 and the window is centred at (12000 - 11200) / 2 = 400.
    const Caso casi[] = {
        {"800x600, bottom 30", {800, 600, BordiBarra{0, 570, 800, 600}}, {1, 0, 0, 12000, 8550}, {}},
        {"1024x768, bottom 30", {1024, 768, BordiBarra{0, 738, 1024, 768}}, {1.28, 0, 0, 15360, 11070}, {}},
        {"1280x1024 (5:4), bottom 30", {1280, 1024, BordiBarra{0, 994, 1280, 1024}},
         {1.28, 1920, 1920, 15360, 11520}, {}},
        {"1280x1024 (5:4), left 60", {1280, 1024, BordiBarra{0, 0, 60, 1024}},
         {1.28, 1920, 1920, 15360, 11520}, {B}},
        {"1280x1024 (5:4), top 30", {1280, 1024, BordiBarra{0, 0, 1280, 30}},
         {1.28, 1920, 1920, 15360, 11520}, {}},
        {"1280x1024 (5:4), right 60", {1280, 1024, BordiBarra{1220, 0, 1280, 1024}},
         {1.28, 1920, 1920, 15360, 11520}, {B}},
        {"1280x1024 (5:4), no panel", {1280, 1024, std::nullopt}, {1.28, 1920, 1920, 15360, 11520}, {}},
        // 800 x 640 is a 5:4 screen: the 1024 x 768 window would start at -112, -64.
        {"800x640 (5:4), bottom 30", {800, 640, BordiBarra{0, 610, 800, 640}}, {1.28, -1680, -960, 15360, 11520}, {}},
        {"1920x1080, bottom 40", {1920, 1080, BordiBarra{0, 1040, 1920, 1080}}, {1.8, 3600, 0, 21600, 15600}, {}},
        {"800x600, left 60", {800, 600, BordiBarra{0, 0, 60, 600}}, {0.925, 900, 0, 11100, 9000}, {A, B}},
        {"1920x1080, right 60", {1920, 1080, BordiBarra{1860, 0, 1920, 1080}}, {1.8, 3150, 0, 21600, 16200}, {}},
        {"1920x1080, left 60", {1920, 1080, BordiBarra{0, 0, 60, 1080}}, {1.8, 4050, 0, 21600, 16200}, {}},
        {"800x600, right 60", {800, 600, BordiBarra{740, 0, 800, 600}}, {0.925, 0, 0, 11100, 9000}, {A, B}},
        {"1024x768, top 30", {1024, 768, BordiBarra{0, 0, 1024, 30}}, {1.28, 0, 450, 15360, 11070}, {}},
        {"1024x768, left 60", {1024, 768, BordiBarra{0, 0, 60, 768}}, {1.28 * 14460 / 15360, 900, 0, 14460, 11520}, {B}},
        {"800x560, bottom 30: low screen", {800, 560, BordiBarra{0, 530, 800, 560}},
         {8400.0 / 9000, 400, 0, 11200, 7950}, {R}},
        {"all-zero taskbar on 800x600", {800, 600, BordiBarra{0, 0, 0, 0}}, {1, 0, 0, 12000, 9000}, {A, B}},
        // Mended: a desktop without a panel gives the full height and no warning.
        {"no panel, 800x600", {800, 600, std::nullopt}, {1, 0, 0, 12000, 9000}, {}},
        {"no panel, 1920x1080", {1920, 1080, std::nullopt}, {1.8, 3600, 0, 21600, 16200}, {}},
        // Mended: an unmeasurable screen counts as 800 x 600, never a factor of 0.
        {"unmeasured screen", {std::nullopt, std::nullopt, std::nullopt}, {1, 0, 0, 12000, 9000}, {}},
        {"screen of zero size", {0, 0, std::nullopt}, {1, 0, 0, 12000, 9000}, {}},
    };
    // Each field is compared within a tolerance, because factors such as 0.925 (740 / 800) come
    // from division. The case name is streamed into every failure.
    for (const auto& c : casi) {
        const RisultatoGeometria r = GeometriaSchermo(c.misura);
        const DisposizioneFinestre& d = r.disposizione;
        EXPECT_NEAR(d.FattoreScala, c.atteso.fattore, 1e-12) << c.nome;
        EXPECT_NEAR(d.SinistraFinestra, c.atteso.sinistra, 1e-9) << c.nome;
        EXPECT_NEAR(d.AltoFinestra, c.atteso.alto, 1e-9) << c.nome;
        EXPECT_NEAR(d.LarghezzaFinestra, c.atteso.larghezza, 1e-9) << c.nome;
        EXPECT_NEAR(d.AltezzaFinestra, c.atteso.altezza, 1e-9) << c.nome;
        // Only the warning texts are compared here, in order. Their titles are checked by the
        // later tests.
        std::vector<std::string> testi;
        for (const auto& a : r.avvisi)
            testi.push_back(a.Testo);
        EXPECT_EQ(testi, c.avvisi) << c.nome;
    }
}

// What the windows take before the screen is measured is what an unmeasured
// screen gives.
TEST(GeometriaSchermo, SchermoNonMisuratoComeLoSchermoDiProgetto)
{
    // An all-empty measurement must give exactly the design layout, so the layout used before
    // measuring and the one computed from no measurement agree.
    EXPECT_EQ(GeometriaSchermo(MisuraPerDisposizione{}).disposizione, DisposizioneDiProgetto());
}

// 800 x 590 is too low, which gives the resolution warning, and it has a left bar, which gives B.
// The bar edges come back in twips: 60 * 15 = 900 on the right and 590 * 15 = 8850 at the bottom.
TEST(GeometriaSchermo, TitoliDegliAvvisiEBordiInTwips)
{
    const RisultatoGeometria r = GeometriaSchermo({800, 590, BordiBarra{0, 0, 60, 590}});
    // ASSERT stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(r.avvisi.size(), 2u);  // resolution, then B (590 is not exactly 600)
    EXPECT_EQ(r.avvisi[0].Titolo, "Risoluzione dello schermo insufficiente");
    EXPECT_EQ(r.avvisi[1].Titolo, "Barra delle Applicazioni");
    EXPECT_EQ(r.disposizione.BarraDestra, 900);
    EXPECT_EQ(r.disposizione.BarraBasso, 8850);
}

TEST(GeometriaSchermo, TestiEsattiDegliAvvisi)
{
    // 800 x 600 with the panel on the left gives A and B; 800 x 560 the
    // resolution warning.
    struct Caso {
        const char* nome;
        MisuraPerDisposizione misura;
        std::vector<std::pair<std::string, std::string>> avvisi;  // text, title
    } casi[] = {
        {"low screen", {800, 560, BordiBarra{0, 530, 800, 560}},
         {{"Chiudere Strova ed aumentare la risoluzione dello schermo da Avvio/Start, Pannello "
           "di Controllo, Schermo.",
           "Risoluzione dello schermo insufficiente"}}},
        {"panel at the left of 800 x 600", {800, 600, BordiBarra{0, 0, 60, 600}},
         {{"Chiudere Strova ed aumentare la risoluzione dello schermo da Avvio/Start, Pannello "
           "di Controllo, Schermo, oppure spostare la Barra delle Applicazioni in basso od in alto.",
           "Barra delle Applicazioni"},
          {"Per una migliore visualizzazione si consiglia di chiudere Strova e spostare la Barra "
           "delle Applicazioni in basso od in alto.",
           "Barra delle Applicazioni"}}},
    };
    // Each text is paired with its title, so a text shown under the wrong title fails.
    for (const auto& c : casi) {
        std::vector<std::pair<std::string, std::string>> avvisi;
        for (const auto& a : GeometriaSchermo(c.misura).avvisi)
            avvisi.push_back({a.Testo, a.Titolo});
        EXPECT_EQ(avvisi, c.avvisi) << c.nome;
    }
}

// A left bar of 60 on a 1360-wide screen leaves enough room. There is no warning, and the window
// starts at the bar's edge, 60 * 15 = 900, filling the rest: 20400 - 900 = 19500 twips.
TEST(GeometriaSchermo, RapportoInSingolaPrecisione)
{
    // 1360 x 1000 is exactly 1.36 in single precision: neither wide nor below 1.36.
    const RisultatoGeometria r = GeometriaSchermo({1360, 1000, BordiBarra{0, 0, 60, 1000}});
    EXPECT_TRUE(r.avvisi.empty());
    EXPECT_EQ(r.disposizione.SinistraFinestra, 900);
    EXPECT_EQ(r.disposizione.LarghezzaFinestra, 1360 * 15 - 900);
}

}  // namespace
