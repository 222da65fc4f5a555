// Great-circle destination point: the published runs, the poles, the date line,
// and runs that cross a pole on a meridian.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/angoli.h"
#include "navigazione/ortodromia.h"

namespace {

constexpr double kPi = 3.14159265358979;

double Rad(double gradi, double primi = 0) { return GradiInRad(gradi + primi / 60); }

// Difference of two longitudes in degrees, folded to [0, 180].
double DistanzaLongitudineGradi(double a, double b)
{
    double d = std::fabs(RadInGradi(a) - RadInGradi(b));
    d = std::fmod(d, 360.0);
    return d > 180 ? 360 - d : d;
}

struct Corsa {
    const char* nome;
    double lat0, lon0, rotta, miglia;  // degrees, degrees, degrees, nautical miles
    double latAttesa, lonAttesa;       // degrees (signed)
    double tolleranzaGradi;
};

// Values from the navigation tables, to the digits they are published with.
const Corsa kCorse[] = {
    {"45N 10E east 600 nm", 45, 10, 90, 600, 44 + 8.2 / 60, 24 + 0.1 / 60, 0.05 / 60},
    {"10S 170E east 1200 nm across the date line", -10, 170, 90, 1200,
     -(9 + 23.5 / 60), -(169 + 43.0 / 60), 0.05 / 60},
    {"80N 0 north 1200 nm over the pole", 80, 0, 0, 1200, 80, 180, 0.00001},
    {"0 0 east 5400 nm along the equator", 0, 0, 90, 5400, 0, 90, 1e-9},
    // Meridian runs past a pole: rounding puts the cosine ratio just below −1;
    // the point must land on the opposite meridian, not back on the start one.
    {"30N 10E north 4000 nm past the pole", 30, 10, 0, 4000, 83 + 20.0 / 60, -170, 1e-6},
    {"30S 10E south 4000 nm past the pole", -30, 10, 180, 4000, -(83 + 20.0 / 60), -170, 1e-6},
    {"60N 45W north 2400 nm past the pole", 60, -45, 0, 2400, 80, 135, 1e-6},
};

TEST(ProblemaDirettoOrtodromico, CorseDiRiferimento)
{
    for (const auto& c : kCorse) {
        const PuntoGeografico p =
            ProblemaDirettoOrtodromico(Rad(c.lat0), Rad(c.lon0), Rad(c.rotta), c.miglia);
        EXPECT_NEAR(RadInGradi(p.Latitudine), c.latAttesa, c.tolleranzaGradi) << c.nome;
        EXPECT_LE(DistanzaLongitudineGradi(p.Longitudine, Rad(c.lonAttesa)), c.tolleranzaGradi)
            << c.nome << ": longitude " << RadInGradi(p.Longitudine);
        EXPECT_GT(p.Longitudine, -kPi) << c.nome;
        EXPECT_LE(p.Longitudine, kPi) << c.nome;
    }
}

TEST(ProblemaDirettoOrtodromico, LaDataLineaRendeLongitudineOvest)
{
    const PuntoGeografico p = ProblemaDirettoOrtodromico(Rad(-10), Rad(170), Rad(90), 1200);
    EXPECT_LT(p.Longitudine, 0);
}

// A run ending exactly at a pole returns the pole less 1e-13 rad, also when the
// sine of the latitude rounds past 1 (from 7° N or 83° N straight north).
TEST(ProblemaDirettoOrtodromico, ArrivoAlPolo)
{
    struct Caso { const char* nome; double lat0, rotta, miglia, latAttesa; } casi[] = {
        {"0 0 north 5400 nm", 0, 0, 5400, 1.570796326794795},
        {"0 0 south 5400 nm", 0, kPi, 5400, -1.570796326794795},
        {"83N north 420 nm", Rad(83), 0, 420, 1.570796326794795},
        {"7N north 4980 nm", Rad(7), 0, 4980, 1.570796326794795},
        {"83S south 420 nm", Rad(-83), kPi, 420, -1.570796326794795},
    };
    for (const auto& c : casi) {
        const PuntoGeografico p = ProblemaDirettoOrtodromico(c.lat0, 0, c.rotta, c.miglia);
        EXPECT_EQ(p.Latitudine, c.latAttesa) << c.nome;
        EXPECT_TRUE(std::isfinite(p.Longitudine)) << c.nome;
    }
}

TEST(ProblemaDirettoOrtodromico, DistanzaZeroRestaAlPuntoDiPartenza)
{
    struct Caso { double lat0, lon0, rotta; } casi[] = {
        {10, 20, 30}, {-45, -120, 200}, {60, 190, 90}, {0, -179, 300},
    };
    for (const auto& c : casi) {
        const PuntoGeografico p = ProblemaDirettoOrtodromico(Rad(c.lat0), Rad(c.lon0), Rad(c.rotta), 0);
        const std::string nome = std::to_string(c.lat0) + " " + std::to_string(c.lon0);
        EXPECT_NEAR(p.Latitudine, Rad(c.lat0), 1e-12) << nome;
        EXPECT_LE(DistanzaLongitudineGradi(p.Longitudine, Rad(c.lon0)), 1e-5) << nome;
        EXPECT_GT(p.Longitudine, -kPi) << nome;
        EXPECT_LE(p.Longitudine, kPi) << nome;
    }
}

// The point reached lies at the distance run from the start (haversine) and the
// initial course towards it is the course steered, for every quadrant.
TEST(ProblemaDirettoOrtodromico, DistanzaERottaIniziale)
{
    struct Caso { double lat0, lon0, rotta, miglia; } casi[] = {
        {45, 10, 45, 900}, {45, 10, 135, 900}, {45, 10, 225, 900}, {45, 10, 315, 900},
        {-33, 151, 60, 2000}, {-33, 151, 250, 3000}, {50, -5, 280, 3000}, {0, 0, 1, 6000},
    };
    for (const auto& c : casi) {
        const double f1 = Rad(c.lat0), l1 = Rad(c.lon0);
        const PuntoGeografico p = ProblemaDirettoOrtodromico(f1, l1, Rad(c.rotta), c.miglia);
        const double f2 = p.Latitudine, dl = p.Longitudine - l1;
        const double h = std::pow(std::sin((f2 - f1) / 2), 2) +
                         std::cos(f1) * std::cos(f2) * std::pow(std::sin(dl / 2), 2);
        const double miglia = RadInGradi(2 * std::asin(std::sqrt(h))) * 60;
        const double rotta = RiduciGradi(RadInGradi(std::atan2(
            std::sin(dl) * std::cos(f2),
            std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl))));
        const std::string nome = std::to_string(c.lat0) + " " + std::to_string(c.lon0) + " C " +
                                 std::to_string(c.rotta) + " " + std::to_string(c.miglia);
        EXPECT_NEAR(miglia, c.miglia, 1e-6) << nome;
        EXPECT_NEAR(rotta, c.rotta, 1e-6) << nome;
    }
}

}  // namespace
