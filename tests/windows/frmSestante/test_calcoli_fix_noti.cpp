// Fixes built from a known position: the geographic positions and altitudes of
// the sights are computed from a true position (and a true run), and the fix
// must give that position back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/angoli.h"
#include "windows/frmSestante/calcoli/punto_nave.h"

namespace {

constexpr double kPrimo = 3.14159265358979 / (180 * 60);  // one arcminute, rad

// True altitude (rad) of a GP (GHA, dec) seen from (phi, lambda).
double Altezza(double phi, double lambda, double gha, double dec)
{
    return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(gha + lambda));
}

// Great-circle distance in nautical miles.
double Miglia(double phi1, double l1, double phi2, double l2)
{
    const double x1 = std::cos(phi1) * std::cos(l1), y1 = std::cos(phi1) * std::sin(l1), z1 = std::sin(phi1);
    const double x2 = std::cos(phi2) * std::cos(l2), y2 = std::cos(phi2) * std::sin(l2), z2 = std::sin(phi2);
    const double cx = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2) / kPrimo;
}

SchedaOsservazione Scheda(double gha, double dec, double ho, double oreTT)
{
    SchedaOsservazione s;
    s.AngoloOrarioOsservazione = gha;
    s.DeclinazioneOsservazione = dec;
    s.AltezzaOsservazione = ho;
    s.OreTTOsservazione = oreTT;
    return s;
}

struct Gp {
    double ghaGradi, decGradi;
};

struct CasoDue {
    const char* nome;
    double latGradi, lonGradi;  // true position
    Gp a, b;
};

