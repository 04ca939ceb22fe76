/*
 * Checks the twist formulas and applyTwist against reference formulas written in plain double
 * arithmetic. kXList and kYList hold one lambda per effect number, with entry 0 empty. Two tests
 * evaluate each engine formula and its reference on three sample points with the same inputs,
 * within a relative tolerance. The remaining tests pin down applyTwist: the y effect reads the
 * already twisted x, the last four effects follow the fraction q, a failing effect returns false
 * and leaves the point, and unknown numbers change nothing.
 */
#include "engine/twisting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace curvana::engine {
namespace {

// The sign-keeping power in plain double arithmetic, for the reference formulas below.
double P(double v, double e) {
    // Exponent 1 returns v unchanged, and a zero base gives 0 whatever the exponent. A positive
    // exponent keeps the sign of v, so P(-2, 2) = -4. A non-positive exponent raises |v| to |e|
    // and drops the sign, so P(-2, -2) = 4 and P(v, 0) = 1 for any v other than 0.
    if (e == 1) return v;
    if (v == 0) return 0;
    if (e > 0) return std::copysign(std::pow(std::fabs(v), e), v);
    return std::pow(std::fabs(v), std::fabs(e));
}

// One point with its twist centre and the factors of its axis, written as in the effect lists:
// a1..a5 stand for the x factors in the x list and for the y factors (b1..b5) in the y list.
struct In {
    // q is the fraction of the drawing that the last four effects read.
    double x, y, cx, cy, a1, a2, a3, a4, a5, q;
};
using Reference = double (*)(const In&);

// The x list, one row per effect, copied from the effect table (rows that repeat another
// effect are written out again, so a wrong table entry shows).
const Reference kXList[] = {
    nullptr,
    [](const In& v) {
        return v.a5 * v.x - P(P(v.cx * v.cx + v.a4 * v.x * v.y, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x - P(v.a4 * P(v.x - v.cx, v.a1) + P(v.y, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x - P(P(v.y, v.a1) - v.a4 * P(v.x - v.cx, v.a1), v.a2) * v.a3;
    },
    [](const In& v) { return P(v.a5 * P(v.cx, v.a1) + v.a4 * P(v.x, v.a1), v.a2) * v.a3; },
    [](const In& v) { return P(v.a5 * P(v.cx, v.a1) - v.a4 * P(v.x, v.a1), v.a2) * v.a3; },
    [](const In& v) {
        return P(v.a5 * P(v.x - v.cx, v.a1) - v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x + P(P(v.x - v.cx, v.a1) - v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * P(v.x - v.cx, v.a1) - v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        // fabs applies only to the inner power, so 1 minus it can turn negative, and the outer
        // power then keeps that sign.
        return v.a5 * v.x - P(1 - v.a4 * std::fabs(P(v.x - v.cx, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) { return v.a5 * v.x + P(P(v.cx, v.a1) + v.a4 * P(v.x, v.a1), v.a2) * v.a3; },
    [](const In& v) { return v.a5 * v.x + (P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)) * v.a3; },
    [](const In& v) {
        return v.a5 * v.x - (v.a4 * std::fabs(v.x * v.y) + P(v.cx * v.cx, v.a1)) * v.a3;
    },
    [](const In& v) { return std::sin(v.a5 * P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)) * v.a3; },
    [](const In& v) {
        return std::sin(P(v.a5 * P(v.cx, v.a1) + v.a4 * P(v.x, v.a1), v.a2)) * v.a3;
    },
    [](const In& v) {
        return (std::sin(v.a5 * P(v.cx, v.a1)) + v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * std::sin(P(v.cx, v.a1)) + v.a4 * std::sin(P(v.x, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) { return std::sin(v.a5 * P(v.cx, v.a1) - v.a4 * P(v.x, v.a2)) * v.a3; },
    [](const In& v) {
        return std::sin(P(v.a5 * P(v.cx, v.a1) - v.a4 * P(v.x, v.a1), v.a2)) * v.a3;
    },
    [](const In& v) {
        return (std::sin(v.a5 * P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * std::sin(P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) {
        return (std::sin(v.a5 * P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x + (std::sin(P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x + (std::sin(P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x + (std::sin(P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.x + (std::sin(P(v.cx, v.a1)) - v.a4 * std::sin(P(v.x, v.a2))) * v.a3;
    },
    [](const In& v) {
        // The log of an absolute sum is minus infinity when the sum is 0; the failure test builds
        // exactly that case for effect 26.
        return v.a5 * v.x + v.a3 * std::log(std::fabs(P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)));
    },
    [](const In& v) {
        return v.a5 * v.x + v.a3 * std::exp(v.a5 * P(v.cx, v.a1) + v.a4 * P(v.x, v.a2));
    },
    [](const In& v) { return v.a5 * v.x + v.a3 * std::fabs(P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)); },
    [](const In& v) { return v.a5 * v.x + v.a3 * (v.a5 * P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)); },
    [](const In& v) {
        return v.a5 * v.x + v.a3 * std::exp(std::fabs(P(v.cx, v.a1) + v.a4 * P(v.x, v.a2)));
    },
    [](const In& v) { return v.x + v.a5 * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.x + v.a5 * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.a5 * v.x * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.a5 * v.x * P(v.a3 * v.q, v.a4); },
};

// The y list; x is the x after the x effect, a1..a5 are the y factors.
const Reference kYList[] = {
    nullptr,
    [](const In& v) {
        return v.a5 * v.y - P(P(v.cy * v.cy + v.a4 * v.x * v.y, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.y - P(v.a4 * P(v.y - v.cy, v.a1) + P(v.x, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.y - P(P(v.x, v.a1) - v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) { return P(v.a5 * P(v.cy, v.a1) + v.a4 * P(v.y, v.a1), v.a2) * v.a3; },
    [](const In& v) { return P(v.a5 * P(v.cy, v.a1) - v.a4 * P(v.y, v.a1), v.a2) * v.a3; },
    [](const In& v) {
        return P(v.a5 * P(v.x - v.cx, v.a1) + v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * P(v.x - v.cx, v.a1) + v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.y + P(P(v.x - v.cx, v.a1) + v.a4 * P(v.y - v.cy, v.a1), v.a2) * v.a3;
    },
    [](const In& v) {
        return v.a5 * v.y - P(1 - v.a4 * std::fabs(P(v.y - v.cy, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) { return v.a5 * v.y + P(P(v.cy, v.a1) + v.a4 * P(v.y, v.a1), v.a2) * v.a3; },
    [](const In& v) { return v.a5 * v.y + (P(v.cy, v.a1) + v.a4 * P(v.y, v.a2)) * v.a3; },
    [](const In& v) {
        return v.a5 * v.y - (v.a4 * std::fabs(v.x * v.y) + P(v.cy * v.cy, v.a1)) * v.a3;
    },
    [](const In& v) { return std::sin(v.a5 * P(v.cy, v.a1) + v.a4 * P(v.y, v.a2)) * v.a3; },
    [](const In& v) {
        return std::sin(P(v.a5 * P(v.cy, v.a1) + v.a4 * P(v.y, v.a1), v.a2)) * v.a3;
    },
    [](const In& v) {
        return (std::sin(v.a5 * P(v.cy, v.a1)) + v.a4 * std::sin(P(v.y, v.a2))) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * std::sin(P(v.cy, v.a1)) + v.a4 * std::sin(P(v.y, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) { return std::sin(v.a5 * P(v.cy, v.a1) - v.a4 * P(v.y, v.a2)) * v.a3; },
    [](const In& v) {
        return std::sin(P(v.a5 * P(v.cy, v.a1) - v.a4 * P(v.y, v.a1), v.a2)) * v.a3;
    },
    [](const In& v) {
        return (std::sin(v.a5 * P(v.cy, v.a1)) - v.a4 * std::sin(P(v.y, v.a2))) * v.a3;
    },
    [](const In& v) {
        return P(v.a5 * std::sin(P(v.cy, v.a1)) - v.a4 * std::sin(P(v.y, v.a1)), v.a2) * v.a3;
    },
    [](const In& v) { return v.a5 * v.y + (P(v.cy, v.a1) - v.a4 * std::sin(P(v.y, v.a2))) * v.a3; },
    [](const In& v) { return (v.a5 * P(v.cy, v.a1) - v.a4 * std::sin(P(v.y, v.a2))) * v.a3; },
    [](const In& v) { return v.a5 * v.y + (P(v.cy, v.a1) - v.a4 * std::sin(P(v.y, v.a2))) * v.a3; },
    [](const In& v) { return (v.a5 * P(v.cy, v.a1) - v.a4 * P(v.y, v.a2)) * v.a3; },
    [](const In& v) { return v.a5 * v.y + (P(v.cy, v.a1) - v.a4 * P(v.y, v.a2)) * v.a3; },
    [](const In& v) {
        return v.a5 * v.y + v.a3 * std::log(std::fabs(P(v.cy, v.a1) + v.a4 * P(v.y, v.a2)));
    },
    [](const In& v) {
        return v.a5 * v.y + v.a3 * std::exp(v.a5 * P(v.cy, v.a1) + v.a4 * P(v.y, v.a2));
    },
    [](const In& v) {
        return v.a5 * v.y + v.a3 * std::log(std::fabs(P(v.cy, v.a1) + v.a4 * P(v.y, v.a2)));
    },
    [](const In& v) {
        return v.a5 * v.y + v.a3 * std::exp(v.a5 * P(v.cy, v.a1) + v.a4 * P(v.y, v.a2));
    },
    [](const In& v) {
        return v.a5 * v.y + v.a3 * std::log(std::fabs(P(v.cy, v.a1) + v.a4 * P(v.y, v.a2)));
    },
    [](const In& v) { return v.y + v.a5 * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.a5 * v.y * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.y + v.a5 * P(v.a3 * v.q, v.a4); },
    [](const In& v) { return v.a5 * v.y * P(v.a3 * v.q, v.a4); },
};

// Each list must hold exactly one row per effect plus the empty entry 0, so a missing or extra row
// stops the build.
static_assert(std::size(kXList) == kTwistEffectCount + 1);
static_assert(std::size(kYList) == kTwistEffectCount + 1);

// Two sets of inputs with no special values, so that every term of every formula counts:
// positive and negative coordinates, fractional, negative and whole exponents.
struct Sample {
    float x, y, cx, cy;
    float factors[5];
    double q;
};
const Sample kSamples[] = {
    {0.6f, -0.35f, 0.8f, -0.3f, {2, 0.5f, 1.5f, 0.75f, 1.25f}, 0.4},
    {-1.3f, 0.7f, 0.5f, 1.2f, {3, -2, 0.5f, -1.5f, 2}, 0.9},
    {0.45f, 1.6f, -0.7f, 0.25f, {1, 1.5f, -0.7f, 0.6f, -1}, 0.15},
};

void expectClose(double actual, double expected, const std::string& what) {
    // The tolerance grows with the expected value: 2e-5 near 0, 4e-5 at an expected 1, and about
    // 2e-5 relative for large results.
    EXPECT_NEAR(actual, expected, 2e-5 * (1 + std::fabs(expected))) << what;
}

TEST(TwistFormulas, EveryXEffectComputesItsRowOfTheList) {
    for (const Sample& s : kSamples) {
        for (int effect = 1; effect <= kTwistEffectCount; ++effect) {
            const TwistFormula f = twistFormulaX(effect);
            ASSERT_NE(f, nullptr) << effect;
            const In in{s.x,          s.y,          s.cx,         s.cy,         s.factors[0],
                        s.factors[1], s.factors[2], s.factors[3], s.factors[4], s.q};
            // The engine formula takes the sample's floats and the factor array directly, while
            // the reference receives them as doubles.
            expectClose(f({s.x, s.y, s.cx, s.cy, s.factors, s.q}), kXList[effect](in),
                        "x effect " + std::to_string(effect) + " sample x=" + std::to_string(s.x));
        }
    }
}

TEST(TwistFormulas, EveryYEffectComputesItsRowOfTheList) {
    for (const Sample& s : kSamples) {
        for (int effect = 1; effect <= kTwistEffectCount; ++effect) {
            const TwistFormula f = twistFormulaY(effect);
            ASSERT_NE(f, nullptr) << effect;
            const In in{s.x,          s.y,          s.cx,         s.cy,         s.factors[0],
                        s.factors[1], s.factors[2], s.factors[3], s.factors[4], s.q};
            // The y formula receives its own coordinate and centre first and the other axis
            // second, while the reference reads the named fields.
            expectClose(f({s.y, s.x, s.cy, s.cx, s.factors, s.q}), kYList[effect](in),
                        "y effect " + std::to_string(effect) + " sample x=" + std::to_string(s.x));
        }
    }
}

TEST(TwistFormulas, NumbersOutsideTheListHaveNoFormula) {
    // Neither 0 (no effect) nor 35 (one past the last effect) has a formula, and neither do
    // negative numbers down to the int16 minimum.
    for (int effect : {0, -1, 35, 1000, -32768}) {
        EXPECT_EQ(twistFormulaX(effect), nullptr) << effect;
        EXPECT_EQ(twistFormulaY(effect), nullptr) << effect;
    }
}

TwistSettings settingsWith(int effectX, int effectY) {
    TwistSettings t;
    t.EffectX = static_cast<int16_t>(effectX);
    t.EffectY = static_cast<int16_t>(effectY);
    return t;
}

TEST(ApplyTwist, XEffect4WithTheStartFactorsIsTheSquareRootOfOnePlusXAbsX) {
    // P(P(1, 2) + P(x, 2), 0.5): sqrt(1 + x·|x|), and the sign kept below x = -1.
    const TwistSettings t = settingsWith(4, 0);
    for (float x0 : {-1.0f, -0.5f, 0.0f, 0.3f, 2.0f, -2.0f}) {
        float x = x0, y = 0.7f;
        EXPECT_TRUE(applyTwist(t, 0.5, x, y));
        const double inside = 1 + x0 * std::fabs(x0);
        // For x0 = -2: inside = 1 - 4 = -3, so the expected x is -sqrt(3), because the outer power
        // with exponent 0.5 keeps the sign.
        EXPECT_NEAR(x, std::copysign(std::sqrt(std::fabs(inside)), inside), 1e-6) << x0;
        EXPECT_EQ(y, 0.7f);
    }
}

TEST(ApplyTwist, DriftAndScaleFollowTheFractionOfTheDrawing) {
    struct Case {
        int effectX, effectY;
        float a4;
        double q;
        float x, y;  // expected
    };
    // Start factors except where a4 is given; x = 0.25, y = -0.5 before the effect.
    const Case cases[] = {
        {31, 0, 1, 0.0, 0.25f, -0.5f},  // drift: x + q
        {31, 0, 1, 0.5, 0.75f, -0.5f},
        {31, 0, 1, 1.0, 1.25f, -0.5f},  // one curve unit over the whole drawing
        {32, 0, 1, 1.0, 1.25f, -0.5f},
        {33, 0, 0, 0.3, 0.25f, -0.5f},   // a4 = 0: x · a5 wherever q is not 0
        {33, 0, 0, 0.0, 0.0f, -0.5f},    // ... and 0 where it is
        {34, 0, 1, 0.5, 0.125f, -0.5f},  // scale: x · q
        {0, 31, 1, 0.5, 0.25f, 0.0f},    // in y, 31 drifts and 32 scales
        {0, 32, 1, 0.5, 0.25f, -0.25f},
        {0, 33, 1, 0.5, 0.25f, 0.0f},
        {0, 34, 1, 0.5, 0.25f, -0.25f},
    };
    // Only a4 differs from the start factors, and it is set in both XFac and YFac so that it
    // drives whichever axis carries the effect. With a5 = a3 = a4 = 1, drift gives 0.25 + 0.5 =
    // 0.75 and scale gives 0.25 · 0.5 = 0.125.
    for (const Case& c : cases) {
        TwistSettings t = settingsWith(c.effectX, c.effectY);
        t.XFac[3] = c.a4;
        t.YFac[3] = c.a4;
        float x = 0.25f, y = -0.5f;
        EXPECT_TRUE(applyTwist(t, c.q, x, y));
        EXPECT_FLOAT_EQ(x, c.x) << c.effectX << "/" << c.effectY << " q=" << c.q;
        EXPECT_FLOAT_EQ(y, c.y) << c.effectX << "/" << c.effectY << " q=" << c.q;
    }
}

TEST(ApplyTwist, TheYEffectSeesTheTwistedX) {
    // y effect 6 reads x: P(b5·P(x − cx, b1) + b4·P(y − cy, b1), b2)·b3.
    const In before{0.5, 0.2, 1, 1, 2, 0.5, 1, 1, 1, 0.5};
    In twisted = before;
    twisted.x = before.x + 0.5;  // x effect 31 at q = 0.5

    float x = 0.5f, y = 0.2f;
    EXPECT_TRUE(applyTwist(settingsWith(31, 6), 0.5, x, y));
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_NEAR(y, kYList[6](twisted), 1e-6);

    // With no x effect, x stays and the y effect sees it untouched.
    x = 0.5f;
    y = 0.2f;
    EXPECT_TRUE(applyTwist(settingsWith(0, 6), 0.5, x, y));
    EXPECT_EQ(x, 0.5f);
    EXPECT_NEAR(y, kYList[6](before), 1e-6);
}

TEST(ApplyTwist, AFailingEffectLeavesItsCoordinate) {
    struct Case {
        const char* what;
        TwistSettings settings;
    };
    TwistSettings logOfZero = settingsWith(26, 0);  // ln(|P(1, 2) + 1·P(-1, 2)|) = ln 0
    TwistSettings hugeExp = settingsWith(27, 27);
    hugeExp.XValue = hugeExp.YValue = 100;  // exp(1·P(100, 2) + ...) overflows
    TwistSettings overflowingPower = settingsWith(4, 4);
    overflowingPower.XFac[0] = overflowingPower.YFac[0] = 40;  // P(1e10, 40) is no single
    overflowingPower.XValue = overflowingPower.YValue = 1e10f;
    TwistSettings tooBig = settingsWith(29, 29);
    tooBig.XFac[2] = tooBig.YFac[2] = 3e38f;  // a3 · (...) beyond the single range
    tooBig.XFac[4] = tooBig.YFac[4] = 3e38f;
    // The ln 0 case relies on x = -1: with the start factors, P(1, 2) + P(-1, 2) = 1 - 1 = 0.
    const Case cases[] = {{"ln 0", logOfZero},
                          {"exp overflow", hugeExp},
                          {"power overflow", overflowingPower},
                          {"result beyond single", tooBig}};
    for (const Case& c : cases) {
        float x = -1.0f, y = -1.0f;
        EXPECT_FALSE(applyTwist(c.settings, 0.5, x, y)) << c.what;
        EXPECT_EQ(x, -1.0f) << c.what;
        EXPECT_EQ(y, -1.0f) << c.what;
    }
}

TEST(ApplyTwist, NoEffectAndUnknownNumbersLeaveThePoint) {
    // 35 and -3 have no formula, and applyTwist treats them like 0: it returns true and leaves the
    // point as it was.
    for (int effect : {0, 35, -3}) {
        float x = 0.3f, y = -0.8f;
        EXPECT_TRUE(applyTwist(settingsWith(effect, effect), 0.5, x, y));
        EXPECT_EQ(x, 0.3f);
        EXPECT_EQ(y, -0.8f);
    }
}

TEST(TwistEffectNames, ListTextsByNumber) {
    EXPECT_EQ(kTwistEffectNames[0], "No effect");
    // Entry 0 is "No effect", and every effect number n has the text "Effect n" at index n.
    for (int n = 1; n <= kTwistEffectCount; ++n) {
        EXPECT_EQ(kTwistEffectNames[static_cast<size_t>(n)], "Effect " + std::to_string(n));
    }
}

}  // namespace
}  // namespace curvana::engine
