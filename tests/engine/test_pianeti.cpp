// Apparent places, phases and magnitudes of the planets Mercury to Neptune:
// published apparent places, the invariants of the body table's columns, the
// progress steps, and Saturn's ring term.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/motore.h"
#include "engine/pianeti.h"
#include "tests/engine/motore_di_prova.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Julian Day of a Gregorian calendar date (Meeus, ch. 7), the day with its fraction.
double GiornoGiuliano(int anno, int mese, double giorno)
{
    if (mese <= 2) { anno -= 1; mese += 12; }
    const int a = anno / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (anno + 4716)) + std::floor(30.6001 * (mese + 1)) + giorno + b - 1524.5;
}

// The state a window leaves before the planet routines: the instant, the
// Earth's orbital eccentricity and perihelion (Meeus eq. 25.4 and 23.2), the
// nutation, obliquity and sidereal time given by the caller, and then the
// Sun's routine of the same instant, which leaves the Earth's heliocentric
// place and the Sun's geometric longitude.
struct Istante {
    double jde;
    double nutazioneSecondi;  // Δψ, arcseconds
    double obliquitaGradi;    // true obliquity ε, degrees
    double tempoSiderale;     // rad
};

void PreparaIstante(Motore& m, const Istante& i)
{
    const double T = (i.jde - 2451545) / 36525;
    m.Istante.GiornoGiulianoTT = i.jde;
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = T / 10;
    m.Orientamento.EccOrbitaTerra = 0.016708634 - 0.000042037 * T - 0.0000001267 * T * T;
    m.Orientamento.LongPerielio = GradiInRad(102.93735 + 1.71946 * T + 0.00046 * T * T);
    m.Orientamento.NutazioneLongitudine = GradiInRad(i.nutazioneSecondi / 3600);
    m.Orientamento.ObliquitaVera = GradiInRad(i.obliquitaGradi);
    m.Orientamento.TempoSideraleApparente = i.tempoSiderale;
    m.Osservatore.Pressione = 1010;
    m.Osservatore.Temperatura = 10;
    m.PosizioneSole(m.Istante.MillenniGiuliani);
}

using Entrata = void (Motore::*)(double);

struct Pianeta {
    const char* nome;
    Entrata posizione;
    int colonna;
    PosizioneEliocentrica Motore::*eliocentrica;
    double semidiametroUA;  // arcseconds
};

const Pianeta kPianeti[] = {
    {"Mercury", &Motore::PosizioneMercurio, Mercurio, &Motore::EliocentricaMercurio, 3.36},
    {"Venus", &Motore::PosizioneVenere, Venere, &Motore::EliocentricaVenere, 8.34},
    {"Mars", &Motore::PosizioneMarte, Marte, &Motore::EliocentricaMarte, 4.68},
    {"Jupiter", &Motore::PosizioneGiove, Giove, &Motore::EliocentricaGiove, 98.44},
    {"Saturn", &Motore::PosizioneSaturno, Saturno, &Motore::EliocentricaSaturno, 82.73},
    {"Uranus", &Motore::PosizioneUrano, Urano, &Motore::EliocentricaUrano, 35.02},
    {"Neptune", &Motore::PosizioneNettuno, Nettuno, &Motore::EliocentricaNettuno, 33.5},
};

