#include "engine/twisting.h"

#include <cmath>

#include "base/numbers.h"

namespace curvana::engine {

namespace {

// The formulas below are written for the coordinate being twisted (s), the other coordinate
// (o), the own centre (c), the other centre (co) and the factors a1..a5 (b1..b5 for y). The
// comment of each gives it as the x list writes it, with the x effects that use it and the y
// effects that use it.

// P of the formulas: the sign-keeping power, its argument stored as a single first. The
// exponents are factors, which are singles already.
inline double P(double v, double e) noexcept {
    return SignedPower(psingle(v), static_cast<float>(e));
}

// The factors widened, so that every sum and product is taken in double precision and an
// out-of-range result shows up where it is stored as a single.
struct Factors {
    double a1, a2, a3, a4, a5;
};
inline Factors factors(const TwistPoint& p) noexcept {
    return {p.factor[0], p.factor[1], p.factor[2], p.factor[3], p.factor[4]};
}

inline double sq(double v) noexcept {
    return v * v;
}

// a5·x − P(P(cx² + a4·x·y, a1), a2)·a3   (x 1, y 1)
double centreSquare(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self - P(P(sq(p.centre) + f.a4 * p.self * p.other, f.a1), f.a2) * f.a3;
}

// a5·x − P(a4·P(x − cx, a1) + P(y, a1), a2)·a3   (x 2, y 2)
double offsetPlusOther(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self - P(f.a4 * P(p.self - p.centre, f.a1) + P(p.other, f.a1), f.a2) * f.a3;
}

// a5·x − P(P(y, a1) − a4·P(x − cx, a1), a2)·a3   (x 3, y 3)
double otherMinusOffset(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self - P(P(p.other, f.a1) - f.a4 * P(p.self - p.centre, f.a1), f.a2) * f.a3;
}

// P(a5·P(cx, a1) + a4·P(x, a1), a2)·a3   (x 4, y 4)
double powerSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * P(p.centre, f.a1) + f.a4 * P(p.self, f.a1), f.a2) * f.a3;
}

// P(a5·P(cx, a1) − a4·P(x, a1), a2)·a3   (x 5, y 5)
double powerDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * P(p.centre, f.a1) - f.a4 * P(p.self, f.a1), f.a2) * f.a3;
}

// P(a5·P(x − cx, a1) − a4·P(y − cy, a1), a2)·a3   (x 6, 8)
double offsetsSubtracted(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * P(p.self - p.centre, f.a1) - f.a4 * P(p.other - p.otherCentre, f.a1), f.a2) *
           f.a3;
}

// a5·x + P(P(x − cx, a1) − a4·P(y − cy, a1), a2)·a3   (x 7)
double addOffsetsSubtracted(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self +
           P(P(p.self - p.centre, f.a1) - f.a4 * P(p.other - p.otherCentre, f.a1), f.a2) * f.a3;
}

// In y terms: P(b5·P(x − cx, b1) + b4·P(y − cy, b1), b2)·b3   (y 6, 7)
double offsetsAdded(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * P(p.other - p.otherCentre, f.a1) + f.a4 * P(p.self - p.centre, f.a1), f.a2) *
           f.a3;
}

// In y terms: b5·y + P(P(x − cx, b1) + b4·P(y − cy, b1), b2)·b3   (y 8)
double addOffsetsAdded(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self +
           P(P(p.other - p.otherCentre, f.a1) + f.a4 * P(p.self - p.centre, f.a1), f.a2) * f.a3;
}

// a5·x − P(1 − a4·abs(P(x − cx, a1)), a2)·a3   (x 9, y 9)
double foldedOffset(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self - P(1.0 - f.a4 * std::fabs(P(p.self - p.centre, f.a1)), f.a2) * f.a3;
}

// a5·x + P(P(cx, a1) + a4·P(x, a1), a2)·a3   (x 10, y 10)
double addPowerSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + P(P(p.centre, f.a1) + f.a4 * P(p.self, f.a1), f.a2) * f.a3;
}

