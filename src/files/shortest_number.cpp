#include "files/shortest_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How the fast path finds the shortest text of v = m * 2^e (m the mantissa with its hidden bit,
// e <= 0, so v = m / 2^shift with shift = -e):
//
// Every number strictly between the midpoints to v's neighbours reads back as v; the midpoints
// themselves read back as v when m is even (reading rounds halfway cases to the even mantissa).
// The interval reaches 2^(e-1) to either side, or 2^(e-2) below when m is the smallest mantissa
// of its binade, whose lower neighbour is half as far away. A midpoint has shift + 1 or more
// fraction digits, more than any p tried here, so it is never a candidate and whether it
// counts makes no difference to the result.
//
// The shortest text is a d / 10^p inside the interval with the fewest fraction digits p. For
// the first p whose step 10^-p is below the interval's width there is surely such a d, and the
// one nearest to v (halfway cases to the even d) is v * 10^p rounded; it and the largest and
// smallest d come from one product m * 5^p, as v * 10^p = m * 5^p / 2^(shift - p). The step of
// p - 1 is at least the width, so at most one d / 10^(p - 1) lies inside: when it does (about
// four values in ten) it is the answer, and when it ends in zeros fewer digits still work.
//
// The text is then written like std::to_chars writes it: the fixed form (printf's %f) unless
// the exponent form (%e, at least two exponent digits) has fewer characters. The fixed form
// of v is the integer part of v, a point and exactly p digits; the digits are made eight or
// sixteen at a time in 64-bit words and put down with as few jumps as possible, since
// mispredicted jumps on random digits cost more than the arithmetic.
//
// An interval that does not contain v's own integer part holds no integer at all (its
// half-width is at most 2^(e-1), while a fraction of v is at least 2^e away from an integer),
// so every d / 10^p in it has the integer part of v: no rounding carries into a new integer
// digit, and a value below 1 never rounds up to 1.

