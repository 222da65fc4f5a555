// Great-circle route: distance, courses, vertex, rhumb-line legs and the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/angoli.h"
#include "services/testi.h"
#include "windows/Interpolazioni/calcoli/navigazione_mista.h"
#include "windows/Interpolazioni/calcoli/rotta.h"

using namespace interpolazioni;

namespace {

constexpr double kPi = 3.14159265358979;

AngoloDigitato Ang(double g, double p = 0, bool negativo = false) { return {g, p, negativo}; }

DatiRotta Rotta(AngoloDigitato la1, AngoloDigitato lo1, AngoloDigitato la2, AngoloDigitato lo2, double segmento = 60,
                MetodoLossodromia m = MetodoLossodromia::Ellissoide)
{
    DatiRotta d;
    d.latPartenza = la1;
    d.lonPartenza = lo1;
    d.latArrivo = la2;
    d.lonArrivo = lo2;
    d.lunghezzaSegmento = segmento;
    d.metodo = m;
    return d;
}

AngoloDigitato S(double g, double p = 0) { return {g, p, true}; }
AngoloDigitato W(double g, double p = 0) { return {g, p, true}; }

// The Pacific example: 40°N 140°E to 40°N 120°W in legs of 600 miles.
DatiRotta Pacifico(double segmento = 600) { return Rotta(Ang(40), Ang(140), Ang(40), W(120), segmento); }

bool TuttoFinito(const RisultatoRotta& r)
{
    for (const auto& riga : r.tabella.celle)
        for (const auto& c : riga)
            if (c.find("nan") != std::string::npos || c.find("inf") != std::string::npos) return false;
    for (const auto& p : r.puntiIntermedi)
        if (!std::isfinite(p.Latitudine) || !std::isfinite(p.Longitudine)) return false;
    for (const auto& t : r.tratti)
        if (!std::isfinite(t.rotta) || !std::isfinite(t.lunghezza)) return false;
    return std::isfinite(r.distanzaMiglia) && std::isfinite(r.rottaPartenza);
}

}  // namespace

