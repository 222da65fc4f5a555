// Pluto: the 43-row periodic theory, the astrometric place of J2000.0 with one
// light-time step, and the topocentric place with Pluto's own refraction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/motore.h"
#include "engine/pluto/plutone.h"
#include "tests/engine/motore_di_prova.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kGradi = 180 / kPi;

// Half a unit of the last digit a published value shows.
double MezzaUnita(int decimali) { return 0.5 * std::pow(10.0, -decimali); }

TEST(SeriePlutone, ValoriAJ2000)
{
    Motore m;
    m.SeriePlutone(0);
    struct Caso { const char* nome; double ottenuto, atteso; int decimali; } casi[] = {
        {"J (deg)", m.LongMediaGiove * kGradi, 34.35, 9},
        {"S (deg)", m.LongMediaSaturno * kGradi, 50.08, 9},
        {"P (deg)", m.LongMediaPlutone * kGradi, 238.96, 9},
        {"SommaPlutoneL", m.SommaPlutoneL, 11588116.565208, 6},
        {"SommaPlutoneB", m.SommaPlutoneB, 15069698.725758, 6},
        {"SommaPlutoneR", m.SommaPlutoneR, -105009045.274358, 6},
        {"l (deg)", m.LongitudinePlutone * kGradi, 250.5462326, 7},
        {"b (deg)", m.LatitudinePlutone * kGradi, 11.1614597, 7},
        {"r (AU)", m.RaggioPlutone, 30.2232301, 7},
        {"x (AU)", m.PlutoneX, -9.8753422, 7},
        {"y (AU)", m.PlutoneY, -27.9788553, 7},
        {"z (AU)", m.PlutoneZ, -5.7536863, 7},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(c.ottenuto, c.atteso, MezzaUnita(c.decimali)) << c.nome;
    // With the Sun's coordinates all zero the distance is the radius vector (up
    // to the nine-decimal rotation constants, whose squares do not add to 1
    // exactly), and it is stored as Pluto's distance in the body table.
    EXPECT_NEAR(m.DistanzaPlutone, m.RaggioPlutone, 3e-9);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Distanza, Plutone), m.DistanzaPlutone);
}

TEST(SeriePlutone, LaLongitudineNonERidotta)
{
    Motore m;
    m.SeriePlutone(3);  // 144.96° a century: beyond one turn at T = 3
    EXPECT_GT(m.LongitudinePlutone, 2 * kPi);
}

// The observer at the Sun's centre: SoleX/Y/Z all zero.
TEST(PosizionePlutone, PostoAstrometricoAJ2000)
{
    Motore m;
    std::vector<int> progresso;
    m.Progresso = [&](int v) { progresso.push_back(v); };
    m.SeriePlutone(0);
    const double primaDistanza = m.DistanzaPlutone;
    m.PosizionePlutone(0);

    EXPECT_NEAR(primaDistanza, 30.2232301, MezzaUnita(7));
    // The second evaluation is made at T' = T − 0.0057755183·Δ/36525.
    Motore ritardo;
    ritardo.SeriePlutone(-0.0000047790505);
    EXPECT_NEAR(ritardo.DistanzaPlutone, m.DistanzaPlutone, 1e-9);
    EXPECT_NEAR(0 - 0.0057755183 * primaDistanza / 36525, -0.0000047790505, 5e-14);

    EXPECT_NEAR(m.DistanzaPlutone, 30.2231786, MezzaUnita(7));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Distanza, Plutone), m.DistanzaPlutone) << "the light-time distance stays";
    EXPECT_NEAR(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0), 4.3730630, MezzaUnita(7));
    EXPECT_NEAR(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0) * kGradi, 250.5580526, MezzaUnita(7));
    // The declination divides by the second distance: the first would give −0.1915346.
    EXPECT_NEAR(m.DatiStelle(RigaStelle::DeclinazioneJ2000, 0), -0.1915349, MezzaUnita(7));
    EXPECT_EQ(progresso, (std::vector<int>{27, 28}));
}

TEST(PosizionePlutone, AscensioneRettaAppenaSottoZeroDiventaQuasiDuePi)
{
    Motore m;
    m.SeriePlutone(0);
    // Place the Sun so that ξ = 10 AU and η is a hair below zero at the second
    // evaluation; the light time depends on the Sun, so settle it in a few passes.
    for (int i = 0; i < 5; ++i) {
        m.SoleX = 10 - m.PlutoneX;
        m.SoleY = -m.PlutoneY - 1e-7;
        m.SoleZ = -m.PlutoneZ;
        m.PosizionePlutone(0);
    }
    const double alfa = m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0);
    EXPECT_LT(alfa, 2 * kPi);
    EXPECT_LT(alfa, 6.28318530717958);
    EXPECT_GT(alfa, 6.28318530717958 - 1e-6);
}