// True obliquity of the ecliptic, degrees: the mean obliquity of Meeus eq. 22.2
// plus the nutation in obliquity from the leading terms of the IAU 1980 theory
// (Meeus table 22.A; the terms left out are below 0.01″ each).
double ObliquitaVeraGradi(double jde)
{
    const double T = (jde - 2451545) / 36525;
    const double D = GradiInRad(297.85036 + 445267.111480 * T);
    const double M = GradiInRad(357.52772 + 35999.050340 * T);
    const double Mp = GradiInRad(134.96298 + 477198.867398 * T);
    const double F = GradiInRad(93.27191 + 483202.017538 * T);
    const double O = GradiInRad(125.04452 - 1934.136261 * T);
    const double deltaEps =
        (9.2025 + 0.00089 * T) * std::cos(O) + (0.5736 - 0.00031 * T) * std::cos(-2 * D + 2 * F + 2 * O) +
        (0.0977 - 0.00005 * T) * std::cos(2 * F + 2 * O) - 0.0895 * std::cos(2 * O) + 0.0054 * std::cos(M) -
        0.0007 * std::cos(Mp) + 0.0224 * std::cos(-2 * D + M + 2 * F + 2 * O) + 0.0200 * std::cos(2 * F + O) +
        0.0129 * std::cos(Mp + 2 * F + 2 * O) - 0.0095 * std::cos(-2 * D - M + 2 * F + 2 * O) -
        0.0070 * std::cos(-2 * D + 2 * F + O);
    const double eps0 = 23 + 26 / 60.0 + (21.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600;
    return eps0 + deltaEps / 3600;
}

// 1992 December 20, 0h TD (JDE 2448976.5), with the nutation in longitude
// +16.749″ of Meeus, "Astronomical Algorithms", example 33.a, and the true
// obliquity of that instant (23°26′22.9″).
const Istante k19921220 = {2448976.5, 16.749, ObliquitaVeraGradi(2448976.5), 1.0};

double Ore(int h, int m, double s) { return GradiInRad((h + m / 60.0 + s / 3600) * 15); }
double Gradi(int segno, int g, int m, double s) { return segno * GradiInRad(g + m / 60.0 + s / 3600); }

// Apparent geocentric places of 1992 December 20, 0h TD. Venus: Meeus, example
// 33.a, from the complete VSOP87 (21h04m41.454s, −18°53′16.84″). The others:
// the published test values of PyMeeus (an independent implementation of
// Meeus's methods), given to 0.1 s and 0.1″: the rounding alone allows 0.75″
// in right ascension.
TEST(PosizioniApparenti, ValoriPubblicati19921220)
{
    struct Riga { int colonna; const char* fonte; double alfa, delta; double tolleranzaSecondiArco; } righe[] = {
        {Venere, "Meeus ex. 33.a", Ore(21, 4, 41.454), Gradi(-1, 18, 53, 16.84), 0.05},
        {Mercurio, "PyMeeus", Ore(16, 33, 59.3), Gradi(-1, 20, 53, 31.6), 1.0},
        {Venere, "PyMeeus", Ore(21, 4, 41.5), Gradi(-1, 18, 53, 16.8), 1.0},
        {Marte, "PyMeeus", Ore(7, 48, 35.4), Gradi(+1, 24, 35, 33.9), 1.0},
        {Giove, "PyMeeus", Ore(12, 47, 9.6), Gradi(-1, 3, 41, 55.3), 1.0},
        {Saturno, "PyMeeus", Ore(21, 11, 41.8), Gradi(-1, 17, 15, 40.8), 1.0},
        {Urano, "PyMeeus", Ore(19, 13, 48.7), Gradi(-1, 22, 46, 13.0), 1.0},
        {Nettuno, "PyMeeus", Ore(19, 17, 14.5), Gradi(-1, 21, 34, 15.1), 1.0},
    };
    Motore m;
    PreparaIstante(m, k19921220);
    PonOsservatore(m, 45, 10);
    const double t = m.Istante.MillenniGiuliani;
    for (const auto& p : kPianeti) (m.*p.posizione)(t);
    for (const auto& r : righe) {
        const double alfa = RiduciRadianti(m.DatiCorpi(RigaCorpi::AscensioneRetta, r.colonna));
        const double delta = m.DatiCorpi(RigaCorpi::Declinazione, r.colonna);
        const double scartoAlfa = RadInGradi(RadiantiSimmetriciValore(alfa - r.alfa)) * 3600 * std::cos(delta);
        const double scartoDelta = RadInGradi(delta - r.delta) * 3600;
        EXPECT_LT(std::fabs(scartoAlfa), r.tolleranzaSecondiArco)
            << "column " << r.colonna << " (" << r.fonte << "): right ascension off by " << scartoAlfa << "″";
        EXPECT_LT(std::fabs(scartoDelta), r.tolleranzaSecondiArco)
            << "column " << r.colonna << " (" << r.fonte << "): declination off by " << scartoDelta << "″";
    }
}

// The planetarium's order gives the progress values 6 to 26 for the planets,
// then 27 and 28 for Pluto.
TEST(PosizioniApparenti, ValoriDiAvanzamentoDa6a28)
{
    Motore m;
    PreparaIstante(m, k19921220);
    std::vector<int> valori;
    m.Progresso = [&](int v) { valori.push_back(v); };
    const double t = m.Istante.MillenniGiuliani;
    m.PosizioneMercurio(t);
    m.PosizioneVenere(t);
    m.PosizioneMarte(t);
    m.PosizioneGiove(t);
    m.PosizioneSaturno(t);
    m.PosizioneUrano(t);
    m.PosizioneNettuno(t);
    m.PosizionePlutone(m.Istante.SecoliGiuliani);
    std::vector<int> attesi;
    for (int v = 6; v <= 28; ++v) attesi.push_back(v);
    EXPECT_EQ(valori, attesi);
}

// Row 2 and the magnitude use the distance at the instant; the semidiameter the
// distance after the light-time correction: s / row 2 is close to row 10 but
// not equal.
TEST(PosizioniApparenti, Righe2e10UsanoDistanzeDiverse)
{
    Motore m;
    PreparaIstante(m, k19921220);
    for (const auto& p : kPianeti) {
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        const double conRiga2 = GradiInRad(p.semidiametroUA / 3600) / m.DatiCorpi(RigaCorpi::Distanza, p.colonna);
        const double riga10 = m.DatiCorpi(RigaCorpi::Semidiametro, p.colonna);
        EXPECT_NE(conRiga2, riga10) << p.nome;
        EXPECT_NEAR(conRiga2 / riga10, 1, 1e-3) << p.nome;
    }
}

// Right ascension is left in (−π/2, 3π/2) and the hour angle is θ − α unreduced:
// over a year of instants some right ascensions are negative.
TEST(PosizioniApparenti, AscensioneRettaNonRidotta)
{
    int negative = 0;
    for (int giorno = 0; giorno < 720; giorno += 15) {
        Motore m;
        PreparaIstante(m, {2459580.5 + giorno, 0, 23.4365, 6.0});
        for (const auto& p : kPianeti) {
            (m.*p.posizione)(m.Istante.MillenniGiuliani);
            const double alfa = m.DatiCorpi(RigaCorpi::AscensioneRetta, p.colonna);
            EXPECT_GT(alfa, -kPi / 2) << p.nome << " day " << giorno;
            EXPECT_LT(alfa, 3 * kPi / 2) << p.nome << " day " << giorno;
            EXPECT_EQ(m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, p.colonna), 6.0 - alfa) << p.nome;
            EXPECT_EQ(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, p.colonna),
                      alfa + m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, p.colonna))
                << p.nome;
            const double az = m.DatiCorpi(RigaCorpi::Azimut, p.colonna);
            EXPECT_GE(az, 0) << p.nome;
            EXPECT_LT(az, 2 * kPi) << p.nome;
            if (alfa < 0) ++negative;
        }
    }
    EXPECT_GT(negative, 0) << "a planet between longitudes 270° and 360° has a negative right ascension";
}