// Routes sailed both ways, east and west, across the 180th meridian and
// clear of it, in both hemispheres: a vertex found on the wrong side of the
// departure shows tens of degrees off. The reference values are spherical and
// computed apart from the code, by vectors: the distance is the angle between
// the two unit vectors, the courses the direction of the great circle in each
// end's north-east frame, and the vertex the point of the circle farthest from
// the equator, on the side the initial course heads for; the hand formulas
// cos φv = cos φ1 |sin C| and tan Δλ = 1 / (tan C sin φ1) agree with them.
TEST(RottaOrtodromica, CasiDelRisultatoNelleCaselle)
{
    // San Francisco 37°48'N 122°25'W and Yokohama 35°27'N 139°39'E: 4472.13 miles,
    // vertex 48°35.30'N 169°14.94'W.
    const DatiRotta sanFrancisco = Rotta(Ang(37, 48), W(122, 25), Ang(35, 27), Ang(139, 39));
    const DatiRotta yokohama = Rotta(Ang(35, 27), Ang(139, 39), Ang(37, 48), W(122, 25));
    // Ambrose light 40°28'N 73°50'W and the Lizard 49°57'N 5°12'W: 2852.02 miles,
    // vertex 51°49.78'N 25°56.75'W.
    const DatiRotta ambrose = Rotta(Ang(40, 28), W(73, 50), Ang(49, 57), W(5, 12));
    const DatiRotta lizard = Rotta(Ang(49, 57), W(5, 12), Ang(40, 28), W(73, 50));
    // Sydney 33°51'S 151°13'E and Valparaíso 33°02'S 71°38'W: 6116.10 miles,
    // southern vertex 61°03.30'S 140°33.41'W.
    const DatiRotta sydney = Rotta(S(33, 51), Ang(151, 13), S(33, 2), W(71, 38));
    const DatiRotta valparaiso = Rotta(S(33, 2), W(71, 38), S(33, 51), Ang(151, 13));
    struct Caso {
        const char* nome;
        DatiRotta dati;
        const char *iniziale, *finale, *distanza, *vertice;
        bool verticeSullaRotta;
    } casi[] = {
        {"Pacific 40N 140E to 40N 120W", Pacifico(), "052.5\xC2\xB0", "127.5\xC2\xB0", "4311.8",
         "52\xC2\xB0" "32.8' N 170\xC2\xB0" "0.0' W", true},
        // Eastbound and westbound across the 180th meridian (C0 054.29°, 303.16°).
        {"Yokohama to San Francisco, east", yokohama, "054.3\xC2\xB0", "123.2\xC2\xB0", "4472.1",
         "48\xC2\xB0" "35.3' N 169\xC2\xB0" "14.9' W", true},
        {"San Francisco to Yokohama, west", sanFrancisco, "303.2\xC2\xB0", "234.3\xC2\xB0", "4472.1",
         "48\xC2\xB0" "35.3' N 169\xC2\xB0" "14.9' W", true},
        // Westbound from west longitudes to a vertex beyond the 180th meridian,
        // 39.84° west of the departure: C0 298.21°, 4101.92 miles, 47°32.46'N 170°09.35'E.
        {"40N 150W to 35N 120E, west", Rotta(Ang(40), W(150), Ang(35), Ang(120)), "298.2\xC2\xB0",
         "235.5\xC2\xB0", "4101.9", "47\xC2\xB0" "32.5' N 170\xC2\xB0" "9.4' E", true},
        // Across the Atlantic, clear of the 180th meridian (C0 054.32°, 286.17°).
        {"Ambrose to the Lizard, east", ambrose, "054.3\xC2\xB0", "106.2\xC2\xB0", "2852.0",
         "51\xC2\xB0" "49.8' N 25\xC2\xB0" "56.8' W", true},
        {"the Lizard to Ambrose, west", lizard, "286.2\xC2\xB0", "234.3\xC2\xB0", "2852.0",
         "51\xC2\xB0" "49.8' N 25\xC2\xB0" "56.8' W", true},
        // In the south, across the 180th meridian (C0 144.36°, 215.26°).
        {"Sydney to Valparaiso, east", sydney, "144.4\xC2\xB0", "035.3\xC2\xB0", "6116.1",
         "61\xC2\xB0" "3.3' S 140\xC2\xB0" "33.4' W", true},
        {"Valparaiso to Sydney, west", valparaiso, "215.3\xC2\xB0", "324.4\xC2\xB0", "6116.1",
         "61\xC2\xB0" "3.3' S 140\xC2\xB0" "33.4' W", true},
        {"vertex beyond the arrival", Rotta(Ang(10), Ang(0), Ang(50), Ang(10)), nullptr, nullptr, nullptr,
         TESTO_VERTICE_ESTERNO, false},
        {"equator to the antimeridian", Rotta(Ang(0), Ang(0), Ang(0), Ang(180)), nullptr, nullptr, "10800.0",
         nullptr, true},
    };
    for (const auto& c : casi) {
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        SCOPED_TRACE(c.nome);
        EXPECT_NE(r.esito, EsitoRotta::Antipodi);
        if (c.iniziale) { EXPECT_EQ(r.rottaIniziale, c.iniziale); }
        if (c.finale) { EXPECT_EQ(r.rottaFinale, c.finale); }
        if (c.distanza) { EXPECT_EQ(r.distanza, c.distanza); }
        if (c.vertice) { EXPECT_EQ(r.vertice, c.vertice); }
        EXPECT_EQ(r.verticeSullaRotta, c.verticeSullaRotta);
    }
}

