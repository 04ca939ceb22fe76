#include "colour/colour_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "colour/effect_list.h"

namespace curvana::colour {
namespace {

// A value no effect produces from the settings below, to see whether a step stored anything.
constexpr int32_t kUntouched = -777777;

struct Setting {
    int16_t min = 0;
    int16_t max = 255;
    float contrast = 0;
    int16_t randomize = 0;
};

int32_t evaluate(int effect, Setting s, float x, float y, int32_t start = kUntouched) {
    UniformRandom random(1);
    Channel channel;
    channel.Effect = static_cast<int16_t>(effect);
    channel.Minimum = s.min;
    channel.Maximum = s.max;
    channel.Contrast = s.contrast;
    channel.Randomize = s.randomize;
    int32_t value = start;
    applyColourEffect(channel, x, y, value, random);
    return value;
}

TEST(SelfColoured, MinimumUnlessJittered) {
    struct Case {
        int16_t min;
        int16_t randomize;
        float x;
        int32_t expected;
    };
    const Case cases[] = {
        {77, 0, 0.9f, 77},           // no jitter: the coordinate is not used
        {300, 0, 0, 300},            // Minimum as it stands; the caller clamps
        {100, 50, 0.5f, 164},        // round(0.5 * 128 + 100)
        {100, 50, 0.5f / 128, 100},  // 100.5 rounds to the even 100
        {200, 50, 1, 255},           // clamped to 0..255 by the effect itself
        {100, 50, -1, 0},
        {300, -5, 0, 255},  // a negative Randomize takes the jitter branch, which clamps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(0, {c.min, 0, 0, c.randomize}, c.x, 0), c.expected)
            << "min " << c.min << " randomize " << c.randomize << " x " << c.x;
    }
}

// Every gradient at one point where all twelve ramp values differ:
// Min 0, Max 200, x = 0.75, y = -0.375 give
//   Ramp 175 / 62.5, Vee 150 / 75, FallRamp 25 / 137.5, FallVee 50 / 125,
//   LowRamp -175 / -62.5, LowVee -150 / -75 (x / y).
TEST(Gradients, EveryRowAtOnePoint) {
    const int32_t expected[40] = {
        175, 150, 62,  75,  119, 112, 106, 125, 43,   44,   // 1..10
        37,  51,  162, 69,  103, 18,  156, 138, 144,  150,  // 11..20
        94,  73,  81,  85,  88,  106, 34,  31,  56,   38,   // 21..30
        44,  50,  -43, -44, -37, -51, -12, 6,   -103, -18,  // 31..40
    };
    for (int effect = 1; effect <= 40; ++effect) {
        EXPECT_EQ(evaluate(effect, {0, 200}, 0.75f, -0.375f), expected[effect - 1])
            << "effect " << effect;
    }
}

TEST(Gradients, EdgesOfTheWindow) {
    struct Case {
        int effect;
        Setting s;
        float x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {1, {0, 255}, -1, 0, 0},
        {1, {0, 255}, 0, 0, 128},  // 127.5 rounds to the even 128
        {1, {0, 255}, 1, 0, 255},
        {1, {255, 0}, -1, 0, 255},  // Maximum below Minimum reverses the ramp
        {1, {255, 0}, 1, 0, 0},
        {2, {10, 90}, 0, 0, 10},
        {2, {10, 90}, -1, 0, 90},
        {9, {0, 255}, 1, 1, 254},  // round(255 * 255 / 256)
        {17, {60, 60}, -1, 1, 60},
        {17, {60, 60}, 0.3f, -0.7f, 60},
        {29, {100, 200}, -1, 1, 50},  // round((100 + 0) / 2)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.effect, c.s, c.x, c.y), c.expected)
            << "effect " << c.effect << " at " << c.x << ", " << c.y;
    }
}

// Two points where x / (x + y) and y / (x + y) change sign, so that every row and its
// magnitude form give different values. Min 10, Max 110.
TEST(Quotients, EveryRowAtTwoPoints) {
    struct Case {
        float x, y;
        int32_t expected[14];  // effects 41..54
    };
    const Case cases[] = {
        // x / (x + y) = -2, y / (x + y) = 3, y / x = -1.5, x / y = -2/3;
        // Ramp(x) = 85, Ramp(y) = 22.5.
        {0.5f, -0.75f, {-90, 110, 160, 160, -65, 85, -23, 43, -48, -79, 202, 171, -22, 20}},
        // x / (x + y) = 3, y / (x + y) = -2, y / x = -2/3, x / y = -1.5;
        // Ramp(x) = 22.5, Ramp(y) = 85.
        {-0.75f, 0.5f, {160, 160, -90, 110, -23, 43, -65, 85, 171, 202, -79, -48, -12, -54}},
    };
    for (const Case& c : cases) {
        for (int effect = 41; effect <= 54; ++effect) {
            EXPECT_EQ(evaluate(effect, {10, 110}, c.x, c.y), c.expected[effect - 41])
                << "effect " << effect << " at " << c.x << ", " << c.y;
        }
    }
}

TEST(Quotients, FailingDivisionKeepsMinimumAndStillAddsTheRamp) {
    struct Case {
        int effect;
        float x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {41, 0.5f, -0.5f, 10},  // x + y = 0
        {43, 0, 0, 10},         // 0 / 0
        {45, 0, 0.5f, 10},      // y / 0
        {47, 0.5f, 0, 10},      // x / 0
        {48, 0, 0, 10},         // |0 / 0|
        {45, 1e-30f, 1, 10},    // a quotient beyond 32 bits
        {49, 0.5f, -0.5f, 52},  // 10 + Ramp(0.5) / 2 = 52.5, to the even 52
        {50, 0.5f, -0.5f, 28},  // 10 + Ramp(-0.5) / 2 = 27.5, to the even 28
        {53, 0, 0.5f, 40},      // 10 + Ramp(0) / 2
        {54, 1, 0, 65},         // 10 + Ramp(1) / 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.effect, {10, 110}, c.x, c.y, kUntouched), c.expected)
            << "effect " << c.effect << " at " << c.x << ", " << c.y;
    }
}

// Powers of the distance: scaled by |Max - Min| and not offset by Min.
TEST(Powers, EveryRowAndBothOrdersOfTheBounds) {
    struct Case {
        int effect;
        Setting s;
        float x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {55, {50, 250}, 0.6f, 0.8f, 200},  // sqrt(1) * 200: 200, not 250
        // At (-0.8, 0.6): x² - y² = 0.28, x³ + y³ = -0.296, x³ - y³ = -0.728.
        {55, {50, 250}, -0.8f, 0.6f, 200},
        {56, {50, 250}, -0.8f, 0.6f, 106},
        {57, {50, 250}, -0.8f, 0.6f, -109},  // the sign of q is kept
        {58, {50, 250}, -0.8f, 0.6f, -171},
        {59, {50, 250}, -0.8f, 0.6f, 109},
        {60, {50, 250}, -0.8f, 0.6f, 171},
        {56, {50, 250}, 0.6f, -0.8f, -106},
        // Maximum below Minimum: (1 - power) * (Min - Max).
        {55, {250, 50}, 0.6f, 0.8f, 0},
        {55, {250, 50}, 0, 0, 200},
        {56, {250, 50}, -0.8f, 0.6f, 94},
        {55, {100, 100}, 0.3f, 0.3f, 0},  // Min = Max takes the second branch
        // The contrast sets the exponent (c + 50) / 100.
        {55, {50, 250, 50}, 0.5f, 0.5f, 100},   // exponent 1
        {55, {50, 250, -50}, 0.1f, 0.1f, 200},  // exponent 0: every q but 0 gives 1
        {55, {50, 250, -50}, 0, 0, 0},
        {55, {50, 250, 1e6f}, 0.5f, 0.5f, 0},     // 0.5^10000.5 underflows to 0
        {55, {50, 250, 1e6f}, 1, 1, kUntouched},  // 2^10000.5 overflows: abandoned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.effect, c.s, c.x, c.y), c.expected)
            << "effect " << c.effect << " min " << c.s.min << " max " << c.s.max << " c "
            << c.s.contrast << " at " << c.x << ", " << c.y;
    }
}

// Each two-colour row at a point where it paints Maximum and one where it paints Minimum.
TEST(TwoColours, EveryRowPaintsBothColours) {
    struct Case {
        int effect;
        float contrast;
        float maxX, maxY;  // a point painted Maximum
        float minX, minY;  // a point painted Minimum
    };
    const Case cases[] = {
        {61, 25, 0.3f, 0.3f, 0.4f, 0.4f},   // Max inside the circle of radius 0.5
        {61, -25, 0.4f, 0.4f, 0.3f, 0.3f},  // and outside it for a negative contrast
        {62, 0, 0.3f, 0.3f, 0.4f, 0.4f},
        {63, 0, -0.5f, 0.2f, 0.5f, -0.2f},
        {64, 0, 0.5f, 0.4f, 0.7f, 0.6f},
        {65, 25, 0.5f, 0.4f, -0.7f, -0.6f},
        {66, 25, 0.7f, 0.6f, 0.7f, -0.6f},
        {67, 0, 0.3f, -0.5f, 0.3f, -0.1f},
        {68, 0, 0.3f, 0.5f, 0.3f, 0.1f},
        {69, 50, 0.2f, 0.5f, 0.5f, 0.2f},  // exponent 1: y >= x
        {69, 0, 0.9f, -0.5f, 0.5f, 0},     // exponent 0: 1 >= x, except 0 at y = 0
        {70, 50, -0.2f, 0.5f, -0.2f, 0.1f},
        {71, 0, 0.5f, -0.5f, 0.5f, 0.5f},
        {72, 0, 0.5f, 0.5f, 0.5f, -0.5f},
        {73, 0, -0.5f, -0.5f, -0.5f, 0.5f},
        {74, 0, -0.5f, 0.5f, -0.5f, -0.5f},
        {75, 0, 0.2f, 0.5f, 0.5f, 0.2f},
        {75, -50, 0.7f, 0.9f, 0.8f, 0.9f},  // e = 10^0.5 also for c < 0: 0.9^3.16 = 0.717
        {76, 0, -0.2f, 0.5f, -0.2f, 0.1f},
        {77, 0, -0.5f, 0, 0.5f, 0},  // left half Max, right half Min
        {78, 0, 0, -0.5f, 0, 0.5f},
        {79, 0, 0.4f, 0.9f, -0.6f, 0},
        {80, 0, 0.9f, 0.4f, 0, -0.6f},
        {81, 0, 0.9f, 0.4f, 0.9f, -0.6f},
        {82, 0, 0.9f, 0.6f, 0.9f, 0.4f},
        {83, 0, 0, 0.5f, 0, -0.5f},
        {84, 0, -0.5f, 0, 0.5f, 0},
        {85, 0, 0.5f, 0, -0.5f, 0},
        {86, 0, 0, -0.5f, 0, 0.5f},
    };
    std::set<int> covered;
    for (const Case& c : cases) {
        const Setting s{10, 20, c.contrast};
        EXPECT_EQ(evaluate(c.effect, s, c.maxX, c.maxY), 20)
            << "effect " << c.effect << " c " << c.contrast;
        EXPECT_EQ(evaluate(c.effect, s, c.minX, c.minY), 10)
            << "effect " << c.effect << " c " << c.contrast;
        covered.insert(c.effect);
    }
    for (int effect = 61; effect <= 86; ++effect) EXPECT_TRUE(covered.count(effect)) << effect;
}

// The threshold's sign s is that of c + 0.01 in single arithmetic: 0 at c = -0.01, so that
// "t1 >= root * s" compares t1 with 0 there.
TEST(TwoColours, SignOfTheThreshold) {
    struct Case {
        float contrast;
        int32_t expected;
    };
    // Effect 63 at (-0.5, 0), where the signed root of x³ + y³ is -0.354.
    const Case cases[] = {
        {0, 20},       // s = +1:  0      >= -0.354
        {-0.01f, 10},  // s =  0: -0.0002 >= 0
        {-0.02f, 10},  // s = -1: -0.0004 >= +0.354
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(63, {10, 20, c.contrast}, -0.5f, 0), c.expected) << c.contrast;
    }
}

TEST(TwoColours, AnOverflowingQuantityAbandonsTheStep) {
    EXPECT_EQ(evaluate(75, {10, 20, 1e5f}, 0.5f, 0.5f), kUntouched);  // 10^1000
    EXPECT_EQ(evaluate(83, {10, 20, -1e5f}, 0.5f, 0.5f), kUntouched);
    EXPECT_EQ(evaluate(64, {10, 20, 1e5f}, 1, 1), kUntouched);  // 2^1000.5
    EXPECT_EQ(evaluate(64, {10, 20, 1e5f}, 0.5f, 0.5f), 20);    // 0.25^1000.5 is 0
    EXPECT_EQ(evaluate(77, {10, 20, 1e5f}, 0.5f, 0), 20);       // no power, no overflow
    EXPECT_EQ(evaluate(77, {10, 20}, std::numeric_limits<float>::quiet_NaN(), 0), kUntouched);
}

TEST(RandomEffect, RoundsDownAndDrawsOneNumberPerEvaluation) {
    struct Case {
        int16_t min, max;
        std::set<int32_t> values;  // every value 400 draws give; empty: not checked
    };
    const Case cases[] = {
        {0, 1, {0}},  // rounding to nearest would give 1 for half of the draws
        {0, 2, {0, 1}},
        {42, 42, {42}},
        {200, 10, {}},
        {-32768, 1, {kUntouched}},  // D overflows: nothing stored, yet a number is drawn
    };
    UniformRandom random(42);
    UniformRandom twin(42);
    Channel channel;
    channel.Effect = 87;
    for (const Case& c : cases) {
        channel.Minimum = c.min;
        channel.Maximum = c.max;
        std::set<int32_t> seen;
        for (int i = 0; i < 400; ++i) {
            int32_t value = kUntouched;
            applyColourEffect(channel, 0, 0, value, random);
            const double u = twin.next();
            if (c.max - c.min <= 32767) {
                ASSERT_EQ(value, static_cast<int32_t>(std::floor(u * (c.max - c.min) + c.min)))
                    << c.min << ".." << c.max << " draw " << i;
            }
            seen.insert(value);
        }
        if (!c.values.empty()) {
            EXPECT_EQ(seen, c.values) << c.min << ".." << c.max;
        }
    }
}

// A 16-bit Maximum - Minimum (or Minimum - Maximum) that overflows abandons the steps that
// need it; steps without it still run.
TEST(Overflow, DifferencesBeyondSixteenBits) {
    struct Case {
        int effect;
        Setting s;
        float x, y;
        int32_t expected;
    };
    const Case cases[] = {
        // Max - Min = 32769 and Min - Max = -32769 both overflow.
        {0, {-32768, 1}, 0.5f, 0.5f, -32768},
        {1, {-32768, 1}, 0.5f, 0.5f, kUntouched},
        {2, {-32768, 1}, 0.5f, 0.5f, kUntouched},
        {41, {-32768, 1}, 0.5f, 0.25f, -32768},  // step 1 sets Min, step 2 is abandoned
        {49, {-32768, 1}, 0.5f, 0.25f, -32768},  // and so is step 3
        {55, {-32768, 1}, 0.5f, 0.5f, kUntouched},
        {61, {-32768, 1}, 0.5f, 0, -32768},  // no difference needed
        {87, {-32768, 1}, 0.5f, 0.5f, kUntouched},
        // Max - Min = -32768 fits, Min - Max = 32768 does not.
        {1, {0, -32768}, 1, 0, -32768},
        {3, {0, -32768}, 0, -1, 0},
        {17, {0, -32768}, 1, 0, kUntouched},
        {29, {0, -32768}, 1, 0, kUntouched},
        {55, {0, -32768}, 0.5f, 0.5f, kUntouched},
        // Max - Min = 32768 does not fit, Min - Max = -32768 does.
        {1, {-1, 32767}, 0.5f, 0.5f, kUntouched},
        {55, {-1, 32767}, 0.5f, 0.5f, kUntouched},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.effect, c.s, c.x, c.y), c.expected)
            << "effect " << c.effect << " min " << c.s.min << " max " << c.s.max;
    }
}

