// Apparent places of the catalogue stars: space motion, precession, nutation and
// aberration, hour angles, azimuth and refracted altitude, and the progress steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/motore.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kDuePi = 6.28318530717958;

double Rad(double gradi) { return GradiInRad(gradi); }
double SecondiArco(double rad) { return RadInGradi(rad) * 3600; }
double SecondiTempo(double rad) { return RadInGradi(rad) * 240; }

// Catalogue place of star k at J2000.0 (rad).
double AlfaCatalogo(int k)
{
    const StellaCatalogo& s = StellaNumero(k);
    return 15 * GradiInRad(s.OreAR + s.MinutiAR / 60 + s.SecondiAR / 3600);
}
double DeltaCatalogo(int k)
{
    const StellaCatalogo& s = StellaNumero(k);
    return GradiInRad(s.GradiDec + s.PrimiDec / 60 + s.SecondiDec / 3600);
}

int Indice(std::string_view inizioNome)
{
    for (int k = 1; k <= NumeroStelle; ++k)
        if (StellaNumero(k).Nome.substr(0, inizioNome.size()) == inizioNome) return k;
    ADD_FAILURE() << "no star " << inizioNome;
    return 1;
}

// Angle a − b folded to (−π, π].
double Scarto(double a, double b) { return std::remainder(a - b, 2 * M_PI); }

// A fresh engine for an instant whose orientation is set by hand (the time block
// and the Sun are not needed to exercise the stars). Pressure 0 keeps the
// altitudes airless unless a test sets it.
class Stelle : public ::testing::Test {
protected:
    Motore m;
    void SetUp() override
    {
        m.Osservatore.LatitudineOss = Rad(45);
        m.Osservatore.LongitudineOss = Rad(10);
        m.Osservatore.Pressione = 0;
        m.Osservatore.Temperatura = 10;
    }
    // Nutation, obliquity, orbit and Sun of a plausible instant.
    void OrientamentoTipico()
    {
        m.Orientamento.NutazioneLongitudine = Rad(-3.788 / 3600);
        m.Orientamento.NutazioneObliquita = Rad(9.443 / 3600);
        m.Orientamento.ObliquitaVera = Rad(23.4404);
        m.Orientamento.EccOrbitaTerra = 0.016708617;
        m.Orientamento.LongPerielio = Rad(102.937);
        m.Orientamento.TempoSideraleApparente = Rad(197.6922);
        m.LongitudineSole = Rad(28.0);
    }
};

// ---- pass 1: space motion ----

TEST_F(Stelle, AllEpocaJ2000IlMotoLasciaIlPostoDiCatalogo)
{
    m.PosizioniStelle(0);
    for (int k = 1; k <= NumeroStelle; ++k) {
        const std::string nome(StellaNumero(k).Nome);
        EXPECT_NEAR(Scarto(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k), AlfaCatalogo(k)), 0, 1e-13) << nome;
        EXPECT_NEAR(m.DatiStelle(RigaStelle::DeclinazioneJ2000, k), DeltaCatalogo(k), 1e-13) << nome;
        // Right ascension as the quadrant rule leaves it, not reduced.
        EXPECT_GT(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k), -kPi / 2) << nome;
        EXPECT_LT(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k), 3 * kPi / 2) << nome;
        // No precession at T = 0: the mean place of date is the catalogue place.
        EXPECT_NEAR(m.DatiStelle(RigaStelle::AscensioneRettaMedia, k),
                    m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k), 1e-13)
            << nome;
        EXPECT_NEAR(m.DatiStelle(RigaStelle::DeclinazioneMedia, k), m.DatiStelle(RigaStelle::DeclinazioneJ2000, k),
                    1e-13)
            << nome;
    }
    // 22h 57m 39.1s lies beyond 3π/2 and comes back negative.
    EXPECT_NEAR(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, Indice("Fomalhaut")), -0.27204592, 0.5e-8);
}

