// Cost of one whole planetarium pass of the engine (the Sun, the seven planets,
// Pluto and the 66 stars) read as a ratio to a loop of the same number of cosines.
//
// The reference calls std::cos once for every trigonometric function the pass
// demands: each VSOP87D term of the Earth once and of each planet twice (the
// instant and the light-time corrected instant), and Pluto's sine and cosine of
// its 43 arguments (shared by its three coordinates), twice, and the stars' 1208
// trigonometric calls (18 per star and 20 for Pluto's column). "rapporto" =
// pass time / cosine time (target: at most 1.3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/riferimento_coseni.h"
#include "engine/motore.h"

namespace {

constexpr double kT = 0.0123456;  // Julian millennia of TT: an instant of 2012

void PreparaPassata(Motore& m)
{
    const double T = 10 * kT;
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = kT;
    m.Orientamento.NutazioneLongitudine = GradiInRad(-14.0 / 3600);
    m.Orientamento.ObliquitaVera = GradiInRad(23.4375);
    m.Orientamento.EccOrbitaTerra = 0.016708634 - 0.000042037 * T;
    m.Orientamento.LongPerielio = GradiInRad(102.93735 + 1.71946 * T);
    m.Orientamento.TempoSideraleApparente = GradiInRad(123.4);
    m.Osservatore.LatitudineOss = GradiInRad(45.4);
    m.Osservatore.LongitudineOss = GradiInRad(9.2);
    m.Osservatore.RhoOss = RhoDaLatitudine(m.Osservatore.LatitudineOss);
    m.Osservatore.Pressione = 1013;
    m.Osservatore.Temperatura = 15;
}

// The whole pass, in the planetarium's order.
void Passata(Motore& m, double t)
{
    m.PosizioneSole(t);
    for (int c = Mercurio; c <= Nettuno; ++c) PosizionePianeta(m, static_cast<IndiceCorpo>(c), t);
    m.PosizionePlutone(10 * t);
    m.PosizioniStelle(10 * t);
    m.PlutoneTopocentrico();
}


// One argument per trigonometric call of the pass.
std::vector<double> ArgomentiDellaPassata(double t)
{
    std::vector<double> argomenti;
    AggiungiArgomenti(argomenti, TeoriaTerra, t, 1);
    for (const TeoriaVSOP* p : {&TeoriaMercurio, &TeoriaVenere, &TeoriaMarte, &TeoriaGiove, &TeoriaSaturno,
                                &TeoriaUrano, &TeoriaNettuno})
        AggiungiArgomenti(argomenti, *p, t, 2);
    // Pluto: 43 arguments, sine and cosine, two evaluations.
    for (int i = 0; i < 2 * 43 * 2; ++i) argomenti.push_back(0.001 * i + 10 * t);
    // The stars: as many calls as the star pass makes, on arguments of the same size.
    for (int i = 0; i < 1208; ++i) argomenti.push_back(0.005 * i - 3);
    return argomenti;
}


void BM_PassataPlanetario(benchmark::State& stato)
{
    Motore m;
    PreparaPassata(m);
    double t = kT;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(t);
        Passata(m, t);
        benchmark::DoNotOptimize(m.DatiCorpi(RigaCorpi::Magnitudine, Plutone));
    }
    ScriviContatori(stato);
}
BENCHMARK(BM_PassataPlanetario)->Unit(benchmark::kMicrosecond);

void BM_CoseniDellaPassata(benchmark::State& stato)
{
    MisuraCoseni(stato, ArgomentiDellaPassata(kT));
}
BENCHMARK(BM_CoseniDellaPassata)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating, so that the ratio does not depend on when each ran.
void BM_RapportoPassataSuCoseni(benchmark::State& stato)
{
    Motore m;
    PreparaPassata(m);
    MisuraRapporto(
        stato,
        [&m] {
            Passata(m, kT);
            benchmark::DoNotOptimize(m.DatiCorpi(RigaCorpi::Magnitudine, Plutone));
        },
        ArgomentiDellaPassata(kT));
}
BENCHMARK(BM_RapportoPassataSuCoseni)->Unit(benchmark::kMicrosecond);

}  // namespace
