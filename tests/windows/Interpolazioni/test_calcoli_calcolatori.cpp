// Current, heading to steer, altitude for an exact time, flight-level pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "windows/Interpolazioni/calcoli/calcolatori.h"

using namespace interpolazioni;

namespace {

PosizioneDigitata Pos(double lg, double lp, bool sud, double og, double op, bool ovest)
{
    return {{lg, lp, sud}, {og, op, ovest}};
}

const std::string G = "\xC2\xB0";

// Steering 090° at 10 kn from 40°N 10°E, the fix found 39°50'N 10°30'E; no time run yet.
DatiCorrente CorrenteDiEsempio()
{
    DatiCorrente d;
    d.partenza = Pos(40, 0, false, 10, 0, false);
    d.arrivoOsservato = Pos(39, 50, false, 10, 30, false);
    d.prua = 90;
    d.velocita = 10;
    return d;
}

}  // namespace

TEST(Corrente, EsempioECopiaVersoLaPrua)
{
    DatiCorrente d = CorrenteDiEsempio();
    d.ore = 2;
    for (char sep : {'.', ','}) {
        const RisultatoCorrente r = CalcolaCorrente(d, sep);
        EXPECT_EQ(r.intensita, sep == '.' ? "5.2" : "5,2");
        EXPECT_EQ(r.direzione, "163" + G);
        EXPECT_EQ(r.distanza, sep == '.' ? "25.1" : "25,1");
        EXPECT_TRUE(r.messaggi.empty());
        // The heading calculator receives the drift with its decimals under any locale.
        const CopiaVersoPrua c = TestiPerPrua(r);
        EXPECT_EQ(c.intensita, "5.2") << sep;
        EXPECT_EQ(c.direzione, "163" + G) << sep;
    }
}

