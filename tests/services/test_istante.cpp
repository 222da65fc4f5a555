// The time block: Julian Day and weekday, the Delta T model and its joins under
// both year rules, nutation, obliquity, sidereal time, the calendar date of a
// Julian Day, and which engine fields the block writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/deltat.h"
#include "services/istante.h"

namespace {

constexpr double kSecondiPerRadiante = 180 * 3600 / 3.14159265358979;
constexpr double kGradiPerRadiante = 180 / 3.14159265358979;

std::string Nome(const DataOraUT& d)
{
    return std::to_string(d.Anno) + "-" + std::to_string(d.Mese) + "-" + std::to_string(d.Giorno) +
           " " + std::to_string(d.Ora) + ":" + std::to_string(d.Minuto) + ":" +
           std::to_string(d.Secondo);
}

// ---- Julian Day and weekday ---------------------------------------------------------

TEST(GiornoGiuliano, DateDiRiferimento)
{
    struct Caso {
        DataOraUT data;
        double giornoGiuliano;
        int giornoSettimana;  // 0 Sunday … 6 Saturday; −1 not checked (fractional day)
    } casi[] = {
        {{2000, 1, 1, 12, 0, 0}, 2451545.0, 6},
        {{1999, 8, 11, 10, 35, 56}, 2451401.9416204, 3},
        {{1987, 4, 10, 0, 0, 0}, 2446895.5, 5},
        {{1582, 10, 4, 0, 0, 0}, 2299159.5, 4},   // last day of the Julian calendar
        {{1582, 10, 15, 0, 0, 0}, 2299160.5, 5},  // first Gregorian day
        {{1957, 10, 4.81, 0, 0, 0}, 2436116.31, -1},
        {{333, 1, 27, 12, 0, 0}, 1842713.0, 6},
        {{-584, 5, 28.63, 0, 0, 0}, 1507900.13, -1},
        {{-4712, 1, 1, 12, 0, 0}, 0.0, 1},
        {{2001, 2, 30, 0, 0, 0}, 2451970.5, 5},   // 30 February 2001 is 2 March
        {{2000, 1, 1, 0, 90, 0}, 2451544.5 + 1.5 / 24, 6},  // minutes above 59 run on
    };
    for (const auto& c : casi) {
        const auto r = GiornoGiuliano(c.data);
        EXPECT_NEAR(r.GiornoGiuliano, c.giornoGiuliano, 5e-8) << Nome(c.data);
        if (c.giornoSettimana >= 0) {
            EXPECT_EQ(r.GiornoSettimana, c.giornoSettimana) << Nome(c.data);
        }
    }
}

TEST(GiornoGiuliano, CorrezioneGregorianaSoloDal5Ottobre1582)
{
    struct Caso { DataOraUT data; long long a, b; } casi[] = {
        {{2000, 1, 1, 0, 0, 0}, 19, -13},   // January: year 1999 in the formula
        {{2000, 3, 1, 0, 0, 0}, 20, -13},
        {{1582, 10, 4, 0, 0, 0}, 15, 0},
        {{1582, 10, 5, 0, 0, 0}, 15, -10},
        {{1582, 9, 30, 0, 0, 0}, 15, 0},
        {{1583, 2, 1, 0, 0, 0}, 15, -10},   // year 1582 in the formula, month 14
        {{1500, 6, 1, 0, 0, 0}, 15, 0},
    };
    for (const auto& c : casi) {
        const auto r = GiornoGiuliano(c.data);
        EXPECT_EQ(r.SecoloGregoriano, c.a) << Nome(c.data);
        EXPECT_EQ(r.CorrezioneGregoriana, c.b) << Nome(c.data);
    }
}

// The working integers are 64-bit: years far beyond what a 16-bit field holds (from
// about year 3,276,800 on) still give the exact century and correction.
TEST(GiornoGiuliano, AnniEstremiNonTraboccano)
{
    struct Caso { double anno; long long a, b; } casi[] = {
        {10000, 100, -73},
        {-4713, -48, 0},
        {5000000, 50000, -37498},
        {99999999999.0, 999999999, 2 - 999999999 + 249999999},
    };
    for (const auto& c : casi) {
        const auto r = GiornoGiuliano({c.anno, 6, 1, 0, 0, 0});
        EXPECT_EQ(r.SecoloGregoriano, c.a) << c.anno;
        EXPECT_EQ(r.CorrezioneGregoriana, c.b) << c.anno;
        EXPECT_GE(r.GiornoSettimana, 0) << c.anno;
        EXPECT_LE(r.GiornoSettimana, 6) << c.anno;
        EXPECT_TRUE(std::isfinite(r.GiornoGiuliano)) << c.anno;
    }
}

// A Julian Day far beyond any calendar (a year of twenty digits and more, as a
// box can hold) still gives one of the seven weekdays: the remainder by 7 of a
// huge day count is taken without passing through a machine integer.
TEST(GiornoGiuliano, SettimanaDiGiorniGiulianiEnormi)
{
    const double anni[] = {1e20, 1.96e23, -1.07e26, 9.9e50, 1.2e75, -1e300};
    for (double anno : anni) {
        const auto r = GiornoGiuliano({anno, 6, 1, 0, 0, 0});
        EXPECT_GE(r.GiornoSettimana, 0) << anno;
        EXPECT_LE(r.GiornoSettimana, 6) << anno;
    }
}

// Consecutive days step the weekday by one, also across Julian Day 0 into negative
// Julian Days (the remainder is taken with floor division) and across the ten days
// the Gregorian reform skipped (Thursday 4 October 1582, Friday 15 October).
TEST(GiornoGiuliano, SettimanaContinuaAncheConGiorniGiulianiNegativi)
{
    struct Tratto { DataOraUT primo; int giorni; } tratti[] = {
        {{-4713, 12, 20, 0, 0, 0}, 20},   // JD −11.5 to 7.5
        {{-6000, 2, 25, 18, 0, 0}, 10},   // far before the origin, a quarter to midnight
        {{1582, 10, 1, 0, 0, 0}, 3},      // 1 to 4 October, then 15 October
    };
    for (const auto& t : tratti) {
        int precedente = GiornoGiuliano(t.primo).GiornoSettimana;
        for (int k = 1; k <= t.giorni; ++k) {
            DataOraUT d = t.primo;
            d.Giorno = t.primo.Giorno + k;
            if (t.primo.Anno == 1582 && d.Giorno > 4) d.Giorno = d.Giorno + 10;
            const int giorno = GiornoGiuliano(d).GiornoSettimana;
            EXPECT_EQ(giorno, (precedente + 1) % 7) << Nome(d);
            precedente = giorno;
        }
    }
}

// Before −4712 the Julian Day is negative and every value of the block is still a
// number; the apparent sidereal time stays within a turn.
TEST(CalcolaIstante, AnniPrimaDelGiornoGiulianoZero)
{
    const DataOraUT casi[] = {{-4713, 6, 1, 6, 0, 0}, {-6000, 3, 1, 0, 0, 0}, {-12000, 12, 31, 23, 0, 0}};
    for (const auto& c : casi) {
        Motore m;
        const auto r = CalcolaIstante(m, c, RegolaDeltaT::Planetario);
        EXPECT_LT(m.Istante.GiornoGiulianoUT, 0) << Nome(c);
        const double valori[] = {m.Istante.DeltaT, m.Istante.GiornoGiulianoTT, m.Istante.SecoliGiuliani,
                                 m.Orientamento.NutazioneLongitudine, m.Orientamento.ObliquitaVera,
                                 m.Orientamento.TempoSideraleMedio, r.SecondiTT};
        for (double v : valori) EXPECT_TRUE(std::isfinite(v)) << Nome(c);
        EXPECT_GE(m.Orientamento.TempoSideraleApparente, 0) << Nome(c);
        EXPECT_LT(m.Orientamento.TempoSideraleApparente, 6.28318530717958) << Nome(c);
        EXPECT_GE(r.Giorno.GiornoSettimana, 0) << Nome(c);
        EXPECT_LE(r.Giorno.GiornoSettimana, 6) << Nome(c);
        EXPECT_EQ(m.Istante.AnnoOss, c.Anno) << Nome(c);
    }
}

// ---- Delta T ---------------------------------------------------------------------------

double DeltaTA(DataOraUT d, RegolaDeltaT regola)
{
    return DeltaTAnno(d.Anno, d.Mese, d.Giorno, GiornoGiuliano(d).GiornoGiuliano, regola);
}

TEST(DeltaTAnno, GiunzioniDelModello)
{
    struct Caso { DataOraUT data; double atteso, tolleranza; } casi[] = {
        {{947, 12, 31, 0, 0, 0}, 1828.99, 0.005},
        {{948, 1, 1, 0, 0, 0}, 1828.77, 0.005},
        {{1799, 12, 31, 0, 0, 0}, -0.80, 0.005},
        {{1800, 1, 1, 0, 0, 0}, 13.15, 0.005},
        {{1899, 12, 31, 0, 0, 0}, -2.30, 0.005},
        {{1900, 1, 1, 0, 0, 0}, -2.36, 0.005},
        {{1987, 4, 10, 0, 0, 0}, 56.24, 0.005},
        {{1996, 12, 31, 0, 0, 0}, 62.09, 0.005},
        {{1997, 1, 1, 0, 0, 0}, 63, 0},
        {{1998, 6, 1, 0, 0, 0}, 63.5, 0},
        {{1999, 8, 11, 10, 35, 56}, 64, 0},
        {{2000, 1, 1, 12, 0, 0}, 65, 0},
        {{2007, 12, 31, 0, 0, 0}, 65, 0},
        {{2008, 1, 1, 0, 0, 0}, 66, 0},
        {{2011, 12, 31, 0, 0, 0}, 66, 0},
        {{2012, 1, 1, 0, 0, 0}, 67, 0},
        {{2014, 1, 1, 0, 0, 0}, 67, 0},
        {{2015, 1, 1, 0, 0, 0}, 68, 0},
        {{2016, 1, 1, 0, 0, 0}, 68, 0},
        {{2017, 1, 1, 0, 0, 0}, 69, 0},
        {{2024, 5, 1, 0, 0, 0}, 69, 0},
        {{3000, 1, 1, 0, 0, 0}, 69, 0},
    };
    for (const auto& c : casi) {
        EXPECT_NEAR(DeltaTA(c.data, RegolaDeltaT::Planetario), c.atteso, c.tolleranza) << Nome(c.data);
    }
}

// The sight windows grow Delta T by 0.35 s a year after 2010 and agree with the
// planetarium's table up to 2010.
TEST(DeltaTAnno, RegolaDelleFinestreDiNavigazione)
{
    struct Caso { double anno, navigazione, planetario; } casi[] = {
        {1850, -1, -1}, {1999, 64, 64}, {2005, 65, 65}, {2010, 66, 66},
        {2011, 66, 66}, {2012, 66, 67}, {2013, 67, 67}, {2014, 67, 67}, {2015, 67, 68},
        {2016, 68, 68}, {2017, 68, 69}, {2018, 68, 69}, {2019, 69, 69}, {2024, 70, 69},
        {2030, 73, 69}, {2110, 101, 69},
    };
    for (const auto& c : casi) {
        const DataOraUT d{c.anno, 7, 1, 0, 0, 0};
        const double nav = DeltaTA(d, RegolaDeltaT::Navigazione);
        const double pla = DeltaTA(d, RegolaDeltaT::Planetario);
        if (c.navigazione < 0) {
            EXPECT_EQ(nav, pla) << c.anno;  // the same polynomial before 2010
        } else {
            EXPECT_EQ(nav, c.navigazione) << c.anno;
            EXPECT_EQ(pla, c.planetario) << c.anno;
        }
    }
}

// ---- the whole block -----------------------------------------------------------------

TEST(CalcolaIstante, IstantiDiRiferimento)
{
    const double nc = std::nan("");
    struct Caso {
        DataOraUT data;
        double deltaT, giornoGiulianoTT;
        double dpsi, deps;            // arcseconds (NaN: not checked)
        double obliquitaVera;         // degrees (NaN: not checked)
        double tempoSideraleOre;
        double tolleranzaOre;
    } casi[] = {
        {{2000, 1, 1, 12, 0, 0}, 65, 2451545.000752315, nc, nc, nc, 18.69714, 5e-6},
        {{1999, 8, 11, 10, 35, 56}, 64, 2451401.9416204 + 64.0 / 86400, -11.396, -6.157,
         23.437632, 7.89573, 5e-6},
        {{1987, 4, 10, 0, 0, 0}, 56.24, nc, -3.773, 9.442, nc, nc, 0},
    };
    for (const auto& c : casi) {
        Motore m;
        const auto r = CalcolaIstante(m, c.data, RegolaDeltaT::Planetario);
        const auto& s = m.Istante;
        const auto& o = m.Orientamento;
        EXPECT_NEAR(s.DeltaT, c.deltaT, 0.005) << Nome(c.data);
        EXPECT_EQ(r.DeltaTModello, s.DeltaT) << Nome(c.data);
        if (!std::isnan(c.giornoGiulianoTT)) {
            EXPECT_NEAR(s.GiornoGiulianoTT, c.giornoGiulianoTT, 1e-7) << Nome(c.data);
        }
        EXPECT_DOUBLE_EQ(s.SecoliGiuliani, (s.GiornoGiulianoTT - 2451545) / 36525);
        EXPECT_DOUBLE_EQ(s.MillenniGiuliani, s.SecoliGiuliani / 10);
        if (!std::isnan(c.dpsi)) {
            EXPECT_NEAR(o.NutazioneLongitudine * kSecondiPerRadiante, c.dpsi, 0.0005) << Nome(c.data);
            EXPECT_NEAR(o.NutazioneObliquita * kSecondiPerRadiante, c.deps, 0.0005) << Nome(c.data);
        }
        if (!std::isnan(c.obliquitaVera)) {
            EXPECT_NEAR(o.ObliquitaVera * kGradiPerRadiante, c.obliquitaVera, 5e-7) << Nome(c.data);
        }
        EXPECT_DOUBLE_EQ(o.ObliquitaVera, o.ObliquitaMedia + o.NutazioneObliquita);
        if (!std::isnan(c.tempoSideraleOre)) {
            EXPECT_NEAR(o.TempoSideraleApparente * kGradiPerRadiante / 15, c.tempoSideraleOre,
                        c.tolleranzaOre) << Nome(c.data);
        }
        EXPECT_GE(o.TempoSideraleApparente, 0);
        EXPECT_LT(o.TempoSideraleApparente, 6.28318530717958);
    }
}

// Meeus's example 22.a: 1987 April 10, 0h TD. The 13-term series and Laskar's
// obliquity give his mean obliquity 23°26′27.407″ to the milliarcsecond.
TEST(CalcolaIstante, ObliquitaMediaDiLaskar)
{
    const double T = (2446895.5 - 2451545) / 36525;
    EXPECT_NEAR(ObliquitaMediaLaskar(T) * kSecondiPerRadiante - 23 * 3600 - 26 * 60, 27.407, 0.0005);
    EXPECT_NEAR(ObliquitaMediaLaskar(0) * kSecondiPerRadiante - 23 * 3600 - 26 * 60, 21.448, 1e-6);
}

// Meeus's example 12.a: 1987 April 10, 0h UT, mean sidereal time 13h10m46.3668s.
TEST(CalcolaIstante, TempoSideraleMedio)
{
    const double jd = 2446895.5, T = (jd - 2451545) / 36525;
    const auto ts = CalcolaTempoSiderale(jd, T, 0, 0.4);
    const double ore = RiduciRadianti(ts.Medio) * kGradiPerRadiante / 15;
    EXPECT_NEAR(ore * 3600, 13 * 3600 + 10 * 60 + 46.3668, 0.0005);
    EXPECT_DOUBLE_EQ(ts.Apparente, RiduciRadianti(ts.Medio));
}

// The working values the block gives back besides the engine fields: weekday, the
// centuries of UT that the early Delta T parabolas take, the θ of the polynomials
// (from the caller's year and month, January not shifted) and the model Delta T.
TEST(CalcolaIstante, ValoriDiLavoro)
{
    struct Caso {
        DataOraUT data;
        int giornoSettimana;
        double secoliUT, theta, deltaTModello;
    } casi[] = {
        {{2000, 1, 1, 12, 0, 0}, 6, 0, (100 + 1.0 / 12 + 1 / 365.25) / 100, 65},
        {{1999, 8, 11, 10, 35, 56}, 3, (2451401.9416204 - 2451545) / 36525,
         (99 + 8.0 / 12 + 11 / 365.25) / 100, 64},
        {{1900, 1, 1, 0, 0, 0}, 1, (2415020.5 - 2451545) / 36525, (1.0 / 12 + 1 / 365.25) / 100, -2.3643},
        // the last instant of a day keeps its weekday (Friday)
        {{1800, 2, 28, 23, 59, 59.999}, 5, (2378554.5 + 86399.999 / 86400 - 2451545) / 36525,
         (-100 + 2.0 / 12 + 28 / 365.25) / 100, 13.08},
        // a Julian date: 102 + 102 y + 25.3 y² with y = −9.9945927
        {{1000, 7, 4, 0, 0, 0}, 4, (2086492.5 - 2451545) / 36525, (-900 + 7.0 / 12 + 4 / 365.25) / 100,
         1609.82},
    };
    for (const auto& c : casi) {
        Motore m;
        const auto r = CalcolaIstante(m, c.data, RegolaDeltaT::Planetario);
        EXPECT_EQ(r.Giorno.GiornoSettimana, c.giornoSettimana) << Nome(c.data);
        EXPECT_NEAR(r.SecoliGiulianiUT, c.secoliUT, 1e-12) << Nome(c.data);
        EXPECT_NEAR(r.SecoliDeltaT, c.theta, 1e-12) << Nome(c.data);
        EXPECT_NEAR(r.DeltaTModello, c.deltaTModello, 0.05) << Nome(c.data);
        EXPECT_EQ(r.Giorno.GiornoGiuliano, m.Istante.GiornoGiulianoUT) << Nome(c.data);
    }
}

TEST(CalcolaIstante, SecondiDelGiornoTT)
{
    struct Caso { DataOraUT data; double secondi; } casi[] = {
        {{1900, 1, 1, 0, 0, 0}, 86397.64},   // negative Delta T: the previous TT day
        {{2000, 1, 1, 23, 59, 30}, 35},      // past midnight in TT
        {{2000, 1, 1, 12, 0, 0}, 43265},
    };
    for (const auto& c : casi) {
        Motore m;
        EXPECT_NEAR(CalcolaIstante(m, c.data, RegolaDeltaT::Planetario).SecondiTT, c.secondi, 0.005)
            << Nome(c.data);
    }
}

TEST(CalcolaIstante, LasciaAlChiamanteMeseEAnno)
{
    Motore m;
    CalcolaIstante(m, {2000, 2, 15, 6, 30, 15}, RegolaDeltaT::Planetario);
    EXPECT_EQ(m.Istante.AnnoOss, 2000);
    EXPECT_EQ(m.Istante.MeseOss, 2);
    EXPECT_EQ(m.Istante.GiornoOss, 15);
    EXPECT_EQ(m.Istante.OraOss, 6);
    EXPECT_EQ(m.Istante.MinutoOss, 30);
    EXPECT_EQ(m.Istante.SecondoOss, 15);
}

// Writes the instant and the orientation, and nothing else of the engine.
TEST(CalcolaIstante, ScriveSoloIstanteEOrientamento)
{
    Motore m;
    m.Osservatore.LatitudineOss = 0.7;
    m.Osservatore.Pressione = 1013;
    m.DatiCorpi(0, 0) = 1.25;
    m.DatiStelle(5, 3) = -0.5;
    m.LongitudineTerra = 2;
    std::vector<int> passi;
    m.Progresso = [&](int v) { passi.push_back(v); };
    CalcolaIstante(m, {2000, 1, 1, 12, 0, 0}, RegolaDeltaT::Planetario);
    EXPECT_EQ(m.Osservatore.LatitudineOss, 0.7);
    EXPECT_EQ(m.Osservatore.Pressione, 1013);
    EXPECT_EQ(m.DatiCorpi(0, 0), 1.25);
    EXPECT_EQ(m.DatiStelle(5, 3), -0.5);
    EXPECT_EQ(m.LongitudineTerra, 2);
    EXPECT_TRUE(passi.empty());
}

// The setting applies between the model Delta T and its first use: the manual
// value moves TT, and every application sends the caption.
TEST(CalcolaIstante, ApplicaLImpostazioneDeltaT)
{
    ImpostazioneDeltaT impostazione;
    std::vector<std::string> didascalie;
    impostazione.Didascalie.Iscrivi([&](const std::string& d) { didascalie.push_back(d); });

    Motore m;
    auto r = CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, impostazione);
    EXPECT_EQ(m.Istante.DeltaT, 64);
    EXPECT_EQ(impostazione.Testo(), " 64");

