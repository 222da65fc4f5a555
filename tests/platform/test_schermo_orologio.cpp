// The taskbar from the screen and available geometries, and the clock's zone
// offset sign.
#include <gtest/gtest.h>

#include <QRect>
#include <cstdlib>
#include <ctime>

#include "platform/orologio.h"
#include "platform/schermo.h"

namespace {

// Each case gives the bar as the strip of the screen outside the available area, in
// screen-relative coordinates: for "bottom 30 px", an 800x600 screen with 570 px available leaves
// the bar from y 570 to 600; the second screen at x=1920 still gives left 0.
TEST(BarraDaGeometrie, OgniLatoENessuna)
{
    struct Caso {
        const char* nome;
        QRect schermo, disponibile;
        // No bar is expected where the available area equals the screen or is empty.
        std::optional<RettangoloPixel> atteso;
    } casi[] = {
        {"bottom 30 px", {0, 0, 800, 600}, {0, 0, 800, 570}, RettangoloPixel{0, 570, 800, 600}},
        {"top 30 px", {0, 0, 1024, 768}, {0, 30, 1024, 738}, RettangoloPixel{0, 0, 1024, 30}},
        {"left 60 px", {0, 0, 800, 600}, {60, 0, 740, 600}, RettangoloPixel{0, 0, 60, 600}},
        {"right 60 px", {0, 0, 1920, 1080}, {0, 0, 1860, 1080}, RettangoloPixel{1860, 0, 1920, 1080}},
        {"second screen at x=1920, bottom 40", {1920, 0, 1920, 1080}, {1920, 0, 1920, 1040},
         RettangoloPixel{0, 1040, 1920, 1080}},
        {"top and bottom: the wider strip", {0, 0, 800, 600}, {0, 20, 800, 540},
         RettangoloPixel{0, 560, 800, 600}},
        {"no panel (Wayland, offscreen)", {0, 0, 800, 600}, {0, 0, 800, 600}, std::nullopt},
        {"empty available area", {0, 0, 800, 600}, {}, std::nullopt},
    };
    // With two strips (top 20 px, bottom 40 px), the wider bottom one, y 560 to 600, is the one
    // expected.
    for (const auto& c : casi) {
        const auto r = BarraDaGeometrie(c.schermo, c.disponibile);
        ASSERT_EQ(r.has_value(), c.atteso.has_value()) << c.nome;
        // The rectangles are compared only when both sides have one, and the four sides are
        // printed on a mismatch.
        if (r) {
            EXPECT_EQ(*r, *c.atteso) << c.nome << ": " << r->sinistra << "," << r->alto << ","
                                     << r->destra << "," << r->basso;
        }
    }
}

// Here the screen is measured with a positive size but no bar.
TEST(SchermoQt, OffscreenMisuratoSenzaBarra)
{
    const MisuraSchermo m = SchermoQt().Misura();
    ASSERT_TRUE(m.misurato);
    EXPECT_GT(m.larghezza, 0);
    EXPECT_GT(m.altezza, 0);
    EXPECT_FALSE(m.barra.has_value());
}

// ScostamentoMinuti is UT minus local time: "EST5" gives +300, and "UTC-5:30", which POSIX reads
// as 5 h 30 min east, gives -330.
TEST(OrologioSistema, BiasEUniversaleMenoLocale)
{
    // A zone five hours west of Greenwich without daylight rules: UT = local + 300 min.
    const char* vecchio = std::getenv("TZ");
    // The old value is copied because the pointer getenv returned may not survive setenv.
    const std::string salvato = vecchio ? vecchio : "";
    setenv("TZ", "EST5", 1);
    // tzset is called after each change so the zone is read again.
    tzset();
    const LetturaOrologio l = OrologioSistema().Leggi();
    EXPECT_EQ(l.ScostamentoMinuti, 300);
    setenv("TZ", "UTC-5:30", 1);  // 5 h 30 min east
    tzset();
    EXPECT_EQ(OrologioSistema().Leggi().ScostamentoMinuti, -330);
    // TZ is put back as it was, or removed, so later tests keep the original zone.
    if (vecchio)
        setenv("TZ", salvato.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The installed clock's one reading, turned to UT by the time services: the
// offset carries across the ends of day, month and year.
TEST(OrarioUTAttuale, LetturaInstallataInUT)
{
    // UT is local time plus the offset: "Rome in winter" gives 10:35:56 - 60 min = 09:35:56, and
    // New York's 22:00:05 + 300 min is 03:00:05 on 1 January 2024.
    struct Caso {
        const char* nome;
        LetturaOrologio locale;
        OrarioUT ut;
    } casi[] = {
        {"Rome in winter", {2024, 3, 5, 10, 35, 56, -60}, {2024, 3, 5, 9, 35, 56}},
        {"Rome in summer, before 2 am", {2024, 7, 1, 1, 30, 0, -120}, {2024, 6, 30, 23, 30, 0}},
        {"New York, New Year's Eve", {2023, 12, 31, 22, 0, 5, 300}, {2024, 1, 1, 3, 0, 5}},
        {"Tokyo, 1 March 2100 (not a leap year)", {2100, 3, 1, 3, 0, 0, -540}, {2100, 2, 28, 18, 0, 0}},
        {"Tokyo, 1 March 2000 (a leap year)", {2000, 3, 1, 3, 0, 0, -540}, {2000, 2, 29, 18, 0, 0}},
        {"India, half-hour zone", {2024, 1, 1, 5, 15, 0, -330}, {2023, 12, 31, 23, 45, 0}},
    };
    for (const auto& c : casi) {
        OrologioFisso fisso(c.locale);
        Orologio::Installa(&fisso);
        EXPECT_EQ(OrarioUTAttuale(), c.ut) << c.nome;
        // One reading gives the date and the offset from the same instant.
        EXPECT_EQ(fisso.letture, 1) << c.nome << ": one reading of the clock";
    }
    Orologio::Installa(nullptr);
}

// The system clock gives a UT date and time that exist.
TEST(OrarioUTAttuale, OrologioDiSistema)
{
    const OrarioUT ut = OrarioUTAttuale();
    EXPECT_GE(ut.Anno, 2000);
    EXPECT_GE(ut.Mese, 1);
    EXPECT_LE(ut.Mese, 12);
    EXPECT_GE(ut.Giorno, 1);
    // A day past the month's length, such as 30 February, fails here.
    EXPECT_LE(ut.Giorno, GiorniDelMese(ut.Anno, ut.Mese));
    EXPECT_LT(ut.Ora, 24);
    EXPECT_LT(ut.Minuto, 60);
    EXPECT_LT(ut.Secondo, 60);
}

}  // namespace
