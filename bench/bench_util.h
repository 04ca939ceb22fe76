#pragma once

#include <benchmark/benchmark.h>

// Adds the counter ns_per_point: the measured time divided by the points drawn.
inline void setNsPerPoint(benchmark::State& state, double pointsPerIteration) {
    state.counters["ns_per_point"] =
        benchmark::Counter(pointsPerIteration * static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
