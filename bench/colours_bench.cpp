// The "Colors" dialog's live sample, redrawn after every slider step, and background painting.
//
// colours_sample: one whole sample (1156 colour calls and 5-pixel dots) on the dialog's picture.
// background_core: the painting loop with the colour function and no plotting, per grid point.
// background_surface: the same with every point plotted on the drawing window's picture
// and the changed area collected after every column, as the window repaints it.

#include <benchmark/benchmark.h>

#include <QSize>

#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "bench_util.h"
#include "colour/background_painting.h"
#include "colour/colour_function.h"
#include "colour/colour_sample.h"
#include "render/pen_plotter.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

namespace {

using namespace curvana;

// Red rises from left to right, green is a two-colour circle, blue is plain.
ColourSettings sampleSettings() {
    ColourSettings s;
    s.Red = {0, 0, 255, 1, 0};
    s.Green = {25, 40, 220, 61, 0};
    s.Blue = {0, 90, 90, 0, 0};
    return s;
}

void colours_sample(benchmark::State& state) {
    ColourSettings settings = sampleSettings();
    RunState run;
    UniformRandom random(1);
    colour::ColourFunction colour(settings, run, random);
    render::PixelSurface surface({416, 325});
    surface.setDrawWidth(5);
    for (auto _ : state) {
        colour::drawColourSample(colour, run,
                                 [&](int32_t x, int32_t y, Rgb c) { surface.PSetWhole(x, y, c); });
        benchmark::DoNotOptimize(render::toQRect(surface.takeDirtyRect()));
    }
    setNsPerPoint(state, 34.0 * 34.0);
}
BENCHMARK(colours_sample)->Unit(benchmark::kMicrosecond);

// A grid over a window of the given pixels with the default 15-twip steps.
class Grid : public colour::BackgroundHost {
public:
    Grid(int widthPixels, int heightPixels, render::PenPlotter* plotter,
         render::PixelSurface* surface)
        : m_width(widthPixels * 15.0),
          m_height(heightPixels * 15.0),
          m_plotter(plotter),
          m_surface(surface) {}
    double windowWidth() const override { return m_width; }
    double windowHeight() const override { return m_height; }
    bool plot(int16_t x, int16_t y, Rgb colour) override {
        if (m_plotter == nullptr) {
            benchmark::DoNotOptimize(colour);
            return true;
        }
        return m_plotter->VortaPSet(x, y, colour);
    }
    void yieldEvents() override {
        if (m_surface) benchmark::DoNotOptimize(m_surface->takeDirtyRect());
    }
    int16_t widthFieldValue() const override { return 1; }
    int64_t points() const {
        return (static_cast<int64_t>(m_width) / 15 + 1) * (static_cast<int64_t>(m_height) / 15 + 1);
    }

private:
    double m_width, m_height;
    render::PenPlotter* m_plotter;
    render::PixelSurface* m_surface;
};

void paintBackground(benchmark::State& state, bool plotted) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    ColourSettings settings = sampleSettings();
    RunState run;
    FigureParameters figure;  // pen style "Dot"
    UniformRandom random(1);
    colour::ColourFunction colour(settings, run, random);
    render::PixelSurface drawing({w, h});
    render::PixelSurface preview({1, 1});
    drawing.setOuterSize(w * 15.0, h * 15.0);
    render::PenPlotter plotter(figure, run, drawing, preview);
    Grid grid(w, h, plotted ? &plotter : nullptr, plotted ? &drawing : nullptr);
    for (auto _ : state) colour::TegnBaggrund(settings, colour, run, grid);
    setNsPerPoint(state, static_cast<double>(grid.points()));
}

void background_core(benchmark::State& state) {
    paintBackground(state, false);
}
void background_surface(benchmark::State& state) {
    paintBackground(state, true);
}
// The designed drawing window (251 246 points) and a 1000 x 1000 one (1 002 001 points).
BENCHMARK(background_core)->Args({537, 466})->Args({1000, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(background_surface)->Args({537, 466})->Args({1000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