TEST_F(Stelle, MotoProprioInVentiCinqueAnni)
{
    struct Caso {
        const char* stella;
        double dAlfaSecondiTempo, tolAlfa;  // row 0 − catalogue RA, s of time
        double dDeltaSecondiArco, tolDelta; // row 1 − catalogue dec, ″
    } casi[] = {
        {"Arcturus", -1.92, 0.005, -50.0, 0.05},
        {"Rigil Kentaurus", -12.45, 0.005, 17.5, 0.05},
    };
    m.PosizioniStelle(0.25);
    for (const auto& c : casi) {
        const int k = Indice(c.stella);
        EXPECT_NEAR(SecondiTempo(Scarto(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k), AlfaCatalogo(k))),
                    c.dAlfaSecondiTempo, c.tolAlfa)
            << c.stella;
        EXPECT_NEAR(SecondiArco(m.DatiStelle(RigaStelle::DeclinazioneJ2000, k) - DeltaCatalogo(k)), c.dDeltaSecondiArco,
                    c.tolDelta)
            << c.stella;
    }
}

// ---- pass 2: mean and apparent place of date ----

// θ Persei on 2028 November 13.19 TD (Meeus, Astronomical Algorithms, examples
// 21.b and 23.a), run through column 0, which starts from whatever rows 0 and 1
// hold: the place of J2000.0 after proper motion, α0 = 41.054063°, δ0 = 49.227750°.
TEST_F(Stelle, ThetaPerseiDiMeeus)
{
    m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0) = Rad(41.054063);
    m.DatiStelle(RigaStelle::DeclinazioneJ2000, 0) = Rad(49.227750);
    m.Orientamento.NutazioneLongitudine = Rad(14.861 / 3600);
    m.Orientamento.NutazioneObliquita = Rad(2.705 / 3600);
    m.Orientamento.ObliquitaVera = Rad(23.436);
    m.Orientamento.EccOrbitaTerra = 0.016708617;
    m.Orientamento.LongPerielio = Rad(103.434);
    m.LongitudineSole = Rad(231.328);
    m.PosizioniStelle(0.2886705);

    auto ore = [](double h, double mi, double s) { return Rad(15 * (h + mi / 60 + s / 3600)); };
    auto gradi = [](double g, double p, double s) { return Rad(g + p / 60 + s / 3600); };
    struct Caso { const char* cosa; int riga; double atteso, tolleranza; } casi[] = {
        {"mean RA 2h46m11.331s", 2, ore(2, 46, 11.331), Rad(15 * 0.0005 / 3600)},
        {"mean dec 49°20'54.54\"", 3, gradi(49, 20, 54.54), Rad(0.005 / 3600)},
        {"apparent RA 2h46m14.39s", 4, ore(2, 46, 14.39), Rad(15 * 0.005 / 3600)},
        {"apparent dec 49°21'07.45\"", 5, gradi(49, 21, 7.45), Rad(0.005 / 3600)},
    };
    for (const auto& c : casi) EXPECT_NEAR(m.DatiStelle(c.riga, 0), c.atteso, c.tolleranza) << c.cosa;
}

TEST_F(Stelle, IntervalliEAngoliOrari)
{
    OrientamentoTipico();
    const double istanti[] = {-1.0, -0.3, 0.0, 0.1, 0.25, 1.0};
    const double tempiSiderali[] = {0.0, 1.0, 3.5, 6.2};
    for (double T : istanti) {
        for (double gast : tempiSiderali) {
            m.Orientamento.TempoSideraleApparente = gast;
            m.PosizioniStelle(T);
            for (int k = 1; k <= NumeroStelle; ++k) {
                const std::string nome = std::string(StellaNumero(k).Nome) + " T=" + std::to_string(T);
                for (int riga : {4, 6, 7, 8}) {
                    EXPECT_GE(m.DatiStelle(riga, k), 0) << nome << " row " << riga;
                    EXPECT_LT(m.DatiStelle(riga, k), kDuePi) << nome << " row " << riga;
                }
                EXPECT_GT(m.DatiStelle(RigaStelle::Declinazione, k), -kPi) << nome;
                EXPECT_LE(m.DatiStelle(RigaStelle::Declinazione, k), kPi) << nome;
                // Sidereal hour angle + right ascension = 2π (or 0 at RA 0).
                const double somma =
                    m.DatiStelle(RigaStelle::AngoloOrarioSidereo, k) + m.DatiStelle(RigaStelle::AscensioneRetta, k);
                EXPECT_TRUE(std::fabs(somma - kDuePi) < 1e-12 || std::fabs(somma) < 1e-12) << nome;
                EXPECT_NEAR(Scarto(m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, k),
                                   gast - m.DatiStelle(RigaStelle::AscensioneRetta, k)),
                            0, 1e-12)
                    << nome;
                // Nutation and aberration move a star by well under a minute of arc.
                EXPECT_NEAR(Scarto(m.DatiStelle(RigaStelle::AscensioneRetta, k),
                                   m.DatiStelle(RigaStelle::AscensioneRettaMedia, k)) *
                                std::cos(m.DatiStelle(RigaStelle::DeclinazioneMedia, k)),
                            0, Rad(60.0 / 3600))
                    << nome;
                EXPECT_NEAR(m.DatiStelle(RigaStelle::Declinazione, k) - m.DatiStelle(RigaStelle::DeclinazioneMedia, k),
                            0, Rad(60.0 / 3600))
                    << nome;
            }
        }
    }
}

