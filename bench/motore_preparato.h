// The engine as the benchmarks run it: an instant of 2012 and an observer at
// 45.4° N 9.2° E in standard air, the Earth's orientation set by hand; and one
// run of an entry as the benchmarks time it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "engine/motore.h"
#include "tests/engine/motore_di_prova.h"

constexpr double kT = 0.0123456;  // Julian millennia of TT: an instant of 2012

inline Motore MotorePreparato()
{
    Motore m;
    OrientaTerra(m, -14.0 / 3600, 23.4375, 123.4);
    PonOsservatore(m, 45.4, 9.2, 1013, 15);
    return m;
}

// One run of `entrata` (an entry of the engine, or a whole pass) at an argument the
// optimiser cannot see through, then the result cell it leaves, kept.
template <class Entrata>
auto Chiamata(Motore& m, Entrata entrata, double argomento, const double& risultato)
{
    return [&m, entrata, argomento, &risultato] {
        double x = argomento;
        benchmark::DoNotOptimize(x);
        std::invoke(entrata, m, x);
        benchmark::DoNotOptimize(risultato);
    };
}
