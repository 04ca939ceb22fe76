#include "files/shortest_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

// How the fast path finds the shortest text of v = m * 2^e (m the mantissa with its hidden bit,
// e <= 0, so v = m / 2^shift with shift = -e):
//
// Every number strictly between the midpoints to v's neighbours reads back as v; the midpoints
// themselves read back as v when m is even (reading rounds halfway cases to the even mantissa).
// In units of 2^-(shift + 2) that interval is (4m - 2) .. (4m + 2), or (4m - 1) .. (4m + 2)
// when m is the smallest mantissa of its binade, whose lower neighbour is half as far away.
// A midpoint has shift + 1 or shift + 2 fraction digits, more than any p tried here, so it is
// never a candidate and whether it counts makes no difference to the result.
//
// The shortest text is a d / 10^p inside the interval with the fewest fraction digits p. For
// the first p with 10^-p below the interval's width there is surely such a d; the smallest and
// largest d for it come from one product m * 10^p. Fewer digits are then tried by dividing
// both by 10 as long as a multiple of 10 lies between them. Among the d of the final p the
// one nearest to v wins, halfway cases to the even d, which is v * 10^p rounded and held
// inside the range.
//
// An interval that does not contain v's own integer part holds no integer at all (its
// half-width is at most 2^(e-1), while a fraction of v is at least 2^e away from an
// integer), so every d / 10^p in it has the integer part of v: no rounding can carry into a
// new integer digit, and a value below 1 never rounds up to 1.