// The airless altitude from the topocentric place the column holds.
double AltezzaSenzaRifrazione(const Motore& m, int c)
{
    const double phi = m.Osservatore.LatitudineOss;
    const double H = m.Orientamento.TempoSideraleApparente - m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, c) +
                     m.Osservatore.LongitudineOss;
    return ArcoSeno(std::sin(phi) * std::sin(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, c)) +
                    std::cos(phi) * std::cos(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, c)) * std::cos(H));
}

TEST(PosizioniApparenti, NessunaRifrazioneAlloZenitNeSottoIlTaglio)
{
    for (const auto& p : kPianeti) {
        Motore m;
        PreparaIstante(m, k19921220);
        PonOsservatore(m, 0, 0);
        const double t = m.Istante.MillenniGiuliani;
        // Bring the observer under the planet: latitude = topocentric declination,
        // longitude so that the topocentric hour angle is zero; the parallax moves
        // the topocentric place a little, so settle it in a few passes.
        for (int i = 0; i < 4; ++i) {
            (m.*p.posizione)(t);
            PonOsservatore(m, RadInGradi(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, p.colonna)),
                           RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, p.colonna) -
                                      m.Orientamento.TempoSideraleApparente));
        }
        (m.*p.posizione)(t);
        const double h = AltezzaSenzaRifrazione(m, p.colonna);
        EXPECT_NEAR(h, kPi / 2, 1e-6) << p.nome;
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Altezza, p.colonna), h, 1e-9) << p.nome << ": refraction at the zenith";

        // The antipode of that place: the planet at the nadir, far below −5.09°.
        PonOsservatore(m, -RadInGradi(m.Osservatore.LatitudineOss),
                       RadInGradi(m.Osservatore.LongitudineOss) + 180);
        (m.*p.posizione)(t);
        const double sotto = AltezzaSenzaRifrazione(m, p.colonna);
        EXPECT_LT(sotto, GradiInRad(-80)) << p.nome;
        EXPECT_EQ(m.DatiCorpi(RigaCorpi::Altezza, p.colonna), sotto) << p.nome << ": refraction below the cut-off";
    }
}

