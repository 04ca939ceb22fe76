// Whole figures through the real core: preparation from field texts, curve, colour function,
// pen plotter and the drawing surface, on a 1000 x 1000 picture. Read each case's ns_per_point
// against baseline_plain_loop of the same run.

#include <QImage>
#include <new>

#include "bench_util.h"
#include "colour/colour_function.h"
#include "engine/drawing_run.h"
#include "engine/figure_preparation.h"
#include "quiet_host.h"
#include "render/pen_plotter.h"
#include "render/raster/pixel_surface.h"

namespace {

using namespace curvana;
using curvana::Field;

struct FigureCase {
    const char* power1 = "";
    const char* power2 = "";
    const char* step = "1";
    const char* penSize = "";
    int penMode = 13;       // DrawMode code
    int16_t penstyle = -1;  // pen style code
    int twistX = 0;
    float contrast = 0;
    int scale = 1;  // picture pixels per window pixel, as on a screen of that pixel ratio
};

// Everything one drawing needs, prepared as the parameter window would prepare it.
class Bench {
public:
    explicit Bench(const FigureCase& c) : m_drawing({1000, 1000}), m_preview({250, 554}) {
        m_drawing.setOuterSize(15000, 15000);
        if (!m_drawing.setPixelScale(c.scale)) throw std::bad_alloc();
        m_texts[Field::AmplitudeX] = "1";
        m_texts[Field::FrequencyX] = "2";
        m_texts[Field::Power1X] = c.power1;
        m_texts[Field::Power2X] = c.power2;
        m_texts[Field::StepSize] = c.step;
        m_texts[Field::PenSize] = c.penSize;
        m_texts[Field::Times] = "1";
        const engine::SurfaceSettings s =
            engine::preparePen(m_texts, {c.penMode, c.penstyle, 1}, m_figure);
        engine::readFigureFields(m_texts, m_options, 8310, m_figure);
        engine::completeFigure(m_figure, 15000, 15000, m_run, m_random);
        m_drawing.setDrawMode(s.DrawMode);
        m_drawing.setDrawWidth(s.DrawWidth);
        m_drawing.setFillStyle(s.FillStyle);
        m_twist.EffectX = static_cast<int16_t>(c.twistX);
        // A red ramp across the window; with contrast, gradients on all three channels.
        m_colours.Red.Effect = 1;
        m_colours.Red.Maximum = 255;
        if (c.contrast != 0) {
            m_colours.Green = m_colours.Blue = m_colours.Red;
            m_colours.Green.Effect = 3;
            m_colours.Blue.Effect = 5;
            for (Channel* ch : {&m_colours.Red, &m_colours.Green, &m_colours.Blue}) {
                ch->Contrast = c.contrast;
            }
        }
    }

    // One full drawing; returns the number of points the loop visited.
    int64_t draw() {
        m_drawingRun.Tegn(false);
        return m_figure.StepSize == 1 ? 6283201 : (6283200 / m_figure.StepSize + 1);
    }
    const render::Picture& image() const { return m_drawing.image(); }

private:
    FigureParameters m_figure;
    RunState m_run;
    TwistSettings m_twist;
    ColourSettings m_colours;
    UniformRandom m_random{7};
    render::PixelSurface m_drawing, m_preview;
    FieldTexts m_texts;
    OptionBoxes m_options;
    QuietHost m_host;
    colour::ColourFunction m_colourFunction{m_colours, m_run, m_random};
    render::PenPlotter m_plotter{m_figure, m_run, m_drawing, m_preview};
    engine::DrawingRun m_drawingRun{engine::DrawingRunParts{m_figure, m_run, m_twist, m_colours,
                                                            m_random, m_colourFunction, m_plotter,
                                                            m_drawing, m_texts, m_options, m_host}};
};

void runCase(benchmark::State& state, const FigureCase& c) {
    Bench bench(c);
    int64_t points = 0;
    for (auto _ : state) {
        points = bench.draw();
        benchmark::DoNotOptimize(bench.image().bits());
    }
    setNsPerPoint(state, static_cast<double>(points));
}

void dot_pen(benchmark::State& state) {
    runCase(state, {});
}

void powers_twist_contrast(benchmark::State& state) {
    FigureCase c;
    c.power1 = "0.5";
    c.power2 = "1.5";
    c.twistX = 6;
    c.contrast = 20;
    runCase(state, c);
}

void line_xor_width3(benchmark::State& state) {
    FigureCase c;
    c.step = "100";
    c.penSize = "3";
    c.penMode = 7;
    c.penstyle = 0;
    runCase(state, c);
}

void dot_width5_merge(benchmark::State& state) {
    FigureCase c;
    c.penSize = "5";
    c.penMode = 15;
    runCase(state, c);
}

// Every step a line three pixels wide, a pixel or two long: the set-up of each line counts.
void short_lines_width3(benchmark::State& state) {
    FigureCase c;
    c.penSize = "3";
    c.penstyle = 0;
    runCase(state, c);
}

// The dot figure and a figure of lines (step 100, one pixel wide) on a screen of device pixel
// ratio 1 and 2: at 2 the picture has four times the pixels and pens are twice as wide.
void dot_pen_ratio(benchmark::State& state) {
    FigureCase c;
    c.scale = static_cast<int>(state.range(0));
    runCase(state, c);
}

void line_ratio(benchmark::State& state) {
    FigureCase c;
    c.step = "100";
    c.penstyle = 0;
    c.scale = static_cast<int>(state.range(0));
    runCase(state, c);
}

BENCHMARK(dot_pen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(powers_twist_contrast)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(line_xor_width3)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(dot_width5_merge)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(short_lines_width3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(dot_pen_ratio)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(line_ratio)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