namespace curvana::files {
namespace {

using U128 = unsigned __int128;

constexpr std::array<U128, 39> kPow10Wide = [] {
    std::array<U128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr std::array<uint64_t, 20> kPow10 = [] {
    std::array<uint64_t, 20> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i)
        powers[i] = static_cast<uint64_t>(kPow10Wide[i]);
    return powers;
}();

// "00", "01", ..., "99": two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

inline void putPair(char* out, uint32_t value) {
    std::memcpy(out, &kDigitPairs[2 * value], 2);
}

// The number of decimal digits of `value` (1 for 0).
inline int countDigits(uint64_t value) {
    // floor(log10) or one more; value | 1 has the same count and gives 0 its one digit.
    const uint64_t odd = value | 1;
    const int guess = (std::bit_width(odd) * 1233) >> 12;
    return guess + 1 - (odd < kPow10[guess]);
}

// Writes the eight digits of value < 10^8, leading zeros included.
inline void putEight(char* out, uint32_t value) {
    const uint32_t high = value / 10000;
    const uint32_t low = value % 10000;
    putPair(out, high / 100);
    putPair(out + 2, high % 100);
    putPair(out + 4, low / 100);
    putPair(out + 6, low % 100);
}

// Writes exactly `count` digits of value < 10^count, leading zeros included; returns the end.
char* putDigits(char* out, uint64_t value, int count) {
    char* const end = out + count;
    char* pos = end;
    for (; count > 8; count -= 8, pos -= 8) {
        const uint64_t rest = value / 100000000;
        putEight(pos - 8, static_cast<uint32_t>(value - rest * 100000000));
        value = rest;
    }
    auto small = static_cast<uint32_t>(value);
    for (; count >= 2; count -= 2) {
        pos -= 2;
        putPair(pos, small % 100);
        small /= 100;
    }
    if (count == 1) pos[-1] = static_cast<char>('0' + small);
    return end;
}

char* putUnsigned(char* out, uint64_t value) {
    return putDigits(out, value, countDigits(value));
}

// Writes digits * 10^(exponent - count + 1) in the exponent form: "1.5497208e-06", "1e+05".
char* putScientific(char* out, uint64_t digits, int count, int exponent) {
    putDigits(out + 1, digits, count);
    out[0] = out[1];
    char* pos = out + 1;
    if (count > 1) {
        out[1] = '.';
        pos = out + count + 1;
    }
    *pos++ = 'e';
    *pos++ = exponent < 0 ? '-' : '+';
    putPair(pos, static_cast<uint32_t>(exponent < 0 ? -exponent : exponent));
    return pos + 2;
}

// The lengths of the two forms decide; the fixed form wins a tie.
inline bool scientificIsShorter(int fixedLength, int count) {
    return count + (count > 1 ? 1 : 0) + 4 < fixedLength;
}

// Writes the whole number 1 <= value < 2^53: all its digits, or the exponent form when its
// trailing zeros make that shorter ("1e+05" for 100000, "123456" as it is).
char* putWhole(char* out, uint64_t value) {
    const int count = countDigits(value);
    uint64_t digits = value;
    int zeros = 0;
    while (digits % 10 == 0) {
        digits /= 10;
        ++zeros;
    }
    if (!scientificIsShorter(count, count - zeros)) return putDigits(out, value, count);
    return putScientific(out, digits, count - zeros, count - 1);
}

// The first number of fraction digits p whose step 10^-p is below the interval width 2^e, or
// below 2^(e-1) when the lower half-gap is halved (width 3 * 2^(e-2)):
// floor((shift + halved) * log10(2)) + 1, which is exact for the shifts used here.
constexpr int startDigits(int shift, int halved) {
    return (((shift + halved) * 78913) >> 18) + 1;
}

struct DoubleFormat {
    using Bits = uint64_t;
    static constexpr int kFractionBits = 52;
    static constexpr int kBias = 1075;  // v = m * 2^(field - kBias) for a normal v
};

struct FloatFormat {
    using Bits = uint32_t;
    static constexpr int kFractionBits = 23;
    static constexpr int kBias = 150;
};

// True when the fast path's integer arithmetic is exact for every mantissa with exponent e:
// (4m + 2) * 10^p fits in 128 bits, the d at p fit in 64 bits, startDigits gives the first p
// whose step is below the width, and that p has fewer fraction digits than the interval's ends
// (shift 0 holds whole numbers only, which are written without the interval).
template <class Format>
constexpr bool fastPathFits(int e) {
    for (int halved = 0; halved <= 1; ++halved) {
        const int shift = -e;
        if (shift + halved >= 127) return false;
        const int p = startDigits(shift, halved);
        if (p >= static_cast<int>(kPow10Wide.size())) return false;
        const U128 largestUpper = halved ? (U128(4) << Format::kFractionBits) + 2
                                         : (U128(8) << Format::kFractionBits) - 2;
        if (kPow10Wide[p] > ~U128(0) / largestUpper) return false;
        if ((largestUpper * kPow10Wide[p]) >> (shift + 2) > std::numeric_limits<uint64_t>::max())
            return false;
        if (kPow10Wide[p] <= U128(1) << (shift + halved)) return false;
        if (kPow10Wide[p - 1] > U128(1) << (shift + halved)) return false;  // p is the first
        if (shift > 0 && p > shift) return false;
    }
    return true;
}

// The smallest exponent from which up to 0 the fast path is exact.
template <class Format>
constexpr int lowestFastExponent() {
    int e = 0;
    while (fastPathFits<Format>(e - 1)) --e;
    return e;
}

template <class Format>
constexpr int kMinExponent = lowestFastExponent<Format>();

// Doubles from 2^-17 (m >= 2^52, e >= -69) up to below 2^53; below that the products at the
// start digits (up to 10^21 times 4m + 2 < 2^55) pass 128 bits.
static_assert(fastPathFits<DoubleFormat>(0) && kMinExponent<DoubleFormat> == -69);
// Floats from 2^-76 (m >= 2^23, e >= -99) up to below 2^24: up to 10^30 times 4m + 2 < 2^26.
static_assert(fastPathFits<FloatFormat>(0) && kMinExponent<FloatFormat> == -99);
// Those are normal numbers whose lower neighbour is normal too, and their decimal exponents
// (-23 .. 15) have two digits.
static_assert(kMinExponent<DoubleFormat> + DoubleFormat::kBias > 1);
static_assert(kMinExponent<FloatFormat> + FloatFormat::kBias > 1);
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);

// Writes the shortest text of v = m / 2^shift (m with its hidden bit, 0 <= shift <= -kMinExponent;
// `halved` when m is the smallest mantissa of its binade).
template <class Format>
char* putNormal(char* out, uint64_t m, int shift, bool halved) {
    if (std::countr_zero(m) >= shift) return putWhole(out, m >> shift);

    int p = startDigits(shift, halved ? 1 : 0);
    const int start = p;
    const U128 scaled = U128(m) * kPow10Wide[p];  // v * 10^p * 2^shift
    const U128 centre = scaled << 2;
    const U128 upperGap = kPow10Wide[p] << 1;
    const U128 lowerGap = upperGap >> (halved ? 1 : 0);
    const int unitShift = shift + 2;
    // The smallest and largest d with d / 10^p inside the interval (whose ends are no d).
    uint64_t low = static_cast<uint64_t>((centre - lowerGap) >> unitShift) + 1;
    uint64_t high = static_cast<uint64_t>((centre + upperGap) >> unitShift);
    while (p > 0) {
        const uint64_t fewerHigh = high / 10;
        const uint64_t fewerLow = (low + 9) / 10;
        if (fewerLow > fewerHigh) break;
        low = fewerLow;
        high = fewerHigh;
        --p;
    }

    // v * 10^p rounded to the nearest d, halfway to the even one, held inside the interval.
    const U128 exact = p == start ? scaled : U128(m) * kPow10Wide[p];
    uint64_t d = static_cast<uint64_t>(exact >> shift);
    const U128 rest = exact & ((U128(1) << shift) - 1);
    const U128 half = U128(1) << (shift - 1);
    if (rest > half || (rest == half && (d & 1) != 0)) ++d;
    d = std::clamp(d, low, high);

    if (shift <= Format::kFractionBits) {
        // 1 <= v: the integer part of v, then exactly p fraction digits.
        const uint64_t whole = m >> shift;
        out = putUnsigned(out, whole);
        *out++ = '.';
        return putDigits(out, d - whole * kPow10[p], p);
    }
    // v < 1: "0.", the zeros after the point, the digits of d; or the exponent form.
    const int count = countDigits(d);
    if (scientificIsShorter(2 + p, count)) return putScientific(out, d, count, count - 1 - p);
    std::memcpy(out, "0.000000", 8);  // at most three zeros follow the point here
    return putDigits(out + 2 + (p - count), d, count);
}

template <class Format, class Float>
char* putFloating(char* out, Float value) {
    using Bits = typename Format::Bits;
    constexpr int kSignBit = std::numeric_limits<Bits>::digits - 1;
    constexpr Bits kFractionMask = (Bits(1) << Format::kFractionBits) - 1;
    constexpr Bits kFieldMask = (Bits(1) << (kSignBit - Format::kFractionBits)) - 1;
    const auto bits = std::bit_cast<Bits>(value);
    const int e = static_cast<int>((bits >> Format::kFractionBits) & kFieldMask) - Format::kBias;
    if (e < kMinExponent<Format> || e > 0) {
        return std::to_chars(out, out + kMaxShortestChars, value).ptr;
    }
    if ((bits >> kSignBit) != 0) *out++ = '-';
    const Bits fraction = bits & kFractionMask;
    const uint64_t m = fraction | (Bits(1) << Format::kFractionBits);
    return putNormal<Format>(out, m, -e, fraction == 0);
}

}  // namespace

char* writeShortest(char* out, double value) noexcept {
    return putFloating<DoubleFormat>(out, value);
}

char* writeShortest(char* out, float value) noexcept {
    return putFloating<FloatFormat>(out, value);
}

char* writeInteger(char* out, int32_t value) noexcept {
    auto magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    return putUnsigned(out, magnitude);
}

}  // namespace curvana::files
