// The drawing run's per-point path on the figure of the baseline (Amplitude 1, Frequency 2,
// step 1, one sweep of 6,283,201 points): the curve alone, and the whole run with the colour
// function (a red ramp over x) and the dot pen into a 1000 x 1000 QImage surface. Read both
// as ratios to baseline_plain_loop.

#include <QSize>
#include <cstdint>

#include "bench_util.h"
#include "colour/colour_function.h"
#include "engine/curve.h"
#include "engine/drawing_run.h"
#include "quiet_host.h"
#include "render/pen_plotter.h"
#include "render/qt/qimage_surface.h"

namespace {

using namespace curvana;

constexpr double kPointsPerSweep = engine::kSweepLength + 1.0;

// The baseline's figure as figure preparation leaves it for a 1000 x 1000 pixel window.
FigureParameters baselineFigure() {
    FigureParameters f;
    f.AmplitudeX = f.AmplitudeY = 1;
    f.FrequencyDivisorX = f.FrequencyDivisorY = -500;
    f.BoxX = f.BoxY = 2;
    f.ScaleX = f.ScaleY = 3447;  // CLng(3000 / 2 · 15000 / 6528)
    f.StepSize = 1;
    f.Penstyle = -1;
    return f;
}

void drawing_run_curve_only(benchmark::State& state) {
    const FigureParameters figure = baselineFigure();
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
    FigureParameters figure = baselineFigure();
    RunState run;
    TwistSettings twist;
    ColourSettings colours;
    colours.Red.Effect = 1;  // a ramp from Minimum to Maximum over x
    colours.Red.Maximum = 255;
    UniformRandom random(7);
    colour::ColourFunction colourFunction(colours, run, random);
    render::QImageSurface drawing(QSize(1000, 1000));
    drawing.setOuterSize(15000, 15000);
    render::QImageSurface preview(QSize(200, 200));
    render::PenPlotter plotter(figure, run, drawing, preview);
    FieldTexts texts;
    OptionBoxes options;
    QuietHost host;
    engine::DrawingRun drawingRun({figure, run, twist, colours, random, colourFunction, plotter,
                                   drawing, texts, options, host});
    for (auto _ : state) {
        drawingRun.Tegn(false);
        benchmark::DoNotOptimize(drawing.image().constBits());
    }
    setNsPerPoint(state, kPointsPerSweep);
}
BENCHMARK(drawing_run_dot_pen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
