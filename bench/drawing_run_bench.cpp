// The drawing run's per-point path on the figure of the baseline (Amplitude 1, Frequency 2,
// step 1, one sweep of 6,283,201 points): the curve alone, and the whole run with the colour
// function (a red ramp over x) and the dot pen into a 1000 x 1000 drawing surface. Read both
// as ratios to baseline_plain_loop.

#include <cstdint>

#include "baseline_drawing.h"
#include "bench_util.h"
#include "engine/curve.h"
#include "engine/drawing_run.h"

namespace {

using namespace curvana;

constexpr double kPointsPerSweep = engine::kSweepLength + 1.0;

void drawing_run_curve_only(benchmark::State& state) {
    const FigureParameters figure = baselineFigure(1, -1);
    engine::CurveFrame frame;
    frame.step = 1;
    engine::CurveGenerator curve;
    for (auto _ : state) {
        curve.start(figure, TwistSettings{}, engine::CurveSwitches{}, frame);
        double sum = 0;
        for (int32_t i = 0; i <= engine::kSweepLength; ++i) {
            curve.compute(i);
            sum += curve.X() + curve.Y();
        }
        benchmark::DoNotOptimize(sum);
    }
    setNsPerPoint(state, kPointsPerSweep);
}
BENCHMARK(drawing_run_curve_only)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void drawing_run_dot_pen(benchmark::State& state) {
    BaselineDrawing b(1, -1, 13);
    for (auto _ : state) {
        b.drawingRun.Tegn(false);
        benchmark::DoNotOptimize(b.drawing.image().bits());
    }
    setNsPerPoint(state, kPointsPerSweep);
}
BENCHMARK(drawing_run_dot_pen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