namespace curvana::files {
namespace {

using U128 = unsigned __int128;

// Digits are put together in 64-bit words whose lowest byte is written first.
static_assert(std::endian::native == std::endian::little);

template <std::size_t N>
constexpr std::array<uint64_t, N> powers(uint64_t base) {
    std::array<uint64_t, N> table{};
    table[0] = 1;
    for (std::size_t i = 1; i < N; ++i) table[i] = table[i - 1] * base;
    return table;
}

constexpr auto kPow10 = powers<20>(10);  // up to 10^19
constexpr auto kPow5 = powers<28>(5);    // up to 5^27, the last below 2^63

// "00", "01", ..., "99": two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// 1 when a < b, else 0; for a, b < 2^63, without a jump.
inline uint64_t less(uint64_t a, uint64_t b) {
    return (a - b) >> 63;
}
// 1 when a is 0, else 0; for a < 2^63, without a jump.
inline uint64_t isZero(uint64_t a) {
    return (a - 1) >> 63;
}

inline void putWord(char* out, uint64_t word) {
    std::memcpy(out, &word, 8);
}

// The number of decimal digits of `value` (1 for 0).
inline int countDigits(uint64_t value) {
    // floor(log10) or one more; value | 1 has the same count and gives 0 its one digit.
    const uint64_t odd = value | 1;
    const int guess = (std::bit_width(odd) * 1233) >> 12;
    return guess + 1 - (odd < kPow10[guess] ? 1 : 0);
}

// Two digits of value < 100 as characters, the first in the lower byte.
inline uint64_t pairOf(uint64_t value) {
    uint16_t pair;
    std::memcpy(&pair, &kDigitPairs[2 * value], 2);
    return pair;
}

// The eight digits of value < 10^8 as characters in one word, the first digit in the lowest
// byte. value / 10^6 as a fixed-point number with kPoint fraction bits holds the first two
// digits in its integer part, and every multiplication of the fraction by 100 brings up the
// next two. The factor is rounded up by less than 1, so the product is too large by less than
// 10^8 units; that error and the smallest gap to a change of digit (2^kPoint / 10^6 units)
// both grow a hundredfold with each multiplication, so the digits are exact while
// 10^14 < 2^kPoint, and 100 fractions fit in 64 bits while 2^kPoint < 2^64 / 100.
inline uint64_t eightDigits(uint64_t value) {
    constexpr int kPoint = 56;
    constexpr uint64_t kOne = uint64_t(1) << kPoint;
    static_assert(100000000000000 < kOne && kOne < ~uint64_t(0) / 100);
    constexpr uint64_t kScale = (kOne + 999999) / 1000000;
    uint64_t y = value * kScale;
    uint64_t word = pairOf(y >> kPoint);
    y = (y & (kOne - 1)) * 100;
    word |= pairOf(y >> kPoint) << 16;
    y = (y & (kOne - 1)) * 100;
    word |= pairOf(y >> kPoint) << 32;
    y = (y & (kOne - 1)) * 100;
    return word | pairOf(y >> kPoint) << 48;
}

// The digits of two numbers below 10^8 as characters in two words, the first digit in the
// lowest byte.
struct Sixteen {
    uint64_t front, back;
};

#if defined(__SSE2__) && !defined(CURVANA_SCALAR_DIGITS)

// The digits of two numbers x below 10^4 at once, each in four 16-bit lanes: x / 1000, x / 100,
// x / 10 and x are (4x * c) / 2^16 with c = 8389, 5243, 6554, 2^15 (2^23 / 1000, 2^19 / 100
// and 2^16 / 10 rounded up, exact below 10^4), shifted right by 9, 5, 2 and 1 by a second high
// product; then each lane less ten times its left neighbour is one digit. -32768 is 2^15 as
// an unsigned lane.
inline __m128i digitsOfQuarters(__m128i lanes) {
    const __m128i divisors = _mm_setr_epi16(8389, 5243, 6554, -32768, 8389, 5243, 6554, -32768);
    const __m128i shifts = _mm_setr_epi16(128, 2048, 16384, -32768, 128, 2048, 16384, -32768);
    const __m128i quotients =
        _mm_mulhi_epu16(_mm_mulhi_epu16(_mm_slli_epi16(lanes, 2), divisors), shifts);
    const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16);
    return _mm_sub_epi16(quotients, tens);
}

inline Sixteen sixteenDigits(uint64_t front, uint64_t back) {
    const __m128i halves = _mm_set_epi64x(static_cast<int64_t>(back), static_cast<int64_t>(front));
    // x / 10^4 = x * 0xd1b71759 / 2^45 for any 32-bit x.
    const __m128i upper =
        _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi32(static_cast<int>(0xd1b71759))), 45);
    const __m128i lower = _mm_sub_epi32(halves, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
    const __m128i quarters = _mm_or_si128(upper, _mm_slli_epi64(lower, 32));
    const __m128i packed = _mm_packs_epi32(quarters, quarters);
    const __m128i doubled = _mm_unpacklo_epi16(packed, packed);
    const __m128i digits = _mm_packus_epi16(digitsOfQuarters(_mm_unpacklo_epi32(doubled, doubled)),
                                            digitsOfQuarters(_mm_unpackhi_epi32(doubled, doubled)));
    const __m128i text = _mm_add_epi8(digits, _mm_set1_epi8('0'));
    return {static_cast<uint64_t>(_mm_cvtsi128_si64(text)),
            static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(text, text)))};
}

#else

inline Sixteen sixteenDigits(uint64_t front, uint64_t back) {
    return {eightDigits(front), eightDigits(back)};
}

#endif

// Writes the eight characters of `word` with a point after the first `before` (0 .. 7) of them.
inline void putWithPoint(char* out, uint64_t word, int before) {
    const uint64_t front = (uint64_t(1) << (8 * before)) - 1;
    putWord(out, (word & front) | (uint64_t('.') << (8 * before)) | ((word & ~front) << 8));
    out[8] = static_cast<char>(word >> 56);
}

// Writes the `count` digits of value < 10^count, leading zeros included, with a point after
// the first `whole` of them (a point after the last is scratch), and returns the end of the
// digits and the point. Width 9 takes up to 9 digits and a point after 1 .. 8 of them, width
// 17 up to 17 digits and a point after 1 .. 16; out[0 .. Width + 1) is written.
template <int Width>
char* putFixed(char* out, uint64_t value, int count, int whole) {
    static_assert(Width == 9 || Width == 17);
    const uint64_t aligned = value * kPow10[Width - count];  // exactly Width digits
    const uint64_t top = aligned / kPow10[Width - 1];
    out[0] = static_cast<char>('0' + top);
    if constexpr (Width == 9) {
        putWithPoint(out + 1, eightDigits(aligned - top * kPow10[8]), whole - 1);
    } else {
        // Both quotients straight from `aligned`, not one after the other.
        const uint64_t head = aligned / kPow10[8];
        const Sixteen rest = sixteenDigits(head - top * kPow10[8], aligned - head * kPow10[8]);
        if (whole <= 8) {
            putWithPoint(out + 1, rest.front, whole - 1);
            putWord(out + 10, rest.back);
        } else {
            putWord(out + 1, rest.front);
            putWithPoint(out + 9, rest.back, whole - 9);
        }
    }
    return out + count + 1;
}

