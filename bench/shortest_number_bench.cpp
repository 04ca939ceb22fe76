// The number texts of the points CSV: writeShortest and writeInteger against std::to_chars,
// for twips doubles in 0..20000, curve floats in -3..3 and a whole row of them (two floats,
// two doubles, three integers). ns_per_point is the time of one number, or of one row.
//
// {fmt} 9.1 (Debian's libfmt-dev), its shortest form format_to(out, FMT_COMPILE("{}"), v), was
// measured here side by side on the 2-core development machine: 43 ns a twips double against
// 25 ns for writeShortest, 36 against 24 ns a curve float, 180 against 117 ns a row. Being
// clearly slower on this work, it is not used (nor kept here, so the build does not need it).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_util.h"
#include "files/shortest_number.h"

namespace {

using curvana::files::kMaxShortestChars;

// Enough different values that the branch predictor cannot learn them by heart: a conversion
// that jumps on its digits pays for that here as it does on real data.
constexpr int kValues = 1 << 16;

template <class T>
std::vector<T> uniformValues(double low, double high) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> draw(low, high);
    std::vector<T> values(kValues);
    for (T& v : values) v = static_cast<T>(draw(random));
    return values;
}

const std::vector<double>& twips() {
    static const std::vector<double> values = uniformValues<double>(0, 20000);
    return values;
}

const std::vector<float>& curveUnits() {
    static const std::vector<float> values = uniformValues<float>(-3, 3);
    return values;
}

struct ToChars {
    template <class T>
    char* operator()(char* out, T value) const {
        return std::to_chars(out, out + kMaxShortestChars, value).ptr;
    }
};

struct Shortest {
    char* operator()(char* out, double value) const {
        return curvana::files::writeShortest(out, value);
    }
    char* operator()(char* out, float value) const {
        return curvana::files::writeShortest(out, value);
    }
    char* operator()(char* out, int32_t value) const {
        return curvana::files::writeInteger(out, value);
    }
};

template <class Write, class T>
void writeAll(benchmark::State& state, const std::vector<T>& values) {
    std::vector<char> buffer(values.size() * kMaxShortestChars);
    const Write write;
    for (auto _ : state) {
        char* out = buffer.data();
        for (const T v : values) {
            out = write(out, v);
            *out++ = ',';
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    setNsPerPoint(state, static_cast<double>(values.size()));
}

// One CSV row's numbers: figure, counter, x, y, X, Y, colour.
template <class Write>
void writeRows(benchmark::State& state) {
    const std::vector<double>& X = twips();
    const std::vector<float>& x = curveUnits();
    std::vector<char> buffer(kValues * 8 * kMaxShortestChars);
    const Write write;
    for (auto _ : state) {
        char* out = buffer.data();
        const auto put = [&](auto value) {
            out = write(out, value);
            *out++ = ',';
        };
        for (int32_t i = 0; i < kValues; ++i) {
            const int32_t j = (i * 7) & (kValues - 1);
            put(int32_t{1});
            put(i * 1000);
            put(x[i]);
            put(x[j]);
            put(X[i]);
            put(X[j]);
            put(i * 4099);
            out[-1] = '\n';
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    setNsPerPoint(state, kValues);
}

void shortest_double_to_chars(benchmark::State& state) {
    writeAll<ToChars>(state, twips());
}
void shortest_double_write(benchmark::State& state) {
    writeAll<Shortest>(state, twips());
}
void shortest_float_to_chars(benchmark::State& state) {
    writeAll<ToChars>(state, curveUnits());
}
void shortest_float_write(benchmark::State& state) {
    writeAll<Shortest>(state, curveUnits());
}
void shortest_row_to_chars(benchmark::State& state) {
    writeRows<ToChars>(state);
}
void shortest_row_write(benchmark::State& state) {
    writeRows<Shortest>(state);
}

BENCHMARK(shortest_double_to_chars);
BENCHMARK(shortest_double_write);
BENCHMARK(shortest_float_to_chars);
BENCHMARK(shortest_float_write);
BENCHMARK(shortest_row_to_chars);
BENCHMARK(shortest_row_write);

}  // namespace
