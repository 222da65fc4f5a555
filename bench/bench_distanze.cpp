// The whole lunar-distance fix with the engine: the time search for the dead
// reckoning, then the passes with their searches, each prediction running the
// time block, the Sun, the Moon and the 66 stars.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/contatori.h"
#include "engine/angoli.h"
#include "services/visualizzazione.h"
#include "windows/Distanze/calcoli/punto_distanze.h"

namespace {

void BM_PuntoDistanzeLunari(benchmark::State& state)
{
    const auto& a = ElencoAstri();
    const std::vector<std::string> nomi(a.begin(), a.end());
    Motore motore;
    const MotoriDistanze mt = MotoriDalMotore(motore, {});
    IngressoDistanze in;
    // Two daylight star sights and a Sun-Moon distance whose fix is 41°30.5'N
    // 11°52.5'E at 14:08:41 UT, from a dead reckoning 30' and 52' off. The
    // fixes swing about the answer, each half as far as the last, so the
    // passes run on to 14: the costliest kind of case.
    in.Stima = {"42", "0", "Nord", "12", "45", "Est"};
    in.Anno = 2024;
    in.Mese = 3;
    in.Giorno = 15;
    in.DistanzaGradi = 70;
    in.DistanzaPrimi = 25.727;
    in.Riferimento = "Sole";
    in.Moto = {0, 0, 0, 0};
    in.Osservazioni[0].Corpo = "Alpheraz (alfa Andromedae)";
    in.Osservazioni[0].Gradi = 58;
    in.Osservazioni[0].Primi = 57.4;
    in.Osservazioni[1].Corpo = "Menkar (alfa Ceti)";
    in.Osservazioni[1].Gradi = 52;
    in.Osservazioni[1].Primi = 11.2;
    in.SecondiTrascorsi[0] = 20;
    in.SecondiTrascorsi[1] = 240;
    std::size_t passi = 0;
    bool riuscito = false;
    for (auto _ : state) {
        RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, mt, '.');
        passi = r.Fix.size();
        riuscito = r.Riuscito;
        benchmark::DoNotOptimize(r);
    }
    ScriviContatori(state, {.passi = static_cast<double>(passi), .riuscito = riuscito ? 1.0 : 0.0});
}
BENCHMARK(BM_PuntoDistanzeLunari)->Unit(benchmark::kMillisecond);

}  // namespace