    impostazione.ImpostaTesto("-3");
    impostazione.ScegliManuale();
    r = CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, impostazione);
    EXPECT_EQ(r.DeltaTModello, 64);
    EXPECT_EQ(m.Istante.DeltaT, -3);
    EXPECT_NEAR(m.Istante.GiornoGiulianoTT, m.Istante.GiornoGiulianoUT - 3.0 / 86400, 1e-9);
    EXPECT_EQ(impostazione.Testo(), "-3");

    impostazione.ScegliAutomatico();
    CalcolaIstante(m, {2024, 3, 1, 0, 0, 0}, RegolaDeltaT::Navigazione, impostazione);
    EXPECT_EQ(m.Istante.DeltaT, 70);
    CalcolaIstante(m, {2024, 3, 1, 0, 0, 0}, RegolaDeltaT::Planetario, impostazione);
    EXPECT_EQ(m.Istante.DeltaT, 69);

    const std::vector<std::string> attese = {
        "Delta T automatico  64 sec.", "Delta T manuale -3 sec.",
        "Delta T automatico  70 sec.", "Delta T automatico  69 sec.",
    };
    EXPECT_EQ(didascalie, attese);
}

// A window woken by the caption may write today's date into the date fields (the
// lunar-distances window does at start-up): nothing after Delta T reads them.
TEST(CalcolaIstante, IDatiDopoDeltaTNonDipendonoDaiCampiData)
{
    Motore pulito;
    CalcolaIstante(pulito, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario);

    Motore m;
    ImpostazioneDeltaT impostazione;
    impostazione.Didascalie.Iscrivi([&](const std::string&) {
        m.Istante.AnnoOss = 2031;
        m.Istante.MeseOss = 12;
        m.Istante.GiornoOss = 25;
    });
    const auto r = CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, impostazione);
    EXPECT_EQ(m.Istante.GiornoGiulianoTT, pulito.Istante.GiornoGiulianoTT);
    EXPECT_EQ(m.Istante.SecoliGiuliani, pulito.Istante.SecoliGiuliani);
    EXPECT_EQ(m.Orientamento.TempoSideraleApparente, pulito.Orientamento.TempoSideraleApparente);
    EXPECT_EQ(r.SecondiTT, CalcolaIstante(pulito, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario).SecondiTT);
}