TEST(RottaOrtodromica, TabellaDellEsempioDelPacifico)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(), '.');
    ASSERT_EQ(r.esito, EsitoRotta::Completa);
    EXPECT_EQ(r.numeroSegmenti, 7);
    ASSERT_EQ(r.tabella.Righe(), 12);  // N + 5
    const auto& t = r.tabella.celle;
    EXPECT_EQ(t[0], (std::array<std::string, 6>{"", "Rotta", "Lungh.", "Da fare", "Lat. interm.", "Lgt. interm."}));
    EXPECT_EQ(t[1], (std::array<std::string, 6>{}));
    EXPECT_EQ(t[2][0], "0");
    EXPECT_EQ(t[2][2], "0");
    EXPECT_EQ(t[2][4], "40\xC2\xB0" "0.0' N");
    EXPECT_EQ(t[2][5], "140\xC2\xB0" "0.0' E");
    // Eight leg rows numbered 1 to 8, the last one ending at the arrival with nothing left to do.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(t[k + 2][0], std::to_string(k)) << "row " << k + 2;
    EXPECT_EQ(t[10][3], "0.0");
    EXPECT_EQ(t[10][4], "40\xC2\xB0" "0.0' N");
    EXPECT_EQ(t[10][5], "120\xC2\xB0" "0.0' W");
    EXPECT_EQ(t[11], (std::array<std::string, 6>{"", "Rotta", "unica:", "090.0\xC2\xB0", "Distanza:", t[11][5]}));
    // The distance to do falls by each leg in turn; the total heads the column.
    double totale = 0;
    for (const auto& tr : r.tratti) totale += tr.lunghezza;
    double fatto = 0;
    for (int k = 1; k <= 7; ++k) {
        fatto += r.tratti[k - 1].lunghezza;
        EXPECT_NEAR(std::stod(t[k + 2][3]), totale - fatto, 0.051) << "row " << k + 2;
    }
    EXPECT_NEAR(std::stod(t[2][3]), totale, 0.051);
    // Legs of rhumb lines between points of the great circle are a little longer than it.
    EXPECT_GT(totale, r.distanzaMiglia);
    EXPECT_LT(totale, r.distanzaMiglia * 1.01);
    // Waypoint k lies k × 600 miles along the great circle from the departure.
    for (int k = 1; k <= 7; ++k) {
        const auto& p = r.puntiIntermedi[k - 1];
        EXPECT_NEAR(DistanzaOrtodromica(r.latPartenza, r.lonPartenza, p.Latitudine, p.Longitudine), 600.0 * k, 1e-6) << k;
    }
}

TEST(RottaOrtodromica, ParteIntermediaConIlSeparatoreDelleImpostazioni)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(), ',');
    EXPECT_EQ(r.distanza, "4311,8");
    EXPECT_EQ(r.rottaIniziale, "052,5\xC2\xB0");
    EXPECT_EQ(r.vertice, "52\xC2\xB0" "32,8' N 170\xC2\xB0" "0,0' W");
    EXPECT_EQ(r.tabella.celle[10][3], "0,0");
    EXPECT_EQ(r.tabella.celle[11][3], "090,0\xC2\xB0");
}

// Independent check: the Aviation Formulary's worked example (E. Williams), LAX
// 33°57'N 118°24'W to JFK 40°38'N 73°47'W on the sphere: 0.623585 rad = 2144 nm,
// initial true course 65.892°.
TEST(RottaOrtodromica, EsempioPubblicatoLosAngelesNewYork)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(Ang(33, 57), W(118, 24), Ang(40, 38), W(73, 47)), '.');
    EXPECT_NEAR(r.distanzaMiglia, 0.623585 * 60 * 180 / M_PI, 0.05);
    EXPECT_EQ(FormattaNumero(r.distanzaMiglia, "0", '.', Arrotondamento::DelProdotto), "2144");
    EXPECT_NEAR(RadInGradi(r.rottaPartenza), 65.892, 0.001);
}