// Pluto's refraction in minutes of arc by airless altitude (no pressure or
// temperature factor, no zero at the zenith, none below −0.5°).
TEST(PlutoneTopocentrico, RifrazionePropria)
{
    struct Caso { double altezza, minuti; } casi[] = {
        {-0.6, 0}, {-0.5, 33.666046}, {0, 28.961307}, {10, 5.392836}, {45, 0.998958}, {90, -0.015425},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(RifrazionePlutoneMinuti(c.altezza), c.minuti, MezzaUnita(6)) << c.altezza << " deg";
    EXPECT_EQ(RifrazionePlutoneMinuti(-0.5000001), 0) << "the cut-off is strict";
}

// A fixture filling what PosizionePlutone and PosizioniStelle leave.
class PlutoneTopo : public ::testing::Test {
protected:
    Motore m;
    void Prepara(double alfa, double delta, double distanza, double raggio)
    {
        m.DatiStelle(RigaStelle::AscensioneRetta, 0) = alfa;
        m.DatiStelle(RigaStelle::Declinazione, 0) = delta;
        m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, 0) =
            RiduciRadianti(m.Orientamento.TempoSideraleApparente - alfa);
        m.DatiCorpi(RigaCorpi::Distanza, Plutone) = distanza;
        m.DistanzaPlutone = distanza;
        m.RaggioPlutone = raggio;
    }
};

TEST_F(PlutoneTopo, RigheCopiateDalleStelleBitPerBit)
{
    m.Orientamento.TempoSideraleApparente = 1.234;
    PonOsservatore(m, 45, 10);
    Prepara(4.37, -0.19, 30.1, 30.0);
    m.PlutoneTopocentrico();
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::AscensioneRetta, Plutone), m.DatiStelle(RigaStelle::AscensioneRetta, 0));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Declinazione, Plutone), m.DatiStelle(RigaStelle::Declinazione, 0));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Plutone),
              m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, 0));
    EXPECT_EQ(
        m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Plutone),
        m.DatiCorpi(RigaCorpi::AscensioneRetta, Plutone) + m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Plutone));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Distanza, Plutone), 30.1) << "the distance is only read";
    const double az = m.DatiCorpi(RigaCorpi::Azimut, Plutone);
    EXPECT_GE(az, 0);
    EXPECT_LT(az, 2 * kPi);
}

TEST_F(PlutoneTopo, ParallasseSemidiametroEMagnitudine)
{
    struct Caso { double distanza, raggio, magnitudine; } casi[] = {
        {1, 1, -1}, {1, 10, 4}, {2, 5, 4}, {0.5, 2, -1},
    };
    for (const auto& c : casi) {
        Prepara(1, 0.2, c.distanza, c.raggio);
        m.PlutoneTopocentrico();
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Magnitudine, Plutone), c.magnitudine, 1e-12)
            << "r·Δ = " << c.raggio * c.distanza;
    }
    Prepara(1, 0.2, 1, 1);
    m.PlutoneTopocentrico();
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, Plutone) * kGradi * 3600, 8.794, 1e-9);
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Semidiametro, Plutone) * kGradi * 3600, 2.07, 1e-9);
}

TEST_F(PlutoneTopo, AzimutSulMeridiano)
{
    // θ − α + λ = 0 puts Pluto on the meridian; the topocentric shift in right
    // ascension is then zero as well.
    struct Caso { double lat, dec, azimut; const char* nome; } casi[] = {
        {45, 10, kPi, "south of the zenith"},
        {-30, -60, kPi, "south of the zenith, southern observer"},
        {10, 40, 0, "north of the zenith"},
        {-50, -20, 0, "north of the zenith, southern observer"},
    };
    for (const auto& c : casi) {
        m.Orientamento.TempoSideraleApparente = 2.0;
        PonOsservatore(m, c.lat, 0);
        Prepara(2.0, GradiInRad(c.dec), 32, 33);
        m.PlutoneTopocentrico();
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Plutone), 0, 1e-15) << c.nome;
        const double az = m.DatiCorpi(RigaCorpi::Azimut, Plutone);
        const double scarto = std::fabs(RadiantiSimmetriciValore(az - c.azimut));
        EXPECT_LT(scarto, 1e-9) << c.nome << ": azimuth " << az;
    }
}

