// The drawing surface's per-point paths: dots and lines as a drawing run hands them over, one
// call per point, on a 1000 x 1000 image.

#include <cmath>
#include <vector>

#include "bench_util.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

namespace {

using curvana::render::LineBox;
using curvana::render::PixelSurface;

constexpr int kPoints = 100000;

// Points of a looping figure across the image, in twips.
struct Figure {
    std::vector<double> x, y;
    Figure() {
        for (int i = 0; i < kPoints; ++i) {
            const double t = i * 0.001;
            x.push_back(15.0 * (500 + 230 * (std::cos(t) - std::cos(-2 * t))));
            y.push_back(15.0 * (500 + 230 * (std::sin(t) - std::sin(-2 * t))));
        }
    }
};
const Figure& figure() {
    static const Figure f;
    return f;
}

void surface_dot(benchmark::State& state) {
    PixelSurface s({1000, 1000});
    s.setDrawMode(static_cast<int>(state.range(0)));
    s.setDrawWidth(static_cast<int>(state.range(1)));
    const Figure& f = figure();
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) s.PSet(f.x[i], f.y[i], i & 0xFFFFFF);
        benchmark::DoNotOptimize(s.image().bits());
    }
    setNsPerPoint(state, kPoints);
}
// Copy pen, XOR pen, Merge pen; widths 1, 3, 5.
BENCHMARK(surface_dot)->ArgsProduct({{13, 7, 15}, {1, 3, 5}});

// Lines from each point to one `step` points on: about 46 pixels for step 100.
void surface_line(benchmark::State& state) {
    PixelSurface s({1000, 1000});
    s.setDrawMode(static_cast<int>(state.range(0)));
    s.setDrawWidth(static_cast<int>(state.range(1)));
    const int step = static_cast<int>(state.range(2));
    const Figure& f = figure();
    for (auto _ : state) {
        for (int i = 0; i + step < kPoints; ++i) {
            s.Line(f.x[i], f.y[i], f.x[i + step], f.y[i + step], i & 0xFFFFFF);
        }
        benchmark::DoNotOptimize(s.image().bits());
    }
    setNsPerPoint(state, kPoints - step);
}
BENCHMARK(surface_line)->Args({13, 1, 100})->Args({7, 1, 100})->Args({7, 3, 130});

void surface_box_fill(benchmark::State& state) {
    PixelSurface s({1000, 1000});
    s.setDrawMode(7);
    const Figure& f = figure();
    for (auto _ : state) {
        for (int i = 0; i + 20 < kPoints; ++i) {
            s.Line(f.x[i], f.y[i], f.x[i + 20], f.y[i + 20], i & 0xFFFFFF, LineBox::BoxFill);
        }
        benchmark::DoNotOptimize(s.image().bits());
    }
    setNsPerPoint(state, kPoints - 20);
}
BENCHMARK(surface_box_fill);

void surface_circle(benchmark::State& state) {
    PixelSurface s({1000, 1000});
    s.setDrawMode(7);
    const Figure& f = figure();
    const int n = 10000;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) s.Circle(f.x[i * 10], f.y[i * 10], 300, i & 0xFFFFFF);
        benchmark::DoNotOptimize(s.image().bits());
    }
    setNsPerPoint(state, n);
}
BENCHMARK(surface_circle);

}  // namespace