// Writes digits * 10^(exponent - count + 1) in the exponent form: "1.5497208e-06", "1e+05".
template <int Width>
char* putScientific(char* out, uint64_t digits, int count, int exponent) {
    char* const pos = putFixed<Width>(out, digits, count, 1) - (count > 1 ? 0 : 1);
    const uint64_t sign = exponent < 0 ? '-' : '+';
    const uint64_t magnitude = static_cast<uint64_t>(exponent < 0 ? -exponent : exponent);
    const uint32_t tail = static_cast<uint32_t>('e' | sign << 8 | pairOf(magnitude) << 16);
    std::memcpy(pos, &tail, 4);
    return pos + 4;
}

// The lengths of the two forms decide; the fixed form wins a tie.
inline bool scientificIsShorter(int fixedLength, int count) {
    return count + (count > 1 ? 1 : 0) + 4 < fixedLength;
}

// Writes the whole number 1 <= value < 10^16: all its digits, or the exponent form when its
// trailing zeros make that shorter ("1e+05" for 100000, "123456" as it is).
template <int Width>
char* putWhole(char* out, uint64_t value) {
    const int count = countDigits(value);
    uint64_t digits = value;
    int zeros = 0;
    while (digits % 10 == 0) {
        digits /= 10;
        ++zeros;
    }
    if (scientificIsShorter(count, count - zeros)) {
        return putScientific<Width>(out, digits, count - zeros, count - 1);
    }
    return putFixed<Width>(out, value, count, count) - 1;
}

// The first number of fraction digits p whose step 10^-p is below the width of the interval:
// 10^p > 2^shift for the width 2^e, and 3 * 10^p > 2^(shift + 2) for the width 3 * 2^(e-2)
// when the lower half-gap is halved. floor(log10) by a multiplication; fastPathFits checks
// that it is exact for every shift used.
constexpr int startDigits(int shift, int halved) {
    return ((shift * 78913 + halved * 32750) >> 18) + 1;
}

struct DoubleFormat {
    using Bits = uint64_t;
    static constexpr int kFractionBits = 52;
    static constexpr int kBias = 1075;  // v = m * 2^(field - kBias) for a normal v
    static constexpr int kWidth = 17;   // digits of a shortest text at most
};

struct FloatFormat {
    using Bits = uint32_t;
    static constexpr int kFractionBits = 23;
    static constexpr int kBias = 150;
    static constexpr int kWidth = 9;
};

// True when the fast path's arithmetic is exact for every mantissa with exponent e < 0:
// startDigits gives the first p whose step is below the width, with fewer fraction digits than
// the interval's ends; 5^p is below 2^63 and the remainder below 2^(shift - p) <= 2^61, so
// their sums and differences fit in 64 bits; v * 10^p and the ends (less than 8 from it) stay
// below 2^63, as the comparisons without jumps need.
template <class Format>
constexpr bool fastPathFits(int e) {
    const int shift = -e;
    for (int halved = 0; halved <= 1; ++halved) {
        const int p = startDigits(shift, halved);
        if (p >= static_cast<int>(kPow5.size()) || p > shift || shift - p > 61) return false;
        if (shift + 2 >= 126) return false;
        const U128 scaledWidth = halved ? 3 : 4;  // the width times 2^(shift + 2)
        const U128 limit = U128(1) << (shift + 2);
        U128 tenP = 1;
        for (int i = 0; i < p; ++i) tenP *= 10;
        if (scaledWidth * tenP <= limit || scaledWidth * (tenP / 10) > limit) return false;
        const U128 largest = (U128(2) << Format::kFractionBits) - 1;
        if (((largest * kPow5[p]) >> (shift - p)) + 8 >= (U128(1) << 63)) return false;
    }
    return true;
}

// The smallest exponent from which up to -1 the fast path is exact.
template <class Format>
constexpr int lowestFastExponent() {
    int e = -1;
    while (fastPathFits<Format>(e - 1)) --e;
    return e;
}

template <class Format>
constexpr int kMinExponent = lowestFastExponent<Format>();

// 5^27 is the last power below 2^63: doubles from 2^-36 (m >= 2^52, e >= -88) up to below
// 2^53, floats from 2^-65 (m >= 2^23, e >= -88) up to below 2^24.
static_assert(fastPathFits<DoubleFormat>(-1) && kMinExponent<DoubleFormat> == -88);
static_assert(fastPathFits<FloatFormat>(-1) && kMinExponent<FloatFormat> == -88);
// Those are normal numbers whose lower neighbour is normal too, and their decimal exponents
// (-20 .. 15) have two digits.
static_assert(kMinExponent<DoubleFormat> + DoubleFormat::kBias > 1);
static_assert(kMinExponent<FloatFormat> + FloatFormat::kBias > 1);
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);

