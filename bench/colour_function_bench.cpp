// Cost of one colour function call, as the drawing run makes it once per point.
// colour_point_walk is the same walk over the points without the call: subtract it.

#include <benchmark/benchmark.h>

#include <array>

#include "colour/colour_function.h"

namespace {

using curvana::ColourSettings;
using curvana::UniformRandom;
using curvana::colour::ColourFunction;

// 1024 points spread over the window, walked in a fixed order.
struct Points {
    std::array<float, 1024> x{}, y{};
    Points() {
        for (int i = 0; i < 1024; ++i) {
            x[i] = static_cast<float>(i % 37) / 18.0f - 1.0f;
            y[i] = static_cast<float>(i % 29) / 14.0f - 1.0f;
        }
    }
};

void countPoints(benchmark::State& state) {
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void runPoints(benchmark::State& state, ColourSettings settings) {
    static const Points points;
    curvana::RunState run;
    UniformRandom random(1);
    ColourFunction colour(settings, run, random);
    unsigned i = 0;
    for (auto _ : state) {
        colour.SaetFarve(points.x[i], points.y[i]);
        benchmark::DoNotOptimize(run.CurrentColour);
        i = (i + 1) & 1023;
    }
    countPoints(state);
}

void colour_point_walk(benchmark::State& state) {
    static const Points points;
    unsigned i = 0;
    for (auto _ : state) {
        float x = points.x[i], y = points.y[i];
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        i = (i + 1) & 1023;
    }
    countPoints(state);
}
BENCHMARK(colour_point_walk);

// Every channel "Self-colored" without jitter: the colour is the three minima.
void colour_plain(benchmark::State& state) {
    runPoints(state, ColourSettings{});
}
BENCHMARK(colour_plain);

// Red "Color effect 1", green and blue "Self-colored": the common case.
void colour_ramp_red(benchmark::State& state) {
    ColourSettings s;
    s.Red.Effect = 1;
    s.Red.Maximum = 255;
    runPoints(state, s);
}
BENCHMARK(colour_ramp_red);

// Contrast and jitter on every channel, a two-colour effect, a quotient and a power.
void colour_busy(benchmark::State& state) {
    ColourSettings s;
    s.Red = {30, 0, 255, 63, 50};
    s.Green = {-20, 40, 200, 49, 20};
    s.Blue = {10, 0, 255, 57, 0};
    runPoints(state, s);
}
BENCHMARK(colour_busy);

}  // namespace
