/*
 * Checks that applyAutorunColours draws random values for the settings its mode selects, in a
 * fixed order. A twin generator with the same seed repeats the draws to predict each value and to
 * confirm the number of draws.
 */
#include "engine/autorun_colours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvana::engine {
namespace {

// Int(Rnd · n) from a generator seeded like the one under test.
int draw(UniformRandom& r, int n) {
    // The draw takes the floor of the generator's next value times n.
    return static_cast<int>(std::floor(double(r.next()) * n));
}

TEST(AutorunColours, EachModeChangesItsSettingsInItsOrder) {
    // The negative modes act like their absolute values. Modes 0, 1, 7 and 100 change nothing
    // here.
    for (int mode : {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 100}) {
        RunState run;
        run.BackgroundColour = 0x123456;
        ColourSettings colours;
        Channel* const mine[] = {&colours.Red, &colours.Green, &colours.Blue};
        for (Channel* c : mine) {
            c->Minimum = 1;
            c->Maximum = 2;
            c->Effect = 3;
        }
        UniformRandom random(2024);
        applyAutorunColours(static_cast<int16_t>(mode), run, colours, random);

        // The expected values, drawn in the documented order from a twin generator.
        UniformRandom twin(2024);
        const int m = std::abs(mode);
        const bool background = m == 2 || m == 4 || m == 6;
        const bool plain = m == 3 || m == 4;
        const bool ranges = m == 5 || m == 6;
        // The background is drawn first, from 0 to 16777215, in modes 2, 4 and 6.
        EXPECT_EQ(run.BackgroundColour, background ? draw(twin, 16777216) : 0x123456) << mode;
        for (const Channel* c : mine) {
            if (plain) {
                // In modes 3 and 4 one draw sets both the minimum and the maximum of a channel.
                const int v = draw(twin, 256);
                EXPECT_EQ(c->Minimum, v) << mode;
                EXPECT_EQ(c->Maximum, v) << mode;
            } else if (ranges) {
                EXPECT_EQ(c->Minimum, draw(twin, 256)) << mode;
                EXPECT_EQ(c->Maximum, draw(twin, 256)) << mode;
            } else {
                EXPECT_EQ(c->Minimum, 1) << mode;
                EXPECT_EQ(c->Maximum, 2) << mode;
            }
        }
        // The effects are drawn after all three channels' ranges, and only in modes 5 and 6.
        for (const Channel* c : mine) {
            EXPECT_EQ(c->Effect, ranges ? draw(twin, 17) : 3) << mode;
        }
        // Both generators drew the same count of numbers.
        EXPECT_EQ(random.next(), twin.next()) << mode;
    }
}

TEST(AutorunColours, RandomValuesStayInTheirRanges) {
    // Mode 6 draws every random setting, so 2000 rounds exercise all the ranges at once.
    UniformRandom random(5);
    RunState run;
    ColourSettings colours;
    for (int k = 0; k < 2000; ++k) {
        applyAutorunColours(6, run, colours, random);
        ASSERT_GE(run.BackgroundColour, 0);
        ASSERT_LT(run.BackgroundColour, 16777216);
        for (const Channel* c : {&colours.Red, &colours.Green, &colours.Blue}) {
            ASSERT_TRUE(c->Minimum >= 0 && c->Minimum <= 255);
            ASSERT_TRUE(c->Maximum >= 0 && c->Maximum <= 255);
            ASSERT_TRUE(c->Effect >= 0 && c->Effect <= 16);
        }
    }
}

}  // namespace
}  // namespace curvana::engine
