// Cost of one colour function call, as the drawing run makes it once per point.

#include <benchmark/benchmark.h>

#include "colour/colour_function.h"

namespace {

using curvana::UniformRandom;
using curvana::colour::ColourFunction;
using curvana::colour::ColourSettings;

// Walks the points of a 1000 x 1000 grid over the window, as a figure would.
void runPoints(benchmark::State& state, ColourSettings settings) {
    curvana::engine::RunState run;
    UniformRandom random(1);
    ColourFunction colour(settings, run, random);
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i % 1000) / 500.0f - 1.0f;
        const float y = static_cast<float>(i / 1000 % 1000) / 500.0f - 1.0f;
        colour.SaetFarve(x, y);
        benchmark::DoNotOptimize(run.CurrentColour);
        ++i;
    }
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Red "Color effect 1", green and blue "Self-colored": the common case.
void colour_ramp_red(benchmark::State& state) {
    ColourSettings s;
    s.Red.Effect = 1;
    s.Red.Maximum = 255;
    runPoints(state, s);
}
BENCHMARK(colour_ramp_red);

// Contrast and jitter on every channel, a two-colour effect and a quotient.
void colour_busy(benchmark::State& state) {
    ColourSettings s;
    s.Red = {30, 0, 255, 63, 50};
    s.Green = {-20, 40, 200, 49, 20};
    s.Blue = {10, 0, 255, 57, 0};
    runPoints(state, s);
}
BENCHMARK(colour_busy);

}  // namespace
