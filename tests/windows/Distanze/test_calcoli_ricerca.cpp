// The time search of a measured lunar distance: trial instants, the secant
// steps, the refusals, and the texts of the times found.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/angoli.h"
#include "services/istante.h"
#include "windows/Distanze/calcoli/ora_distanza.h"

namespace {

double Jd(double anno, double mese, double giorno, double ora, double minuto, double secondo)
{
    return GiornoGiuliano({anno, mese, giorno, ora, minuto, secondo}).GiornoGiuliano;
}

// A predictor over a function of the Julian Day that records each trial instant.
struct Registro {
    std::function<double(double)> distanza;
    std::vector<DataOraUT> prove;
    PrevisioneDistanza Previsione()
    {
        return [this](const DataOraUT& i) {
            prove.push_back(i);
            const double jd = GiornoGiuliano(i).GiornoGiuliano;
            return ValorePrevisto{distanza(jd), jd, 69.0};
        };
    }
};

// A distance growing by 0.55° an hour with a gentle curvature, as the Moon's
// elongation does.
std::function<double(double)> Lunare(double jd0, double d0Gradi)
{
    return [=](double jd) {
        const double ore = (jd - jd0) * 24;
        return GradiInRad(d0Gradi + 0.55 * ore + 0.0004 * ore * ore);
    };
}

TEST(RicercaOra, RitrovaLIstanteDellaDistanza)
{
    struct Caso {
        const char* nome;
        double ora, minuto, secondo;
    } casi[] = {
        {"mattino presto", 0, 20, 0}, {"mezzogiorno", 12, 0, 0}, {"sera", 23, 40, 30},
        {"10:50:10", 10, 50, 10},
    };
    for (const Caso& c : casi) {
        Registro r;
        r.distanza = Lunare(Jd(2012, 3, 5, 0, 0, 0), 40);
        const double vero = Jd(2012, 3, 5, c.ora, c.minuto, c.secondo);
        const EsitoRicerca e = CercaOraDistanza(r.Previsione(), 2012, 3, 5, r.distanza(vero));
        EXPECT_TRUE(e.Trovata) << c.nome;
        EXPECT_NEAR((e.GiornoGiulianoDistanza - vero) * 86400, 0, 0.01) << c.nome;
        EXPECT_GE(e.Previsioni, 6) << c.nome;  // three steps at least
        EXPECT_EQ(e.DeltaT, 69) << c.nome;
    }
}

TEST(RicercaOra, IstantiDiProva)
{
    // Linear distance: the first step lands exactly on 10:50:10, the third
    // confirms it, and the search ends after six predictions.
    Registro r;
    const double jd0 = Jd(2012, 3, 5, 0, 0, 0);
    r.distanza = [=](double jd) { return GradiInRad(40 + 0.5 * (jd - jd0) * 24); };
    const double vero = Jd(2012, 3, 5, 10, 50, 10);
    CercaOraDistanza(r.Previsione(), 2012, 3, 5, r.distanza(vero));
    ASSERT_EQ(r.prove.size(), 6u);
    struct Atteso {
        double ora, minuto, secondo;
    } attesi[] = {{0, 0, 0}, {1, 0, 0}, {10, 50, 10}, {10, 74, 10}, {10, 50, 10}, {10, 52, 34}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.prove[i].Anno, 2012) << "prova " << i;
        EXPECT_EQ(r.prove[i].Mese, 3) << "prova " << i;
        EXPECT_EQ(r.prove[i].Giorno, 5) << "prova " << i;
        EXPECT_EQ(r.prove[i].Ora, attesi[i].ora) << "prova " << i;
        EXPECT_EQ(r.prove[i].Minuto, attesi[i].minuto) << "prova " << i;
        EXPECT_NEAR(r.prove[i].Secondo, attesi[i].secondo, 1e-4) << "prova " << i;
    }
    // Minute 74 of hour 10 is 11:14:10.
    EXPECT_NEAR((GiornoGiuliano(r.prove[3]).GiornoGiuliano - Jd(2012, 3, 5, 11, 14, 10)) * 86400, 0, 1e-4);
}