TEST(RottaOrtodromica, AntipodiESoloAntipodi)
{
    const RisultatoRotta a = CalcolaRottaOrtodromica(Rotta(Ang(30), Ang(10), S(30), W(170)), '.');
    EXPECT_EQ(a.esito, EsitoRotta::Antipodi);
    ASSERT_EQ(a.messaggi.size(), 1u);
    EXPECT_EQ(a.messaggi[0], (Messaggio{"Qualunque rotta, distanza ortodromica su sfera 10800 miglia",
                                        "Partenza ed arrivo agli antipodi", IconaMessaggio::Esclamazione}));
    EXPECT_TRUE(a.distanza.empty());
    EXPECT_TRUE(a.tabella.celle.empty());

    // Opposite latitudes, longitudes not antipodal: an ordinary route.
    const RisultatoRotta b = CalcolaRottaOrtodromica(Rotta(Ang(10), Ang(0), S(10), Ang(20)), '.');
    EXPECT_EQ(b.esito, EsitoRotta::Completa);
    EXPECT_TRUE(b.messaggi.empty());
    // Both latitudes 0 become 1e-6, so the equator to the antimeridian is no antipodes.
    const RisultatoRotta c = CalcolaRottaOrtodromica(Rotta(Ang(0), Ang(0), Ang(0), Ang(180)), '.');
    EXPECT_EQ(c.esito, EsitoRotta::Completa);
}

// A route whose arrival is its departure has no course, no vertex and no legs:
// it is refused with the data message, whichever way the point was typed.
TEST(RottaOrtodromica, PartenzaUgualeAllArrivoRifiutata)
{
    struct Caso {
        const char* nome;
        DatiRotta dati;
    } casi[] = {
        {"every box empty", Rotta(Ang(0), Ang(0), Ang(0), Ang(0))},
        {"the same point", Rotta(Ang(40, 30), Ang(140), Ang(40, 30), Ang(140))},
        {"the same point, south-west", Rotta(S(33, 51.5), W(70, 0.25), S(33, 51.5), W(70, 0.25))},
        {"180 east and 180 west", Rotta(Ang(10), Ang(180), Ang(10), W(180))},
        {"at the north pole", Rotta(Ang(90), Ang(0), Ang(90), Ang(0))},
        {"long leg, on the sphere", Rotta(Ang(20), Ang(5), Ang(20), Ang(5), 600, MetodoLossodromia::Sfera)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        EXPECT_NE(r.esito, EsitoRotta::Completa);
        ASSERT_EQ(r.messaggi.size(), 1u);
        EXPECT_EQ(r.messaggi[0], (Messaggio{"Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti",
                                            IconaMessaggio::Esclamazione}));
        EXPECT_TRUE(r.rottaIniziale.empty());
        EXPECT_TRUE(r.rottaFinale.empty());
        EXPECT_TRUE(r.distanza.empty());
        EXPECT_TRUE(r.vertice.empty());
        EXPECT_FALSE(r.verticeSullaRotta);
        EXPECT_TRUE(r.tabella.celle.empty());
        EXPECT_FALSE(r.svuotaLunghezzaSegmento);
    }
    // A thousandth of a minute apart is a route.
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(Ang(40, 30), Ang(140), Ang(40, 30.001), Ang(140)), '.');
    EXPECT_EQ(r.esito, EsitoRotta::Completa);
    EXPECT_EQ(r.rottaIniziale, "000.0\xC2\xB0");
    EXPECT_TRUE(r.messaggi.empty());
}

