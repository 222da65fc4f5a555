// Cost of one Moon position (1,327 sines and cosines of the ELP 2000-85 tables
// plus the reductions), read as a ratio to a loop of the same number of cosines.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/contatori.h"
#include "engine/motore.h"

namespace {

void LunaCoseniRiferimento(benchmark::State& stato)
{
    double x = 0.1;
    for (auto _ : stato) {
        double somma = 0;
        for (int i = 0; i < 1327; ++i) somma += std::cos(x + 4567.89 * i);
        benchmark::DoNotOptimize(somma);
        x += 1e-9;
    }
    ScriviContatori(stato, {.coseni = 1327});
}
BENCHMARK(LunaCoseniRiferimento);

void LunaPosizione(benchmark::State& stato)
{
    Motore m;
    m.Osservatore.LatitudineOss = 0.7;
    m.Osservatore.RhoOss = RhoDaLatitudine(0.7);
    m.Osservatore.Pressione = 1010;
    m.Osservatore.Temperatura = 10;
    m.Orientamento.ObliquitaVera = 0.409;
    double T = 0.2;
    for (auto _ : stato) {
        m.PosizioneLuna(T);
        benchmark::DoNotOptimize(m.DatiCorpi(RigaCorpi::Altezza, Luna));
        T += 1e-9;
    }
    ScriviContatori(stato);
}
BENCHMARK(LunaPosizione);

}  // namespace
