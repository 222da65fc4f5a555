// The Earth's VSOP87D place and the Sun's apparent place: published check values at
// J2000.0 and t = 0.025, the progress steps, and the geometry of the topocentric and
// horizontal place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/motore.h"
#include "tests/engine/cifre_mostrate.h"
#include "tests/engine/motore_di_prova.h"

namespace {

double InSecondi(double rad) { return RadInGradi(rad) * 3600; }
double SecondiInRad(double secondi) { return GradiInRad(secondi / 3600); }

// An instant and an observer that the Sun's place reads; Δψ = 0 so that the FK5
// correction and the aberration can be read off the apparent longitude.
void PreparaMotore(Motore& m)
{
    OrientaTerra(m, 0, 23.4392911, 280.46061837);
    PonOsservatore(m, 45.4, 9.2, 1010, 10);
}

TEST(PosizioneSole, LuogoDellaTerraVSOP87D)
{
    struct Caso { double t; const char* L; const char* B; const char* R; } casi[] = {
        {0, "1.751923868", "-0.0000039656", "0.983327682"},
        {0.025, "1.755167155", "0.0000031344", "0.983356843"},
    };
    for (const auto& c : casi) {
        Motore m;
        PreparaMotore(m);
        m.PosizioneSole(c.t);
        EXPECT_TRUE(UgualeAlleCifre(m.LongitudineTerra, c.L)) << "t=" << c.t;
        EXPECT_TRUE(UgualeAlleCifre(m.LatitudineTerra, c.B)) << "t=" << c.t;
        EXPECT_TRUE(UgualeAlleCifre(m.RaggioTerra, c.R)) << "t=" << c.t;
    }
}

// Before J2000.0 the longitude sum is negative; the reduction brings it into [0, 2π).
TEST(PosizioneSole, TempoNegativoRidottoInUnGiro)
{
    for (double t : {-0.0001, -0.025, -0.5, -1.0}) {
        Motore m;
        PreparaMotore(m);
        m.PosizioneSole(t);
        EXPECT_GE(m.LongitudineTerra, 0) << t;
        EXPECT_LT(m.LongitudineTerra, 6.28318530717958) << t;
        EXPECT_GT(m.LatitudineTerra, -0.0001) << t;
        EXPECT_LT(m.LatitudineTerra, 0.0001) << t;
        EXPECT_GT(m.RaggioTerra, 0.98) << t;
        EXPECT_LT(m.RaggioTerra, 1.02) << t;
    }
}

TEST(PosizioneSole, ProgressoTreQuattroCinque)
{
    Motore m;
    PreparaMotore(m);
    std::vector<int> passi;
    m.Progresso = [&passi](int v) { passi.push_back(v); };
    m.PosizioneSole(0.01);
    EXPECT_EQ(passi, (std::vector<int>{3, 4, 5}));

    Motore senzaBarra;  // no hook installed: runs silently
    PreparaMotore(senzaBarra);
    senzaBarra.PosizioneSole(0.01);
    EXPECT_EQ(senzaBarra.DatiCorpi(RigaCorpi::AscensioneRetta, Sole), m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole));
}

// Nothing carries over from one call to the next.
TEST(PosizioneSole, StessoIstanteStessiRisultati)
{
    Motore m;
    PreparaMotore(m);
    m.PosizioneSole(0.0123);
    const TabellaCorpi prima = m.DatiCorpi;
    const double L = m.LongitudineTerra, B = m.LatitudineTerra, R = m.RaggioTerra;
    m.PosizioneSole(-0.7);
    m.PosizioneSole(0.0123);
    for (int riga = 0; riga < TabellaCorpi::Righe; ++riga)
        EXPECT_EQ(m.DatiCorpi(riga, Sole), prima(riga, Sole)) << riga;
    EXPECT_EQ(m.LongitudineTerra, L);
    EXPECT_EQ(m.LatitudineTerra, B);
    EXPECT_EQ(m.RaggioTerra, R);
}

// J2000.0: the Sun's geometric place, the FK5 correction, the rectangular
// coordinates, the daily motion, the aberration, the semidiameter and the parallax.
TEST(SoleApparente, ValoriAJ2000)
{
    Motore m;
    PreparaMotore(m);
    m.PosizioneSole(0);

    const double aberrazione = -0.005775518 * m.RaggioTerra * m.MotoDiurnoSole;
    const double deltaLambda = m.LongitudineSoleApparente - aberrazione - m.LongitudineSole;
    const double deltaBeta = m.LatitudineSoleApparente - m.LatitudineSole;

    struct Caso { const char* nome; double valore; const char* atteso; } casi[] = {
        {"LongitudineSole rad", m.LongitudineSole, "4.893516522"},
        {"LongitudineSole deg", RadInGradi(m.LongitudineSole), "280.3778437"},
        {"LatitudineSole rad", m.LatitudineSole, "0.0000039656"},
        {"LatitudineSole arcsec", InSecondi(m.LatitudineSole), "0.818"},
        {"FK5 delta lambda arcsec", InSecondi(deltaLambda), "-0.0903"},
        {"FK5 delta beta arcsec", InSecondi(deltaBeta), "0.0456"},
        {"SoleX", m.SoleX, "0.177135029"},
        {"SoleY", m.SoleY, "-0.887428550"},
        {"SoleZ", m.SoleZ, "-0.384742877"},
        {"daily motion arcsec/day", InSecondi(m.MotoDiurnoSole), "3669.967"},
        {"MotoDiurnoSole rad/day", m.MotoDiurnoSole, "0.0177925025"},
        {"aberration arcsec", InSecondi(aberrazione), "-20.843"},
        {"semidiameter arcsec", InSecondi(m.DatiCorpi(RigaCorpi::Semidiametro, Sole)), "975.901"},
        {"semidiameter rad", m.DatiCorpi(RigaCorpi::Semidiametro, Sole), "0.004731299"},
        {"horizontal parallax arcsec", InSecondi(m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, Sole)), "8.943"},
    };
    for (const auto& c : casi) EXPECT_TRUE(UgualeAlleCifre(c.valore, c.atteso)) << c.nome;
    EXPECT_EQ(m.SemidiametroSole, m.DatiCorpi(RigaCorpi::Semidiametro, Sole));
}

