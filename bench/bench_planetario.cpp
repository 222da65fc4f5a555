// Cost of the planetarium window's whole state (time block, engine pass, display
// tables, the 82 x 15 cell texts and colours, eclipses, sky and geometry) against
// the time block and the engine pass alone. "rapporto" = whole / engine
// (target: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/contatori.h"
#include "services/istante.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

namespace {

void PassataMotore(Motore& m, const IngressiPlanetario& i)
{
    m.Osservatore = OsservatoreDaIngressi(i);
    CalcolaIstante(m, IstanteDaIngressi(i), RegolaDeltaT::Planetario);
    EseguiMotorePlanetario(m);
}

void BM_PassataMotorePlanetario(benchmark::State& stato)
{
    Motore m;
    const IngressiPlanetario i;
    for (auto _ : stato) {
        PassataMotore(m, i);
        benchmark::DoNotOptimize(m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole));
    }
    ScriviContatori(stato);
}
BENCHMARK(BM_PassataMotorePlanetario)->Unit(benchmark::kMillisecond);

void BM_StatoPlanetarioCompleto(benchmark::State& stato)
{
    Motore m;
    VistaPlanetario v;
    ImpostazioneDeltaT d;
    StatoPlanetario s;
    const IngressiPlanetario i;
    for (auto _ : stato) {
        AggiornaPlanetario(s, m, v, i, d, MagnitudiDalCatalogo(), FormatoItaliano);
        benchmark::DoNotOptimize(s.Griglia.Testo(81, 12));
    }
    ScriviContatori(stato);
}
BENCHMARK(BM_StatoPlanetarioCompleto)->Unit(benchmark::kMillisecond);

// Both in one run, read as a ratio.
void BM_RapportoStatoSuMotore(benchmark::State& stato)
{
    Motore m;
    VistaPlanetario v;
    ImpostazioneDeltaT d;
    StatoPlanetario s;
    const IngressiPlanetario i;
    using Orologio = std::chrono::steady_clock;
    double motore = 0, tutto = 0;
    for (auto _ : stato) {
        const auto a = Orologio::now();
        PassataMotore(m, i);
        const auto b = Orologio::now();
        AggiornaPlanetario(s, m, v, i, d, MagnitudiDalCatalogo(), FormatoItaliano);
        const auto c = Orologio::now();
        motore += std::chrono::duration<double>(b - a).count();
        tutto += std::chrono::duration<double>(c - b).count();
    }
    ScriviContatori(stato, {.rapporto = tutto / motore});
}
BENCHMARK(BM_RapportoStatoSuMotore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
