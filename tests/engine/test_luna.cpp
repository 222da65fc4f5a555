// The Moon: the truncated ELP 2000-85 series (Chapront-Touzé & Chapront 1991)
// and the Moon's apparent and topocentric place, semidiameter, limb and phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/angoli.h"
#include "engine/moon/luna.h"
#include "engine/moon/luna_termini.h"
#include "engine/motore.h"
#include "tests/engine/motore_di_prova.h"

namespace {

constexpr double kPi = 3.14159265358979;

double Su(double x) { return std::nextafter(x, 1e300); }
double Giu(double x) { return std::nextafter(x, -1e300); }

// ---------------------------------------------------------------------------
// The series.
// ---------------------------------------------------------------------------

// Reference values of the book's truncation. Where the published coefficients
// do not reproduce a value to the digits printed, the tolerance is the
// difference the published data shows (noted); otherwise half a unit of the
// last digit, or one unit where the data sits just beyond the half.
struct ValoreSerie {
    const char* nome;
    double T;
    double (*leggi)(const Motore&);
    double atteso;
    double tolleranza;
};

double VGradi(const Motore& m) { return RadInGradi(m.LongitudineLuna); }
double URad(const Motore& m) { return m.LatitudineLuna; }
double UGradi(const Motore& m) { return RadInGradi(m.LatitudineLuna); }
double VRad(const Motore& m) { return m.LongitudineLuna; }
double RKm(const Motore& m) { return m.DistanzaLuna; }

const ValoreSerie kValoriSerie[] = {
    // published data: V 0.50" lower at T = 0
    {"V(0) deg", 0, VGradi, 223.318891, 0.0002},
    {"V(0) rad", 0, VRad, 3.8976499, 5e-8 + GradiInRad(0.0002)},
    {"U(0) deg", 0, UGradi, 5.170866, 5e-7},
    {"U(0) rad", 0, URad, 0.0902486, 5e-8},
    // published data: R 0.116 km lower at T = 0
    {"R(0) km", 0, RKm, 402448.719, 0.15},
    // published data: +0.000113 deg
    {"V(-1) deg", -1, VGradi, -481054.707435, 0.0002},
    {"V(-1) rad", -1, VRad, -8395.98853, 5e-6 + GradiInRad(0.0002)},
    // data within 0.9 of the last digit
    {"U(-1) deg", -1, UGradi, 0.461541, 1e-6},
    {"R(-1) km", -1, RKm, 370492.471, 0.001},
    // published data: +0.00006 deg
    {"V(10) deg", 10, VGradi, 4812891.11896, 0.0002},
    {"U(10) deg", 10, UGradi, -0.52026, 5e-6},
    // published data: -0.012 km
    {"R(10) km", 10, RKm, 367294.23, 0.15},
};

void TutteLeSerie(Motore& m, double T)
{
    m.SerieLunaLongitudine(T);
    m.SerieLunaLatitudine(T);
    m.SerieLunaDistanza(T);
}

TEST(SerieLuna, ValoriDiControllo)
{
    for (const ValoreSerie& v : kValoriSerie) {
        Motore m;
        TutteLeSerie(m, v.T);
        EXPECT_NEAR(v.leggi(m), v.atteso, v.tolleranza) << v.nome;
    }
}

// The series do not reduce V: its whole turns stay, and reduced it gives the
// book's place in the sky.
TEST(SerieLuna, LongitudineNonRidotta)
{
    struct Caso { double T, ridotta; } casi[] = {{-1, 265.292565}, {10, 51.11896}};
    for (const auto& c : casi) {
        Motore m;
        m.SerieLunaLongitudine(c.T);
        EXPECT_GT(std::abs(RadInGradi(m.LongitudineLuna)), 360) << c.T;
        EXPECT_NEAR(RiduciGradi(RadInGradi(m.LongitudineLuna)), c.ridotta, 0.0002) << c.T;
    }
}

struct SommaParziale {
    const char* nome;
    double Motore::*campo;
    double atteso;
    double tolleranza;
};

// The twelve table sums at T = 0 (main problem, order 0, times T, times T²/10⁴).
const SommaParziale kSommeT0[] = {
    // published data: -1.378e-4 (row 89 of the main problem)
    {"long main", &Motore::SommaLunaLongPrincipale, 4.9976324, 1.4e-4},
    {"long order 0", &Motore::SommaLunaLongPerturbazioni, 4.7959416, 5e-8},
    // data within 0.7 of the last digit
    {"long T", &Motore::SommaLunaLongT, -0.0853043, 1e-7},
    {"long T2", &Motore::SommaLunaLongT2, -1.5851446, 5e-8},
    // published data: -8.7e-7
    {"lat main", &Motore::SommaLunaLatPrincipale, 5.1696829, 1e-6},
    {"lat order 0", &Motore::SommaLunaLatPerturbazioni, 1.1825541, 5e-8},
    {"lat T", &Motore::SommaLunaLatT, 0.0018513, 5e-8},
    {"lat T2", &Motore::SommaLunaLatT2, -0.0639496, 5e-8},
    {"dist main", &Motore::SommaLunaDistPrincipale, 17446.10628, 5e-6},
    // published data: -0.11584 km
    {"dist order 0", &Motore::SommaLunaDistPerturbazioni, 2.09275, 0.116},
    // published data: -0.01306 km (row 21)
    {"dist T", &Motore::SommaLunaDistT, -0.48819, 0.0131},
    {"dist T2", &Motore::SommaLunaDistT2, -14.06993, 5e-6},
};

TEST(SerieLuna, SommeParzialiAT0)
{
    Motore m;
    TutteLeSerie(m, 0);
    for (const SommaParziale& s : kSommeT0) EXPECT_NEAR(m.*(s.campo), s.atteso, s.tolleranza) << s.nome;
}

// Everything the three series leave, to compare runs bit for bit.
std::array<double, 15> Risultati(const Motore& m)
{
    return {m.LongitudineLuna, m.LatitudineLuna, m.DistanzaLuna,
            m.SommaLunaLongPrincipale, m.SommaLunaLongPerturbazioni, m.SommaLunaLongT,
            m.SommaLunaLongT2, m.SommaLunaLatPrincipale, m.SommaLunaLatPerturbazioni,
            m.SommaLunaLatT, m.SommaLunaLatT2, m.SommaLunaDistPrincipale,
            m.SommaLunaDistPerturbazioni, m.SommaLunaDistT, m.SommaLunaDistT2};
}

TEST(SerieLuna, OrdineDelleChiamateIndifferente)
{
    const double T = 0.37;
    Motore riferimento;
    TutteLeSerie(riferimento, T);
    const auto atteso = Risultati(riferimento);

    using Serie = void (Motore::*)(double);
    std::array<Serie, 3> ordine = {&Motore::SerieLunaDistanza, &Motore::SerieLunaLatitudine,
                                   &Motore::SerieLunaLongitudine};
    int permutazione = 0;
    // All six orders, each on an engine that last ran the series at another instant.
    std::array<int, 3> indici = {0, 1, 2};
    do {
        Motore m;
        TutteLeSerie(m, -3.5);
        for (int i : indici) (m.*ordine[i])(T);
        EXPECT_EQ(Risultati(m), atteso) << "order " << indici[0] << indici[1] << indici[2];
        ++permutazione;
    } while (std::next_permutation(indici.begin(), indici.end()));
    EXPECT_EQ(permutazione, 6);

    // Each series alone gives its own results.
    Motore solo;
    solo.SerieLunaLatitudine(T);
    EXPECT_EQ(solo.LatitudineLuna, riferimento.LatitudineLuna);
    EXPECT_EQ(solo.LongitudineLuna, 0);
    solo.SerieLunaDistanza(T);
    EXPECT_EQ(solo.DistanzaLuna, riferimento.DistanzaLuna);
    solo.SerieLunaLongitudine(T);
    EXPECT_EQ(Risultati(solo), atteso);
}

// Every main-problem argument is the combination iD·D + il'·l' + il·l + iF·F of
// the Delaunay polynomials, and the same multipliers carry the same polynomial
// in the three coordinates: a wrongly transcribed term shows here.
TEST(SerieLuna, ArgomentiDelProblemaPrincipale)
{
    const double delaunay[4][5] = {
        {297.8502042, 445267.1115168, -16.3, 1.832, -0.884},   // D
        {357.5291092, 35999.0502909, -1.536, 0.041, 0},        // l'
        {134.9634114, 477198.8676313, 89.97, 14.348, -6.797},  // l
        {93.2720993, 483202.0175273, -34.029, -0.284, 0.116},  // F
    };
    const double tolleranza[5] = {5e-7, 5e-7, 0.005, 0.005, 0.005};
    struct Tabella { const char* nome; const TerminePrincipaleLuna* termini; int numero; } tabelle[] = {
        {"long", TermiLunaLongPrincipale, NumeroTermiLunaLongPrincipale},
        {"lat", TermiLunaLatPrincipale, NumeroTermiLunaLatPrincipale},
        {"dist", TermiLunaDistPrincipale, NumeroTermiLunaDistPrincipale},
    };
    std::vector<const TerminePrincipaleLuna*> visti;
    for (const Tabella& tab : tabelle) {
        for (int n = 0; n < tab.numero; ++n) {
            const TerminePrincipaleLuna& t = tab.termini[n];
            const int molt[4] = {t.iD, t.iLs, t.iL, t.iF};
            const double a[5] = {t.a0, t.a1, t.a2, t.a3, t.a4};
            for (int k = 0; k < 5; ++k) {
                double combinazione = 0;
                for (int i = 0; i < 4; ++i) combinazione += molt[i] * delaunay[i][k];
                double scarto = a[k] - combinazione;
                if (k == 0) scarto = scarto - 360 * std::round(scarto / 360);
                EXPECT_LE(std::abs(scarto), tolleranza[k])
                    << tab.nome << " main row " << n + 1 << " a" << k;
            }
            for (const TerminePrincipaleLuna* v : visti) {
                if (v->iD == t.iD && v->iLs == t.iLs && v->iL == t.iL && v->iF == t.iF) {
                    EXPECT_TRUE(v->a0 == t.a0 && v->a1 == t.a1 && v->a2 == t.a2 &&
                                v->a3 == t.a3 && v->a4 == t.a4)
                        << tab.nome << " main row " << n + 1;
                }
            }
        }
        for (int n = 0; n < tab.numero; ++n) visti.push_back(&tab.termini[n]);
    }
}

// ---------------------------------------------------------------------------
// Phase and bright limb: pure decisions at their band edges.
// ---------------------------------------------------------------------------

TEST(FaseLunare, BordiDelleBande)
{
    // The band edges as decimals: w = π/56 with the system's π.
    const double w = 0.05609986881410339;
    struct Caso { double E; const char* fase; bool svuota; } casi[] = {
        {0, "Nuova", true},
        {w, "Nuova", true},
        {Su(w), "Cresc.", false},
        {1.5146964579807916, "Cresc.", false},
        {Su(1.5146964579807916), "Pr. Q.", false},
        {kPi / 2, "Pr. Q.", false},
        {1.6268961956089985, "Pr. Q.", false},
        {Su(1.6268961956089985), "Cresc.", false},
        {3.0854927847756866, "Cresc.", false},
        {Su(3.0854927847756866), "Piena", true},
        {kPi, "Piena", true},
        {3.1976925224038935, "Piena", true},
        {Su(3.1976925224038935), "Decresc.", false},
        {4.656289111570582, "Decresc.", false},
        {Su(4.656289111570582), "Ult. Q.", false},
        {4.768488849198788, "Ult. Q.", false},
        {Su(4.768488849198788), "Decresc.", false},
        {6.227085438365477, "Decresc.", false},
        {Su(6.227085438365477), "Nuova", true},
        {Giu(6.28318530717958), "Nuova", true},
    };
    for (const auto& c : casi) {
        const DecisioneFase d = FaseDaElongazione(c.E);
        EXPECT_STREQ(d.Fase, c.fase) << "E = " << c.E;
        EXPECT_EQ(d.SvuotaLembo, c.svuota) << "E = " << c.E;
    }
}

TEST(LemboLunare, DirezioneEAltezza)
{
    const double s = GradiInRad(0.25);
    struct Caso { const char* nome; double kappa, altezza; const char* lembo; } casi[] = {
        {"kappa 0", 0, 0.5, "Superiore"},
        {"kappa pi/2 exactly", kPi / 2, 0.5, "Superiore"},
        {"just above pi/2", Su(kPi / 2), 0.5, "Inferiore"},
        {"kappa pi", kPi, 0.5, "Inferiore"},
        {"just below 1.5 pi", Giu(1.5 * kPi), 0.5, "Inferiore"},
        {"kappa 1.5 pi exactly", 1.5 * kPi, 0.5, "Superiore"},
        {"just below 2 pi", Giu(6.28318530717958), 0.5, "Superiore"},
        {"altitude exactly -s", kPi, -s, "Inferiore"},
        {"altitude just below -s", kPi, Giu(-s), ""},
        {"upper limb, disc set", 0, -0.1, ""},
        {"altitude just above -s", 0, Su(-s), "Superiore"},
    };
    for (const auto& c : casi) EXPECT_STREQ(LemboDaDirezione(c.kappa, c.altezza, s), c.lembo) << c.nome;
}

// The Sun below the Moon on the sky lights the lower limb, above it the upper;
// the Sun at the Moon's very place (0/0 in the position angle) and an observer on
// the equator with both on the equator (0/0 in the parallactic angle) still give
// a number.
TEST(LemboLunare, DirezioneDelLemboLuminoso)
{
    const double phi = GradiInRad(45), delta = GradiInRad(20), alfa = 1.0;
    struct Caso { const char* nome; double alfa, delta, alfaSole, deltaSole, H, phi, kappa; } casi[] = {
        {"Sun below, Moon on the meridian", alfa, delta, alfa, delta - GradiInRad(60), 0, phi, kPi},
        {"Sun above, Moon on the meridian", alfa, delta, alfa, delta + GradiInRad(50), 0, phi, 0},
    };
    for (const auto& c : casi) {
        const double k = DirezioneLemboLuminoso(c.alfa, c.delta, c.alfaSole, c.deltaSole, c.H, c.phi);
        const double scarto = RadiantiSimmetriciValore(k - c.kappa);
        EXPECT_NEAR(scarto, 0, 1e-12) << c.nome;
    }
    const double coincidente = DirezioneLemboLuminoso(alfa, delta, alfa, delta, 0.3, phi);
    EXPECT_TRUE(std::isfinite(coincidente));
    const double equatore = DirezioneLemboLuminoso(alfa, 0, alfa + 1.5, 0.2, 0, 0);
    EXPECT_TRUE(std::isfinite(equatore));
    EXPECT_GE(equatore, 0);
    EXPECT_LT(equatore, 6.28318530717958);
}

// ---------------------------------------------------------------------------
// PosizioneLuna.
// ---------------------------------------------------------------------------

// Meeus, Astronomical Algorithms, example 47.a: 1992 April 12, 0h TD.
constexpr double kTMeeus = (2448724.5 - 2451545.0) / 36525;

// An engine set for one instant with the time block's and the Sun's results
// written by hand (the Sun of 1992 April 12: α☉ 20.6°, δ☉ +8.7°, λ☉ 22.3°).
Motore MotorePronto(double latGradi, double lonGradi)
{
    Motore m;
    PonOsservatore(m, latGradi, lonGradi, 1010, 10);
    OrientaTerra(m, 0.004610, 23.440636, 197.69);
    m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole) = GradiInRad(20.6);
    m.DatiCorpi(RigaCorpi::Declinazione, Sole) = GradiInRad(8.7);
    m.LongitudineSoleApparente = GradiInRad(22.3);
    return m;
}

