// How the benchmarks time what they measure: a computation alone, timed by the
// library, or two computations run alternately in one loop, so that what they are
// compared by does not depend on when each ran (the machine's load, its clock).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/contatori.h"

// The computation once per iteration, with the whole set of counters.
template <class Calcolo>
void MisuraCalcolo(benchmark::State& stato, Calcolo calcolo)
{
    for (auto _ : stato) calcolo();
    ScriviContatori(stato);
}

// The seconds each of two computations took in all, run in turn once per iteration.
struct TempiAlternati {
    double primo = 0;
    double secondo = 0;
};

template <class Primo, class Secondo>
TempiAlternati MisuraAlternata(benchmark::State& stato, Primo primo, Secondo secondo)
{
    using Orologio = std::chrono::steady_clock;
    Orologio::duration a{}, b{};
    for (auto _ : stato) {
        const auto t0 = Orologio::now();
        primo();
        const auto t1 = Orologio::now();
        secondo();
        const auto t2 = Orologio::now();
        a += t1 - t0;
        b += t2 - t1;
    }
    return {std::chrono::duration<double>(a).count(), std::chrono::duration<double>(b).count()};
}

// "rapporto" = time of `calcolo` / time of `riferimento`, the two alternating.
template <class Calcolo, class Riferimento>
void MisuraRapporto(benchmark::State& stato, Calcolo calcolo, Riferimento riferimento)
{
    const TempiAlternati t = MisuraAlternata(stato, calcolo, riferimento);
    ScriviContatori(stato, {.rapporto = t.primo / t.secondo});
}