// A point off the sphere is no route: the data message, and nothing computed
// (the mixed navigation that follows computes nothing either).
TEST(RottaOrtodromica, PuntiFuoriDallaSferaRifiutati)
{
    const double enorme = LeggiNumeroTesto(std::string(10000, '9'));
    struct Caso {
        const char* nome;
        DatiRotta dati;
    } casi[] = {
        {"departure latitude 95", Rotta(Ang(95), Ang(140), Ang(40), W(120))},
        {"departure latitude 90 0.5' S", Rotta(S(90, 0.5), Ang(140), Ang(40), W(120))},
        {"departure longitude 180 0.5'", Rotta(Ang(40), Ang(180, 0.5), Ang(40), W(120))},
        {"arrival latitude 89 60.5'", Rotta(Ang(40), Ang(140), Ang(89, 60.5), W(120))},
        {"arrival longitude 200 W", Rotta(Ang(40), Ang(140), Ang(40), W(200))},
        {"a latitude of ten thousand digits", Rotta(Ang(enorme), Ang(140), Ang(40), W(120))},
        {"its minutes too", Rotta(Ang(40), Ang(140), Ang(enorme, enorme), W(120))},
        {"a point off the sphere and the same as the other", Rotta(Ang(95), Ang(140), Ang(95), Ang(140))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        EXPECT_EQ(r.esito, EsitoRotta::FuoriSfera);
        EXPECT_EQ(r.messaggi, std::vector<Messaggio>{MessaggioDati()});
        for (const std::string* t : {&r.rottaIniziale, &r.rottaFinale, &r.distanza, &r.vertice}) EXPECT_EQ(*t, "");
        EXPECT_FALSE(r.verticeSullaRotta);
        EXPECT_FALSE(r.svuotaLunghezzaSegmento);
        EXPECT_EQ(r.tabella.Righe(), 0);
        EXPECT_FALSE(CalcolaNavigazioneMista(r, 50, 0, MetodoLossodromia::Ellissoide, '.').calcolata);
    }
    // On the limits the route is computed.
    for (const DatiRotta& d :
         {Rotta(Ang(89, 60), Ang(180), Ang(40), W(179, 60)), Rotta(S(90), Ang(10), Ang(40), W(180))})
        EXPECT_EQ(CalcolaRottaOrtodromica(d, '.').esito, EsitoRotta::Completa);
}

TEST(RottaOrtodromica, LunghezzaDelSegmento)
{
    struct Caso {
        const char* nome;
        double segmento;
        EsitoRotta esito;
        int n, righe;
        bool svuota;
    } casi[] = {
        {"mean leg longer than the route: one leg", 5000, EsitoRotta::Completa, 0, 5, false},
        {"600 miles", 600, EsitoRotta::Completa, 7, 12, false},
        {"60 miles", 60, EsitoRotta::Completa, 71, 76, false},
        {"exactly 2 miles is enough", 2, EsitoRotta::Completa, 2155, 2160, false},
        {"1.5 miles: message, box emptied", 1.5, EsitoRotta::SegmentoCorto, 0, 0, true},
        {"empty box reads 0", 0, EsitoRotta::SegmentoCorto, 0, 0, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(c.segmento), '.');
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.svuotaLunghezzaSegmento, c.svuota);
        EXPECT_EQ(r.distanza, "4311.8");  // shown whatever the leg length
        EXPECT_EQ(r.vertice, "52\xC2\xB0" "32.8' N 170\xC2\xB0" "0.0' W");
        if (c.esito == EsitoRotta::Completa) {
            EXPECT_EQ(r.numeroSegmenti, c.n);
            EXPECT_EQ(r.tabella.Righe(), c.righe);
            EXPECT_TRUE(r.messaggi.empty());
        } else {
            ASSERT_EQ(r.messaggi.size(), 1u);
            EXPECT_EQ(r.messaggi[0], (Messaggio{"Il segmento deve essere lungo almeno 2 miglia nautiche!",
                                                "Lunghezza del segmento errata", IconaMessaggio::Esclamazione}));
            EXPECT_TRUE(r.tabella.celle.empty());
        }
    }
}

