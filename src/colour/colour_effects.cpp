/*
 * Computes one colour channel's value from the working coordinates by a numbered effect:
 * self-coloured, gradients of two ramps, quotients, powers of polynomials, two-colour thresholds
 * or a random draw. Each family is a constexpr table of rows, and a template per family reads its
 * row at compile time. effectAt lays these into one dispatch table, with each effect's index
 * following from the table sizes before it. Each effect takes the channel's current value and
 * returns it changed only by the steps that succeed. A step giving NaN or a number beyond 32 bits
 * leaves the value as it was.
 */
#include "colour/colour_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "base/numbers.h"

namespace curvana::colour {

namespace {

// ---------------------------------------------------------------------------------------------
// Inputs and stores

// One evaluation's inputs. The two 16-bit differences are NaN when they overflow, so that every
// step that needs one fails and is abandoned.
struct EffectInput {
    // Holding the singles in doubles makes the polynomials and ramps below compute in double
    // precision.
    double x, y;      // the working coordinates (singles, held exactly)
    double min, max;  // Minimum and Maximum
    double rise;      // Maximum - Minimum
    double fall;      // Minimum - Maximum
};

// value = round(v), halves to even; skipped when v is NaN or beyond 32 bits.
inline void storeRounded(int32_t& value, double v) noexcept {
    int32_t r;
    // A failed conversion leaves value untouched, which is how a failing step is abandoned. Since
    // halves go to even, 2.5 stores 2 and 3.5 stores 4.
    if (tryCLng(v, r)) value = r;
}

// value = whole part of v (rounded down); skipped as above.
inline void storeFloor(int32_t& value, double v) noexcept {
    int32_t r;
    // Flooring first makes negatives go down: -0.5 gives -1, where storeRounded would give 0.
    if (tryCLng(std::floor(v), r)) value = r;
}

inline EffectInput inputOf(const Channel& channel, float x, float y) noexcept {
    // For Minimum 10 and Maximum 200, rise is 190 and fall is -190.
    return {x,
            y,
            static_cast<double>(channel.Minimum),
            static_cast<double>(channel.Maximum),
            difference16(channel.Maximum, channel.Minimum),
            difference16(channel.Minimum, channel.Maximum)};
}

// One effect: takes the working value and returns it, changed by the steps that succeed.
using EffectFunction = int32_t (*)(const Channel&, float x, float y, int32_t value, UniformRandom&);

// ---------------------------------------------------------------------------------------------
// 0: self-coloured. The coordinates are 0 plus the jitter, so only a jittered channel varies.
// (applyColourEffect decides the unjittered case inline, before the table.)

int32_t selfColoured(const Channel& channel, float x, float, int32_t value,
                     UniformRandom&) noexcept {
    // Without jitter the coordinate carries nothing, so the channel is just its Minimum.
    if (channel.Randomize == 0) return channel.Minimum;
    // If x is NaN, value keeps the caller's value and is still clamped. For example, x = 0.25 with
    // Minimum 100 gives 132.
    storeRounded(value, x * 128.0 + channel.Minimum);
    return std::clamp(value, 0, 255);
}

// ---------------------------------------------------------------------------------------------
// 1..40: gradients, round(P), round((P + Q) / 2) or round(P * Q / 256) of two ramps.

// The ramps and mixes are described where they are declared.
using Shape = RampShape;
enum class Axis : uint8_t { X, Y };

struct Term {
    Shape shape;
    Axis axis;
    constexpr bool operator==(const Term&) const = default;
};

// The shape None makes termValue return 0, so kNone's axis is never used.
constexpr Term kNone{Shape::None, Axis::X};
constexpr Term kRampX{Shape::Ramp, Axis::X}, kRampY{Shape::Ramp, Axis::Y};
constexpr Term kVeeX{Shape::Vee, Axis::X}, kVeeY{Shape::Vee, Axis::Y};
constexpr Term kFallRampX{Shape::FallRamp, Axis::X}, kFallRampY{Shape::FallRamp, Axis::Y};
constexpr Term kFallVeeX{Shape::FallVee, Axis::X}, kFallVeeY{Shape::FallVee, Axis::Y};
constexpr Term kLowRampX{Shape::LowRamp, Axis::X}, kLowRampY{Shape::LowRamp, Axis::Y};
constexpr Term kLowVeeX{Shape::LowVee, Axis::X}, kLowVeeY{Shape::LowVee, Axis::Y};

// For Minimum 0 and Maximum 200, Ramp runs 0, 100, 200 at t = -1, 0, 1. Vee gives Minimum at t = 0
// and Maximum at t = ±1. FallRamp runs from Maximum down to Minimum. LowRamp runs from Minimum
// down to 2 * Minimum - Maximum, so -200 here. A NaN rise or fall makes the term NaN, and its
// store is skipped.
inline double termValue(Term term, const EffectInput& in) noexcept {
    const double t = term.axis == Axis::X ? in.x : in.y;
    switch (term.shape) {
        case Shape::Ramp:
            return (t + 1) * in.rise / 2 + in.min;
        case Shape::Vee:
            return std::fabs(t) * in.rise + in.min;
        case Shape::FallRamp:
            return (t + 1) * in.fall / 2 + in.max;
        case Shape::FallVee:
            return std::fabs(t) * in.fall + in.max;
        case Shape::LowRamp:
            return (t + 1) * in.fall / 2 + in.min;
        case Shape::LowVee:
            return std::fabs(t) * in.fall + in.min;
        case Shape::None:
            break;
    }
    return 0;
}

using Mix = RampMix;

struct GradientRow {
    Term p, q;
    Mix mix;
};

constexpr int kFirstGradient = 1;
// The row at position i is effect i + 1, so reordering rows renumbers the effects.
constexpr GradientRow kGradients[] = {
    /*  1 */ {kRampX, kNone, Mix::Alone},
    /*  2 */ {kVeeX, kNone, Mix::Alone},
    /*  3 */ {kRampY, kNone, Mix::Alone},
    /*  4 */ {kVeeY, kNone, Mix::Alone},
    /*  5 */ {kRampX, kRampY, Mix::Mean},
    /*  6 */ {kVeeX, kVeeY, Mix::Mean},
    /*  7 */ {kVeeX, kRampY, Mix::Mean},
    /*  8 */ {kRampX, kVeeY, Mix::Mean},
    /*  9 */ {kRampX, kRampY, Mix::Product},
    /* 10 */ {kVeeX, kVeeY, Mix::Product},
    /* 11 */ {kVeeX, kRampY, Mix::Product},
    /* 12 */ {kRampX, kVeeY, Mix::Product},
    /* 13 */ {kVeeX, kRampX, Mix::Mean},
    /* 14 */ {kVeeY, kRampY, Mix::Mean},
    /* 15 */ {kRampX, kVeeX, Mix::Product},
    /* 16 */ {kRampY, kVeeY, Mix::Product},
    /* 17 */ {kRampX, kFallRampY, Mix::Mean},
    /* 18 */ {kVeeX, kFallVeeY, Mix::Mean},
    /* 19 */ {kVeeX, kFallRampY, Mix::Mean},
    /* 20 */ {kRampX, kFallVeeY, Mix::Mean},
    /* 21 */ {kRampX, kFallRampY, Mix::Product},
    /* 22 */ {kVeeX, kFallVeeY, Mix::Product},
    /* 23 */ {kVeeX, kFallRampY, Mix::Product},
    /* 24 */ {kRampX, kFallVeeY, Mix::Product},
    /* 25 */ {kVeeX, kFallRampX, Mix::Mean},
    /* 26 */ {kVeeY, kFallRampY, Mix::Mean},
    /* 27 */ {kRampX, kFallVeeX, Mix::Product},
    /* 28 */ {kRampY, kFallVeeY, Mix::Product},
    /* 29 */ {kRampX, kLowRampY, Mix::Mean},
    /* 30 */ {kVeeX, kLowVeeY, Mix::Mean},
    /* 31 */ {kVeeX, kLowRampY, Mix::Mean},
    /* 32 */ {kRampX, kLowVeeY, Mix::Mean},
    /* 33 */ {kRampX, kLowRampY, Mix::Product},
    /* 34 */ {kVeeX, kLowVeeY, Mix::Product},
    /* 35 */ {kVeeX, kLowRampY, Mix::Product},
    /* 36 */ {kRampX, kLowVeeY, Mix::Product},
    /* 37 */ {kVeeX, kLowRampX, Mix::Mean},
    /* 38 */ {kVeeY, kLowRampY, Mix::Mean},
    /* 39 */ {kRampX, kLowVeeX, Mix::Product},
    /* 40 */ {kRampY, kLowVeeY, Mix::Product},
};
constexpr int kGradientCount = static_cast<int>(std::size(kGradients));

// Rows 17..28 repeat rows 5..16 with the second ramp falling, rows 29..40 with it low.
constexpr Shape turned(Shape s, bool low) {
    if (s == Shape::Ramp) return low ? Shape::LowRamp : Shape::FallRamp;
    if (s == Shape::Vee) return low ? Shape::LowVee : Shape::FallVee;
    return s;
}
// Positions 4..15 are effects 5..16, and their copies sit 12 (falling) and 24 (low) positions
// later. Editing one half without the other stops the build.
constexpr bool gradientsRepeatTheirBase() {
    for (int i = 4; i < 16; ++i) {
        for (bool low : {false, true}) {
            const GradientRow& base = kGradients[i];
            const GradientRow& copy = kGradients[i + (low ? 24 : 12)];
            const Term q{turned(base.q.shape, low), base.q.axis};
            if (!(copy.p == base.p) || !(copy.q == q) || copy.mix != base.mix) return false;
        }
    }
    return true;
}
static_assert(gradientsRepeatTheirBase());

// In product mode, Minimum 0, Maximum 255 and t = 1 on both ramps give 255 * 255 / 256 = 254.0039,
// stored as 254.
template <int Index>
int32_t gradient(const Channel& channel, float x, float y, int32_t value, UniformRandom&) noexcept {
    const EffectInput in = inputOf(channel, x, y);
    constexpr GradientRow row = kGradients[Index - kFirstGradient];
    const double p = termValue(row.p, in);
    if constexpr (row.mix == Mix::Alone) {
        storeRounded(value, p);
    } else if constexpr (row.mix == Mix::Mean) {
        storeRounded(value, (p + termValue(row.q, in)) / 2);
    } else {
        storeRounded(value, p * termValue(row.q, in) / 256);
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// 41..54: quotients. (1) V = Min; (2) V = round(V + f * D / 2); then, for 49..54,
// (3) V = round(V + g / 2). A zero divisor abandons step 2 only.

enum class Ratio : uint8_t { XOverSum, YOverSum, YOverX, XOverY };

struct QuotientRow {
    Ratio f;
    bool magnitude;  // |f| instead of f
    Term g;          // the ramp added in step 3, or none
};

// This is 1 + 40 = 41. Each family's first index follows from the sizes of the tables before it.
constexpr int kFirstQuotient = kFirstGradient + kGradientCount;
constexpr QuotientRow kQuotients[] = {
    /* 41 */ {Ratio::XOverSum, false, kNone},
    /* 42 */ {Ratio::XOverSum, true, kNone},
    /* 43 */ {Ratio::YOverSum, false, kNone},
    /* 44 */ {Ratio::YOverSum, true, kNone},
    /* 45 */ {Ratio::YOverX, false, kNone},
    /* 46 */ {Ratio::YOverX, true, kNone},
    /* 47 */ {Ratio::XOverY, false, kNone},
    /* 48 */ {Ratio::XOverY, true, kNone},
    /* 49 */ {Ratio::XOverSum, false, kRampX},
    /* 50 */ {Ratio::XOverSum, false, kRampY},
    /* 51 */ {Ratio::YOverSum, false, kRampX},
    /* 52 */ {Ratio::YOverSum, false, kRampY},
    /* 53 */ {Ratio::YOverX, false, kRampX},
    /* 54 */ {Ratio::XOverY, false, kRampX},
};
constexpr int kQuotientCount = static_cast<int>(std::size(kQuotients));

// The quotient, NaN for a zero divisor (0 / 0 included).
inline double ratioValue(Ratio f, const EffectInput& in) noexcept {
    switch (f) {
        case Ratio::XOverSum:
            // The sum is zero where x = -y, so on that diagonal step 2 is skipped.
            return pdiv(in.x, in.x + in.y);
        case Ratio::YOverSum:
            return pdiv(in.y, in.x + in.y);
        case Ratio::YOverX:
            return pdiv(in.y, in.x);
        case Ratio::XOverY:
            return pdiv(in.x, in.y);
    }
    return kFail;
}

template <int Index>
int32_t quotient(const Channel& channel, float x, float y, int32_t value, UniformRandom&) noexcept {
    const EffectInput in = inputOf(channel, x, y);
    constexpr QuotientRow row = kQuotients[Index - kFirstQuotient];
    // Resetting to Minimum first means a failed step 2 leaves Minimum, not the caller's value.
    value = channel.Minimum;
    double f = ratioValue(row.f, in);
    if constexpr (row.magnitude) f = std::fabs(f);
    // With Minimum 0, Maximum 100 and x = y = 0.5, XOverSum is 0.5, giving 0 + 0.5 * 100 / 2 = 25.
    storeRounded(value, value + f * in.rise / 2);
    // Step 3 starts from the rounded step 2 value. In the example above, effect 49 adds (0.5 + 1)
    // * 100 / 2 / 2 = 37.5, and 62.5 rounds to 62.
    if constexpr (row.g.shape != Shape::None) storeRounded(value, value + termValue(row.g, in) / 2);
    return value;
}

// ---------------------------------------------------------------------------------------------
// 55..60: a polynomial q of the coordinates raised to p = (Contrast + 50) / 100 and scaled by
// |Max - Min|, not offset by Min:
//   Max > Min: round(SignedPower(q, p) * (Max - Min))
//   otherwise: round((1 - SignedPower(q, p)) * (Min - Max))

enum class Polynomial : uint8_t {
    SumOfSquares,
    DifferenceOfSquares,
    SumOfCubes,
    DifferenceOfCubes,
    MagnitudeOfSumOfCubes,
    MagnitudeOfDifferenceOfCubes
};

constexpr int kFirstPower = kFirstQuotient + kQuotientCount;
constexpr Polynomial kPowers[] = {
    /* 55 */ Polynomial::SumOfSquares,
    /* 56 */ Polynomial::DifferenceOfSquares,
    /* 57 */ Polynomial::SumOfCubes,
    /* 58 */ Polynomial::DifferenceOfCubes,
    /* 59 */ Polynomial::MagnitudeOfSumOfCubes,
    /* 60 */ Polynomial::MagnitudeOfDifferenceOfCubes,
};
constexpr int kPowerCount = static_cast<int>(std::size(kPowers));

inline double polynomialValue(Polynomial q, double x, double y) noexcept {
    switch (q) {
        case Polynomial::SumOfSquares:
            return x * x + y * y;
        case Polynomial::DifferenceOfSquares:
            return x * x - y * y;
        case Polynomial::SumOfCubes:
            return x * x * x + y * y * y;
        case Polynomial::DifferenceOfCubes:
            return x * x * x - y * y * y;
        case Polynomial::MagnitudeOfSumOfCubes:
            return std::fabs(x * x * x + y * y * y);
        case Polynomial::MagnitudeOfDifferenceOfCubes:
            return std::fabs(x * x * x - y * y * y);
    }
    return kFail;
}

template <int Index>
int32_t power(const Channel& channel, float x, float y, int32_t value, UniformRandom&) noexcept {
    const EffectInput in = inputOf(channel, x, y);
    constexpr Polynomial q = kPowers[Index - kFirstPower];
    // Contrast 50 gives p = 1 and Contrast 0 gives p = 0.5.
    const float p = psingle((channel.Contrast + 50.0) / 100.0);
    // The polynomial is rounded to single before the power. For x = y = 0.5, SumOfSquares is 0.5,
    // and with p = 1 and Maximum 200 over Minimum 0 the result is 100.
    const double bent = SignedPower(psingle(polynomialValue(q, in.x, in.y)), p);
    // Equal Minimum and Maximum take the second branch with fall 0, so the value becomes 0. If
    // bent is NaN, the stores skip and the value is kept.
    if (channel.Maximum > channel.Minimum) {
        storeRounded(value, bent * in.rise);
    } else {
        storeRounded(value, (1 - bent) * in.fall);
    }
    return value;
}

// ---------------------------------------------------------------------------------------------
// 61..86: two colours, V = Max where the row's condition holds, else Min. The channel's
// Contrast c is the threshold. Every compared quantity is a single; a quantity that overflows
// fails the evaluation, and V keeps its value.

class TwoColourTerms {
public:
    // NaN coordinates mark the evaluation failed at once, since no comparison with them can
    // decide.
    TwoColourTerms(float x, float y, float contrast)
        : x(x), y(y), m_c(contrast), m_failed(std::isnan(x) || std::isnan(y)) {}

    const double x, y;

    // Contrast 25 gives t1 = 0.5 and t2 = 0.75.
    float t1() noexcept { return check(psingle(m_c / 50.0)); }
    float t2() noexcept { return check(psingle((m_c + 50.0) / 100.0)); }
    // The sign of c + 0.01 in single arithmetic: +1 above -0.01, 0 at -0.01, -1 below.
    float s() noexcept { return static_cast<float>(sgn(m_c + 0.01f)); }
    // Y1 raises y to t1 and Y2 raises y to e, keeping y's sign.
    float Y1() noexcept { return check(SignedPower(static_cast<float>(y), t1())); }
    float Y2() noexcept { return check(SignedPower(static_cast<float>(y), e())); }
    // A compared quantity, rounded to single.
    float single(double v) noexcept { return check(psingle(v)); }
    // SignedPower of a quantity rounded to single.
    float power(double base, float exponent) noexcept {
        return check(SignedPower(single(base), exponent));
    }

    bool failed() const noexcept { return m_failed; }

private:
    // SignedPower(10, c / 100): with a negative c the sign-keeping power ignores the
    // exponent's sign, so e is 10^(|c| / 100), never below 1.
    float e() noexcept { return check(SignedPower(10.0f, psingle(m_c / 100.0))); }

    // Every term that can overflow passes through here. One NaN anywhere marks the whole
    // evaluation failed.
    float check(float v) noexcept {
        if (std::isnan(v)) m_failed = true;
        return v;
    }

    float m_c;
    bool m_failed;
};

using Condition = bool (*)(TwoColourTerms&);
using Terms = TwoColourTerms;

constexpr int kFirstTwoColour = kFirstPower + kPowerCount;
// Lambdas without captures convert to plain function pointers, so the table is constexpr. Because
// || and && short-circuit, only the terms a condition actually evaluates can mark it failed.
constexpr Condition kTwoColours[] = {
    /* 61 */ [](Terms& t) { return t.t1() >= t.power(t.x * t.x + t.y * t.y, 0.5f) * t.s(); },
    /* 62 */ [](Terms& t) { return 0.5f >= t.power(t.x * t.x + t.y * t.y, t.t2()); },
    /* 63 */
    [](Terms& t) { return t.t1() >= t.power(t.x * t.x * t.x + t.y * t.y * t.y, 0.5f) * t.s(); },
    /* 64 */ [](Terms& t) { return 0.5f >= t.power(t.x * t.x * t.x + t.y * t.y * t.y, t.t2()); },
    /* 65 */
    [](Terms& t) {
        return t.t1() >= t.power(std::fabs(t.x * t.x * t.x + t.y * t.y * t.y), 0.5f) * t.s();
    },
    /* 66 */
    [](Terms& t) {
        return t.t1() >= t.power(std::fabs(t.y * t.y * t.y - t.x * t.x * t.x), 0.5f) * t.s();
    },
    /* 67 */ [](Terms& t) { return t.t1() >= t.single(t.x + t.y); },
    /* 68 */ [](Terms& t) { return t.t1() >= t.single(t.x - t.y); },
    /* 69 */ [](Terms& t) { return t.Y1() >= t.x; },
    /* 70 */ [](Terms& t) { return t.Y1() >= -t.x; },
    /* 71 */ [](Terms& t) { return t.t1() >= t.x || t.t1() >= t.y; },
    /* 72 */ [](Terms& t) { return t.t1() >= t.x || t.t1() <= t.y; },
    /* 73 */ [](Terms& t) { return t.t1() <= t.x || t.t1() >= t.y; },
    /* 74 */ [](Terms& t) { return t.t1() <= t.x || t.t1() <= t.y; },
    /* 75 */ [](Terms& t) { return t.Y2() >= t.x; },
    /* 76 */ [](Terms& t) { return t.Y2() >= -t.x; },
    /* 77 */ [](Terms& t) { return t.t1() >= t.x; },
    /* 78 */ [](Terms& t) { return t.t1() >= t.y; },
    /* 79 */ [](Terms& t) { return t.t2() >= std::fabs(t.x); },
    /* 80 */ [](Terms& t) { return t.t2() >= std::fabs(t.y); },
    /* 81 */ [](Terms& t) { return t.t2() >= std::fabs(t.x) || t.t2() >= std::fabs(t.y); },
    /* 82 */ [](Terms& t) { return t.t2() >= std::fabs(t.x) || t.t2() <= std::fabs(t.y); },
    /* 83 */ [](Terms& t) { return !(t.Y2() < t.x && t.Y2() < -t.x); },
    /* 84 */ [](Terms& t) { return !(t.Y2() < t.x && t.Y2() > -t.x); },
    /* 85 */ [](Terms& t) { return !(t.Y2() > t.x && t.Y2() < -t.x); },
    /* 86 */ [](Terms& t) { return !(t.Y2() > t.x && t.Y2() > -t.x); },
};
constexpr int kTwoColourCount = static_cast<int>(std::size(kTwoColours));

template <int Index>
int32_t twoColour(const Channel& channel, float x, float y, int32_t value,
                  UniformRandom&) noexcept {
    TwoColourTerms terms(x, y, channel.Contrast);
    // The condition is evaluated before failure is checked, because the terms set the failure flag
    // while being computed.
    const bool holds = kTwoColours[Index - kFirstTwoColour](terms);
    if (terms.failed()) return value;
    return holds ? channel.Maximum : channel.Minimum;
}

// ---------------------------------------------------------------------------------------------
// 87: random, the whole part of u * D + Min for a fresh u in [0, 1). The number is drawn even
// when D overflows, so the generator's sequence does not depend on the settings.

constexpr int kRandomEffect = kFirstTwoColour + kTwoColourCount;
// The families hold 1 + 40 + 14 + 6 + 26 numbers, so the random effect is 87 and there are 88
// effects.
static_assert(kRandomEffect == kColourEffectCount - 1);

int32_t randomEffect(const Channel& channel, float, float, int32_t value,
                     UniformRandom& random) noexcept {
    // u is below 1, so when Maximum exceeds Minimum the floor is at most Maximum - 1. For example,
    // u = 0.5 with Minimum 10 and Maximum 30 gives 20.
    const double u = random.next();
    storeFloor(value, u * difference16(channel.Maximum, channel.Minimum) + channel.Minimum);
    return value;
}

// ---------------------------------------------------------------------------------------------
// The dispatch table, one function per index.

template <int Index>
constexpr EffectFunction effectAt() {
    // The bounds are checked in ascending order, so each branch covers one family's index range.
    if constexpr (Index < kFirstGradient) {
        return selfColoured;
    } else if constexpr (Index < kFirstQuotient) {
        return gradient<Index>;
    } else if constexpr (Index < kFirstPower) {
        return quotient<Index>;
    } else if constexpr (Index < kFirstTwoColour) {
        return power<Index>;
    } else if constexpr (Index < kRandomEffect) {
        return twoColour<Index>;
    } else {
        return randomEffect;
    }
}

template <std::size_t... Index>
constexpr std::array<EffectFunction, sizeof...(Index)> makeEffects(std::index_sequence<Index...>) {
    // The pack expansion instantiates one family template per index, building the whole table at
    // compile time.
    return {effectAt<static_cast<int>(Index)>()...};
}

constexpr auto kEffects = makeEffects(std::make_index_sequence<kColourEffectCount>());

}  // namespace

int32_t detail::applyTabledEffect(const Channel& channel, float x, float y, int32_t value,
                                  UniformRandom& random) noexcept {
    // An effect number outside the table returns the value unchanged.
    if (channel.Effect < 0 || channel.Effect >= kColourEffectCount) return value;
    return kEffects[channel.Effect](channel, x, y, value, random);
}

}  // namespace curvana::colour

namespace curvana::colour {

// This returns false and leaves out untouched for any effect outside 1..40. For example, effect 17
// gives p Ramp on x and q FallRamp on y (qOnY true), with mix Mean.
bool gradientForm(int effect, GradientForm& out) noexcept {
    const int row = effect - kFirstGradient;
    if (row < 0 || row >= static_cast<int>(std::size(kGradients))) return false;
    const GradientRow& g = kGradients[row];
    out.p = g.p.shape;
    out.q = g.q.shape;
    out.pOnY = g.p.axis == Axis::Y;
    out.qOnY = g.q.axis == Axis::Y;
    out.mix = g.mix;
    return true;
}

}  // namespace curvana::colour
