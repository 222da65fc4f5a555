// Cost of the planetarium window's whole state (time block, engine pass, display
// tables, the 82 x 15 cell texts and colours, eclipses, sky and geometry) against
// the time block and the engine pass alone. "rapporto" = whole / engine
// (target: at most 1.5).
#include <benchmark/benchmark.h>

#include "bench/misura.h"
#include "services/istante.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

namespace {

// The planetarium at its design inputs.
struct Planetario {
    Motore m;
    VistaPlanetario v;
    ImpostazioneDeltaT d;
    StatoPlanetario s;
    const IngressiPlanetario i;

    // The time block and the engine pass alone.
    void PassataMotore()
    {
        m.Osservatore = OsservatoreDaIngressi(i);
        CalcolaIstante(m, IstanteDaIngressi(i), RegolaDeltaT::Planetario);
        EseguiMotorePlanetario(m);
        benchmark::DoNotOptimize(m.DatiCorpi(RigaCorpi::AscensioneRetta, Sole));
    }
    // The window's whole state.
    void Aggiorna()
    {
        AggiornaPlanetario(s, m, v, i, d, MagnitudiDalCatalogo(), FormatoItaliano);
        benchmark::DoNotOptimize(s.Griglia.Testo(81, 12));
    }
};

void BM_PassataMotorePlanetario(benchmark::State& stato)
{
    Planetario p;
    MisuraCalcolo(stato, [&p] { p.PassataMotore(); });
}
BENCHMARK(BM_PassataMotorePlanetario)->Unit(benchmark::kMillisecond);

void BM_StatoPlanetarioCompleto(benchmark::State& stato)
{
    Planetario p;
    MisuraCalcolo(stato, [&p] { p.Aggiorna(); });
}
BENCHMARK(BM_StatoPlanetarioCompleto)->Unit(benchmark::kMillisecond);

// Both in one run, read as a ratio.
void BM_RapportoStatoSuMotore(benchmark::State& stato)
{
    Planetario p;
    MisuraRapporto(stato, [&p] { p.Aggiorna(); }, [&p] { p.PassataMotore(); });
}
BENCHMARK(BM_RapportoStatoSuMotore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
