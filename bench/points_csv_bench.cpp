// The points CSV of the render mode: the cost of one row, formatted into memory, for the
// points of the simplest figure (about 60 bytes a row). Reports ns_per_point.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_util.h"

#if CURVANA_BENCH_WINDOWS
#include "app/points_csv.h"

namespace {

using namespace curvana;

// Points as the figure with amplitude 1 and frequency 2 gives them, a step of 1 apart.
std::vector<engine::PointRecord> samplePoints() {
    std::vector<engine::PointRecord> points;
    for (int32_t i = 0; i < 4096; ++i) {
        const double t = i / 1000.0;
        const float x = static_cast<float>(std::cos(t) - std::cos(2 * t));
        const float y = static_cast<float>(std::sin(t) + std::sin(2 * t));
        points.push_back({i, x, y, 7144 + 2381.33 * x, 7144 + 3447.11 * y, 65535, true});
    }
    return points;
}

void points_csv_row(benchmark::State& state) {
    const std::vector<engine::PointRecord> points = samplePoints();
    std::vector<char> buffer(points.size() * app::kMaxPointRow);
    for (auto _ : state) {
        char* out = buffer.data();
        for (const engine::PointRecord& p : points) out = app::writePointRow(out, 1, p);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    setNsPerPoint(state, static_cast<double>(points.size()));
}
BENCHMARK(points_csv_row);

}  // namespace
#endif