TEST(RottaOrtodromica, AvvisoDelPolo)
{
    const Messaggio nord{"La rotta passa troppo vicina al Polo Nord. Il calcolo potrebbe non essere corretto, "
                         "accorciare la lunghezza media del segmento.",
                         "Suggerimento: accorciare il segmento di rotta", IconaMessaggio::Informazione};
    const Messaggio sud{"La rotta passa troppo vicina al Polo Sud. Il calcolo potrebbe non essere corretto, "
                        "accorciare la lunghezza media del segmento.",
                        "Suggerimento: accorciare il segmento di rotta", IconaMessaggio::Informazione};
    struct Caso {
        const char* nome;
        DatiRotta dati;
        PoloVicino polo;
    } casi[] = {
        {"over the pole, 80N 0E to 80N 180E", Rotta(Ang(80), Ang(0), Ang(80), Ang(180), 60), PoloVicino::Nord},
        {"the same in the south", Rotta(S(80), Ang(0), S(80), Ang(180), 60), PoloVicino::Sud},
        {"leg 60: arrival at 89°40' is beyond 89.5", Rotta(Ang(80), Ang(10), Ang(89, 40), Ang(10), 60),
         PoloVicino::Nord},
        {"leg 60: arrival at 89°20' is short of 89.5", Rotta(Ang(80), Ang(10), Ang(89, 20), Ang(10), 60),
         PoloVicino::Nessuno},
        {"leg 600: arrival at 86N is beyond 85", Rotta(Ang(60), Ang(10), Ang(86), Ang(10), 600), PoloVicino::Nord},
        {"leg 600: arrival at 84N is short of 85", Rotta(Ang(60), Ang(10), Ang(84), Ang(10), 600),
         PoloVicino::Nessuno},
        {"leg 600: arrival at 86S", Rotta(S(60), Ang(10), S(86), Ang(10), 600), PoloVicino::Sud},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        ASSERT_EQ(r.esito, EsitoRotta::Completa);
        EXPECT_EQ(r.polo, c.polo);
        EXPECT_EQ(r.svuotaLunghezzaSegmento, c.polo != PoloVicino::Nessuno);
        if (c.polo == PoloVicino::Nessuno) {
            EXPECT_TRUE(r.messaggi.empty());
        } else {
            ASSERT_EQ(r.messaggi.size(), 1u);
            EXPECT_EQ(r.messaggi[0], c.polo == PoloVicino::Nord ? nord : sud);
        }
        EXPECT_EQ(r.tabella.Righe(), r.numeroSegmenti + 5);  // the table is complete all the same
    }
}

// A waypoint that falls exactly on a pole, and end points at the poles, leave
// every number finite.
TEST(RottaOrtodromica, PuntoIntermedioSulPoloSenzaNaN)
{
    struct Caso {
        const char* nome;
        DatiRotta dati;
    } casi[] = {
        {"30N 10E to 30N 170W, waypoint 6 at the pole", Rotta(Ang(30), Ang(10), Ang(30), W(170), 600)},
        {"the same with legs of 60", Rotta(Ang(30), Ang(10), Ang(30), W(170), 60)},
        {"the same in the south", Rotta(S(30), Ang(10), S(30), W(170), 600)},
        {"from the north pole", Rotta(Ang(90), Ang(0), Ang(40), Ang(20), 600)},
        {"to the south pole", Rotta(Ang(40), Ang(20), S(90), Ang(0), 600)},
        {"departure and arrival the same", Rotta(Ang(40), Ang(20), Ang(40), Ang(20), 60)},
        {"on the sphere over the pole", Rotta(Ang(30), Ang(10), Ang(30), W(170), 600, MetodoLossodromia::Sfera)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        ASSERT_NE(r.esito, EsitoRotta::Antipodi);
        EXPECT_TRUE(TuttoFinito(r));
    }
    const RisultatoRotta r = CalcolaRottaOrtodromica(casi[0].dati, '.');
    EXPECT_NEAR(RadInGradi(r.puntiIntermedi[5].Latitudine), 90, 1e-6);
}

TEST(RottaOrtodromica, Longitudine180OvestInPartenza)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(Ang(40), W(180), Ang(30), Ang(150), 600), '.');
    EXPECT_EQ(r.lonPartenza, -kPi - 1e-6);
    EXPECT_EQ(r.tabella.celle[2][5], "180\xC2\xB0" "0.0' W");
}