TEST(PosizioneLuna, LuogoApparenteControMeeus)
{
    Motore m = MotorePronto(45, 10);
    m.PosizioneLuna(kTMeeus);
    // Meeus: apparent α 134.688470°, δ +13.768368°, Δ 368409.7 km (his own
    // truncation of the theory: a few arcseconds from the full tables).
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna)), 134.688470, 3.0 / 3600);
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::Declinazione, Luna)), 13.768368, 3.0 / 3600);
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Distanza, Luna), 368409.7, 10);
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, Luna)), 0.991990, 0.00005);  // Meeus π
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Magnitudine, Luna), 0);
    // Elongation 133.2° − 22.3°: a waxing gibbous Moon.
    EXPECT_EQ(m.FaseLunare, "Cresc.");
}

// The engine contract with the real Sun: PosizioneSole first, then the Moon.
// 1992 April 12 lies between the new Moon of April 3 and the full Moon of
// April 17: a waxing Moon, about 111° from the Sun.
TEST(PosizioneLuna, DopoIlSoleDellaStessaIstante)
{
    Motore m = MotorePronto(45, 10);
    m.PosizioneSole(kTMeeus / 10);
    m.PosizioneLuna(kTMeeus);
    const double E = RiduciRadianti(m.LongitudineLuna + m.Orientamento.NutazioneLongitudine -
                                    m.LongitudineSoleApparente);
    EXPECT_NEAR(RadInGradi(E), 111, 1);
    EXPECT_EQ(m.FaseLunare, "Cresc.");
    EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna)), 134.688470, 3.0 / 3600);
}