TEST_F(Stelle, ColonnaDiPlutone)
{
    OrientamentoTipico();
    m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0) = Rad(251.6);
    m.DatiStelle(RigaStelle::DeclinazioneJ2000, 0) = Rad(-11.4);
    m.DatiStelle(RigaStelle::Azimut, 0) = 123;
    m.DatiStelle(RigaStelle::Altezza, 0) = -456;
    m.PosizioniStelle(0.2);
    EXPECT_EQ(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, 0), Rad(251.6))
        << "rows 0 and 1 belong to Pluto's own routine";
    EXPECT_EQ(m.DatiStelle(RigaStelle::DeclinazioneJ2000, 0), Rad(-11.4));
    EXPECT_EQ(m.DatiStelle(RigaStelle::Azimut, 0), 123) << "column 0 has no azimuth";
    EXPECT_EQ(m.DatiStelle(RigaStelle::Altezza, 0), -456) << "column 0 has no altitude";
    // Twenty years of precession carry about 0.28° in right ascension here.
    EXPECT_NEAR(RadInGradi(Scarto(m.DatiStelle(RigaStelle::AscensioneRettaMedia, 0), Rad(251.6))), 0.285, 0.02);
    EXPECT_NEAR(
        Scarto(m.DatiStelle(RigaStelle::AngoloOrarioSidereo, 0) + m.DatiStelle(RigaStelle::AscensioneRetta, 0), 0), 0,
        1e-12);
}

// ---- pass 3: horizontal coordinates ----

// Longitude that puts star k at hour angle H (rad, westward), given its GHA.
double LongitudinePerAngoloOrario(const Motore& m, int k, double H)
{
    return H - m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, k);
}

TEST_F(Stelle, StelleInMeridiano)
{
    OrientamentoTipico();
    struct Caso { const char* stella; double latitudine; double azimutGradi; } casi[] = {
        {"Sirius", 45, 180},    // culminates south of the zenith
        {"Dubhe", 45, 0},       // culminates north of the zenith
        {"Canopus", -30, 180},  // south of the zenith seen from the south
        {"Acrux", -70, 0},      // north of the zenith seen from 70° S
    };
    for (const auto& c : casi) {
        const int k = Indice(c.stella);
        m.Osservatore.LatitudineOss = Rad(c.latitudine);
        m.PosizioniStelle(0.2);
        m.Osservatore.LongitudineOss = LongitudinePerAngoloOrario(m, k, 0);
        m.PosizioniStelle(0.2);
        const double delta = m.DatiStelle(RigaStelle::Declinazione, k);
        EXPECT_NEAR(std::fabs(Scarto(m.DatiStelle(RigaStelle::Azimut, k), Rad(c.azimutGradi))), 0, 1e-7) << c.stella;
        EXPECT_NEAR(m.DatiStelle(RigaStelle::Altezza, k), Rad(90) - std::fabs(Rad(c.latitudine) - delta), 1e-9)
            << c.stella;
    }
}

