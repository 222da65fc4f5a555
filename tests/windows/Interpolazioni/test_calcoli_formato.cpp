// Number patterns and position texts.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "engine/angoli.h"
#include "services/testi.h"
#include "windows/Interpolazioni/calcoli/comune.h"

using namespace interpolazioni;

TEST(FormattaNumero, Schemi)
{
    struct Caso { double x; const char* schema; char sep; const char* atteso; } casi[] = {
        {4311.84, "0.0", '.', "4311.8"}, {4311.84, "0.0", ',', "4311,8"}, {52.5, "000.0", '.', "052.5"},
        {0.25, "0.0", '.', "0.3"},       {0.04, "##0.0", '.', "0.0"},     {111.75, "##0.0", '.', "111.8"},
        {5, "00", '.', "05"},            {59.5, "00", '.', "60"},         {1013.2, "###0", '.', "1013"},
        {188.4, "###0", '.', "188"},     {7, "000", '.', "007"},          {-0.04, "0.0", '.', "0.0"},
        {-1.25, "0.0", '.', "-1.3"},     {0, "0", ',', "0"},              {12345.678, "#0.0", ',', "12345,7"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormattaNumero(c.x, c.schema, c.sep, Arrotondamento::DelProdotto), c.atteso) << c.x << ' ' << c.schema;
}

TEST(TestoPosizione, LettereESeparatore)
{
    const std::string g = "\xC2\xB0";
    EXPECT_EQ(TestoLatitudine(GradiInRad(45.5), '.'), "45" + g + "30.0' N");
    EXPECT_EQ(TestoLatitudine(GradiInRad(-45.5), ','), "45" + g + "30,0' S");
    EXPECT_EQ(TestoLatitudine(0, '.'), "0" + g + "0.0' N");
    EXPECT_EQ(TestoLongitudine(0, '.'), "0" + g + "0.0' E");
    EXPECT_EQ(TestoLongitudine(GradiInRad(-170), '.', false), "170" + g + "0.0'W");
    // 59.96' carries into the next degree.
    EXPECT_EQ(TestoLongitudine(GradiInRad(10 + 59.96 / 60), '.'), "11" + g + "0.0' E");
}

TEST(TestoPosizione, Emisferi)
{
    EXPECT_TRUE(EmisferoNegativo("Sud"));
    EXPECT_TRUE(EmisferoNegativo("Ovest"));
    for (const char* t : {"Nord", "Est", "sud", "Sud ", "", "S", "W"}) EXPECT_FALSE(EmisferoNegativo(t)) << t;
    EXPECT_DOUBLE_EQ(InRadianti({10, 30, true}), -GradiInRad(10.5));
}

// A typed position lies on the sphere when its latitude's degrees + minutes/60
// is a number from 0 to 90 and its longitude's from 0 to 180: the minutes count
// through the sum, a text too long to read lies beyond, the hemisphere does not
// count. The one rule of every calculator of the route window.
TEST(PosizioneSullaSfera, GradiPiuPrimiEntroIlLimite)
{
    const double enorme = LeggiNumeroTesto(std::string(10000, '9'));  // the largest number
    const double infinito = std::numeric_limits<double>::infinity();
    const double nonNumero = std::numeric_limits<double>::quiet_NaN();
    enum Quale { Latitudine, Longitudine };
    struct Caso {
        Quale quale;
        double gradi, primi;
        bool ammesso;
    } casi[] = {
        {Latitudine, 90, 0, true},          {Latitudine, 89, 60, true},         {Latitudine, 90, 0.5, false},
        {Latitudine, 89, 60.5, false},      {Latitudine, 95, 0, false},         {Latitudine, 0, 0, true},
        {Latitudine, 0, 5400, true},        {Latitudine, 0, 5400.5, false},     {Latitudine, 45, 30, true},
        {Longitudine, 180, 0, true},        {Longitudine, 179, 60, true},       {Longitudine, 179, 59.999, true},
        {Longitudine, 180, 0.001, false},   {Longitudine, 181, 0, false},       {Longitudine, 95, 0, true},
        {Latitudine, enorme, 0, false},     {Latitudine, 0, enorme, false},     {Longitudine, 0, enorme, false},
        {Longitudine, enorme, enorme, false}, {Latitudine, infinito, 0, false}, {Latitudine, nonNumero, 0, false},
        {Longitudine, 0, nonNumero, false}, {Latitudine, -1, 0, false},         {Longitudine, 0, -0.5, false},
    };
    for (const Caso& c : casi) {
        const AngoloDigitato a{c.gradi, c.primi, false};
        const AngoloDigitato s{c.gradi, c.primi, true};
        const PosizioneDigitata p = c.quale == Latitudine ? PosizioneDigitata{a, {}} : PosizioneDigitata{{}, a};
        const PosizioneDigitata q = c.quale == Latitudine ? PosizioneDigitata{s, {}} : PosizioneDigitata{{}, s};
        EXPECT_EQ(PosizioneSullaSfera(p), c.ammesso)
            << (c.quale == Latitudine ? "latitude " : "longitude ") << c.gradi << " " << c.primi;
        // The hemisphere does not count: 95° south is as far off as 95° north.
        EXPECT_EQ(PosizioneSullaSfera(q), c.ammesso)
            << (c.quale == Latitudine ? "latitude S " : "longitude W ") << c.gradi << " " << c.primi;
    }
    // A position lies on the sphere only with both its coordinates.
    EXPECT_TRUE(PosizioneSullaSfera({{90, 0, true}, {180, 0, false}}));
    EXPECT_FALSE(PosizioneSullaSfera({{90, 0.5, false}, {10, 0, false}}));
    EXPECT_FALSE(PosizioneSullaSfera({{10, 0, false}, {180, 0.5, true}}));
    // Each limit is its own coordinate's: a longitude of 95° is one, a latitude is not.
    EXPECT_FALSE(PosizioneSullaSfera({{95, 0, false}, {95, 0, false}}));
    EXPECT_EQ(MessaggioDati(), (Messaggio{"Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti",
                                          IconaMessaggio::Esclamazione}));
}

TEST(LeggiNumeroTesto, NumeroInTestaAlTesto)
{
    struct Caso { const char* testo; double valore; } casi[] = {
        {"12.5.3", 12.5}, {"5-3", 5}, {"-7.25", -7.25}, {".5", 0.5}, {"-", 0}, {"", 0},
        {" 4 2", 42},     {"163\xC2\xB0", 163}, {"5,2", 5}, {"abc", 0}, {"1.2.3", 1.2},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(LeggiNumeroTesto(c.testo), c.valore) << '"' << c.testo << '"';
}

// Reading and formatting do not follow the process's C locale: under Italian
// settings a box still reads with a point, and the separator shown is the one
// passed in.
TEST(LeggiNumeroTesto, IndipendenteDalLocaleDelProcesso)
{
    const std::string prima = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8")) GTEST_SKIP() << "it_IT.UTF-8 not installed";
    EXPECT_DOUBLE_EQ(LeggiNumeroTesto("12.5"), 12.5);
    EXPECT_EQ(FormattaNumero(4311.84, "0.0", '.', Arrotondamento::DelProdotto), "4311.8");
    EXPECT_EQ(FormattaNumero(4311.84, "0.0", ',', Arrotondamento::DelProdotto), "4311,8");
    std::setlocale(LC_ALL, prima.c_str());
}
