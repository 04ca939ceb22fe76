/*
 * Checks the mapping between a field's text and a slider position on a scale of minimum, maximum
 * and factor k. sliderPosition multiplies the leading number by k and rounds half to even, and
 * gives nullopt for a blank text, a result outside the scale or one too large for a 16-bit
 * integer; sliderText divides a position by k. Every position of the four scales must come back
 * unchanged through text.
 */
#include "engine/slider_rules.h"

#include <gtest/gtest.h>

namespace curvana::engine {
namespace {

constexpr SliderScale kAmplitude{0, 50, 10};
constexpr SliderScale kFrequency{2, 50, 1};
constexpr SliderScale kOffset{-10, 10, 10};
constexpr SliderScale kVorta{0, 50, 50};

TEST(SliderRules, PositionIsTheLeadingNumberTimesKRoundedHalfToEven) {
    struct Case {
        const char* text;
        SliderScale scale;
        std::optional<int> position;
    };
    // A blank or empty text gives no position, but a text without a number reads 0, which lies in
    // the amplitude scale.
    const Case cases[] = {
        {"1.25", kAmplitude, 12},         // 12.5 rounds to even
        {"1.35", kAmplitude, 14},         // 13.5 rounds to even
        {"7", kAmplitude, std::nullopt},  // 70 is above 50
        {"-0.1", kAmplitude, std::nullopt},
        {"1/3", kFrequency, std::nullopt},  // 1 is below 2
        {"3/4", kFrequency, 3},
        {"0.5", kVorta, 25},
        {"-1", kOffset, -10},
        {"  ", kAmplitude, std::nullopt},
        {"", kAmplitude, std::nullopt},
        {"abc", kAmplitude, 0},  // a text without a number reads 0
        {"1e999", kAmplitude, std::nullopt},
        {"4000", kAmplitude, std::nullopt},  // beyond a 16-bit integer
        {"1,5", kAmplitude, 10},             // the leading number is 1
    };
    for (const Case& c : cases) EXPECT_EQ(sliderPosition(c.text, c.scale), c.position) << c.text;
}

TEST(SliderRules, TextIsThePositionOverK) {
    EXPECT_EQ(sliderText(12, kAmplitude), "1.2");
    EXPECT_EQ(sliderText(26, kVorta), "0.52");
    EXPECT_EQ(sliderText(-10, kOffset), "-1");
    EXPECT_EQ(sliderText(0, kOffset), "0");
    EXPECT_EQ(sliderText(7, kFrequency), "7");
    EXPECT_EQ(sliderText(3, kAmplitude), "0.3");
}

// Each position from minimum to maximum is written as text and read back on the same scale.
TEST(SliderRules, EveryPositionSurvivesTheRoundTrip) {
    for (const SliderScale& s : {kAmplitude, kFrequency, kOffset, kVorta}) {
        for (int p = s.minimum; p <= s.maximum; ++p) {
            EXPECT_EQ(sliderPosition(sliderText(p, s), s), p) << p << "/" << s.k;
        }
    }
}

}  // namespace
}  // namespace curvana::engine
