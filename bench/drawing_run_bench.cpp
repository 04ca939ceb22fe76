// The per-point path of a drawing: the curve alone, and the whole run (curve, colour, dot pen)
// into an in-memory picture, against a plain loop that computes the simplest figure and
// writes a pixel. Each case reports ns_per_point.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "colour/colour_function.h"
#include "engine/curve.h"
#include "engine/drawing_run.h"
#include "render/pen_plotter.h"

namespace {

using namespace curvana;

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
constexpr int32_t kStep = 10;  // 628 321 points per sweep

// A picture that only takes dots, one pixel each.
class PixelSurface : public render::DrawingSurface {
public:
    PixelSurface() : m_pixels(kPictureWidth * kPictureHeight) {
        setOuterSize(kPictureWidth * render::kTwipsPerPixel,
                     kPictureHeight * render::kTwipsPerPixel);
    }
    void PSet(double x, double y, render::Rgb colour) override {
        const int px = render::twipsToPixel(x);
        const int py = render::twipsToPixel(y);
        if (px >= 0 && px < kPictureWidth && py >= 0 && py < kPictureHeight) {
            m_pixels[static_cast<size_t>(py) * kPictureWidth + px] = static_cast<uint32_t>(colour);
        }
    }
    void Line(double, double, double, double, render::Rgb, render::LineBox) override {}
    void Circle(double, double, double, render::Rgb, bool, double) override {}
    void Cls() override { std::fill(m_pixels.begin(), m_pixels.end(), 0u); }
    uint32_t at(int i) const { return m_pixels[static_cast<size_t>(i)]; }

private:
    std::vector<uint32_t> m_pixels;
};

class QuietHost : public engine::DrawHost {
public:
    void VisProgress(int32_t) override {}
    void yieldEvents() override {}
    void clearPreview() override {}
    void eraseProgressLine() override {}
    void autorunPause() override {}
    void setDrawingWindowVisible(bool) override {}
    int screenWidthPixels() const override { return 1024; }
    int screenHeightPixels() const override { return 768; }
};

// Amplitude 1, frequency 2, powers and radii 1, scaled to the picture.
engine::FigureParameters simpleFigure() {
    engine::FigureParameters f;
    f.AmplitudeX = f.AmplitudeY = 1;
    f.FrequencyDivisorX = f.FrequencyDivisorY = -500;
    f.BoxX = f.BoxY = 2;
    f.ScaleX = 2500;
    f.ScaleY = 2000;
    f.StepSize = kStep;
    return f;
}

int64_t pointsPerSweep() {
    return engine::kSweepLength / kStep + 1;
}

// Time per point, shown with its SI prefix ("34.1n" is 34.1 ns).
void reportPoints(benchmark::State& state, int64_t pointsPerIteration) {
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations() * pointsPerIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void baseline_plain_loop(benchmark::State& state) {
    PixelSurface surface;
    for (auto _ : state) {
        for (int32_t i = 0; i <= engine::kSweepLength; i += kStep) {
            const double t = i / 1000.0;
            const double x = std::cos(t) - std::cos(2 * t);
            const double y = std::sin(t) + std::sin(2 * t);
            surface.PSet(250 + 2500 * (2 + x), 250 + 2000 * (2 + y), 0xFFFFFF);
        }
        benchmark::DoNotOptimize(surface.at(0));
    }
    reportPoints(state, pointsPerSweep());
}
BENCHMARK(baseline_plain_loop)->Unit(benchmark::kMillisecond);

void curve_only(benchmark::State& state) {
    const engine::FigureParameters figure = simpleFigure();
    engine::CurveGenerator curve;
    engine::CurveFrame frame;
    frame.step = kStep;
    curve.start(figure, engine::TwistSettings{}, engine::CurveSwitches{}, frame);
    for (auto _ : state) {
        double sum = 0;
        for (int32_t i = 0; i <= engine::kSweepLength; i += kStep) {
            curve.compute(i);
            sum += curve.X() + curve.Y();
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPoints(state, pointsPerSweep());
}
BENCHMARK(curve_only)->Unit(benchmark::kMillisecond);

void full_drawing_dot_pen(benchmark::State& state) {
    engine::FigureParameters figure = simpleFigure();
    engine::RunState run;
    run.AutoRedrawSetting = "0";
    engine::TwistSettings twist;
    colour::ColourSettings colours;
    colours.Red.Minimum = 255;
    UniformRandom random(7);
    colour::ColourFunction colourFunction(colours, run, random);
    PixelSurface drawing, preview;
    render::PenPlotter plotter(figure, run, drawing, preview);
    engine::FieldTexts texts;
    engine::OptionBoxes options;
    QuietHost host;
    engine::DrawingRun drawingRun({figure, run, twist, colours, random, colourFunction, plotter,
                                   drawing, texts, options, host});
    for (auto _ : state) {
        drawingRun.Tegn(false);
        benchmark::DoNotOptimize(drawing.at(0));
    }
    reportPoints(state, pointsPerSweep());
}
BENCHMARK(full_drawing_dot_pen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