// Entered from a Julian Day of UT with a known Delta T, the block gives what the
// calendar entry gives for the same instant, and leaves the date fields alone.
TEST(CalcolaIstante, DaGiornoGiulianoComeDalCalendario)
{
    Motore calendario;
    CalcolaIstante(calendario, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario);

    Motore m;
    m.Istante.AnnoOss = 1234;
    CalcolaIstanteDaGiornoGiuliano(m, calendario.Istante.GiornoGiulianoUT, 64);
    EXPECT_EQ(m.Istante.AnnoOss, 1234);
    EXPECT_EQ(m.Istante.GiornoGiulianoUT, calendario.Istante.GiornoGiulianoUT);
    EXPECT_EQ(m.Istante.DeltaT, 64);
    EXPECT_EQ(m.Istante.GiornoGiulianoTT, calendario.Istante.GiornoGiulianoTT);
    EXPECT_EQ(m.Istante.SecoliGiuliani, calendario.Istante.SecoliGiuliani);
    EXPECT_EQ(m.Istante.MillenniGiuliani, calendario.Istante.MillenniGiuliani);
    EXPECT_EQ(m.Orientamento.NutazioneLongitudine, calendario.Orientamento.NutazioneLongitudine);
    EXPECT_EQ(m.Orientamento.ObliquitaVera, calendario.Orientamento.ObliquitaVera);
    EXPECT_EQ(m.Orientamento.EccOrbitaTerra, calendario.Orientamento.EccOrbitaTerra);
    EXPECT_EQ(m.Orientamento.LongPerielio, calendario.Orientamento.LongPerielio);
    EXPECT_EQ(m.Orientamento.TempoSideraleApparente, calendario.Orientamento.TempoSideraleApparente);
}

