// The yardstick of the engine benchmarks: a loop of plain cosines on the same
// arguments as the theory's terms, and the ratio of a computation's time to it,
// measured alternately in one run so that the ratio does not depend on when each ran.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/misura.h"
#include "engine/vsop87d/vsop87d.h"

// Appends the arguments B + C·t of every term of a theory, in the engine's order, `volte` times.
inline void AggiungiArgomenti(std::vector<double>& argomenti, const TeoriaVSOP& teoria, double t,
                              int volte = 1)
{
    for (int v = 0; v < volte; ++v)
        for (const SerieVSOP* coordinata : {teoria.L, teoria.B, teoria.R})
            for (int k = 0; k < 6; ++k)
                for (int i = 0; i < coordinata[k].Numero; ++i)
                    argomenti.push_back(coordinata[k].Termini[i].B + coordinata[k].Termini[i].C * t);
}

// The reference: one cosine per argument, summed so that none can be dropped.
inline double SommaCoseni(const std::vector<double>& argomenti)
{
    double somma = 0;
    for (double x : argomenti) somma += std::cos(x);
    return somma;
}

// The reference loop alone, with the count of its cosines.
inline void MisuraCoseni(benchmark::State& stato, const std::vector<double>& argomenti)
{
    for (auto _ : stato) {
        benchmark::DoNotOptimize(argomenti.data());
        benchmark::DoNotOptimize(SommaCoseni(argomenti));
    }
    ScriviContatori(stato, {.coseni = static_cast<double>(argomenti.size())});
}

// "rapporto" = time of `calcolo` / time of the cosine loop on the same arguments.
template <class Calcolo>
void MisuraRapportoSuCoseni(benchmark::State& stato, Calcolo calcolo, const std::vector<double>& argomenti)
{
    MisuraRapporto(stato, calcolo, [&argomenti] { benchmark::DoNotOptimize(SommaCoseni(argomenti)); });
}