// Two sights taken together from a known position give that position.
TEST(FixDaPosizioneNota, DueOsservazioniRestituisconoLaPosizioneVera)
{
    const CasoDue casi[] = {
        {"Mediterraneo", 41.1, 11.8, {330.2, 12.5}, {60.4, -5.3}},
        {"GP sul meridiano di Greenwich (GHA ±0.0001°)", 30.0, -20.0, {0.0001, 10.0}, {-0.0001, 50.0}},
        {"GP esattamente sul meridiano di Greenwich", 30.0, -20.0, {0, 10.0}, {0, 50.0}},
        {"cerchio massimo per 0°N 0°E", 20.0, 30.0, {340.0, -10.0}, {-20.0, 10.0}},
        {"declinazione esattamente 0", -35.0, 150.0, {-120.0, 0.0}, {-170.0, 20.0}},
        {"oltre il meridiano di 180°", 10.0, 179.9, {-150.0, 15.0}, {-210.0, -10.0}},
        {"emisfero sud, ovest", -50.5, -70.25, {45.0, -22.0}, {100.0, -60.0}},
    };
    for (const auto& c : casi) {
        const double phi = GradiInRad(c.latGradi), lam = GradiInRad(c.lonGradi);
        const double ga = GradiInRad(c.a.ghaGradi), da = GradiInRad(c.a.decGradi);
        const double gb = GradiInRad(c.b.ghaGradi), db = GradiInRad(c.b.decGradi);
        SchedaOsservazione s[3] = {Scheda(ga, da, Altezza(phi, lam, ga, da), 100),
                                   Scheda(gb, db, Altezza(phi, lam, gb, db), 100.05), {}};
        DatiStima stima;
        stima.Latitudine = phi + 20 * kPrimo;  // DR 20′ and 15′ off
        stima.Longitudine = lam - 15 * kPrimo;
        const OrarioOsservazione orari[3] = {{9, 0, 0}, {9, 3, 0}, {}};
        const auto r = PuntoNave(NumeroOsservazioni::Due, stima, s, orari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome << (r.Avviso ? " " + r.Avviso->Testo : "");
        EXPECT_LT(Miglia(r.Latitudine, r.Longitudine, phi, lam), 0.01) << c.nome;
    }
}

// A running fix: the vessel sails 1 h at 10 kn between the two sights; the first
// sight is taken from the position one hour back along the run.
TEST(FixDaPosizioneNota, FixDiTrasportoSuUnOraADieciNodi)
{
    struct Caso {
        const char* nome;
        double latGradi, lonGradi, prua, velocita, corrente, deriva;
        Gp a, b;
    } casi[] = {
        {"rotta 045, senza corrente", 41.1, 11.8, 45, 10, 0, 0, {330.2, 12.5}, {40.4, -5.3}},
        {"rotta 270, alta latitudine", 60.0, -30.0, 270, 10, 0, 0, {20.0, 20.0}, {80.0, 5.0}},
        {"nave ferma, corrente verso 180 a 10 nodi", -20.0, 100.0, 0, 0, 180, 10, {-150.0, -30.0}, {-60.0, 10.0}},
        {"prua 090 a 6 nodi, corrente verso 000 a 8", 5.0, 179.95, 90, 6, 0, 8, {-120.0, 25.0}, {160.0, -20.0}},
    };
    for (const auto& c : casi) {
        const double phi2 = GradiInRad(c.latGradi), lam2 = GradiInRad(c.lonGradi);
        // The run over the ground, one hour: north and east components in knots.
        const double vn = c.velocita * std::cos(GradiInRad(c.prua)) + c.deriva * std::cos(GradiInRad(c.corrente));
        const double ve = c.velocita * std::sin(GradiInRad(c.prua)) + c.deriva * std::sin(GradiInRad(c.corrente));
        // The position one hour earlier, back along the rhumb line of the run
        // (a constant heading and a constant current give a constant course).
        const PuntoGeografico p1 =
            PuntoLossodromico(phi2, lam2, std::atan2(ve, vn) + 3.14159265358979, std::hypot(vn, ve) * kPrimo);
        const double ga = GradiInRad(c.a.ghaGradi), da = GradiInRad(c.a.decGradi);
        const double gb = GradiInRad(c.b.ghaGradi), db = GradiInRad(c.b.decGradi);
        SchedaOsservazione s[3] = {Scheda(ga, da, Altezza(p1.Latitudine, p1.Longitudine, ga, da), 100),
                                   Scheda(gb, db, Altezza(phi2, lam2, gb, db), 101), {}};
        DatiStima stima{phi2 + 5 * kPrimo, lam2 + 5 * kPrimo, c.prua, c.velocita, c.corrente, c.deriva};
        const OrarioOsservazione orari[3] = {{9, 0, 0}, {10, 0, 0}, {}};
        const auto r = PuntoNave(NumeroOsservazioni::Due, stima, s, orari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome;
        EXPECT_LT(Miglia(r.Latitudine, r.Longitudine, phi2, lam2), 0.01) << c.nome;
        EXPECT_TRUE(r.Label64) << c.nome << ": an hour apart, no bisector";
    }
}

// The end of a rhumb line (constant course `rotta`, `miglia` nautical miles)
// from (phi, lambda), by Mercator sailing on the sphere: the vessel's track for
// a constant heading and a constant current.
PuntoGeografico Lossodromia(double phi, double lambda, double rotta, double miglia)
{
    const double d = miglia * kPrimo;
    const double phi2 = phi + d * std::cos(rotta);
    const double dPsi = std::log(std::tan(3.14159265358979 / 4 + phi2 / 2) / std::tan(3.14159265358979 / 4 + phi / 2));
    const double q = std::fabs(phi2 - phi) > 1e-12 ? (phi2 - phi) / dPsi : std::cos(phi);
    return {phi2, lambda + d * std::sin(rotta) / q};
}

// The GP at azimuth `azimutGradi` and `distanzaGradi` of arc from (phi, lambda).
Gp GpVerso(double phi, double lambda, double azimutGradi, double distanzaGradi)
{
    const double z = GradiInRad(azimutGradi), d = GradiInRad(distanzaGradi);
    const double dec = std::asin(std::sin(phi) * std::cos(d) + std::cos(phi) * std::sin(d) * std::cos(z));
    const double lon = lambda + std::atan2(std::sin(z) * std::sin(d) * std::cos(phi),
                                           std::cos(d) - std::sin(phi) * std::sin(dec));
    return {RadInGradi(-lon), RadInGradi(dec)};
}

// Three sights taken along the run: the vessel keeps its heading and speed (and
// the current its set and drift), each sight is observed from where the vessel
// was at its time, and the fix is the vessel's position at the time of sight 3.
// The DR lies 20' to 40' off. Each earlier circle must be carried by its own
// interval (sight 1 from its time to that of sight 3, sight 2 from its time to
// that of sight 3): an hour at 10 kn on the wrong interval puts a circle miles
// off. The run must end at the fix, not at the DR: a run ended at the DR turns
// the circles about the wrong point, a hundredth of a mile and more with these
// DRs, so the fix must come within 0.002 nm (under 4 m), where the carry itself
// is good to a ten-thousandth of a mile.
TEST(FixDaPosizioneNota, TreOsservazioniLungoLaCorsa)
{
    struct Caso {
        const char* nome;
        double latGradi, lonGradi;           // the vessel at the time of sight 3
        double prua, velocita, corrente, deriva;
        double ore[3];                       // hours of TT of sights 1, 2, 3
        double erroreprimi;                  // one altitude error common to the three sights
        double stimaNordPrimi, stimaEstPrimi;  // the DR's offset from the true position
    } casi[] = {
        {"rotta 045 a 10 nodi, seconda nel mezzo", 41.1, 11.8, 45, 10, 0, 0, {100, 100.5, 101}, 0, 30, -25},
        {"rotta 225 a 10 nodi", 41.1, 11.8, 225, 10, 0, 0, {100, 100.5, 101}, 0, -30, 25},
        {"rotta 000 a 12 nodi, due ore", -20.0, -140.0, 0, 12, 0, 0, {99, 100.25, 101}, 0, 20, 40},
        {"rotta 180 a 12 nodi, due ore", 55.0, 170.0, 180, 12, 0, 0, {99, 100.25, 101}, 0, -40, -20},
        {"rotta 090 a 10 nodi, corrente verso 200 a 3", 10.0, -60.0, 90, 10, 200, 3, {100, 100.5, 101}, 0, 35, 30},
        {"rotta 270 a 8 nodi, corrente verso 030 a 4", -45.0, 150.0, 270, 8, 30, 4, {100, 100.4, 101.2}, 0, -25, -35},
        {"nave ferma, corrente verso 135 a 6", 30.0, -10.0, 0, 0, 135, 6, {100, 100.5, 101}, 0, 30, 30},
        {"seconda dopo la terza", 41.1, 11.8, 45, 10, 0, 0, {100, 101.5, 101}, 0, 30, -25},
        {"seconda prima della prima", 41.1, 11.8, 315, 10, 160, 2, {100, 99.5, 101}, 0, -20, -35},
        {"terza prima delle altre", 41.1, 11.8, 135, 10, 0, 0, {101, 101.5, 100}, 0, 25, 30},
        // Within 15 minutes at speed, one altitude error common to the three:
        // the fix by bisectors is the true position.
        {"12 minuti a 20 nodi, errore comune", 41.1, 11.8, 60, 20, 0, 0, {100, 100.1, 100.2}, 2.0, 30, -25},
        {"12 minuti a 20 nodi con corrente, errore negativo", -33.0, 18.0, 250, 18, 340, 4, {100, 100.15, 100.2},
         -1.5, -30, 35},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const double phi3 = GradiInRad(c.latGradi), lam3 = GradiInRad(c.lonGradi);
        // The run over the ground: north and east components in knots, a
        // constant course and speed.
        const double vn = c.velocita * std::cos(GradiInRad(c.prua)) + c.deriva * std::cos(GradiInRad(c.corrente));
        const double ve = c.velocita * std::sin(GradiInRad(c.prua)) + c.deriva * std::sin(GradiInRad(c.corrente));
        const double rotta = std::atan2(ve, vn), velocita = std::hypot(vn, ve);
        // Three bodies spread unevenly in azimuth around the position at the
        // time of sight 3 (evenly spread, a common error would leave the mean
        // of the three intersections on the true position too).
        const Gp gp[3] = {GpVerso(phi3, lam3, 20, 40), GpVerso(phi3, lam3, 110, 30), GpVerso(phi3, lam3, 250, 50)};
        SchedaOsservazione s[3];
        for (int n = 0; n < 3; ++n) {
            // Where the vessel was at the time of sight n: along the rhumb line
            // from the position at sight 3, back or forth by the time between.
            const PuntoGeografico p = Lossodromia(phi3, lam3, rotta, velocita * (c.ore[n] - c.ore[2]));
            const double g = GradiInRad(gp[n].ghaGradi), d = GradiInRad(gp[n].decGradi);
            s[n] = Scheda(g, d, Altezza(p.Latitudine, p.Longitudine, g, d) + c.erroreprimi * kPrimo, c.ore[n]);
        }
        DatiStima stima{phi3 + c.stimaNordPrimi * kPrimo, lam3 + c.stimaEstPrimi * kPrimo / std::cos(phi3),
                        c.prua, c.velocita, c.corrente, c.deriva};
        const OrarioOsservazione orari[3] = {{9, 0, 0}, {9, 30, 0}, {10, 0, 0}};
        const auto r = PuntoNave(NumeroOsservazioni::Tre, stima, s, orari, '.');
        ASSERT_TRUE(r.Riuscito) << (r.Avviso ? r.Avviso->Testo : "");
        if (c.erroreprimi == 0) {
            EXPECT_LT(Miglia(r.Latitudine, r.Longitudine, phi3, lam3), 0.002) << "the mean fix";
        } else {
            EXPECT_GT(Miglia(r.Latitudine, r.Longitudine, phi3, lam3), 0.1) << "the mean is off";
            EXPECT_TRUE(r.BisettriciDisponibili);
        }
        EXPECT_LT(Miglia(r.LatitudineBisettrici, r.LongitudineBisettrici, phi3, lam3), 0.002) << "the bisector fix";
    }
}

// Three sights with one and the same altitude error: the mean of the three
// intersections is off, the crossing of the bisectors is the true position.
TEST(FixDaPosizioneNota, BisettriciConErroreComuneDAltezza)
{
    struct Caso {
        const char* nome;
        double latGradi, lonGradi, erroreprimi;
        Gp a, b, c;
    } casi[] = {
        {"tre stelle a 120°", 41.1, 11.8, 2.0, {300.0, 30.0}, {10.0, -20.0}, {60.0, 40.0}},
        {"errore negativo", -33.0, 18.0, -1.5, {-18.0, 10.0}, {282.0, -20.0}, {42.0, -50.0}},
        {"due GP a GHA ±0.0001°", 30.0, -40.0, 1.0, {0.0001, -20.0}, {-0.0001, 70.0}, {80.0, 0.0}},
        {"oltre il meridiano di 180°", 10.0, 179.98, 3.0, {-150.0, 15.0}, {-210.0, -10.0}, {-175.0, 60.0}},
    };
    for (const auto& c : casi) {
        const double phi = GradiInRad(c.latGradi), lam = GradiInRad(c.lonGradi), e = c.erroreprimi * kPrimo;
        const Gp gp[3] = {c.a, c.b, c.c};
        SchedaOsservazione s[3];
        for (int n = 0; n < 3; ++n) {
            const double g = GradiInRad(gp[n].ghaGradi), d = GradiInRad(gp[n].decGradi);
            s[n] = Scheda(g, d, Altezza(phi, lam, g, d) + e, 100 + 0.01 * n);
        }
        DatiStima stima{phi - 10 * kPrimo, lam + 10 * kPrimo, 0, 0, 0, 0};
        const OrarioOsservazione orari[3] = {{9, 0, 0}, {9, 1, 0}, {9, 2, 0}};
        const auto r = PuntoNave(NumeroOsservazioni::Tre, stima, s, orari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome;
        ASSERT_TRUE(r.BisettriciDisponibili) << c.nome;
        EXPECT_LT(Miglia(r.LatitudineBisettrici, r.LongitudineBisettrici, phi, lam), 0.01) << c.nome;
        EXPECT_GT(Miglia(r.Latitudine, r.Longitudine, phi, lam), 0.1) << c.nome << ": the mean is off";
    }
}

}  // namespace
