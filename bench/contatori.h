// The user counters of the benchmarks, one set for all of them. Google Benchmark's
// CSV reporter takes its columns from the first benchmark it reports and stops the
// program at a counter that a later one adds, so every benchmark reports the whole
// set, whatever runs first (a --benchmark_filter may pick any); a counter that a
// benchmark does not measure is 0.
#pragma once

#include <benchmark/benchmark.h>

struct Contatori {
    double coseni = 0;    // cosines of a reference loop, per iteration
    double rapporto = 0;  // time of a computation / time of its reference, measured alternately
    double passi = 0;     // passes of the lunar-distance fix
    double riuscito = 0;  // 1 when the lunar-distance fix found a position
    double differenza_ms = 0;  // extra time of reading a huge file over a normal one, ms
};

inline void ScriviContatori(benchmark::State& stato, const Contatori& c = {})
{
    stato.counters["coseni"] = c.coseni;
    stato.counters["rapporto"] = c.rapporto;
    stato.counters["passi"] = c.passi;
    stato.counters["riuscito"] = c.riuscito;
    stato.counters["differenza_ms"] = c.differenza_ms;
}
