// One whole instant through the time block and the engine: 2000 January 1,
// 12:00 UT, then the Sun's apparent place; Pluto's astrometric and apparent
// place at instants far from J2000.0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "services/deltat.h"
#include "services/istante.h"

namespace {

constexpr double kSecondiPerRadiante = 180 * 3600 / 3.14159265358979;

// |valore − atteso| within half a unit of the last digit of the reference text.
::testing::AssertionResult AlleCifre(double valore, const char* testo)
{
    const double atteso = std::strtod(testo, nullptr);
    const std::string s(testo);
    const auto punto = s.find('.');
    const int decimali = punto == std::string::npos ? 0 : static_cast<int>(s.size() - punto - 1);
    const double tolleranza = 0.5 * std::pow(10.0, -decimali) * (1 + 1e-9);
    if (std::fabs(valore - atteso) <= tolleranza) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << valore << " differs from " << testo << " by "
                                         << valore - atteso;
}

// With Delta T set to 0 by hand, 12:00 UT is J2000.0 itself (t = 0): the Earth's
// and the Sun's values of that instant come out of the whole chain.
TEST(FineAFine, MezzogiornoDel2000ConDeltaTZero)
{
    ImpostazioneDeltaT impostazione;
    impostazione.ImpostaTesto("0");
    impostazione.ScegliManuale();
    Motore m;
    CalcolaIstante(m, {2000, 1, 1, 12, 0, 0}, RegolaDeltaT::Planetario, impostazione);
    ASSERT_EQ(m.Istante.MillenniGiuliani, 0);
    m.PosizioneSole(m.Istante.MillenniGiuliani);

    const double aberrazione = -0.005775518 * m.RaggioTerra * m.MotoDiurnoSole;
    struct Caso { const char* nome; double valore; const char* atteso; } casi[] = {
        {"LongitudineTerra", m.LongitudineTerra, "1.751923868"},
        {"LatitudineTerra", m.LatitudineTerra, "-0.0000039656"},
        {"RaggioTerra", m.RaggioTerra, "0.983327682"},
        {"LongitudineSole", m.LongitudineSole, "4.893516522"},
        {"SoleX", m.SoleX, "0.177135029"},
        {"SoleY", m.SoleY, "-0.887428550"},
        {"SoleZ", m.SoleZ, "-0.384742877"},
        {"daily motion arcsec", m.MotoDiurnoSole * kSecondiPerRadiante, "3669.967"},
        {"aberration arcsec", aberrazione * kSecondiPerRadiante, "-20.843"},
        {"semidiameter arcsec", m.DatiCorpi(10, Sole) * kSecondiPerRadiante, "975.901"},
        {"horizontal parallax arcsec", m.DatiCorpi(4, Sole) * kSecondiPerRadiante, "8.943"},
    };
    for (const auto& c : casi) EXPECT_TRUE(AlleCifre(c.valore, c.atteso)) << c.nome;

    // The apparent longitude carries the nutation the block computed.
    const double fk5 = -0.0903 / kSecondiPerRadiante;
    EXPECT_NEAR(m.LongitudineSoleApparente - m.LongitudineSole,
                fk5 + m.Orientamento.NutazioneLongitudine + aberrazione, 0.001 / kSecondiPerRadiante);
    EXPECT_EQ(m.DatiCorpi(3, Sole), m.Orientamento.TempoSideraleApparente - m.DatiCorpi(0, Sole));
}

// In automatic mode the same UT is 65 s of TT later: the Earth's distance (to eight
// decimals) and the Sun's size are those of J2000.0, the Sun's longitude has moved on by 65 s of its
// daily motion.
TEST(FineAFine, MezzogiornoDel2000InAutomatico)
{
    ImpostazioneDeltaT impostazione;
    Motore m;
    CalcolaIstante(m, {2000, 1, 1, 12, 0, 0}, RegolaDeltaT::Planetario, impostazione);
    EXPECT_EQ(m.Istante.DeltaT, 65);
    EXPECT_NEAR(m.Istante.GiornoGiulianoTT, 2451545.000752315, 1e-9);
    m.PosizioneSole(m.Istante.MillenniGiuliani);

    EXPECT_TRUE(AlleCifre(m.RaggioTerra, "0.98332768"));  // 5e-9 AU nearer in 65 s
    EXPECT_TRUE(AlleCifre(m.DatiCorpi(10, Sole) * kSecondiPerRadiante, "975.901"));
    EXPECT_TRUE(AlleCifre(m.DatiCorpi(4, Sole) * kSecondiPerRadiante, "8.943"));
    EXPECT_TRUE(AlleCifre(m.MotoDiurnoSole * kSecondiPerRadiante, "3669.967"));
    EXPECT_NEAR(m.LongitudineSole, 4.893516522 + m.MotoDiurnoSole * 65 / 86400, 2e-9);
    EXPECT_NEAR(m.Orientamento.TempoSideraleApparente * 180 / 3.14159265358979 / 15, 18.69714, 5e-6);
}

// Pluto through the time block and the planetarium's chain of entries, against
// places computed outside this system. Pluto's theory is referred to the ecliptic
// and equinox of J2000.0, so the Sun it is seen from must be too: a Sun of the
// equinox of date moves Pluto by some 100 arcseconds in 1900.
//
// The 1992 astrometric row is Meeus, Astronomical Algorithms, example 37.a. Every
// other row was computed for this test with the same heliocentric theory of Pluto
// (Meeus ch. 37, rotated to the equator with ε0 = 23.4392911°) but with the Earth's
// heliocentric position and barycentric velocity from the IAU SOFA routine epv00
// (Debian's python3-erfa 2.0.0.1), the light time iterated to convergence, the
// aberration by SOFA's ab and the apparent place by the bias-precession-nutation
// matrix pnm06a (IAU 2006/2000A). The Swiss Ephemeris (JPL DE431) puts Pluto
// within 0.6″ of these rows in 1900 and 1992 and 2.9″ away in 2090, which is the
// theory's own error there, not the reduction's.
struct PostoPlutone {
    const char* nome;
    double giornoGiulianoTT;
    bool apparente;  // false: astrometric, J2000.0
    double ore, minuti, secondi;        // right ascension
    int segno; double gradi, primi, secondiArco;  // declination
};

const PostoPlutone kPostiPlutone[] = {
    {"1992 Oct 13.0 TT, astrometric (Meeus 37.a)", 2448908.5, false, 15, 31, 43.8, -1, 4, 27, 29},
    {"1992 Oct 13.0 TT, apparent", 2448908.5, true, 15, 31, 20.863, -1, 4, 25, 58.17},
    {"1900 May 20.0 TT, astrometric", 2415159.5, false, 5, 7, 48.192, +1, 13, 33, 53.64},
    {"1900 May 20.0 TT, apparent", 2415159.5, true, 5, 2, 10.691, +1, 13, 25, 54.58},
    {"2090 Sep 10.0 TT, astrometric", 2484669.5, false, 1, 53, 49.571, -1, 6, 57, 1.35},
    {"2090 Sep 10.0 TT, apparent", 2484669.5, true, 1, 58, 22.303, -1, 6, 30, 28.12},
};

TEST(FineAFine, PlutoneAstrometricoEApparente)
{
    for (const auto& c : kPostiPlutone) {
        // Delta T 0: UT equals TT, and the instant is the row's TT.
        Motore m;
        CalcolaIstanteDaGiornoGiuliano(m, c.giornoGiulianoTT, 0);
        m.PosizioneSole(m.Istante.MillenniGiuliani);
        m.PosizionePlutone(m.Istante.SecoliGiuliani);
        m.PosizioniStelle(m.Istante.SecoliGiuliani);
        m.PlutoneTopocentrico();
        const double alfa = c.apparente ? m.DatiCorpi(0, Plutone) : m.DatiStelle(0, 0);
        const double delta = c.apparente ? m.DatiCorpi(1, Plutone) : m.DatiStelle(1, 0);

        const double alfaAtteso = GradiInRad(15 * (c.ore + c.minuti / 60 + c.secondi / 3600));
        const double deltaAtteso = c.segno * GradiInRad(c.gradi + c.primi / 60 + c.secondiArco / 3600);
        const double coseno = std::sin(delta) * std::sin(deltaAtteso) +
                              std::cos(delta) * std::cos(deltaAtteso) * std::cos(alfa - alfaAtteso);
        const double scarto = std::acos(std::min(1.0, coseno)) * kSecondiPerRadiante;
        EXPECT_LT(scarto, 2.0) << c.nome << ": " << scarto << " arcseconds away";
    }
}

}  // namespace