TEST(PosizioneLuna, Progresso29A33InOrdine)
{
    Motore m = MotorePronto(45, 10);
    std::vector<int> valori;
    m.Progresso = [&](int v) { valori.push_back(v); };
    m.PosizioneLuna(kTMeeus);
    EXPECT_EQ(valori, (std::vector<int>{29, 30, 31, 32, 33}));
}

TEST(PosizioneLuna, DistanzaInChilometri)
{
    Motore m = MotorePronto(0, 0);
    m.PosizioneLuna(0);
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Distanza, Luna), m.DistanzaLuna);
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Distanza, Luna), 402448.6, 0.2);
    EXPECT_EQ(m.SemidiametroLuna, m.DatiCorpi(RigaCorpi::Semidiametro, Luna));
}

// Topocentric place, azimuth, altitude and semidiameter against the same
// geometry done with vectors: the observer at (ρ cos φ, ρ sin φ) in Earth radii,
// the Moon at 1/sin p Earth radii. With no air (pressure 0) row 9 is the airless
// altitude.
TEST(PosizioneLuna, LuogoTopocentricoComeDifferenzaDiVettori)
{
    struct Caso { double lat, lon, T; } casi[] = {
        {45, 10, kTMeeus}, {-33.9, 151.2, kTMeeus}, {60, -120, 0.1}, {0, 0, -0.25}, {-70, 75, 0.013},
    };
    for (const auto& c : casi) {
        Motore m = MotorePronto(c.lat, c.lon);
        m.Osservatore.Pressione = 0;
        m.PosizioneLuna(c.T);
        const LuogoVettoriale v = LuogoDaDifferenzaDiVettori(m, Luna);
        const std::string nome = "lat " + std::to_string(c.lat) + " lon " + std::to_string(c.lon);
        EXPECT_NEAR(
            RadiantiSimmetriciValore(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Luna) - v.AscensioneRetta), 0,
            1e-9)
            << nome;
        EXPECT_NEAR(
            m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Luna),
            m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna) + m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, Luna),
            1e-15)
            << nome;
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Luna), v.Declinazione, 1e-9) << nome;
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Altezza, Luna), v.Altezza, 1e-9) << nome;
        EXPECT_NEAR(RadiantiSimmetriciValore(m.DatiCorpi(RigaCorpi::Azimut, Luna) - v.Azimut), 0, 1e-9) << nome;
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Semidiametro, Luna), std::asin(0.272481 / v.Distanza), 1e-10) << nome;
        EXPECT_GE(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Luna), 0) << nome;
        EXPECT_LT(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Luna), 6.28318530717958) << nome;
        EXPECT_GE(m.DatiCorpi(RigaCorpi::Azimut, Luna), 0) << nome;
        EXPECT_LT(m.DatiCorpi(RigaCorpi::Azimut, Luna), 6.28318530717958) << nome;
    }
}

