// The yardstick: a plain loop, no project code, that computes the dot figure of Amplitude 1,
// Frequency 2, step 1 (6,283,201 points), gives each point a red ramp colour and writes it as
// a one-pixel dot into a 1000 x 1000 buffer. Every other case is read as a ratio to this one.

#include "bench_util.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void baseline_plain_loop(benchmark::State& state) {
    constexpr int kSize = 1000;
    constexpr int32_t kEnd = 6283200;
    std::vector<uint32_t> pixels(kSize * kSize, 0xFF000000u);
    // The figure's box is 2 * (1 + 1) curve units wide, mapped onto 92 % of the buffer.
    const double scale = 0.46 * kSize / 2.0;
    const double offset = 0.04 * kSize;
    for (auto _ : state) {
        for (int32_t i = 0; i <= kEnd; ++i) {
            const double t = i / 1000.0;
            const float x = static_cast<float>(std::cos(t) - std::cos(-2.0 * t));
            const float y = static_cast<float>(std::sin(t) - std::sin(-2.0 * t));
            const double px = offset + scale * (2.0 + x);
            const double py = offset + scale * (2.0 + y);
            const int ix = static_cast<int>(px);
            const int iy = static_cast<int>(py);
            const double u = px / kSize * 2.0 - 1.0;
            int red = static_cast<int>(std::lround((u + 1.0) * 255.0 / 2.0));
            red = red < 0 ? 0 : (red > 255 ? 255 : red);
            if (ix >= 0 && ix < kSize && iy >= 0 && iy < kSize) {
                pixels[static_cast<size_t>(iy) * kSize + ix] = 0xFF000000u | (uint32_t(red) << 16);
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    setNsPerPoint(state, kEnd + 1.0);
}
BENCHMARK(baseline_plain_loop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