TEST_F(PlutoneTopo, AscensioneRettaTopocentricaPuoEssereNegativa)
{
    // Pluto west of the meridian (H > 0) gets a negative parallax in right
    // ascension, and α just above 0 then gives a topocentric right ascension
    // below 0, not reduced.
    m.Orientamento.TempoSideraleApparente = 0.5;
    PonOsservatore(m, 40, 0);
    Prepara(1e-9, 0.1, 0.5, 1.4);  // a near body makes the parallax visible
    m.PlutoneTopocentrico();
    EXPECT_LT(m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Plutone), 0);
    EXPECT_LT(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Plutone), 0);
    EXPECT_GE(m.DatiCorpi(RigaCorpi::AscensioneRetta, Plutone), 0);
}

TEST_F(PlutoneTopo, AllZenitNessunNaN)
{
    // Observer under Pluto: the sine of the altitude rounds to 1 or just above;
    // the clamped arcsine keeps the altitude finite.
    m.Orientamento.TempoSideraleApparente = 3.0;
    for (double dec : {0.3, -0.7, 1.1, 0.123456789}) {
        PonOsservatore(m, dec * kGradi, 0);
        Prepara(3.0, dec, 40, 39);
        m.PlutoneTopocentrico();
        // Re-centre on the topocentric place (the parallax moves it a little).
        PonOsservatore(m, m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Plutone) * kGradi,
                       RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Plutone) - 3.0));
        m.PlutoneTopocentrico();
        const double h = m.DatiCorpi(RigaCorpi::Altezza, Plutone);
        ASSERT_FALSE(std::isnan(h)) << dec;
        // At the zenith Pluto's formula adds −0.015′.
        EXPECT_NEAR(h, kPi / 2 + GradiInRad(-0.015425 / 60), 1e-6) << dec;
    }
}

TEST_F(PlutoneTopo, RifrazioneNonAggiuntaSottoMezzoGrado)
{
    m.Orientamento.TempoSideraleApparente = 0;
    PonOsservatore(m, 45, 0);
    // On the meridian south, at altitude 90 − 45 + δ: choose δ for −0.6° and −0.4°.
    for (double altezza : {-0.6, -0.4, 20.0}) {
        Prepara(0, GradiInRad(altezza - 45), 35, 34);
        m.PlutoneTopocentrico();
        const double airless = ArcoSeno(std::sin(m.Osservatore.LatitudineOss) *
                                            std::sin(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Plutone)) +
                                        std::cos(m.Osservatore.LatitudineOss) *
                                            std::cos(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Plutone)) *
                                            std::cos(-m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Plutone)));
        const double aggiunta = (m.DatiCorpi(RigaCorpi::Altezza, Plutone) - airless) * kGradi * 60;
        EXPECT_NEAR(aggiunta, RifrazionePlutoneMinuti(airless * kGradi), 1e-9) << altezza;
        if (altezza < -0.5) EXPECT_EQ(aggiunta, 0);
        else EXPECT_GT(aggiunta, 1);
    }
}

}  // namespace

namespace {

// Meeus, "Astronomical Algorithms", example 37.a, as PyMeeus publishes it: Pluto
// on 1992 October 13, 0h TD (JDE 2448908.5), at the instant l = 232.74071°,
// b = 14.58782°, r = 29.711111 AU; astrometric place (J2000.0) 15h31m43.7s,
// −4°27′29″.
TEST(PosizionePlutone, EsempioMeeus37a)
{
    const double T = (2448908.5 - 2451545) / 36525;
    const double gradi = 180 / 3.14159265358979;
    Motore m;
    m.SeriePlutone(T);
    EXPECT_NEAR(m.LongitudinePlutone * gradi, 232.74071, 0.000005);
    // The latitude of the 43-row table as this system holds it is 0.1″ north of
    // the published one.
    EXPECT_NEAR(m.LatitudinePlutone * gradi, 14.58782, 0.00005);
    EXPECT_NEAR(m.RaggioPlutone, 29.711111, 0.0000005);

    // The Sun of the instant from the engine's own routine.
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = T / 10;
    m.Orientamento.ObliquitaVera = GradiInRad(23.44);
    m.PosizioneSole(T / 10);
    m.PosizionePlutone(T);
    // The Sun is precessed to the ecliptic of J2000.0 before Pluto is seen from
    // it; a Sun of the equinox of date would move Pluto by some 10″ in 1992.
    const double alfa = (15 + 31 / 60.0 + 43.7 / 3600) * 15;
    const double delta = -(4 + 27 / 60.0 + 29.0 / 3600);
    EXPECT_NEAR(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0) * gradi * 3600, alfa * 3600,
                2 / std::cos(GradiInRad(delta)));
    EXPECT_NEAR(m.DatiStelle(RigaStelle::DeclinazioneJ2000, 0) * gradi * 3600, delta * 3600, 2);
}

}  // namespace