TEST(PosizioniApparenti, ConAltezzaNormaleLaRifrazioneEAggiunta)
{
    Motore m;
    PreparaIstante(m, k19921220);
    for (const auto& p : kPianeti) {
        // An observer whose meridian the planet is crossing, 60° from the zenith.
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        PonOsservatore(
            m, RadInGradi(m.DatiCorpi(RigaCorpi::Declinazione, p.colonna)) + 60,
            RadInGradi(m.DatiCorpi(RigaCorpi::AscensioneRetta, p.colonna) - m.Orientamento.TempoSideraleApparente));
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        const double h = AltezzaSenzaRifrazione(m, p.colonna);
        EXPECT_NEAR(RadInGradi(h), 30, 0.1) << p.nome;
        EXPECT_NEAR(RadInGradi(m.DatiCorpi(RigaCorpi::Altezza, p.colonna) - h) * 60, 1.746, 0.01)
            << p.nome;  // Sæmundsson at 30°
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Azimut, p.colonna), kPi, 1e-6) << p.nome << ": on the meridian, south";
    }
}

TEST(PosizioniApparenti, StessoStatoStessaColonna)
{
    for (const auto& p : kPianeti) {
        Motore m;
        PreparaIstante(m, k19921220);
        PonOsservatore(m, 41.9, 12.5);
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        double prima[TabellaCorpi::Righe];
        for (int r = 0; r < TabellaCorpi::Righe; ++r) prima[r] = m.DatiCorpi(r, p.colonna);
        // Another planet and another instant's series in between.
        m.PosizioneGiove(m.Istante.MillenniGiuliani);
        m.SerieMercurio(0.5);
        m.SerieSaturno(-0.3);
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        for (int r = 0; r < TabellaCorpi::Righe; ++r)
            EXPECT_EQ(m.DatiCorpi(r, p.colonna), prima[r]) << p.nome << " row " << r;
    }
}

// The dispatch by column runs the planet's own routine: it writes that planet's
// column and no other, with the same values, heliocentric place and progress
// values as the routine called by name, to the last bit.
TEST(PosizionePianeta, LaColonnaScegliLaRoutineDelPianeta)
{
    for (const auto& p : kPianeti) {
        Motore propria, perColonna;
        std::vector<int> progressoProprio, progressoPerColonna;
        for (Motore* m : {&propria, &perColonna}) {
            PreparaIstante(*m, k19921220);
            PonOsservatore(*m, -33.9, 151.2);
        }
        propria.Progresso = [&](int v) { progressoProprio.push_back(v); };
        perColonna.Progresso = [&](int v) { progressoPerColonna.push_back(v); };
        const double t = propria.Istante.MillenniGiuliani;
        const TabellaCorpi prima = perColonna.DatiCorpi;

        (propria.*p.posizione)(t);
        PosizionePianeta(perColonna, static_cast<IndiceCorpo>(p.colonna), t);

        for (int c = 0; c < TabellaCorpi::Colonne; ++c) {
            bool cambiata = false;
            for (int r = 0; r < TabellaCorpi::Righe; ++r) cambiata |= perColonna.DatiCorpi(r, c) != prima(r, c);
            EXPECT_EQ(cambiata, c == p.colonna) << p.nome << ": column " << c;
        }
        for (int r = 0; r < TabellaCorpi::Righe; ++r)
            EXPECT_EQ(perColonna.DatiCorpi(r, p.colonna), propria.DatiCorpi(r, p.colonna)) << p.nome << " row " << r;
        const PosizioneEliocentrica &a = propria.*p.eliocentrica, &b = perColonna.*p.eliocentrica;
        EXPECT_EQ(b.Longitudine, a.Longitudine) << p.nome;
        EXPECT_EQ(b.Latitudine, a.Latitudine) << p.nome;
        EXPECT_EQ(b.Raggio, a.Raggio) << p.nome;
        EXPECT_EQ(progressoPerColonna, progressoProprio) << p.nome;
        EXPECT_EQ(progressoPerColonna.size(), 3u) << p.nome;
    }
}