// Azimuth and altitude, turned back to the equator with the observer's latitude,
// give the star's declination and the side of the meridian it stands on.
TEST_F(Stelle, AzimutEAltezzaTornanoAllaDeclinazione)
{
    OrientamentoTipico();
    const double latitudini[] = {52.5, -33.9, 0.5, 78.0};
    for (double lat : latitudini) {
        const double phi = Rad(lat);
        m.Osservatore.LatitudineOss = phi;
        m.PosizioniStelle(0.15);
        for (int k = 1; k <= NumeroStelle; ++k) {
            const std::string nome = std::string(StellaNumero(k).Nome) + " lat " + std::to_string(lat);
            const double A = m.DatiStelle(RigaStelle::Azimut, k), h = m.DatiStelle(RigaStelle::Altezza, k);
            const double sinDelta = std::sin(phi) * std::sin(h) + std::cos(phi) * std::cos(h) * std::cos(A);
            EXPECT_NEAR(sinDelta, std::sin(m.DatiStelle(RigaStelle::Declinazione, k)), 1e-12) << nome;
            const double H = m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, k) + m.Osservatore.LongitudineOss;
            if (std::fabs(std::sin(H)) > 1e-6) {
                // West of the meridian (sin H > 0) the azimuth lies between 180° and 360°.
                EXPECT_EQ(std::sin(H) > 0, A > kPi) << nome;
            }
        }
    }
}

TEST_F(Stelle, PolarisAltaQuantoLaLatitudine)
{
    OrientamentoTipico();
    const int k = Indice("Polaris");
    for (double lat : {10.0, 45.0, 70.0}) {
        m.Osservatore.LatitudineOss = Rad(lat);
        m.PosizioniStelle(0.2);
        EXPECT_NEAR(RadInGradi(m.DatiStelle(RigaStelle::Altezza, k)), lat, 1.0) << lat;
        const double az = RadInGradi(m.DatiStelle(RigaStelle::Azimut, k));
        EXPECT_TRUE(az < 2 || az > 358) << "Polaris azimuth " << az << " at " << lat;
    }
}

// A star exactly at the zenith: rounding may carry the sine of the altitude past 1;
// the altitude stays 90° and nothing becomes NaN.
TEST_F(Stelle, StellaAlloZenit)
{
    OrientamentoTipico();
    const int k = Indice("Vega");
    m.PosizioniStelle(0.2);
    m.Osservatore.LatitudineOss = m.DatiStelle(RigaStelle::Declinazione, k);
    m.Osservatore.LongitudineOss = LongitudinePerAngoloOrario(m, k, 0);
    m.Osservatore.Pressione = 1010;
    m.PosizioniStelle(0.2);
    EXPECT_NEAR(m.DatiStelle(RigaStelle::Altezza, k), kPi / 2, 1e-7);
    EXPECT_TRUE(std::isfinite(m.DatiStelle(RigaStelle::Azimut, k)));
    for (int j = 1; j <= NumeroStelle; ++j) {
        EXPECT_TRUE(std::isfinite(m.DatiStelle(RigaStelle::Azimut, j))) << StellaNumero(j).Nome;
        EXPECT_TRUE(std::isfinite(m.DatiStelle(RigaStelle::Altezza, j))) << StellaNumero(j).Nome;
    }
}

