// Geometry on the sphere: azimuths and initial courses, the arc between two
// points by the cosine rule and by vectors, and the meeting of two circles of
// equal altitude.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/sfera.h"

namespace {

constexpr double kPrimo = 3.14159265358979 / (180 * 60);  // one arcminute, rad

double Rad(double gradi, double primi = 0) { return GradiInRad(gradi + primi / 60); }

// True altitude (rad) of a GP (GHA, dec) seen from (phi, lambda).
double Altezza(double phi, double lambda, double gha, double dec)
{
    return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(gha + lambda));
}

TEST(AzimutAstro, QuadrantiEDenominatoreNullo)
{
    struct Caso { double lat, lon, gha, dec, atteso; } casi[] = {
        {0, 0, -90, 0, 90}, {0, 0, 90, 0, 270 - 360}, {40, 0, 0, 80, 0}, {40, 0, 0, -10, 180},
        {0, 0, 0, 0, 0},  // body at the zenith: 0/0 becomes 0/1e-8, north
    };
    for (const auto& c : casi) {
        const double z = AzimutAstro(GradiInRad(c.lat), GradiInRad(c.lon), GradiInRad(c.gha), GradiInRad(c.dec));
        EXPECT_NEAR(RadInGradi(RiduciRadianti(z)), RiduciGradi(c.atteso), 1e-6) << c.lat << " " << c.gha;
    }
}

// The published route 40° N 140° E → 40° N 120° W: 4311.8 miles, initial
// course 052.5°, final course 127.5° (the reverse course plus 180°).
TEST(RottaOrtodromica, RottaDiRiferimentoEDenominatoreNullo)
{
    const double lat1 = Rad(40), lon1 = Rad(140), lat2 = Rad(40), lon2 = Rad(-120);
    EXPECT_NEAR(RadInGradi(RiduciRadianti(RottaOrtodromica(lat1, lon1, lat2, lon2, 1e-13))), 52.5, 0.05);
    EXPECT_NEAR(RadInGradi(RiduciRadianti(RottaOrtodromica(lat2, lon2, lat1, lon1, 1e-13) + PI_STROVA)), 127.5,
                0.05);
    // Along the equator the denominator is exactly 0 and the substitute stands in:
    // its sign decides whether a westward course comes back as −90° or 270°.
    EXPECT_NEAR(RadInGradi(RottaOrtodromica(0, 0, 0, Rad(10), 1e-13)), 90, 1e-9);
    EXPECT_NEAR(RadInGradi(RottaOrtodromica(0, 0, 0, Rad(10), -1e-13)), 90, 1e-9);
    EXPECT_NEAR(RadInGradi(RottaOrtodromica(0, Rad(10), 0, 0, 1e-13)), -90, 1e-9);
    EXPECT_NEAR(RadInGradi(RottaOrtodromica(0, Rad(10), 0, 0, -1e-13)), 270, 1e-9);
}

// The cosine rule, with the two treatments of a cosine that rounding carries
// past −1, and the vector form that keeps short arcs.
TEST(Archi, RegolaDelCosenoEVettori)
{
    // At 8° and 12° sin²h + cos²h rounds to 1.0000000000000002: an antipodal
    // pair's cosine falls just below −1, where ArcoCoseno reads 0; at 82° it is −1.
    struct Antipodi { double gradi, comeArcoCoseno; } antipodi[] = {{8, 0}, {12, 0}, {82, PI_STROVA}};
    for (const auto& a : antipodi) {
        const double h = a.gradi * M_PI / 180;
        EXPECT_NEAR(ArcoPerCoseni(h, 0, -h, M_PI, CosenoFuoriDominio::Trattenuto), PI_STROVA, 1e-7) << a.gradi;
        EXPECT_EQ(ArcoPerCoseni(h, 0, -h, M_PI, CosenoFuoriDominio::ComeArcoCoseno), a.comeArcoCoseno) << a.gradi;
        EXPECT_EQ(ArcoPerCoseni(h, 1, h, 1, CosenoFuoriDominio::Trattenuto), 0) << a.gradi;
        EXPECT_EQ(ArcoPerCoseni(h, 1, h, 1, CosenoFuoriDominio::ComeArcoCoseno), 0) << a.gradi;
    }
    struct Caso { const char* nome; double lat1, lon1, lat2, lon2, miglia, tolleranza; } casi[] = {
        {"40N 140E - 40N 120W", 40, 140, 40, -120, 4311.8, 0.05},
        {"0 0 - 0 180E", 0, 0, 0, 180, 10800, 1e-6},
        {"un primo di latitudine", 45, 10, 45 + 1.0 / 60, 10, 1, 1e-6},
    };
    for (const auto& c : casi) {
        const double lat1 = Rad(c.lat1), lon1 = Rad(c.lon1), lat2 = Rad(c.lat2), lon2 = Rad(c.lon2);
        EXPECT_NEAR(DistanzaOrtodromica(lat1, lon1, lat2, lon2), c.miglia, c.tolleranza) << c.nome;
        EXPECT_NEAR(ArcoPerVettori(lat1, lon1, lat2, lon2) / kPrimo, c.miglia, c.tolleranza) << c.nome;
    }
    // A thousandth of a mile keeps its digits in the vector form.
    const double d = 0.001 * kPrimo;
    EXPECT_NEAR(ArcoPerVettori(Rad(45), Rad(10), Rad(45) + d, Rad(10)) / kPrimo, 0.001, 1e-12);
}

// Where the old elimination divided by zero or by the sine of a declination of
// 0: GPs on the Greenwich meridian, a great circle through 0° N 0° E, a GP on
// the equator.
TEST(IntersezioneCerchiAltezza, SenzaCoordinatePrivilegiate)
{
    struct Caso { const char* nome; double lat, lon, ghaA, decA, ghaB, decB; } casi[] = {
        {"entrambi sul meridiano di Greenwich", 30, -20, 0, 10, 0, 50},
        {"cerchio massimo per 0°N 0°E", 20, 30, 340, -10, 20, 10},
        {"declinazione 0 del primo", -35, 150, -120, 0, -170, 20},
        {"declinazioni 0 entrambe", 25, 40, -10, 0, -70, 0},
    };
    for (const auto& c : casi) {
        const double phi = GradiInRad(c.lat), lam = GradiInRad(c.lon);
        const double ga = GradiInRad(c.ghaA), da = GradiInRad(c.decA), gb = GradiInRad(c.ghaB), db = GradiInRad(c.decB);
        const Intersezione i = IntersezioneCerchiAltezza(ga, da, Altezza(phi, lam, ga, da), gb, db,
                                                         Altezza(phi, lam, gb, db), phi + 0.01, lam);
        ASSERT_EQ(i.Esito, EsitoIntersezione::Riuscita) << c.nome;
        EXPECT_LT(ArcoPerVettori(i.Latitudine, i.Longitudine, phi, lam) / kPrimo, 1e-6) << c.nome;
    }
}

}  // namespace
