#include "colour/colour_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace curvana::colour {
namespace {

int redOf(Rgb c) {
    return c & 0xFF;
}
int greenOf(Rgb c) {
    return (c >> 8) & 0xFF;
}
int blueOf(Rgb c) {
    return (c >> 16) & 0xFF;
}

void set(Channel& channel, int effect, int minimum, int maximum, float contrast = 0,
         int randomize = 0) {
    channel.Effect = static_cast<int16_t>(effect);
    channel.Minimum = static_cast<int16_t>(minimum);
    channel.Maximum = static_cast<int16_t>(maximum);
    channel.Contrast = contrast;
    channel.Randomize = static_cast<int16_t>(randomize);
}

class SaetFarveTest : public ::testing::Test {
protected:
    Rgb colourAt(float x, float y) {
        m_run.CurrentColour = -1;
        m_colour.SaetFarve(x, y);
        return m_run.CurrentColour;
    }

    ColourSettings m_settings;
    RunState m_run;
    UniformRandom m_random{7};
    ColourFunction m_colour{m_settings, m_run, m_random};
};

TEST_F(SaetFarveTest, SelfColouredPaintsTheMinimaEverywhere) {
    set(m_settings.Red, 0, 10, 250);
    set(m_settings.Green, 0, 200, 0, 40);  // contrast does not move the centre
    set(m_settings.Blue, 0, 77, 3);
    for (float x : {-1.0f, 0.0f, 0.3f, 2.0f}) {
        EXPECT_EQ(colourAt(x, -x), 10 + 256 * 200 + 65536 * 77) << x;
    }
    // Minima outside 0..255 are clamped.
    set(m_settings.Red, 0, 300, 0);
    set(m_settings.Green, 0, -5, 0);
    set(m_settings.Blue, 0, 32767, 0);
    EXPECT_EQ(colourAt(0.5f, 0.5f), 255 + 65536 * 255);
}

TEST_F(SaetFarveTest, ChannelsArePackedRedGreenBlue) {
    set(m_settings.Red, 1, 0, 255);    // rises with x
    set(m_settings.Green, 3, 0, 255);  // rises with y
    set(m_settings.Blue, 2, 0, 255);   // |x|
    struct Case {
        float x, y;
        int red, green, blue;
    };
    const Case cases[] = {
        {-1, 1, 0, 255, 255},
        {1, -1, 255, 0, 255},
        {0, 0, 128, 128, 0},
        {0.5f, -0.5f, 191, 64, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourAt(c.x, c.y), c.red + 256 * c.green + 65536 * c.blue) << c.x << ", " << c.y;
    }
}

TEST_F(SaetFarveTest, MirrorsThenExchange) {
    set(m_settings.Red, 1, 0, 255);    // reads x
    set(m_settings.Green, 3, 0, 255);  // reads y
    struct Case {
        bool reverseX, reverseY, rotate;
        float x, y;
        int red, green;
    };
    const Case cases[] = {
        {true, false, false, -1, 0, 255, 128},  // the left edge becomes red
        {true, false, false, 1, 0, 0, 128},
        {false, true, false, 0, -1, 128, 255},
        {false, false, true, -1, 0.5f, 191, 0},
        {true, false, true, -1, 0, 128, 255},  // mirrored first, then exchanged
        {false, true, true, 0, -1, 255, 128},
    };
    for (const Case& c : cases) {
        m_settings.ReverseX = c.reverseX;
        m_settings.ReverseY = c.reverseY;
        m_settings.Rotate = c.rotate;
        EXPECT_EQ(colourAt(c.x, c.y), c.red + 256 * c.green)
            << c.reverseX << c.reverseY << c.rotate << " at " << c.x << ", " << c.y;
    }
}

TEST_F(SaetFarveTest, NegativePreviewRadiusPaintsThePreviewInTheFrameColour) {
    m_colour.setFrameForeColour(0x123456);
    set(m_settings.Red, 1, 0, 255);
    set(m_settings.Green, 87, 0, 255, 0, 200);
    struct Case {
        float radius;
        bool preview;
        bool frameColour;
    };
    const Case cases[] = {
        {-0.12f, true, true},
        {-0.12f, false, false},  // a full drawing keeps its colours
        {0.12f, true, false},
        {0, true, false},
    };
    for (const Case& c : cases) {
        m_run.PreviewRadius = c.radius;
        m_run.PreviewActive = c.preview;
        UniformRandom before = m_random;
        const Rgb colour = colourAt(1, 1);
        if (c.frameColour) {
            EXPECT_EQ(colour, 0x123456);
            EXPECT_EQ(before.next(), m_random.next()) << "no number drawn";
        } else {
            EXPECT_EQ(redOf(colour), 255) << c.radius << " " << c.preview;
        }
    }
}

TEST_F(SaetFarveTest, ContrastBendsEachChannelsCoordinates) {
    struct Case {
        float contrast;
        float x;
        int bent;    // red and green, which carry the contrast
        int unbent;  // blue, which does not
    };
    const Case cases[] = {
        {0, 0.5f, 191, 191},
        {50, 0.5f, 142, 191},   // 0.5^3.162 = 0.112, Ramp = 1.112 * 127.5
        {50, -0.5f, 113, 64},   // the sign is kept
        {-50, 0.5f, 230, 191},  // 0.5^0.316 = 0.803
        {-50, -0.5f, 25, 64},
        {50, 1.5f, 255, 255},  // bent before the clamp
        // An exponent that cannot be computed leaves the coordinates unbent.
        {1e5f, 0.5f, 191, 191},
        {-1e5f, 0.5f, 191, 191},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 191, 191},
    };
    for (const Case& c : cases) {
        set(m_settings.Red, 1, 0, 255, c.contrast);
        set(m_settings.Green, 3, 0, 255, c.contrast);
        set(m_settings.Blue, 1, 0, 255);
        const Rgb colour = colourAt(c.x, c.x);
        EXPECT_EQ(redOf(colour), c.bent) << c.contrast << " at " << c.x;
        EXPECT_EQ(greenOf(colour), c.bent) << c.contrast << " at " << c.x << " bends y too";
        EXPECT_EQ(blueOf(colour), c.unbent) << c.contrast << " at " << c.x;
    }
}