// With λa in the fourth quadrant the right ascension is left negative; the hour
// angle is reduced.
TEST(PosizioneLuna, AscensioneRettaNegativaNelQuartoQuadrante)
{
    // V is 223.3° at T = 0 and grows 13.18° a day: about 5.8 days on, near 300°.
    const double T = 5.8 / 36525;
    Motore m = MotorePronto(45, 10);
    m.PosizioneLuna(T);
    const double lambdaA = m.LongitudineLuna + m.Orientamento.NutazioneLongitudine;
    ASSERT_GT(std::cos(lambdaA), 0);
    ASSERT_LT(std::sin(lambdaA), 0);
    EXPECT_LT(m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna), 0);
    EXPECT_GT(m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna), -kPi / 2);
    EXPECT_GE(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Luna), 0);
    EXPECT_LT(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Luna), 6.28318530717958);
}

// Places the Moon on the observer's meridian at the Moon's own declination
// (in the zenith), with the Sun's longitude set to give the elongation wanted.
Motore LunaAlloZenit(double elongazioneGradi, double T)
{
    Motore m = MotorePronto(0, 0);
    m.PosizioneLuna(T);
    const double lambdaA = m.LongitudineLuna + m.Orientamento.NutazioneLongitudine;
    m.Osservatore.LatitudineOss = m.DatiCorpi(RigaCorpi::Declinazione, Luna);
    m.Osservatore.RhoOss = RhoDaLatitudine(m.Osservatore.LatitudineOss);
    m.Osservatore.LongitudineOss =
        m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna) - m.Orientamento.TempoSideraleApparente;
    m.LongitudineSoleApparente = RiduciRadianti(lambdaA - GradiInRad(elongazioneGradi));
    m.PosizioneLuna(T);
    return m;
}