// Semidiameter 959.63″ and parallax 8.794″ at 1 AU, scaled by the distance.
TEST(SoleApparente, SemidiametroEParallasseAUnaUA)
{
    for (double t : {-0.3, 0.0, 0.0137, 0.5}) {
        Motore m;
        PreparaMotore(m);
        m.PosizioneSole(t);
        const double R = m.DatiCorpi(RigaCorpi::Distanza, Sole);
        EXPECT_EQ(R, m.RaggioTerra);
        EXPECT_NEAR(InSecondi(m.DatiCorpi(RigaCorpi::Semidiametro, Sole) * R), 959.63, 1e-9) << t;
        EXPECT_NEAR(InSecondi(std::asin(std::sin(m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, Sole)) * R)), 8.794,
                    1e-9)
            << t;
    }
}

// Between late December and March the apparent longitude lies in (270°, 360°): the
// right ascension is left negative (near −78.7° at J2000.0) and the hour angle is
// θ − α, not reduced.
TEST(SoleApparente, AscensioneRettaNegativaNonRidotta)
{
    Motore m;
    PreparaMotore(m);
    m.PosizioneSole(0);
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole)), -78.7, 0.05);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Sole),
              m.Orientamento.TempoSideraleApparente - m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole));
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Sole),
              m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole) + m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Sole));
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::Declinazione, Sole)), -23.03, 0.05);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Magnitudine, Sole), 0.0);
}

// An observer at the Earth's centre (ρ = 0) sees no parallax: the topocentric place
// is the geocentric one. On the equator with the Sun on the meridian (H = 0) the
// airless altitude is 90° − |δ| and the azimuth points south while δ < 0.
TEST(SoleApparente, OsservatoreAlCentroSulMeridiano)
{
    Motore m;
    PreparaMotore(m);
    m.Osservatore.RhoOss = 0;
    m.Osservatore.LatitudineOss = 0;
    m.Osservatore.Pressione = 0;  // no air: no refraction
    m.PosizioneSole(0);
    const double alfa = m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole);
    m.Osservatore.LongitudineOss = alfa - m.Orientamento.TempoSideraleApparente;
    m.PosizioneSole(0);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Sole), 0.0);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Sole), m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole));
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Sole), m.DatiCorpi(RigaCorpi::Declinazione, Sole),
                1e-15);
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::Altezza, Sole)),
                90 - std::abs(RadInGradi(m.DatiCorpi(RigaCorpi::Declinazione, Sole))), 1e-9);
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::Azimut, Sole)), 180, 1e-9);
}

// Geocentric and topocentric places differ by the parallax: the topocentric altitude
// is lower by about p·cos h, and the refraction is then added with the observer's air.
TEST(SoleApparente, ParallasseERifrazioneSullAltezza)
{
    Motore geo, topo, aria;
    for (Motore* m : {&geo, &topo, &aria}) {
        PreparaMotore(*m);
        m->Osservatore.Pressione = 0;
    }
    geo.Osservatore.RhoOss = 0;
    aria.Osservatore.Pressione = 1013;
    aria.Osservatore.Temperatura = 15;
    for (double t : {0.0, 0.0001, 0.0002, 0.00035}) {
        geo.PosizioneSole(t);
        topo.PosizioneSole(t);
        aria.PosizioneSole(t);
        const double h = topo.DatiCorpi(RigaCorpi::Altezza, Sole);
        const double p = topo.DatiCorpi(RigaCorpi::ParallasseOrizzontale, Sole);
        EXPECT_NEAR(geo.DatiCorpi(RigaCorpi::Altezza, Sole) - h, p * std::cos(h), 0.02 * p) << t;
        EXPECT_EQ(aria.DatiCorpi(RigaCorpi::Altezza, Sole), h + RifrazioneMotore(h, 1013, 15, 5.09)) << t;
        EXPECT_EQ(aria.RifrazioneAstro, RifrazioneMotore(h, 1013, 15, 5.09)) << t;
        EXPECT_GE(topo.DatiCorpi(RigaCorpi::Azimut, Sole), 0) << t;
        EXPECT_LT(topo.DatiCorpi(RigaCorpi::Azimut, Sole), 6.28318530717958) << t;
    }
}

// Nutation moves the apparent longitude one for one.
TEST(SoleApparente, NutazioneInLongitudine)
{
    Motore a, b;
    PreparaMotore(a);
    PreparaMotore(b);
    b.Orientamento.NutazioneLongitudine = SecondiInRad(-14.0);
    a.PosizioneSole(0.004);
    b.PosizioneSole(0.004);
    EXPECT_NEAR(InSecondi(b.LongitudineSoleApparente - a.LongitudineSoleApparente), -14.0, 1e-9);
    EXPECT_EQ(b.LongitudineSole, a.LongitudineSole);
    EXPECT_EQ(b.LatitudineSoleApparente, a.LatitudineSoleApparente);
}

}  // namespace