// a5·x + (P(cx, a1) + a4·P(x, a2))·a3   (x 11, y 11)
double addPlainSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + (P(p.centre, f.a1) + f.a4 * P(p.self, f.a2)) * f.a3;
}

// a5·x − (a4·abs(x·y) + P(cx², a1))·a3   (x 12, y 12)
double productPull(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self -
           (f.a4 * std::fabs(static_cast<double>(p.self) * p.other) + P(sq(p.centre), f.a1)) * f.a3;
}

// sin(a5·P(cx, a1) + a4·P(x, a2))·a3   (x 13, y 13)
double sineOfSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return std::sin(f.a5 * P(p.centre, f.a1) + f.a4 * P(p.self, f.a2)) * f.a3;
}

// sin(P(a5·P(cx, a1) + a4·P(x, a1), a2))·a3   (x 14, y 14)
double sineOfPowerSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return std::sin(P(f.a5 * P(p.centre, f.a1) + f.a4 * P(p.self, f.a1), f.a2)) * f.a3;
}

// (sin(a5·P(cx, a1)) + a4·sin(P(x, a2)))·a3   (x 15, y 15)
double sumOfSines(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return (std::sin(f.a5 * P(p.centre, f.a1)) + f.a4 * std::sin(P(p.self, f.a2))) * f.a3;
}

// P(a5·sin(P(cx, a1)) + a4·sin(P(x, a1)), a2)·a3   (x 16, y 16)
double powerOfSineSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * std::sin(P(p.centre, f.a1)) + f.a4 * std::sin(P(p.self, f.a1)), f.a2) * f.a3;
}

// sin(a5·P(cx, a1) − a4·P(x, a2))·a3   (x 17, y 17)
double sineOfDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return std::sin(f.a5 * P(p.centre, f.a1) - f.a4 * P(p.self, f.a2)) * f.a3;
}

// sin(P(a5·P(cx, a1) − a4·P(x, a1), a2))·a3   (x 18, y 18)
double sineOfPowerDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return std::sin(P(f.a5 * P(p.centre, f.a1) - f.a4 * P(p.self, f.a1), f.a2)) * f.a3;
}

// (sin(a5·P(cx, a1)) − a4·sin(P(x, a2)))·a3   (x 19, 21; y 19)
double differenceOfSines(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return (std::sin(f.a5 * P(p.centre, f.a1)) - f.a4 * std::sin(P(p.self, f.a2))) * f.a3;
}

// P(a5·sin(P(cx, a1)) − a4·sin(P(x, a1)), a2)·a3   (x 20, y 20)
double powerOfSineDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return P(f.a5 * std::sin(P(p.centre, f.a1)) - f.a4 * std::sin(P(p.self, f.a1)), f.a2) * f.a3;
}

// a5·x + (sin(P(cx, a1)) − a4·sin(P(x, a2)))·a3   (x 22, 23, 24, 25)
double addDifferenceOfSines(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + (std::sin(P(p.centre, f.a1)) - f.a4 * std::sin(P(p.self, f.a2))) * f.a3;
}

// In y terms: b5·y + (P(cy, b1) − b4·sin(P(y, b2)))·b3   (y 21, 23)
double addPowerMinusSine(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + (P(p.centre, f.a1) - f.a4 * std::sin(P(p.self, f.a2))) * f.a3;
}

// In y terms: (b5·P(cy, b1) − b4·sin(P(y, b2)))·b3   (y 22)
double powerMinusSine(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return (f.a5 * P(p.centre, f.a1) - f.a4 * std::sin(P(p.self, f.a2))) * f.a3;
}

// In y terms: (b5·P(cy, b1) − b4·P(y, b2))·b3   (y 24)
double plainDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return (f.a5 * P(p.centre, f.a1) - f.a4 * P(p.self, f.a2)) * f.a3;
}