// The star pass refracts row 9 with the observer's pressure and temperature; at
// 1010 hPa and 10 °C the refraction added is the Sæmundsson value of the table,
// and below the horizon past −5.109° none.
TEST_F(Stelle, RifrazioneDelleStelle)
{
    OrientamentoTipico();
    struct Caso { double altezzaGradi, rifrazionePrimi, tolleranza; } casi[] = {
        {45, 1.0146, 0.00005}, {10, 5.4096, 0.00005}, {1, 21.746, 0.0005},
        {0, 28.984, 0.0005},   {-1, 38.797, 0.0005},  {-3, 31.052, 0.0005},
        {-5.2, 0, 0},          {-6, 0, 0},           {-30, 0, 0},
    };
    const int k = Indice("Arcturus");  // from 40° N it ranges from −31° to +69°
    m.Osservatore.LatitudineOss = Rad(40);
    m.PosizioniStelle(0.2);
    const double phi = m.Osservatore.LatitudineOss, delta = m.DatiStelle(RigaStelle::Declinazione, k);
    for (const auto& c : casi) {
        const double cosH = (std::sin(Rad(c.altezzaGradi)) - std::sin(phi) * std::sin(delta)) /
                            (std::cos(phi) * std::cos(delta));
        m.Osservatore.LongitudineOss = LongitudinePerAngoloOrario(m, k, std::acos(cosH));
        m.Osservatore.Pressione = 0;
        m.PosizioniStelle(0.2);
        const double senzaAria = m.DatiStelle(RigaStelle::Altezza, k);
        ASSERT_NEAR(RadInGradi(senzaAria), c.altezzaGradi, 1e-9) << c.altezzaGradi;
        m.Osservatore.Pressione = 1010;
        m.Osservatore.Temperatura = 10;
        m.PosizioniStelle(0.2);
        const double aggiunta = RadInGradi(m.DatiStelle(RigaStelle::Altezza, k) - senzaAria) * 60;
        EXPECT_NEAR(aggiunta, c.rifrazionePrimi, c.tolleranza) << "airless altitude " << c.altezzaGradi;
        if (c.rifrazionePrimi == 0) { EXPECT_EQ(m.DatiStelle(RigaStelle::Altezza, k), senzaAria) << c.altezzaGradi; }
    }
    // Every star below −5.109° keeps its airless altitude.
    Motore senzaAria = m;
    senzaAria.Osservatore.Pressione = 0;
    senzaAria.PosizioniStelle(0.2);
    int sottoIlTaglio = 0;
    for (int j = 1; j <= NumeroStelle; ++j) {
        if (senzaAria.DatiStelle(RigaStelle::Altezza, j) < -Rad(5.109)) {
            ++sottoIlTaglio;
            EXPECT_EQ(m.DatiStelle(RigaStelle::Altezza, j), senzaAria.DatiStelle(RigaStelle::Altezza, j))
                << StellaNumero(j).Nome;
        } else if (senzaAria.DatiStelle(RigaStelle::Altezza, j) > 0) {
            EXPECT_GT(m.DatiStelle(RigaStelle::Altezza, j), senzaAria.DatiStelle(RigaStelle::Altezza, j))
                << StellaNumero(j).Nome;
        }
    }
    EXPECT_GT(sottoIlTaglio, 0);
}

// ---- progress ----

TEST_F(Stelle, ProgressoTrentaquattroTrentacinqueTrentasei)
{
    std::vector<int> valori;
    m.Progresso = [&valori](int v) { valori.push_back(v); };
    m.PosizioniStelle(0.1);
    EXPECT_EQ(valori, (std::vector<int>{34, 35, 36}));
    m.Progresso = nullptr;
    m.PosizioniStelle(0.1);  // no hook: runs silently
    EXPECT_EQ(valori.size(), 3u);
}

// The calling order of a window: the Sun first, then the stars, which read the
// Sun's geometric longitude for the aberration.
TEST_F(Stelle, DopoIlSoleNellOrdineDiChiamata)
{
    OrientamentoTipico();
    std::vector<int> valori;
    m.Progresso = [&valori](int v) { valori.push_back(v); };
    const double T = 0.2417;
    m.PosizioneSole(T / 10);
    m.PosizioniStelle(T);
    EXPECT_EQ(valori, (std::vector<int>{3, 4, 5, 34, 35, 36}));

    Motore altroSole = m;
    altroSole.LongitudineSole = m.LongitudineSole + Rad(90);
    altroSole.PosizioniStelle(T);
    const int k = Indice("Vega");
    EXPECT_GT(std::fabs(SecondiArco(altroSole.DatiStelle(RigaStelle::Declinazione, k) -
                                    m.DatiStelle(RigaStelle::Declinazione, k))),
              1.0)
        << "the aberration follows the Sun's longitude";
}

TEST_F(Stelle, OgniChiamataRicalcolaTutto)
{
    OrientamentoTipico();
    m.PosizioniStelle(0.3);
    const TabellaStelle prima = m.DatiStelle;
    m.PosizioniStelle(-0.7);
    m.PosizioniStelle(0.3);
    for (int k = 1; k <= NumeroStelle; ++k)
        for (int r = 0; r < TabellaStelle::Righe; ++r)
            EXPECT_EQ(m.DatiStelle(r, k), prima(r, k)) << StellaNumero(k).Nome << " row " << r;
}

}  // namespace