// The orientation sub-step alone writes only the orientation.
TEST(CalcolaIstante, OrientamentoDaSolo)
{
    Motore m;
    m.Istante.GiornoGiulianoUT = 1;
    m.Istante.SecoliGiuliani = 2;
    CalcolaOrientamento(m, 2451545.0, 0);
    EXPECT_EQ(m.Istante.GiornoGiulianoUT, 1);
    EXPECT_EQ(m.Istante.SecoliGiuliani, 2);
    EXPECT_NEAR(m.Orientamento.EccOrbitaTerra, 0.016708634, 1e-15);
    EXPECT_NEAR(m.Orientamento.LongPerielio * kGradiPerRadiante, 102.93735, 1e-12);
    EXPECT_NEAR(m.Orientamento.ElongMediaLuna * kGradiPerRadiante, 297.85036, 1e-10);
    EXPECT_NEAR(m.Orientamento.NodoLuna * kGradiPerRadiante, 125.04452, 1e-10);
    EXPECT_EQ(m.Orientamento.ArgomentoObliquita, 0);
    EXPECT_NEAR(m.Orientamento.TempoSideraleMedio * kGradiPerRadiante, 280.46061837, 1e-10);
}

// ---- calendar date of a Julian Day -------------------------------------------------------

TEST(DataDaGiornoGiuliano, DateDiRiferimento)
{
    struct Caso { double jd, anno, mese, giorno; } casi[] = {
        {2451545.0, 2000, 1, 1.5},
        {2436116.31, 1957, 10, 4.81},
        {1842713.0, 333, 1, 27.5},
        {1507900.13, -584, 5, 28.63},
        {2299159.5, 1582, 10, 4},
        {2299160.5, 1582, 10, 15},
        {2451603.5, 2000, 2, 29},
        {0.0, -4712, 1, 1.5},
    };
    for (const auto& c : casi) {
        const auto d = DataDaGiornoGiuliano(c.jd);
        EXPECT_EQ(d.Anno, c.anno) << std::to_string(c.jd);
        EXPECT_EQ(d.Mese, c.mese) << std::to_string(c.jd);
        EXPECT_NEAR(d.Giorno, c.giorno, 1e-6) << std::to_string(c.jd);
    }
}

// GiornoGiuliano and DataDaGiornoGiuliano undo each other, across the change of
// calendar and back to the Julian Day's origin.
TEST(DataDaGiornoGiuliano, InversaDiGiornoGiuliano)
{
    for (double jd = -1000.5; jd < 2600000; jd += 7919.25) {
        const auto d = DataDaGiornoGiuliano(jd);
        const auto r = GiornoGiuliano({d.Anno, d.Mese, d.Giorno, 0, 0, 0});
        EXPECT_NEAR(r.GiornoGiuliano, jd, 1e-6) << std::to_string(jd);
    }
}

}  // namespace
