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

#include <vector>

#include "bench/motore_preparato.h"
#include "bench/riferimento_coseni.h"

namespace {

// The engine as the planetarium leaves it before its pass: the instant and the
// Earth's orbit besides the common preparation.
Motore MotorePassata()
{
    const double T = 10 * kT;
    Motore m = MotorePreparato();
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = kT;
    m.Orientamento.EccOrbitaTerra = 0.016708634 - 0.000042037 * T;
    m.Orientamento.LongPerielio = GradiInRad(102.93735 + 1.71946 * T);
    return m;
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


auto CalcoloPassata(Motore& m) { return Chiamata(m, Passata, kT, m.DatiCorpi(RigaCorpi::Magnitudine, Plutone)); }

void BM_PassataPlanetario(benchmark::State& stato)
{
    Motore m = MotorePassata();
    MisuraCalcolo(stato, CalcoloPassata(m));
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
    Motore m = MotorePassata();
    MisuraRapportoSuCoseni(stato, CalcoloPassata(m), ArgomentiDellaPassata(kT));
}
BENCHMARK(BM_RapportoPassataSuCoseni)->Unit(benchmark::kMicrosecond);

}  // namespace
