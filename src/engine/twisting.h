#pragma once
// The twisting effects: 34 formulas for x and 34 for y that distort each point of the figure
// after the Vorta term. The two lists are not mirror images of each other; each applies
// exactly as listed in twisting.cpp.

#include <array>
#include <string_view>

#include "base/twist_settings.h"

namespace curvana::engine {

inline constexpr int kTwistEffectCount = 34;

// The entries of the twisting dialog's two lists, by effect number (0 = no effect).
inline constexpr std::array<std::string_view, kTwistEffectCount + 1> kTwistEffectNames = {
    "No effect", "Effect 1",  "Effect 2",  "Effect 3",  "Effect 4",  "Effect 5",  "Effect 6",
    "Effect 7",  "Effect 8",  "Effect 9",  "Effect 10", "Effect 11", "Effect 12", "Effect 13",
    "Effect 14", "Effect 15", "Effect 16", "Effect 17", "Effect 18", "Effect 19", "Effect 20",
    "Effect 21", "Effect 22", "Effect 23", "Effect 24", "Effect 25", "Effect 26", "Effect 27",
    "Effect 28", "Effect 29", "Effect 30", "Effect 31", "Effect 32", "Effect 33", "Effect 34",
};

// What one formula sees. For an x effect `self` is x and `other` is y; for a y effect `self`
// is y and `other` is the x that the x effect has already twisted.
struct TwistPoint {
    float self;
    float other;
    float centre;         // cx for x, cy for y
    float otherCentre;    // cy for x, cx for y
    const float* factor;  // the five factors: a1..a5 for x, b1..b5 for y
    double q;             // fraction of the drawing done (only the drift and scale effects)
};

// One formula: the new coordinate, or NaN when its evaluation fails (the logarithm of 0, an
// overflowing exponential or power). Stored intermediates are singles; sin, ln and exp are
// taken in double precision.
using TwistFormula = double (*)(const TwistPoint&) noexcept;

// The formula of an x or a y effect; null for 0 and every number outside 1..34.
TwistFormula twistFormulaX(int effect) noexcept;
TwistFormula twistFormulaY(int effect) noexcept;

// The formulas the batched curve computes a block of points at a time, each the twin of one
// scalar formula; None for no effect, Unbatched for the formulas only the scalar path takes.
enum class TwistShape : unsigned char {
    None,
    Unbatched,
    CentreSquare,
    OffsetPlusOther,
    OtherMinusOffset,
    PowerSum,
    PowerDifference,
    OffsetsSubtracted,
    AddOffsetsSubtracted,
    OffsetsAdded,
    AddOffsetsAdded,
    FoldedOffset,
    AddPowerSum,
    AddPlainSum,
    ProductPull,
    PlainDifference,
    AddPlainDifference,
    AddMagnitude,
    AddWeightedSum,
    Drift,
    Growth,
};

// The batched twin of an x or a y effect's formula; Unbatched for numbers outside 0..34.
TwistShape twistShapeX(int effect) noexcept;
TwistShape twistShapeY(int effect) noexcept;

// Whether the effect reads the fraction q (effects 31 to 34 on both axes).
constexpr bool twistReadsFraction(int effect) noexcept {
    return effect >= 31 && effect <= 34;
}

// Applies the chosen effects to a point: first x, then y, which sees the new x. A failing
// effect leaves its coordinate unchanged. Returns false when an effect failed.
bool applyTwist(const TwistSettings& settings, double q, float& x, float& y) noexcept;

}  // namespace curvana::engine