// A column that is no planet (the Sun, the Moon, Pluto, or no body at all)
// computes nothing: the tables keep every cell and no progress is reported.
TEST(PosizionePianeta, UnaColonnaCheNonEPianetaNonCalcolaNulla)
{
    for (const int colonna : {static_cast<int>(Sole), static_cast<int>(Luna), static_cast<int>(Plutone), -1, 10}) {
        Motore m;
        PreparaIstante(m, k19921220);
        const TabellaCorpi corpi = m.DatiCorpi;
        const TabellaStelle stelle = m.DatiStelle;
        std::vector<int> progresso;
        m.Progresso = [&](int v) { progresso.push_back(v); };

        PosizionePianeta(m, static_cast<IndiceCorpo>(colonna), m.Istante.MillenniGiuliani);

        for (int r = 0; r < TabellaCorpi::Righe; ++r)
            for (int c = 0; c < TabellaCorpi::Colonne; ++c)
                EXPECT_EQ(m.DatiCorpi(r, c), corpi(r, c)) << "column " << colonna << ": DatiCorpi(" << r << ", " << c << ")";
        for (int r = 0; r < TabellaStelle::Righe; ++r)
            for (int c = 0; c < TabellaStelle::Colonne; ++c)
                EXPECT_EQ(m.DatiStelle(r, c), stelle(r, c)) << "column " << colonna;
        for (const auto& p : kPianeti) EXPECT_EQ((m.*p.eliocentrica).Raggio, 0) << "column " << colonna;
        EXPECT_TRUE(progresso.empty()) << "column " << colonna;
    }
}

// Uranus and Neptune: no phase angle; the magnitude follows r and Δ alone.
TEST(FasiEMagnitudini, UranoENettunoSoloDistanze)
{
    struct Riga {
        const char* nome;
        Entrata posizione;
        int colonna;
        PosizioneEliocentrica Motore::*pos;
        double costante;
    } righe[] = {
        {"Uranus", &Motore::PosizioneUrano, Urano, &Motore::EliocentricaUrano, -7.19},
        {"Neptune", &Motore::PosizioneNettuno, Nettuno, &Motore::EliocentricaNettuno, -6.87},
    };
    for (const auto& r : righe) {
        Motore m;
        PreparaIstante(m, k19921220);
        m.AngoloFase = 123;
        (m.*r.posizione)(m.Istante.MillenniGiuliani);
        EXPECT_EQ(m.AngoloFase, 123) << r.nome << " forms no phase angle";
        const double raggio = (m.*r.pos).Raggio;  // of the light-time corrected evaluation
        const double atteso = r.costante + 5 * std::log10(raggio * m.DatiCorpi(RigaCorpi::Distanza, r.colonna));
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Magnitudine, r.colonna), atteso, 1e-12) << r.nome;
    }
}

TEST(FasiEMagnitudini, AngoloDiFase)
{
    EXPECT_NEAR(AngoloFaseGradi(1, 1, std::sqrt(2.0)), 90, 1e-9);
    EXPECT_NEAR(AngoloFaseGradi(5, 4, 1), 0, 1e-6) << "opposition, planet beyond the Earth";
    // Exactly in line at inferior conjunction the quotient rounds just below −1:
    // the phase angle must stay 180°, not fall to the arccosine's 0.
    EXPECT_NEAR(AngoloFaseGradi(0.7, 0.3, 1), 180, 1e-6) << "inferior conjunction";
    EXPECT_NEAR(AngoloFaseGradi(0.72, 0.28, 1), 180, 1e-6) << "inferior conjunction";
}

// Jupiter at opposition, 2023 November 3: the phase angle and its term nearly vanish.
TEST(FasiEMagnitudini, OpposizioneDiGiove)
{
    Motore m;
    PreparaIstante(m, {GiornoGiuliano(2023, 11, 3.0), 0, 23.436, 0});
    m.PosizioneGiove(m.Istante.MillenniGiuliani);
    EXPECT_LT(m.AngoloFase, 1.0);
    EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Magnitudine, Giove), -2.9, 0.2);  // published: −2.9
}