TEST_F(SaetFarveTest, JitterSpreadsASelfColouredChannelOverTheWholeRange) {
    set(m_settings.Red, 0, 128, 0, 0, 200);
    set(m_settings.Blue, 0, 60, 0);
    int lowest = 255, highest = 0;
    double sum = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Rgb colour = colourAt(0.3f, 0.3f);
        EXPECT_EQ(colour >> 8, 60 * 256) << "only red is jittered";
        lowest = std::min(lowest, redOf(colour));
        highest = std::max(highest, redOf(colour));
        sum += redOf(colour);
    }
    EXPECT_LE(lowest, 3);
    EXPECT_GE(highest, 252);
    EXPECT_NEAR(sum / n, 128, 6);
}

// The generator is drawn in a fixed order: jitter x then y for red, green, blue, then the
// "Random" effects in the order red, blue, green.
TEST_F(SaetFarveTest, RandomNumbersAreDrawnInAFixedOrder) {
    set(m_settings.Red, 0, 128, 0, 0, 100);    // jittered, self-coloured: uses its x jitter
    set(m_settings.Green, 87, 0, 250, 0, 50);  // jittered and random
    set(m_settings.Blue, 87, 0, 250);          // random only
    UniformRandom twin{7};
    for (int i = 0; i < 50; ++i) {
        const double redX = twin.next();
        twin.next();  // red y
        twin.next();  // green x
        twin.next();  // green y
        const double blue = twin.next();
        const double green = twin.next();
        const int expectedRed = static_cast<int>(std::nearbyint((redX - 0.5) * 128 + 128));
        const Rgb colour = colourAt(0.1f, 0.2f);
        ASSERT_EQ(redOf(colour), std::clamp(expectedRed, 0, 255)) << i;
        ASSERT_EQ(blueOf(colour), static_cast<int>(blue * 250)) << i;
        ASSERT_EQ(greenOf(colour), static_cast<int>(green * 250)) << i;
    }
}

TEST_F(SaetFarveTest, PointsOutsideTheWindowAreClamped) {
    set(m_settings.Red, 1, 0, 255);
    set(m_settings.Green, 3, 0, 255);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        int red, green;
    };
    const Case cases[] = {
        {1.5f, 0, 255, 128},
        {-7, 40, 0, 255},
        {inf, -inf, 255, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1, 0, 255},  // red computes nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourAt(c.x, c.y), c.red + 256 * c.green) << c.x << ", " << c.y;
    }
}

// The channels share one working value: a channel that computes nothing takes the value the
// channel before it left, clamped. Red is computed first, then blue, then green.
TEST_F(SaetFarveTest, AChannelThatComputesNothingRepeatsThePreviousOne) {
    struct Case {
        int redEffect, redMin;
        int blueEffect, blueMin, blueMax;
        int greenEffect;
        int red, green, blue;
    };
    const Case cases[] = {
        {0, 40, 88, 0, 0, -1, 40, 40, 40},
        {88, 40, 0, 90, 0, 1000, 0, 90, 90},    // red starts from 0
        {0, 300, 88, 0, 0, 0, 255, 0, 255},     // the clamped red value
        {0, 40, 1, -32768, 1, 88, 40, 40, 40},  // blue's Max - Min overflows
        {0, 40, 41, 70, 200, 88, 40, 70, 70},   // blue's division by zero at (0, 0)
    };
    for (const Case& c : cases) {
        set(m_settings.Red, c.redEffect, c.redMin, 0);
        set(m_settings.Blue, c.blueEffect, c.blueMin, c.blueMax);
        set(m_settings.Green, c.greenEffect, 0, 0);
        EXPECT_EQ(colourAt(0, 0), c.red + 256 * c.green + 65536 * c.blue)
            << "red " << c.redEffect << " blue " << c.blueEffect << " green " << c.greenEffect;
    }
}

// Settings far outside their ranges and points that are not numbers at all: every effect
// still gives a colour of three parts 0..255 (and, under the sanitizers, no undefined
// behaviour on the way).
TEST_F(SaetFarveTest, HostileSettingsStillGiveAColour) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bounds {
        int minimum, maximum;
    };
    const Bounds bounds[] = {{0, 255}, {-32768, 32767}, {32767, -32768}, {-1, 32767}, {5, 5}};
    const float contrasts[] = {0, 50, -50, 1e6f, -1e6f, 3e38f, -inf, nan};
    const int randomizes[] = {0, 200, 32767, -32768};
    const float points[][2] = {{0, 0}, {1, -1}, {1e-30f, 1}, {inf, -inf}, {nan, 0.5f}};
    for (int effect = -1; effect <= 88; ++effect) {
        for (const Bounds& b : bounds) {
            for (float contrast : contrasts) {
                for (int randomize : randomizes) {
                    set(m_settings.Red, effect, b.minimum, b.maximum, contrast, randomize);
                    set(m_settings.Green, 87 - effect, b.maximum, b.minimum, -contrast);
                    set(m_settings.Blue, effect, b.minimum, b.maximum, contrast / 2);
                    for (const auto& p : points) {
                        const Rgb colour = colourAt(p[0], p[1]);
                        ASSERT_GE(colour, 0) << effect;
                        ASSERT_LE(colour, 0xFFFFFF) << effect;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace curvana::colour