// The steps start from 00:00 and 01:00 UT of the typed date and may run off it
// on either side: backwards to the evening before, forwards to the small hours
// after. A time is found from half a day before the date's 00:00 to half a day
// after its 24:00, and shown with its own date; beyond that it is refused.
TEST(RicercaOra, IlRisultatoPuoCadereFuoriDallaData)
{
    struct Caso {
        const char* nome;
        double giorno, ora, minuto, secondo;  // of the instant, March 2012; the date typed is the 5th
        const char* mostrato;                 // nullptr: no time found
    } casi[] = {
        {"la sera prima", 4, 22, 35, 40, "04/03/2012  22hh. 35mm. 40ss. UT"},
        {"la notte dopo", 6, 2, 10, 0, "06/03/2012  02hh. 10mm. 00ss. UT"},
        {"12:30 del giorno prima, entro il margine", 4, 12, 30, 0, "04/03/2012  12hh. 30mm. 00ss. UT"},
        {"11:30 del giorno dopo, entro il margine", 6, 11, 30, 0, "06/03/2012  11hh. 30mm. 00ss. UT"},
        {"11:30 del giorno prima, oltre il margine", 4, 11, 30, 0, nullptr},
        {"12:30 del giorno dopo, oltre il margine", 6, 12, 30, 0, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Registro r;
        r.distanza = Lunare(Jd(2012, 3, 5, 0, 0, 0), 40);
        const double vero = Jd(2012, 3, c.giorno, c.ora, c.minuto, c.secondo);
        const EsitoRicerca e = CercaOraDistanza(r.Previsione(), 2012, 3, 5, r.distanza(vero));
        EXPECT_EQ(e.Trovata, c.mostrato != nullptr);
        if (!c.mostrato || !e.Trovata) continue;
        EXPECT_NEAR((e.GiornoGiulianoDistanza - vero) * 86400, 0, 0.01);
        EXPECT_EQ(TestoOraDistanza(e.GiornoGiulianoDistanza), c.mostrato);
    }
}

TEST(RicercaOra, NessunOrarioQuandoLaRicercaNonPuoRiuscire)
{
    const double jd0 = Jd(2012, 3, 5, 0, 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        std::function<double(double)> distanza;
        double misurata;  // degrees
    } casi[] = {
        {"due previsioni uguali", [](double) { return GradiInRad(40); }, 45},
        {"previsione non finita", [=](double) { return nan; }, 45},
        {"previsione infinita", [](double) { return std::numeric_limits<double>::infinity(); }, 45},
        // A minimum of 30° at 06:00: 20° is never reached.
        {"distanza mai raggiunta",
         [=](double jd) { const double o = (jd - jd0) * 24 - 6; return GradiInRad(30 + 0.02 * o * o); }, 20},
        {"valore piatto dopo il primo passo",
         [=](double jd) { return GradiInRad(jd - jd0 < 0.5 / 24 ? 40 + 0.5 * (jd - jd0) * 24 : 45); }, 42},
    };
    for (const Caso& c : casi) {
        Registro r;
        r.distanza = c.distanza;
        const EsitoRicerca e = CercaOraDistanza(r.Previsione(), 2012, 3, 5, GradiInRad(c.misurata));
        EXPECT_FALSE(e.Trovata) << c.nome;
    }
}

TEST(RicercaOra, PendenzaDellaPrimaOraIngannevole)
{
    // Nearly flat over the first hour (as when the Moon rises and refraction
    // lifts it), then a distance that comes and goes with a period of a lunar
    // month: the extrapolation from 00:00-01:00 runs off by weeks and meets the
    // same distance on another day; the hourly scan finds the hour of the date
    // and the steps the second.
    const double jd0 = Jd(2024, 3, 15, 0, 0, 0);
    Registro r;
    r.distanza = [=](double jd) {
        const double o = (jd - jd0) * 24;
        return GradiInRad(o < 1 ? 91.38 - 0.004 * o : 91.376 - 30 * std::sin(2 * PI_STROVA * (o - 1) / 708));
    };
    const double vero = Jd(2024, 3, 15, 8, 31, 32);
    const EsitoRicerca e = CercaOraDistanza(r.Previsione(), 2024, 3, 15, r.distanza(vero));
    EXPECT_TRUE(e.Trovata);
    EXPECT_NEAR((e.GiornoGiulianoDistanza - vero) * 86400, 0, 0.01);
    EXPECT_GT(e.Previsioni, 6);
}

// The hourly scan covers every hour of the typed date, from 00-01 h to 23-24 h
// UT (the last one ends at 00:00 of the next day). Same shape as above: a first
// hour that misleads the steps from 00:00 and 01:00, then a distance falling
// through the day; the measured distance is reached at hh:31:32, and at the
// last minute of the day.
TEST(RicercaOra, OgniOraDellaDataNellaScansione)
{
    const double jd0 = Jd(2024, 3, 15, 0, 0, 0);
    const auto distanza = [=](double jd) {
        const double o = (jd - jd0) * 24;
        return GradiInRad(o < 1 ? 91.38 - 0.004 * o : 91.376 - 30 * std::sin(2 * PI_STROVA * (o - 1) / 708));
    };
    struct Caso {
        double ora, minuto, secondo;
    };
    std::vector<Caso> casi;
    for (int ora = 0; ora < 24; ++ora) casi.push_back({double(ora), 31, 32});
    casi.push_back({23, 59, 30});
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.ora << " h " << c.minuto << " min " << c.secondo << " s");
        Registro r;
        r.distanza = distanza;
        const double vero = Jd(2024, 3, 15, c.ora, c.minuto, c.secondo);
        const EsitoRicerca e = CercaOraDistanza(r.Previsione(), 2024, 3, 15, r.distanza(vero));
        EXPECT_TRUE(e.Trovata);
        EXPECT_NEAR((e.GiornoGiulianoDistanza - vero) * 86400, 0, 0.01);
    }
}