// Visual magnitudes of the phase-angle laws against the formulas, and the sizes
// the planets reach in the sky.
TEST(FasiEMagnitudini, LeggiDiFase)
{
    struct Riga { int colonna; double r, d, i, atteso; } righe[] = {
        {Mercurio, 1, 1, 0, -0.42}, {Mercurio, 1, 1, 10, -0.42 + 0.38 - 0.0273 + 0.002},
        {Venere, 1, 1, 0, -4}, {Venere, 1, 1, 100, -4 + 1.322 + 0.4247},
        {Marte, 1, 1, 10, -1.52 + 0.16}, {Giove, 1, 1, 10, -9.40 + 0.05},
        {Urano, 2, 5, 50, -7.19 + 5}, {Nettuno, 10, 10, 50, -6.87 + 10},
    };
    for (const auto& r : righe)
        EXPECT_NEAR(MagnitudineFase(r.colonna, r.r, r.d, r.i), r.atteso, 1e-12)
            << "column " << r.colonna << " i = " << r.i;
    // Each planet's row 11 is its law applied to r of the light-time corrected
    // evaluation, Δ of row 2 and the phase angle from R0.
    Motore m;
    PreparaIstante(m, k19921220);
    for (const auto& p : kPianeti) {
        if (p.colonna == Saturno) continue;
        (m.*p.posizione)(m.Istante.MillenniGiuliani);
        const double r = (m.*p.eliocentrica).Raggio, d = m.DatiCorpi(RigaCorpi::Distanza, p.colonna);
        const double i = AngoloFaseGradi(r, d, m.RaggioTerra);
        EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Magnitudine, p.colonna), MagnitudineFase(p.colonna, r, d, i), 1e-12)
            << p.nome;
        EXPECT_GE(i, 0) << p.nome;
        EXPECT_LE(i, 180) << p.nome;
    }
}

// Saturn's ring, Meeus example 45.a (1992 December 16, 0h UT = JDE
// 2448972.50068): B = 16.442°, ΔU = 4.198°. Meeus forms B and U2 from the
// geometric longitude and latitude, the engine from the apparent ones: a
// difference of a few seconds of arc.
TEST(AnelliDiSaturno, EsempioMeeus45a)
{
    Motore m;
    PreparaIstante(m, {2448972.50068, 16.86, ObliquitaVeraGradi(2448972.50068), 0});
    m.PosizioneSaturno(m.Istante.MillenniGiuliani);
    EXPECT_NEAR(RadInGradi(m.AnelloB), 16.442, 0.005);
    EXPECT_NEAR(m.AnelloDeltaU, 4.198, 0.005);
    AnelliSaturno anelli;
    anelli.B = m.AnelloB;
    anelli.DeltaUGradi = m.AnelloDeltaU;
    EXPECT_EQ(m.DatiCorpi(RigaCorpi::Magnitudine, Saturno),
              MagnitudineSaturno(m.EliocentricaSaturno.Raggio, m.DatiCorpi(RigaCorpi::Distanza, Saturno), anelli));
}

// With the ring edge-on to the Earth both ring terms vanish.
TEST(AnelliDiSaturno, TerminiDegliAnelliNulliConBZero)
{
    for (double deltaU : {0.0, 2.5, 6.0}) {
        AnelliSaturno a;
        a.B = 0;
        a.DeltaUGradi = deltaU;
        EXPECT_NEAR(MagnitudineSaturno(9.5, 8.7, a), -8.88 + 5 * std::log10(9.5 * 8.7) + 0.044 * deltaU, 1e-12);
    }
    AnelliSaturno inclinato;
    inclinato.B = GradiInRad(-20);
    const double s = std::sin(inclinato.B);
    EXPECT_NEAR(MagnitudineSaturno(1, 1, inclinato), -8.88 - 2.60 * std::fabs(s) + 1.25 * s * s, 1e-12)
        << "a southern tilt brightens like a northern one";
}

// When the Saturnicentric longitudes of the Sun and the Earth straddle ±180°,
// |U1 − U2| is nearly 360°: ΔU must be the small angle between them.
TEST(AnelliDiSaturno, DeltaUAttraversoMeno180)
{
    // Around 2025 January 1 Saturn's ring nearly faces the Sun edge-on and U1,
    // U2 lie on either side of ±180°.
    Motore m;
    PreparaIstante(m, {GiornoGiuliano(2025, 1, 1.0), -4.7, 23.4386, 0});
    m.PosizioneSaturno(m.Istante.MillenniGiuliani);
    EXPECT_LT(m.DatiCorpi(RigaCorpi::Magnitudine, Saturno), 2.0);
    EXPECT_GT(m.DatiCorpi(RigaCorpi::Magnitudine, Saturno), 0.0);
    // The same through the ring function: the ring's node lies near 169.85° at
    // T = 0.25, so longitudes near 350° put U1 and U2 on either side of ±180°.
    for (double l : {340.0, 348.0, 349.5, 350.5, 352.0, 360.0}) {
        const double T = 0.25;
        const AnelliSaturno a = CalcolaAnelliSaturno(T, GradiInRad(l + 3), 0, GradiInRad(l), 0, 9.6);
        EXPECT_LT(a.DeltaUGradi, 5) << "longitude " << l;
        EXPECT_GE(a.DeltaUGradi, 0) << "longitude " << l;
    }
}

}  // namespace