// The time run is hours plus minutes: 1 h 30 min, 0 h 90 min and 1.5 h are one
// run, and the minutes count as sixtieths of an hour. Steering 090° at 10 kn from
// 40°N 10°E to the fix 39°50'N 10°30'E, the drift and the set change with the
// time run (reference values by the great-circle formulas): read as hours only,
// 1 h 30 min would give the 16.4 kn of one hour; minutes read as hundredths the
// 10.9 kn of 1.3 h.
TEST(Corrente, OreEMinutiDelTempoImpiegato)
{
    struct Caso {
        const char* nome;
        double ore, minuti;
        double derivaNodi;
        const char *intensita, *direzione;
    } casi[] = {
        {"2 h 0 min", 2, 0, 5.195, "5.2", "163"},
        {"1 h 30 min", 1, 30, 8.520, "8.5", "141"},
        {"0 h 90 min", 0, 90, 8.520, "8.5", "141"},
        {"1.5 h", 1.5, 0, 8.520, "8.5", "141"},
        {"2 h 45 min", 2, 45, 3.961, "4.0", "205"},
        {"0 h 45 min", 0, 45, 24.590, "24.6", "123"},
        {"1 h 15 min", 1, 15, 11.586, "11.6", "133"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiCorrente d = CorrenteDiEsempio();
        d.ore = c.ore;
        d.minuti = c.minuti;
        const RisultatoCorrente r = CalcolaCorrente(d, '.');
        EXPECT_TRUE(r.intensitaNodi.has_value());
        EXPECT_NEAR(r.intensitaNodi.value_or(0), c.derivaNodi, 0.001);
        EXPECT_EQ(r.intensita, c.intensita);
        EXPECT_EQ(r.direzione, c.direzione + G);
        EXPECT_EQ(r.distanza, "25.1") << "the distance made good does not depend on the time";
        EXPECT_TRUE(r.messaggi.empty());
    }
}

TEST(Corrente, TempoNulloNessunValoreInfinito)
{
    DatiCorrente d = CorrenteDiEsempio();
    const RisultatoCorrente r = CalcolaCorrente(d, '.');
    EXPECT_FALSE(r.intensitaNodi.has_value());
    EXPECT_EQ(r.intensita, "");
    ASSERT_EQ(r.messaggi.size(), 1u);
    EXPECT_EQ(r.messaggi[0].Titolo, "Inserire i dati corretti");
    // The set and the distance run do not depend on the time.
    EXPECT_EQ(r.distanza, "25.1");
    EXPECT_FALSE(r.direzione.empty());
    EXPECT_EQ(TestiPerPrua(r).intensita, "");
    // Minutes alone are a run time.
    d.minuti = 30;
    EXPECT_TRUE(CalcolaCorrente(d, '.').intensitaNodi.has_value());
}

// A latitude beyond 90° or a longitude beyond 180°, in either position of
// either calculator: the data message alone, and no result.
TEST(CorrenteEPrua, PosizioniFuoriDallaSferaRifiutate)
{
    const double enorme = LeggiNumeroTesto(std::string(10000, '9'));
    struct Caso {
        const char* nome;
        PosizioneDigitata a, b;  // departure, arrival
        bool rifiutata;
    } casi[] = {
        {"both on the sphere", Pos(40, 0, false, 10, 0, false), Pos(39, 50, false, 10, 30, false), false},
        {"the poles and the antimeridian", Pos(90, 0, true, 180, 0, true), Pos(90, 0, false, 180, 0, false), false},
        {"departure latitude 95", Pos(95, 0, false, 10, 0, false), Pos(39, 50, false, 10, 30, false), true},
        {"departure latitude 90 0.5'", Pos(90, 0.5, true, 10, 0, false), Pos(39, 50, false, 10, 30, false), true},
        {"departure longitude 181 W", Pos(40, 0, false, 181, 0, true), Pos(39, 50, false, 10, 30, false), true},
        {"arrival latitude 89 61'", Pos(40, 0, false, 10, 0, false), Pos(89, 61, false, 10, 30, false), true},
        {"arrival longitude 180 0.1'", Pos(40, 0, false, 10, 0, false), Pos(39, 50, false, 180, 0.1, false), true},
        {"a latitude of ten thousand digits", Pos(enorme, 0, false, 10, 0, false), Pos(39, 50, false, 10, 30, false),
         true},
        {"minutes of ten thousand digits", Pos(40, 0, false, 10, enorme, false), Pos(39, 50, false, 10, 30, false),
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiCorrente corrente = CorrenteDiEsempio();
        corrente.ore = 2;
        corrente.partenza = c.a;
        corrente.arrivoOsservato = c.b;
        const RisultatoCorrente rc = CalcolaCorrente(corrente, '.');
        DatiPrua prua;
        prua.partenza = c.a;
        prua.arrivo = c.b;
        prua.velocita = 10;
        const RisultatoPrua rp = CalcolaPruaDaMantenere(prua, '.');
        EXPECT_EQ(rc.rifiutata, c.rifiutata);
        EXPECT_EQ(rp.rifiutata, c.rifiutata);
        if (!c.rifiutata) continue;
        EXPECT_EQ(rc.messaggi, std::vector<Messaggio>{MessaggioDati()});
        EXPECT_EQ(rp.messaggi, std::vector<Messaggio>{MessaggioDati()});
        for (const std::string* t : {&rc.intensita, &rc.direzione, &rc.distanza, &rp.rotta, &rp.distanza, &rp.prua,
                                     &rp.tempo})
            EXPECT_EQ(*t, "");
        EXPECT_FALSE(rc.intensitaNodi.has_value());
        EXPECT_FALSE(PosizioneSullaSfera(c.a) && PosizioneSullaSfera(c.b));
    }
}

TEST(PruaDaMantenere, Casi)
{
    struct Caso {
        const char* nome;
        PosizioneDigitata partenza, arrivo;
        double direzione, intensita, velocita;
        const char *distanza, *rotta, *prua, *tempo;
    } casi[] = {
        {"current from the north 2 kn", Pos(40, 0, false, 10, 0, false), Pos(41, 0, false, 12, 0, false), 180, 2, 10,
         "109.2", "056\xC2\xB0", "046\xC2\xB0", "12hh. 29mm."},
        {"no current", Pos(40, 0, false, 10, 0, false), Pos(40, 0, false, 12, 0, false), 0, 0, 10, "91.9",
         "089\xC2\xB0", "089\xC2\xB0", "9hh. 12mm."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiPrua d;
        d.partenza = c.partenza;
        d.arrivo = c.arrivo;
        d.direzioneCorrente = c.direzione;
        d.intensitaCorrente = c.intensita;
        d.velocita = c.velocita;
        const RisultatoPrua r = CalcolaPruaDaMantenere(d, '.');
        EXPECT_EQ(r.distanza, c.distanza);
        EXPECT_EQ(r.rotta, c.rotta);
        EXPECT_EQ(r.prua, c.prua);
        EXPECT_EQ(r.tempo, c.tempo);
        EXPECT_TRUE(r.messaggi.empty());
    }
}

TEST(PruaDaMantenere, VelocitaEffettivaNullaNessunTempo)
{
    struct Caso {
        const char* nome;
        double direzione, intensita, velocita;
    } casi[] = {
        {"no speed, no current", 0, 0, 0},
        {"no speed and a current of nothing", 90, 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiPrua d;
        d.partenza = Pos(0, 0, false, 10, 0, false);
        d.arrivo = Pos(0, 0, false, 12, 0, false);
        d.direzioneCorrente = c.direzione;
        d.intensitaCorrente = c.intensita;
        d.velocita = c.velocita;
        const RisultatoPrua r = CalcolaPruaDaMantenere(d, '.');
        EXPECT_EQ(r.tempo, "");
        EXPECT_FALSE(r.velocitaEffettiva.has_value());
        ASSERT_EQ(r.messaggi.size(), 1u);
        EXPECT_EQ(r.distanza, "120.0");
        EXPECT_TRUE(std::isfinite(r.pruaGradi));
    }
}

TEST(PruaDaMantenere, MinutiSenzaRiportoComeIlFormatoLiMostra)
{
    // 10 knots over 119.96 miles east along the equator: 11 h 59.7 min shows 11hh. 60mm.
    DatiPrua d;
    d.partenza = Pos(0, 0, false, 10, 0, false);
    d.arrivo = Pos(0, 0, false, 11, 59.96, false);
    d.velocita = 10;
    const RisultatoPrua r = CalcolaPruaDaMantenere(d, '.');
    EXPECT_EQ(r.tempo, "11hh. 60mm.");
}

TEST(AltezzaOraEsatta, Casi)
{
    struct Caso {
        const char* nome;
        DatiAltezza dati;
        const char *altezza, *doppia;
    } casi[] = {
        {"lower limb", {30, 15, 0, 16.0, false, -2.0}, "29\xC2\xB0" "57.0'", "59\xC2\xB0" "56.0'"},
        {"upper limb", {30, 15, 0, 16.0, true, -2.0}, "30\xC2\xB0" "29.0'", "61\xC2\xB0" "0.0'"},
        {"negative altitude: degrees rounded down, minutes positive", {0, 5, 0, 16.0, false, -2.0},
         "-1\xC2\xB0" "47.0'", "-1\xC2\xB0" "36.0'"},
        {"seconds count", {10, 0, 30, 0, false, 0}, "10\xC2\xB0" "0.5'", "20\xC2\xB0" "1.0'"},
    };
    for (const auto& c : casi) {
        const RisultatoAltezza r = CalcolaAltezzaOraEsatta(c.dati, '.');
        EXPECT_EQ(r.altezza, c.altezza) << c.nome;
        EXPECT_EQ(r.doppia, c.doppia) << c.nome;
    }
    EXPECT_EQ(CalcolaAltezzaOraEsatta({30, 15, 0, 16.0, false, -2.0}, ',').altezza, "29\xC2\xB0" "57,0'");
}

TEST(PressioneFL, Casi)
{
    struct Caso { double fl; const char* testo; } casi[] = {
        {0, "1013"}, {100, "697"}, {300, "301"}, {400, "188"}, {360.89, "226"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoPressioneFL(c.fl, '.'), c.testo) << "FL " << c.fl;
    // Both layers meet at the tropopause: 226 either side.
    EXPECT_EQ(TestoPressioneFL(360.8900001, '.'), "226");
    EXPECT_NEAR(PressioneFL(360.89), PressioneFL(360.8900001), 0.1);
}

// Independent check: the ICAO standard atmosphere (Doc 7488): troposphere
// p = 1013.25 (1 − 0.0065 h / 288.15)^5.25588, stratosphere from 11 000 m
// p = 226.32 exp(−g0 M (h − 11000) / (R* 216.65)), with h the geopotential
// altitude in metres (flight level × 30.48).
TEST(PressioneFL, AtmosferaStandardICAO)
{
    const auto icao = [](double fl) {
        const double h = fl * 30.48;
        if (h <= 11000) return 1013.25 * std::pow(1 - 0.0065 * h / 288.15, 5.25588);
        return 226.32 * std::exp(-9.80665 * 0.0289644 * (h - 11000) / (8.31432 * 216.65));
    };
    for (double fl = 0; fl <= 650; fl += 10) EXPECT_NEAR(PressioneFL(fl), icao(fl), 1.0) << "FL " << fl;
    // Published table values: FL 180 506 hPa, FL 340 250 hPa, FL 390 197 hPa.
    EXPECT_NEAR(PressioneFL(180), 506, 1);
    EXPECT_NEAR(PressioneFL(340), 250, 1);
    EXPECT_NEAR(PressioneFL(390), 197, 1);
}

// The set of the current, the course and the heading to steer are rounded to
// whole degrees before they are brought into [0°, 360°): 000°, never 360°.
TEST(GradiInteri, MaiA360)
{
    DatiCorrente c;
    c.partenza = Pos(40, 0, false, 10, 0, false);
    c.arrivoOsservato = Pos(40, 20, false, 9, 59.99, false);  // 10' north of the dead reckoning
    c.prua = 0;
    c.velocita = 10;
    c.ore = 1;
    const RisultatoCorrente rc = CalcolaCorrente(c, '.');
    EXPECT_GT(rc.direzioneGradi, 359.5);
    EXPECT_EQ(rc.direzione, "000" + G);

    DatiPrua p;
    p.partenza = Pos(10, 0, false, 10, 0, false);
    p.arrivo = Pos(20, 0, false, 9, 59.9, false);
    p.velocita = 10;
    const RisultatoPrua rp = CalcolaPruaDaMantenere(p, '.');
    EXPECT_GT(rp.rottaGradi, 359.5);
    EXPECT_EQ(rp.rotta, "000" + G);
    EXPECT_EQ(rp.prua, "000" + G);
}