TEST(PosizioneLuna, LunaNuovaEPienaSenzaLembo)
{
    struct Caso { double elongazione; const char* fase, *lembo; } casi[] = {
        {0.5, "Nuova", ""}, {180, "Piena", ""}, {359.5, "Nuova", ""},
        {60, "Cresc.", nullptr}, {270, "Ult. Q.", nullptr},
    };
    for (const auto& c : casi) {
        Motore m = LunaAlloZenit(c.elongazione, 0.02);
        EXPECT_GT(RadInGradi(m.DatiCorpi(RigaCorpi::Altezza, Luna)), 80) << c.elongazione;
        EXPECT_EQ(m.FaseLunare, c.fase) << c.elongazione;
        if (c.lembo) { EXPECT_EQ(m.LemboLunare, c.lembo) << c.elongazione; }
        else EXPECT_TRUE(m.LemboLunare == "Superiore" || m.LemboLunare == "Inferiore") << c.elongazione;
    }
}

// The Moon culminating well south of the zenith, with the Sun at the same right
// ascension below it (towards the southern horizon) or above it.
TEST(PosizioneLuna, LemboSuperioreEInferiore)
{
    struct Caso { double dDeclinazioneSole; const char* lembo; } casi[] = {
        {-60, "Inferiore"}, {+40, "Superiore"},
    };
    for (const auto& c : casi) {
        Motore m = MotorePronto(50, 0);
        m.PosizioneLuna(0.02);
        m.Osservatore.LongitudineOss =
            m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna) - m.Orientamento.TempoSideraleApparente;
        m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole) = m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna);
        m.DatiCorpi(RigaCorpi::Declinazione, Sole) =
            m.DatiCorpi(RigaCorpi::Declinazione, Luna) + GradiInRad(c.dDeclinazioneSole);
        const double lambdaA = m.LongitudineLuna + m.Orientamento.NutazioneLongitudine;
        m.LongitudineSoleApparente = RiduciRadianti(lambdaA - kPi / 2);
        m.PosizioneLuna(0.02);
        ASSERT_GT(m.DatiCorpi(RigaCorpi::Altezza, Luna), 0);
        EXPECT_EQ(m.LemboLunare, c.lembo) << c.dDeclinazioneSole;
    }
}

