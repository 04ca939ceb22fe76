// The drawing run with each pen style family on the step-100 figure (Amplitude 1, Frequency 2,
// step 100: 62,833 points whose neighbours lie up to about 70 pixels apart) into a 1000 x 1000
// drawing surface, copy pen, width 1, transparent fill: what a shape costs per point. Read as
// ratios to baseline_plain_loop.
//
// pen_style_step100/<code> runs one entry of each family; pen_style_step100_all/<position>
// runs every entry of the list (select it with --benchmark_filter=_all).

#include <cstdint>

#include "baseline_drawing.h"
#include "bench_util.h"
#include "engine/curve.h"
#include "render/pen_styles.h"

namespace {

using namespace curvana;

constexpr double kPoints = engine::kSweepLength / 100 + 1.0;

void runPenStyle(benchmark::State& state, int16_t code, int drawMode) {
    BaselineDrawing b(100, code, drawMode);
    for (auto _ : state) {
        b.drawingRun.Tegn(false);
        benchmark::DoNotOptimize(b.drawing.image().bits());
    }
    setNsPerPoint(state, kPoints);
}

// One entry per family: dot, line, dashed line, rectangle, dashed rectangle, filled
// rectangle, circle and ellipses about the previous point (the flattest and the tallest
// included), radiating line, fixed strokes, fixed circle and ellipses.
void pen_style_step100(benchmark::State& state) {
    runPenStyle(state, static_cast<int16_t>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(pen_style_step100)
    ->ArgsProduct({{-1, 0, 1, 7, 8, 14, -2, -7, -12, -16, -22, -23, -33, -39, -45, -48, -101},
                   {13}})
    ->Args({-2, 7})
    ->Args({-48, 7})
    ->Unit(benchmark::kMillisecond);

void pen_style_step100_all(benchmark::State& state) {
    const auto& style = render::penStyles()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(style.text));
    runPenStyle(state, style.code, 13);
}
BENCHMARK(pen_style_step100_all)
    ->DenseRange(0, render::kPenStyleCount - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
