// The one text module: the two roundings of the pattern formatter, the
// thousands grouping, and the angle, time, position and direction texts built
// on it. The planetarium's patterns are checked in test_visualizzazione.cpp,
// each window's named texts with the window.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/angoli.h"
#include "services/testi.h"

namespace {

constexpr auto DelTesto = Arrotondamento::DelTesto;
constexpr auto DelProdotto = Arrotondamento::DelProdotto;

TEST(FormattaNumero, LeDueRegoleDiArrotondamento)
{
    // Where the decimal text and the product in double arithmetic fall on
    // different sides of the half, and where they agree.
    struct Caso { double valore; const char* schema; const char* delTesto; const char* delProdotto; } casi[] = {
        {1.005, "0.00", "1.01", "1.00"},      // 1.005 × 100 = 100.49999999999999
        {0.285, "0.00", "0.29", "0.28"},      // 0.285 × 100 = 28.499999999999996
        {2.675, "0.00", "2.68", "2.68"},      // 2.675 × 100 = 267.5
        {0.25, "0.0", "0.3", "0.3"},          // an exact half
        {-1.25, "0.0", "-1.3", "-1.3"},       // away from zero
        {-0.04, "0.0", "0.0", "0.0"},         // no minus before a zero shown
        {59.96, "00.0", "60.0", "60.0"},      // no carry: the caller's split carries
        {0.4, "#", "", ""},                   // "#" alone shows no lone zero
        {1013.2, "###0", "1013", "1013"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(FormattaNumero(c.valore, c.schema, '.', DelTesto), c.delTesto) << c.valore << " " << c.schema;
        EXPECT_EQ(FormattaNumero(c.valore, c.schema, '.', DelProdotto), c.delProdotto)
            << c.valore << " " << c.schema;
    }
}

TEST(FormattaNumero, ValoreCheNonENumero)
{
    // Never "nan" or "inf": dashes in the planetarium, nothing in the other windows.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(FormattaNumero(v, "0.0", '.', DelTesto), "---") << v;
        EXPECT_EQ(FormattaNumero(v, "0.0", '.', DelProdotto), "") << v;
    }
}

TEST(FormattaNumero, SeparatoreDelleMigliaia)
{
    struct Caso { double valore; const FormatoNumeri* formato; const char* testo; } casi[] = {
        {384400, &FormatoC, "384,400.0"},       {384400, &FormatoItaliano, "384.400,0"},
        {999, &FormatoC, "00,999.0"},           {1234567.25, &FormatoC, "1,234,567.3"},
        {-1234567.25, &FormatoItaliano, "-1.234.567,3"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormattaNumero(c.valore, "#00,000.0", *c.formato), c.testo) << c.valore;
    // A pattern without "," does not group.
    EXPECT_EQ(FormattaNumero(384400, "0.0", FormatoC), "384400.0");
}

TEST(TestoIntero, ComeLoTieneUnaCasella)
{
    EXPECT_EQ(TestoIntero(2024), "2024");
    EXPECT_EQ(TestoIntero(-44), "-44");
    EXPECT_EQ(TestoIntero(0), "0");
    EXPECT_EQ(TestoIntero(-0.0), "0");
}

TEST(TestiSuddivisi, GradiPrimiEOrari)
{
    const AngoloSuddiviso p{123, 4, 5.64};
    EXPECT_EQ(TestoGradiPrimi(p, {}, '.'), "123°04.0'");
    const SchemaAngolo gms{.Gradi = "##0", .DopoGradi = "° ", .Primi = "00", .DopoPrimi = "' ", .Secondi = "00.0"};
    EXPECT_EQ(TestoGradiPrimi(p, gms, ','), "123° 04' 05,6''");
    EXPECT_EQ(TestoOrario(AngoloSuddiviso{6, 9, 12.345}, {.Secondi = "00.00"}, '.'), "06h. 09m. 12.35s.");
    // No pattern for the seconds: the seconds and their caption are left out.
    const SchemaOrario oreMinuti{.Ore = "0", .DopoOre = "hh. ", .DopoMinuti = "mm.", .Secondi = {}};
    EXPECT_EQ(TestoOrario(AngoloSuddiviso{12, 29.4, 0}, oreMinuti, '.', DelProdotto), "12hh. 29mm.");
    // From radians by SeparaGradiPrimi, with its carry at 59.95'.
    EXPECT_EQ(TestoGradiPrimi(GradiInRad(41 + 59.97 / 60), {}, '.'), "42°00.0'");
}

TEST(TestiSuddivisi, CoordinateEDirezioni)
{
    const SchemaAngolo s{.Primi = "0.0"};
    EXPECT_EQ(TestoCoordinata(GradiInRad(45.5), "NS", s, " ", '.', DelProdotto), "45°30.0' N");
    EXPECT_EQ(TestoCoordinata(GradiInRad(-170), "EW", s, "", ',', DelProdotto), "170°0,0'W");
    EXPECT_EQ(TestoCoordinata(0, "NS", s, "", '.', DelProdotto), "0°0.0'N");  // zero counts as north

    struct Caso { double gradi; const char* schema; double ridotti; const char* testo; } casi[] = {
        {359.96, "000.0", 0, "000.0°"}, {359.94, "000.0", 359.9, "359.9°"}, {359.7, "000", 0, "000°"},
        {-0.4, "000", 0, "000°"},        {45.5, "000", 46, "046°"},         {405, "000", 45, "045°"},
    };
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(GradiArrotondatiRidotti(c.gradi, c.schema), c.ridotti) << c.gradi;
        EXPECT_EQ(TestoDirezione(c.gradi, c.schema, '.'), c.testo) << c.gradi;
    }
}

}  // namespace