TEST(RottaOrtodromica, ValoriEsattiSpostati)
{
    struct Caso {
        const char* nome;
        DatiRotta dati;
        double latP, lonP, latA, lonA;
    } casi[] = {
        {"poles and zeros", Rotta(Ang(90), Ang(0), Ang(0), Ang(180)), kPi / 2 - 1e-6, 1e-6, 1e-6, kPi - 1e-6},
        {"180 west both ends", Rotta(Ang(10), W(180), Ang(20), W(180)), GradiInRad(10), -kPi - 1e-6,
         GradiInRad(20), -kPi + 1e-6},
        {"90 south is left alone", Rotta(S(90), Ang(10), Ang(20), Ang(30)), -GradiInRad(90), GradiInRad(10),
         GradiInRad(20), GradiInRad(30)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        EXPECT_EQ(r.latPartenza, c.latP);
        EXPECT_EQ(r.lonPartenza, c.lonP);
        EXPECT_EQ(r.latArrivo, c.latA);
        EXPECT_EQ(r.lonArrivo, c.lonA);
    }
}

TEST(VerticeOrtodromia, RottaEstOvestDaIlVerticeNord)
{
    for (double rotta : {kPi / 2, 3 * kPi / 2}) {
        double c = rotta;
        const PuntoGeografico v = VerticeOrtodromia(GradiInRad(30), GradiInRad(10), c);
        EXPECT_GT(v.Latitudine, 0) << rotta;
        EXPECT_NEAR(RadInGradi(v.Latitudine), 30, 1e-6) << rotta;  // due east or west the start is the vertex
        EXPECT_NE(c, rotta) << "the course is nudged off its exact value";
    }
    struct Caso { double entrata, uscita; } casi[] = {
        {0, 1e-11}, {kPi, kPi - 1e-11}, {kPi / 2, kPi / 2 - 1e-12}, {3 * kPi / 2, 3 * kPi / 2 + 1e-12}, {1, 1},
    };
    for (const auto& c : casi) {
        double r = c.entrata;
        VerticeOrtodromia(GradiInRad(30), 0.2, r);
        EXPECT_EQ(r, c.uscita) << c.entrata;
    }
}

TEST(VerticeOrtodromia, VerticeSudPerRotteVersoSud)
{
    // 40°S 140°E to 40°S 120°W: the mirror of the Pacific example.
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(S(40), Ang(140), S(40), W(120), 600), '.');
    EXPECT_EQ(r.vertice, "52\xC2\xB0" "32.8' S 170\xC2\xB0" "0.0' W");
    EXPECT_EQ(r.rottaIniziale, "127.5\xC2\xB0");
}

// The three methods differ only where the table of methods says.
TEST(LossodromiaTratto, TreMetodi)
{
    const auto g = [](double x) { return GradiInRad(x); };
    struct Caso {
        const char* nome;
        PuntoGeografico a, b;
        double ellissoide, sfera, classica;  // lengths, nautical miles
    } casi[] = {
        // A meridian leg: the ellipsoid's meridian arc is shorter near the equator.
        {"equator to 1N", {0, g(10)}, {g(1), g(10)}, 59.60, 60.00, 60.00},
        // Along 40N: the ellipsoid's parallel is a little longer than the sphere's.
        {"1 degree along 40N", {g(40), g(10)}, {g(40), g(11)}, 46.03, 45.96, 46.03},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_NEAR(LossodromiaTratto(c.a, c.b, MetodoLossodromia::Ellissoide).lunghezza, c.ellissoide, 0.01);
        EXPECT_NEAR(LossodromiaTratto(c.a, c.b, MetodoLossodromia::Sfera).lunghezza, c.sfera, 0.01);
        EXPECT_NEAR(LossodromiaTratto(c.a, c.b, MetodoLossodromia::Classica).lunghezza, c.classica, 0.01);
    }
    // An oblique leg: the classic method steers the ellipsoid's course; the sphere its own.
    const PuntoGeografico a{g(10), g(-20)}, b{g(30), g(-40)};
    const Tratto e = LossodromiaTratto(a, b, MetodoLossodromia::Ellissoide);
    const Tratto s = LossodromiaTratto(a, b, MetodoLossodromia::Sfera);
    const Tratto k = LossodromiaTratto(a, b, MetodoLossodromia::Classica);
    EXPECT_EQ(e.rotta, k.rotta);
    EXPECT_NE(e.rotta, s.rotta);
    EXPECT_GT(RadInGradi(e.rotta), 270);
    EXPECT_LT(RadInGradi(e.rotta), 360);
    // Mercator sailing on the sphere: tan C = Δλ / Δ(meridional parts).
    const double dmp = std::log(std::tan(M_PI / 4 + g(30) / 2)) - std::log(std::tan(M_PI / 4 + g(10) / 2));
    EXPECT_NEAR(s.rotta, 2 * M_PI + std::atan(g(-20) / dmp), 1e-9);
    EXPECT_NEAR(s.lunghezza, 60 * 20 / std::cos(s.rotta), 1e-6);
}