TEST(RicercaOra, DistanzaMisurataInRadianti)
{
    EXPECT_NEAR(DistanzaMisurata(45, 30), GradiInRad(45.5), 1e-15);
    EXPECT_NEAR(DistanzaMisurata(0, 0), 0, 0);
    EXPECT_NEAR(DistanzaMisurata(14, 59.9), GradiInRad(14 + 59.9 / 60), 1e-15);
}

TEST(TestiOra, OraDellaDistanza)
{
    struct Caso {
        double anno, mese, giorno, ora, minuto, secondo;
        const char* atteso;
    } casi[] = {
        {2024, 3, 5, 14, 7, 33.9, "05/03/2024  14hh. 07mm. 33ss. UT"},
        {2012, 3, 5, 14, 7, 9.8, "05/03/2012  14hh. 07mm. 09ss. UT"},
        {2012, 3, 5, 14, 7, 10, "05/03/2012  14hh. 07mm. 10ss. UT"},
        {2012, 3, 5, 11, 0, 0, "05/03/2012  11hh. 00mm. 00ss. UT"},
        {2012, 3, 5, 23, 59, 59.99, "05/03/2012  23hh. 59mm. 59ss. UT"},
        // Within the display margin of the next second: carried into the date.
        {2012, 12, 31, 23, 59, 59.9995, "01/01/2013  00hh. 00mm. 00ss. UT"},
        {999, 1, 2, 3, 4, 5, "02/01/0999  03hh. 04mm. 05ss. UT"},
        {2000, 2, 29, 0, 0, 0, "29/02/2000  00hh. 00mm. 00ss. UT"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoOraDistanza(Jd(c.anno, c.mese, c.giorno, c.ora, c.minuto, c.secondo)), c.atteso)
            << c.atteso;
}

TEST(TestiOra, SecondiEsattiNonPerdonoUnSecondo)
{
    // Every whole second of a day, at several dates: an exact :ss never shows as ss − 1.
    for (double anno : {1850.0, 2012.0, 2024.0, 2150.0}) {
        for (int s = 0; s < 86400; s += 7) {
            const double jd = Jd(anno, 6, 15, 0, 0, s);
            const PartiCalendario p = PartiMostrate(jd);
            ASSERT_EQ(p.Ora * 3600 + p.Minuto * 60 + p.Secondo, s) << anno << " secondo " << s;
        }
    }
}

TEST(TestiOra, OraDelPunto)
{
    struct Caso {
        double ora, minuto, secondo;
        const char* atteso;
    } casi[] = {
        {9, 5, 3, "9hh. 5mm. 3ss. UT"},
        {14, 7, 9.8, "14hh. 7mm. 9ss. UT"},
        {0, 0, 0, "0hh. 0mm. 0ss. UT"},
        {23, 59, 10, "23hh. 59mm. 10ss. UT"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoOraPunto(Jd(2012, 3, 5, c.ora, c.minuto, c.secondo)), c.atteso) << c.atteso;
}

TEST(TestiOra, PartiDiUnGiornoGiuliano)
{
    const PartiCalendario p = PartiDaGiornoGiuliano(Jd(2012, 3, 5, 14, 7, 9.8));
    EXPECT_EQ(p.Anno, 2012);
    EXPECT_EQ(p.Mese, 3);
    EXPECT_EQ(p.Giorno, 5);
    EXPECT_EQ(p.Ora, 14);
    EXPECT_EQ(p.Minuto, 7);
    EXPECT_NEAR(p.Secondo, 9.8, 1e-4);
    // The first day of the Gregorian calendar: JD 2299160.5 is 15 October 1582.
    const PartiCalendario g = PartiDaGiornoGiuliano(2299160.5);
    EXPECT_EQ(g.Anno, 1582);
    EXPECT_EQ(g.Mese, 10);
    EXPECT_EQ(g.Giorno, 15);
}

}  // namespace
