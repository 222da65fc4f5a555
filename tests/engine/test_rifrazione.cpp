// The engine refraction (Sæmundsson, zero at the zenith, scaled by pressure and
// temperature), its cut-offs and the region below −5° where the cotangent runs
// through its poles and the refraction is taken as 0.
#include <gtest/gtest.h>

#include "engine/motore.h"
#include "tests/engine/cifre_mostrate.h"

namespace {

constexpr double kTaglioSole = 5.09;    // the Sun and the planets
constexpr double kTaglioStelle = 5.109;  // the Moon and the stars

double PrimiDiRifrazione(double gradi, double pressione, double temperatura, double taglio)
{
    return RadInGradi(RifrazioneMotore(GradiInRad(gradi), pressione, temperatura, taglio)) * 60;
}

// P = 1010 hPa and T = 10 °C make the pressure-temperature factor exactly 1.
TEST(RifrazioneMotore, TabellaAPressioneETemperaturaNeutre)
{
    struct Caso { double gradi; const char* primi; } casi[] = {
        {90, "0.0000"}, {45, "1.0146"}, {10, "5.4096"}, {1, "21.746"}, {0, "28.984"},
        {-1, "38.797"}, {-3, "31.052"}, {-5, "0.026"},
    };
    for (const auto& c : casi)
        for (double taglio : {kTaglioSole, kTaglioStelle})
            EXPECT_TRUE(UgualeAlleCifre(PrimiDiRifrazione(c.gradi, 1010, 10, taglio), c.primi))
                << c.gradi << "° cut-off " << taglio;
}

// Between about −5.0017° and the cut-off the argument of the cotangent exceeds 90°:
// the refraction is 0 there for every caller, where the raw formula would give
// −4.285′ at −5.05°, −1.758′ at −5.09°, −0.710′ at −5.1°, −51.9′ at −5.054° and
// +351′ at −5.0818°.
TEST(RifrazioneMotore, NessunaRifrazioneAttraversoIPoliDellaCotangente)
{
    struct Caso { double gradi; } casi[] = {{-5.05}, {-5.054}, {-5.0818}, {-5.09}, {-5.1}, {-5.109}, {-5.11}, {-6}};
    for (const auto& c : casi)
        for (double taglio : {kTaglioSole, kTaglioStelle})
            EXPECT_EQ(RifrazioneMotore(GradiInRad(c.gradi), 1010, 10, taglio), 0.0)
                << c.gradi << "° cut-off " << taglio;
}

// Over the whole range a body can be seen in, the refraction stays between 0 and the
// formula's maximum near −1.9° (about 44.6′): no body below −5° shows as risen.
TEST(RifrazioneMotore, SempreTraZeroEIlMassimo)
{
    double massimo = 0;
    for (int i = -5200; i <= 9000; ++i) {
        const double gradi = i / 100.0;
        for (double taglio : {kTaglioSole, kTaglioStelle}) {
            const double r = PrimiDiRifrazione(gradi, 1010, 10, taglio);
            ASSERT_GE(r, 0) << gradi << "°";
            ASSERT_LE(r, 44.7) << gradi << "°";
            if (r > massimo) massimo = r;
        }
    }
    EXPECT_GT(massimo, 44.5);
    for (int i = -51090; i <= -50020; ++i)
        ASSERT_EQ(RifrazioneMotore(GradiInRad(i / 10000.0), 1010, 10, kTaglioStelle), 0.0) << i / 10000.0 << "°";
}

// Below −5.11° the formula is finite again; only the cut-off removes it.
TEST(RifrazioneMotore, IlTaglioTogliePoiLaRifrazione)
{
    EXPECT_NE(RifrazioneMotore(GradiInRad(-6), 1010, 10, 90), 0.0);
    EXPECT_EQ(RifrazioneMotore(GradiInRad(-6), 1010, 10, kTaglioSole), 0.0);
    EXPECT_EQ(RifrazioneMotore(GradiInRad(-6), 1010, 10, kTaglioStelle), 0.0);
}

TEST(RifrazioneMotore, PressioneETemperatura)
{
    EXPECT_TRUE(UgualeAlleCifre(PrimiDiRifrazione(0, 1013, 15, kTaglioSole), "28.565"));
    // No air, no refraction.
    EXPECT_EQ(PrimiDiRifrazione(10, 0, 10, kTaglioSole), 0.0);
    // The factor scales the whole value.
    EXPECT_NEAR(PrimiDiRifrazione(10, 505, 10, kTaglioSole), PrimiDiRifrazione(10, 1010, 10, kTaglioSole) / 2, 1e-12);
}

// The routine works on row 9 of the given column, with the observer's pressure and
// temperature, and leaves the refraction in RifrazioneAstro.
TEST(AggiungiRifrazione, RigaNoveDellaColonnaDataInEntrambeLeTabelle)
{
    Motore m;
    m.Osservatore.Pressione = 1010;
    m.Osservatore.Temperatura = 10;
    const double h = GradiInRad(10);

    m.DatiCorpi(RigaCorpi::Altezza, 3) = h;
    m.DatiCorpi(RigaCorpi::Azimut, 3) = 1.5;
    m.AggiungiRifrazione(m.DatiCorpi, 3, kTaglioSole);
    EXPECT_TRUE(UgualeAlleCifre(RadInGradi(m.DatiCorpi(RigaCorpi::Altezza, 3) - h) * 60, "5.4096"));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Altezza, 3), h + m.RifrazioneAstro);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Azimut, 3), 1.5);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Altezza, 2), 0.0);

    m.Osservatore.Pressione = 1013;
    m.Osservatore.Temperatura = 15;
    m.DatiStelle(RigaStelle::Altezza, 66) = 0;
    m.AggiungiRifrazione(m.DatiStelle, 66, kTaglioStelle);
    EXPECT_TRUE(UgualeAlleCifre(RadInGradi(m.DatiStelle(RigaStelle::Altezza, 66)) * 60, "28.565"));
    EXPECT_EQ(m.DatiStelle(RigaStelle::Altezza, 65), 0.0);

    // Strictly below the cut-off the altitude stays airless.
    m.DatiStelle(RigaStelle::Altezza, 1) = GradiInRad(-7);
    m.AggiungiRifrazione(m.DatiStelle, 1, kTaglioStelle);
    EXPECT_EQ(m.DatiStelle(RigaStelle::Altezza, 1), GradiInRad(-7));
    EXPECT_EQ(m.RifrazioneAstro, 0.0);
}

}  // namespace