// In y terms: b5·y + (P(cy, b1) − b4·P(y, b2))·b3   (y 25)
double addPlainDifference(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + (P(p.centre, f.a1) - f.a4 * P(p.self, f.a2)) * f.a3;
}

// The sum P(cx, a1) + a4·P(x, a2) that effects 26 to 30 build on.
inline double centredSum(const TwistPoint& p, const Factors& f) noexcept {
    return P(p.centre, f.a1) + f.a4 * P(p.self, f.a2);
}

// a5·x + a3·ln(abs(P(cx, a1) + a4·P(x, a2)))   (x 26; y 26, 28, 30)
double addLogarithm(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + f.a3 * plog(std::fabs(centredSum(p, f)));
}

// a5·x + a3·exp(a5·P(cx, a1) + a4·P(x, a2))   (x 27; y 27, 29)
double addExponential(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + f.a3 * pexp(f.a5 * P(p.centre, f.a1) + f.a4 * P(p.self, f.a2));
}

// a5·x + a3·abs(P(cx, a1) + a4·P(x, a2))   (x 28)
double addMagnitude(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + f.a3 * std::fabs(centredSum(p, f));
}

// a5·x + a3·(a5·P(cx, a1) + a4·P(x, a2))   (x 29)
double addWeightedSum(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + f.a3 * (f.a5 * P(p.centre, f.a1) + f.a4 * P(p.self, f.a2));
}

// a5·x + a3·exp(abs(P(cx, a1) + a4·P(x, a2)))   (x 30)
double addExponentialOfMagnitude(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self + f.a3 * pexp(std::fabs(centredSum(p, f)));
}

// x + a5·P(a3·q, a4)   (x 31, 32; y 31, 33)
double drift(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return p.self + f.a5 * P(f.a3 * p.q, f.a4);
}

// a5·x·P(a3·q, a4)   (x 33, 34; y 32, 34)
double growth(const TwistPoint& p) noexcept {
    const Factors f = factors(p);
    return f.a5 * p.self * P(f.a3 * p.q, f.a4);
}

// The formula of each effect number, for x and for y.
constexpr std::array<TwistFormula, kTwistEffectCount + 1> kXFormulas = {
    nullptr,                    // No effect
    centreSquare,               // 1
    offsetPlusOther,            // 2
    otherMinusOffset,           // 3
    powerSum,                   // 4
    powerDifference,            // 5
    offsetsSubtracted,          // 6
    addOffsetsSubtracted,       // 7
    offsetsSubtracted,          // 8
    foldedOffset,               // 9
    addPowerSum,                // 10
    addPlainSum,                // 11
    productPull,                // 12
    sineOfSum,                  // 13
    sineOfPowerSum,             // 14
    sumOfSines,                 // 15
    powerOfSineSum,             // 16
    sineOfDifference,           // 17
    sineOfPowerDifference,      // 18
    differenceOfSines,          // 19
    powerOfSineDifference,      // 20
    differenceOfSines,          // 21
    addDifferenceOfSines,       // 22
    addDifferenceOfSines,       // 23
    addDifferenceOfSines,       // 24
    addDifferenceOfSines,       // 25
    addLogarithm,               // 26
    addExponential,             // 27
    addMagnitude,               // 28
    addWeightedSum,             // 29
    addExponentialOfMagnitude,  // 30
    drift,                      // 31
    drift,                      // 32
    growth,                     // 33
    growth,                     // 34
};