// Finds the observer's longitude that puts the Moon's airless altitude at the
// target (degrees) while it sets, by bisection, and returns the refraction added
// there (row 9 less the airless altitude rebuilt from rows 6 and 7).
double RifrazioneAllAltezza(Motore& m, double T, double obiettivoGradi, double& airless)
{
    auto altezzaSenzaAria = [&](double lon) {
        m.Osservatore.LongitudineOss = lon;
        m.PosizioneLuna(T);
        const double phi = m.Osservatore.LatitudineOss;
        const double H =
            m.Orientamento.TempoSideraleApparente - m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, Luna) + lon;
        const double d = m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, Luna);
        return ArcoSeno(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(H));
    };
    m.PosizioneLuna(T);
    // From the upper culmination (hour angle 0) to the lower (180°) the altitude falls.
    const double base = m.DatiCorpi(RigaCorpi::AscensioneRetta, Luna) - m.Orientamento.TempoSideraleApparente;
    double alto = base, basso = base + kPi;
    const double obiettivo = GradiInRad(obiettivoGradi);
    for (int i = 0; i < 100; ++i) {
        const double medio = (alto + basso) / 2;
        (altezzaSenzaAria(medio) > obiettivo ? alto : basso) = medio;
    }
    airless = altezzaSenzaAria(alto);
    return m.DatiCorpi(RigaCorpi::Altezza, Luna) - airless;
}