// Writes the shortest text of v = m / 2^shift (m with its hidden bit, 0 <= shift <= -kMinExponent;
// `halved` when m is the smallest mantissa of its binade).
template <class Format>
char* putNormal(char* out, uint64_t m, int shift, bool halved) {
    if (std::countr_zero(m) >= shift) return putWhole<Format::kWidth>(out, m >> shift);

    const int lowerShift = halved ? 1 : 0;
    int p = startDigits(shift, lowerShift);
    const uint64_t five = kPow5[p];
    const int s = shift - p;  // v * 10^p = m * 5^p / 2^s, 0 <= s <= 61
    const U128 product = U128(m) * five;
    const auto floored = static_cast<uint64_t>(product >> s);  // v * 10^p rounded down
    const uint64_t rest = static_cast<uint64_t>(product) & ((uint64_t(1) << s) - 1);
    // The interval reaches 5^p / 2^(s + 1) from v * 10^p, below 5^p / 2^(s + 2) when halved:
    // the largest and the smallest d inside it (its ends are no d).
    const uint64_t high = floored + ((2 * rest + five) >> (s + 1));
    const int64_t below =
        static_cast<int64_t>(rest << (1 + lowerShift)) - static_cast<int64_t>(five);
    const uint64_t low = floored + static_cast<uint64_t>(below >> (s + 1 + lowerShift)) + 1;
    // v * 10^p rounded to the nearest d, halfway to the even one: inside the interval, whose
    // upper half-width is above 1/2 and its lower one above 1/3 (held at `low`).
    const uint64_t twice = rest << 1;
    const uint64_t unit = uint64_t(1) << s;
    const uint64_t near = floored + (less(unit, twice) | (isZero(twice ^ unit) & floored));
    // As 10^-(p - 1) is at least the width, one digit fewer leaves at most one d inside the
    // interval, which is then the answer: the multiple of 10 below `high` when not below
    // `low`. That holds for about four values in ten, as good as at random, so it is chosen
    // (like the rounding) without a jump, which would be mispredicted that often.
    const uint64_t fewerHigh = high / 10;
    const uint64_t fewer = 1 - less(fewerHigh * 10, low);
    const uint64_t keep = fewer - 1;  // all ones when no digit fewer works
    uint64_t d = (std::max(near, low) & keep) | (fewerHigh & ~keep);
    p -= static_cast<int>(fewer);
    // The only d left may have trailing zeros: values with few digits, like 0.5.
    if ((fewer & isZero(d % 10)) != 0) {
        do {
            d /= 10;
            --p;
        } while (p > 1 && d % 10 == 0);
    }

    // The fixed form: the integer part of v ("0" below 1), the point, p digits; or the exponent
    // form when shorter, which it can be only below 1.
    const uint64_t integer = shift < 64 ? m >> shift : 0;
    const int whole = countDigits(integer);
    const int count = countDigits(d);
    if (scientificIsShorter(whole + p + 1, count)) {
        return putScientific<Format::kWidth>(out, d, count, count - 1 - p);
    }
    if (whole + p <= 9) return putFixed<9>(out, d, whole + p, whole);
    if (whole + p <= 17) return putFixed<17>(out, d, whole + p, whole);
    // Below 0.1 with more than 16 digits after the point: "0.", the zeros, the digit in front
    // of the last sixteen (d < 10^17), the sixteen.
    const uint64_t front = d / kPow10[16];
    std::memcpy(out, "0.000000", 8);  // at most three zeros precede the digits here
    out += p - 15;
    *out++ = static_cast<char>('0' + front);
    return putFixed<17>(out, d - front * kPow10[16], 16, 16) - 1;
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
    *out = '-';
    out += bits >> kSignBit;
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
    const bool negative = value < 0;
    *out = '-';
    out += negative ? 1 : 0;
    const uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // The digits do not wait for their count: it only shifts away the leading zeros.
    const int count = countDigits(magnitude);
    if (magnitude < 100000000) {
        putWord(out, eightDigits(magnitude) >> (8 * (8 - count)));
        return out + count;
    }
    const uint32_t top = magnitude / 100000000;  // one or two digits
    const auto front = static_cast<uint16_t>(pairOf(top) >> (8 * (10 - count)));
    std::memcpy(out, &front, 2);
    putWord(out + count - 8, eightDigits(magnitude - top * 100000000));
    return out + count;
}

}  // namespace curvana::files