TEST(EffectIndex, OutsideTheListComputesNothing) {
    for (int effect : {-1, 88, 1000, -32768, 32767}) {
        UniformRandom random(5);
        UniformRandom twin(5);
        Channel channel;
        channel.Effect = static_cast<int16_t>(effect);
        channel.Minimum = 40;
        channel.Maximum = 90;
        int32_t value = 123;
        applyColourEffect(channel, 0.5f, 0.5f, value, random);
        EXPECT_EQ(value, 123) << effect;
        EXPECT_EQ(random.next(), twin.next()) << "no number drawn for " << effect;
    }
}

TEST(EffectList, TextsFollowTheListPositions) {
    EXPECT_EQ(kColourEffectNames[0], "Self-colored");
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(kColourEffectNames[n], "Color effect " + std::to_string(n));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(kColourEffectNames[60 + n], "Two color effect " + std::to_string(n));
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(kColourEffectNames[70 + n], "Two color square " + std::to_string(n));
        EXPECT_EQ(kColourEffectNames[82 + n], "Two color triangle " + std::to_string(n));
    }
    EXPECT_EQ(kColourEffectNames[77], "Two color vertical");
    EXPECT_EQ(kColourEffectNames[78], "Two color horisontal");
    EXPECT_EQ(kColourEffectNames[82], "Two color double sq.");
    EXPECT_EQ(kColourEffectNames[87], "Random");
    const std::set<std::string_view> distinct(kColourEffectNames.begin(), kColourEffectNames.end());
    EXPECT_EQ(distinct.size(), kColourEffectNames.size());
}

}  // namespace
}  // namespace curvana::colour