// The Moon's altitude goes through the engine refraction with the observer's air
// and the cut-off of the Moon and the stars, −5.109°: at −1° it gains 38.797′
// (1010 hPa, 10 °C); at −5.1°, inside that cut-off, it gets what the refraction
// gives there; at −5.2°, below it, row 9 keeps the airless altitude.
TEST(PosizioneLuna, RifrazioneConIlTaglioDellaLuna)
{
    struct Caso { double altezza; double attesoPrimi; } casi[] = {
        {-1, 38.797}, {-5.1, NAN}, {-5.2, 0},
    };
    for (const auto& c : casi) {
        Motore m = MotorePronto(30, 0);
        double airless = 0;
        const double r = RifrazioneAllAltezza(m, 0.02, c.altezza, airless);
        ASSERT_NEAR(RadInGradi(airless), c.altezza, 1e-9) << c.altezza;
        EXPECT_NEAR(r, RifrazioneMotore(airless, 1010, 10, 5.109), 1e-15) << c.altezza;
        if (!std::isnan(c.attesoPrimi)) { EXPECT_NEAR(RadInGradi(r) * 60, c.attesoPrimi, 0.001) << c.altezza; }
        if (c.attesoPrimi == 0) { EXPECT_EQ(m.DatiCorpi(RigaCorpi::Altezza, Luna), airless) << c.altezza; }
        if (c.altezza < -1) { EXPECT_EQ(m.LemboLunare, "") << "disc below the horizon at " << c.altezza; }
    }
}

}  // namespace
