#include "files/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace curvana::files {
namespace {

// The text std::to_chars gives and the text under test, each written into exactly the room
// the contract promises (so a write past it shows under the address sanitizer).
template <class T>
std::string reference(T value) {
    char buffer[kMaxShortestChars];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string written(double value) {
    char buffer[kMaxShortestChars];
    return std::string(buffer, writeShortest(buffer, value));
}

std::string written(float value) {
    char buffer[kMaxShortestChars];
    return std::string(buffer, writeShortest(buffer, value));
}

std::string writtenInteger(int32_t value) {
    char buffer[kMaxShortestChars];
    return std::string(buffer, writeInteger(buffer, value));
}

// Each value, its two neighbours and the negatives of all three.
template <class T>
std::vector<T> withNeighbours(const std::vector<T>& values) {
    std::vector<T> all;
    for (const T v : values) {
        for (const T w : {v, std::nextafter(v, T(0)), std::nextafter(v, T(INFINITY))}) {
            all.push_back(w);
            all.push_back(-w);
        }
    }
    return all;
}

// Powers of two and of ten over the given binary exponents, the corners every conversion meets.
template <class T>
std::vector<T> powersOfTwoAndTen(int lowestTwo, int highestTwo) {
    std::vector<T> values;
    for (int k = lowestTwo; k <= highestTwo; ++k) {
        values.push_back(std::ldexp(T(1), k));
        // The power of ten nearest to 2^k.
        values.push_back(static_cast<T>(std::pow(10.0L, std::round(k * 0.30102999566398120L))));
    }
    return values;
}

template <class T>
void expectAllLikeToChars(const std::vector<T>& values) {
    for (const T v : values) EXPECT_EQ(written(v), reference(v)) << std::hexfloat << v;
}

TEST(WriteShortest, DoubleCornersMatchToChars) {
    using D = std::numeric_limits<double>;
    expectAllLikeToChars(withNeighbours(powersOfTwoAndTen<double>(-40, 70)));
    expectAllLikeToChars(withNeighbours<double>(
        {// The ends of the exact path (2^-36 .. 2^53) and the last fraction binade below 2^52.
         0x1p-36, 0x1p-35, 0x1.fffffffffffffp-37, 0x1p52, 0x1p53, 0x1p52 - 0.5,
         // Rounding that carries into a new digit, in front of the point and behind it.
         9.999999999999999, 99.99999999999999, 0.09999999999999999, 0.0009999999999999998,
         0.00009999999999999999, 999999.9999999999, 19999.999999999996,
         // Exactly halfway between two shortest candidates: the even digit wins (.2, .8).
         0x1p50 + 0.25, 0x1p50 + 0.75, 0x1p49 + 0.125, 0x1p49 + 0.375,
         // Above the exact path, where the interval's ends are whole numbers and count only
         // for an even mantissa.
         0x1p53 + 2, 0x1p53 + 4, 0x1p54 + 4, 0x1p54 + 12, 1e23, 9.5e22,
         // Whole numbers, with trailing zeros that make the exponent form shorter or not.
         1, 7, 10, 7144, 65535, 99999, 100000, 123456, 1000000, 120000000, 1e15, 9007199254740991,
         // Twips and curve values as the render mode writes them.
         7144.005341887474, 3462.0655804872513, 6526.707591295242, 0.1, 1.0 / 3, 2.0 / 3, 0.5,
         19999.5, 0.001, 0.0001, 1.5497208e-06,
         // The fallback's ground: extremes, subnormals, zero.
         D::min(), D::max(), D::denorm_min(), 0x1p-1070, 1e-300, 1e300, 1e22, 1e23, 0.0}));
    expectAllLikeToChars<double>(
        {D::infinity(), -D::infinity(), D::quiet_NaN(), -D::quiet_NaN(), D::signaling_NaN()});
    EXPECT_EQ(written(-0.0), "-0");
    EXPECT_EQ(written(0x1p50 + 0.25), "1125899906842624.2");
}

TEST(WriteShortest, FloatCornersMatchToChars) {
    using F = std::numeric_limits<float>;
    expectAllLikeToChars(withNeighbours(powersOfTwoAndTen<float>(-90, 40)));
    expectAllLikeToChars(withNeighbours<float>(
        {// The ends of the exact path (2^-65 .. 2^24).
         0x1p-65f, 0x1p-64f, 0x1.fffffep-66f, 0x1p23f, 0x1p24f, 0x1p23f - 0.5f,
         // Carries into a new digit.
         9.999999f, 99.99999f, 0.09999999f, 0.0009999999f, 999999.94f, 2.9999998f,
         // Halfway between two shortest candidates.
         0x1p21f + 0.25f, 0x1p21f + 0.75f, 0x1p20f + 0.125f, 0x1p20f + 0.375f,
         // Above the exact path, where the interval's ends count only for an even mantissa.
         0x1p24f + 2, 0x1p24f + 4, 0x1p25f + 4, 0x1p25f + 12, 1e10f, 3.5e12f,
         // Whole numbers.
         1, 3, 10, 100000, 1000000, 16777215,
         // Curve values.
         0.7809998f, 1.2345678e-20f, 1.5497208e-06f, 0.1f, 1.0f / 3, 2.9999998f, 0.5f, 0.001f,
         1e-7f, 3e38f,
         // The fallback's ground.
         F::min(), F::max(), F::denorm_min(), 0x1p-140f, 0.0f}));
    expectAllLikeToChars<float>(
        {F::infinity(), -F::infinity(), F::quiet_NaN(), -F::quiet_NaN(), F::signaling_NaN()});
    EXPECT_EQ(written(-0.0f), "-0");
    EXPECT_EQ(written(1.5497208e-06f), "1.5497208e-06");
}

// Values drawn from one range; the generator is seeded, so every run checks the same values.
struct RandomRange {
    const char* name;
    int count;
    double (*draw)(std::mt19937_64&);
};

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Any bit pattern whose binary exponent lies in [low, high].
template <class T>
T withExponent(std::mt19937_64& random, int low, int high) {
    const T mantissa = std::uniform_real_distribution<T>(T(1), T(2))(random);
    return std::ldexp(mantissa, std::uniform_int_distribution<int>(low, high)(random));
}

// A decimal with few digits, as a person would type it: where the shortest text is far
// shorter than the precision.
double shortDecimal(std::mt19937_64& random) {
    const double digits = static_cast<double>(std::uniform_int_distribution<int>(1, 99999)(random));
    return digits / std::pow(10.0, std::uniform_int_distribution<int>(0, 12)(random));
}

const RandomRange kDoubleRanges[] = {
    {"twips 0..20000", 600000, [](std::mt19937_64& r) { return uniform(r, 0, 20000); }},
    {"exact path 2^-36..2^53", 600000,
     [](std::mt19937_64& r) { return withExponent<double>(r, -36, 52); }},
    {"whole numbers", 100000,
     [](std::mt19937_64& r) { return std::floor(withExponent<double>(r, 0, 52)); }},
    {"short decimals", 200000, shortDecimal},
    {"any bits", 200000, [](std::mt19937_64& r) { return std::bit_cast<double>(r()); }},
};

const RandomRange kFloatRanges[] = {
    {"curve -3..3", 600000, [](std::mt19937_64& r) { return uniform(r, -3, 3); }},
    {"exact path 2^-65..2^24", 600000,
     [](std::mt19937_64& r) { return double(withExponent<float>(r, -65, 23)); }},
    {"short decimals", 200000, shortDecimal},
    {"any bits", 200000,
     [](std::mt19937_64& r) { return double(std::bit_cast<float>(static_cast<uint32_t>(r()))); }},
};

TEST(WriteShortest, RandomDoublesMatchToChars) {
    std::mt19937_64 random(20240611);
    for (const RandomRange& range : kDoubleRanges) {
        int mismatches = 0;
        for (int i = 0; i < range.count && mismatches < 10; ++i) {
            const double v = range.draw(random) * (i % 2 == 0 ? 1 : -1);
            if (written(v) == reference(v)) continue;
            ++mismatches;
            ADD_FAILURE() << range.name << ": " << std::hexfloat << v << " written " << written(v)
                          << ", to_chars " << reference(v);
        }
    }
}

TEST(WriteShortest, RandomFloatsMatchToChars) {
    std::mt19937_64 random(20240612);
    for (const RandomRange& range : kFloatRanges) {
        int mismatches = 0;
        for (int i = 0; i < range.count && mismatches < 10; ++i) {
            const float v = static_cast<float>(range.draw(random)) * (i % 2 == 0 ? 1 : -1);
            if (written(v) == reference(v)) continue;
            ++mismatches;
            ADD_FAILURE() << range.name << ": " << std::hexfloat << v << " written " << written(v)
                          << ", to_chars " << reference(v);
        }
    }
}

TEST(WriteInteger, MatchesToChars) {
    using I = std::numeric_limits<int32_t>;
    std::vector<int32_t> values = {I::min(), I::min() + 1, -1,  0,           1,          9,
                                   10,       99,           100, -1000000000, 1000000000, I::max()};
    for (int32_t power = 1; power <= 100000000; power *= 10) {
        for (const int32_t v : {power - 1, power, power + 1, 10 * power - 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937_64 random(20240613);
    for (int i = 0; i < 100000; ++i) values.push_back(static_cast<int32_t>(random()));
    for (const int32_t v : values) EXPECT_EQ(writtenInteger(v), reference(v));
    EXPECT_EQ(writtenInteger(I::min()), "-2147483648");
}

}  // namespace
}  // namespace curvana::files