TEST(LossodromiaTratto, Rotte)
{
    const auto g = [](double x) { return GradiInRad(x); };
    struct Caso {
        const char* nome;
        PuntoGeografico a, b;
        double rotta;  // degrees
    } casi[] = {
        {"north", {g(10), g(10)}, {g(11), g(10)}, 0},
        {"south", {g(10), g(10)}, {g(9), g(10)}, 180},
        {"east along a parallel", {g(40), g(10)}, {g(40), g(11)}, 90},
        {"west along a parallel", {g(40), g(10)}, {g(40), g(9)}, 270},
        {"east across the date line", {g(40), g(179)}, {g(40), g(-179)}, 90},
    };
    for (const auto& c : casi) {
        const Tratto t = LossodromiaTratto(c.a, c.b, MetodoLossodromia::Ellissoide);
        EXPECT_NEAR(RadInGradi(t.rotta), c.rotta, 1e-6) << c.nome;
    }
}

// A course a hair west of north is rounded to the pattern first and then brought
// into [0°, 360°): it reads 000.0°, never 360.0°, in the boxes and in the table.
TEST(RottaOrtodromica, RotteArrotondatePrimaDiRidurle)
{
    const std::string nord = "000.0\xC2\xB0";
    struct Caso {
        const char* nome;
        DatiRotta dati;
    } casi[] = {
        {"due north, 0.01' west", Rotta(Ang(10), Ang(0), Ang(20), W(0, 0.01))},
        {"due north, 0.1' west, long legs", Rotta(Ang(10), Ang(0), Ang(40), W(0, 0.1), 600)},
        {"on the sphere", Rotta(Ang(10), Ang(0), Ang(20), W(0, 0.01), 60, MetodoLossodromia::Sfera)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        ASSERT_EQ(r.esito, EsitoRotta::Completa);
        EXPECT_EQ(r.rottaIniziale, nord);
        EXPECT_EQ(r.rottaFinale, nord);
        // The whole legs (the short last one ends off the great circle's rounding).
        for (int k = 3; k < r.tabella.Righe() - 2; ++k) EXPECT_EQ(r.tabella.celle[k][1], nord) << "leg row " << k;
        EXPECT_EQ(r.tabella.celle[r.tabella.Righe() - 1][3], nord) << "the single rhumb line";
    }
    // Just short of the rounding the course stays where it is.
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(Ang(10), Ang(0), Ang(20), W(0, 3)), '.');
    EXPECT_EQ(r.rottaIniziale, "359.7\xC2\xB0");
}

TEST(TestoRotta, ArrotondaERiduce)
{
    struct Caso { double gradi; const char* schema; const char* atteso; } casi[] = {
        {359.96, "000.0", "000.0"}, {359.94, "000.0", "359.9"}, {0, "000.0", "000.0"},
        {180.04, "000.0", "180.0"}, {359.5, "000", "000"},      {359.4, "000", "359"},
        {359.999999, "000.0", "000.0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TestoRotta(GradiInRad(c.gradi), c.schema, '.'), std::string(c.atteso) + "\xC2\xB0") << c.gradi;
}