constexpr std::array<TwistFormula, kTwistEffectCount + 1> kYFormulas = {
    nullptr,                // No effect
    centreSquare,           // 1
    offsetPlusOther,        // 2
    otherMinusOffset,       // 3
    powerSum,               // 4
    powerDifference,        // 5
    offsetsAdded,           // 6
    offsetsAdded,           // 7
    addOffsetsAdded,        // 8
    foldedOffset,           // 9
    addPowerSum,            // 10
    addPlainSum,            // 11
    productPull,            // 12
    sineOfSum,              // 13
    sineOfPowerSum,         // 14
    sumOfSines,             // 15
    powerOfSineSum,         // 16
    sineOfDifference,       // 17
    sineOfPowerDifference,  // 18
    differenceOfSines,      // 19
    powerOfSineDifference,  // 20
    addPowerMinusSine,      // 21
    powerMinusSine,         // 22
    addPowerMinusSine,      // 23
    plainDifference,        // 24
    addPlainDifference,     // 25
    addLogarithm,           // 26
    addExponential,         // 27
    addLogarithm,           // 28
    addExponential,         // 29
    addLogarithm,           // 30
    drift,                  // 31
    growth,                 // 32
    drift,                  // 33
    growth,                 // 34
};

TwistFormula lookUp(const std::array<TwistFormula, kTwistEffectCount + 1>& table,
                    int effect) noexcept {
    if (effect < 1 || effect > kTwistEffectCount) return nullptr;
    return table[static_cast<std::size_t>(effect)];
}

// The formulas that have a batched twin.
struct BatchedFormula {
    TwistFormula formula;
    TwistShape shape;
};
constexpr BatchedFormula kBatchedFormulas[] = {
    {centreSquare, TwistShape::CentreSquare},
    {offsetPlusOther, TwistShape::OffsetPlusOther},
    {otherMinusOffset, TwistShape::OtherMinusOffset},
    {powerSum, TwistShape::PowerSum},
    {powerDifference, TwistShape::PowerDifference},
    {offsetsSubtracted, TwistShape::OffsetsSubtracted},
    {addOffsetsSubtracted, TwistShape::AddOffsetsSubtracted},
    {offsetsAdded, TwistShape::OffsetsAdded},
    {addOffsetsAdded, TwistShape::AddOffsetsAdded},
    {foldedOffset, TwistShape::FoldedOffset},
    {addPowerSum, TwistShape::AddPowerSum},
    {addPlainSum, TwistShape::AddPlainSum},
    {productPull, TwistShape::ProductPull},
    {plainDifference, TwistShape::PlainDifference},
    {addPlainDifference, TwistShape::AddPlainDifference},
    {addMagnitude, TwistShape::AddMagnitude},
    {addWeightedSum, TwistShape::AddWeightedSum},
    {drift, TwistShape::Drift},
    {growth, TwistShape::Growth},
};

TwistShape shapeOf(const std::array<TwistFormula, kTwistEffectCount + 1>& table,
                   int effect) noexcept {
    if (effect < 0 || effect > kTwistEffectCount) return TwistShape::Unbatched;
    const TwistFormula formula = lookUp(table, effect);
    if (formula == nullptr) return TwistShape::None;
    for (const BatchedFormula& b : kBatchedFormulas) {
        if (b.formula == formula) return b.shape;
    }
    return TwistShape::Unbatched;
}

}  // namespace

TwistFormula twistFormulaX(int effect) noexcept {
    return lookUp(kXFormulas, effect);
}
TwistFormula twistFormulaY(int effect) noexcept {
    return lookUp(kYFormulas, effect);
}

TwistShape twistShapeX(int effect) noexcept {
    return shapeOf(kXFormulas, effect);
}
TwistShape twistShapeY(int effect) noexcept {
    return shapeOf(kYFormulas, effect);
}

bool applyTwist(const TwistSettings& settings, double q, float& x, float& y) noexcept {
    bool ok = true;
    if (const TwistFormula fx = twistFormulaX(settings.EffectX)) {
        ok &= storeSingle(x, fx({x, y, settings.XValue, settings.YValue, settings.XFac, q}));
    }
    if (const TwistFormula fy = twistFormulaY(settings.EffectY)) {
        ok &= storeSingle(y, fy({y, x, settings.YValue, settings.XValue, settings.YFac, q}));
    }
    return ok;
}

}  // namespace curvana::engine
