/*
 * Checks the rules that turn text typed into drawing fields into numbers, ranges and rewritten
 * text. Most rules first normalise the text (commas to points, trimmed spaces, a leading zero
 * before a dot, a slash read as a fraction) and then derive their value from it. Each test is a
 * table of texts and the result expected for each, and the last one checks that division by zero
 * and overflow raise a RuntimeError carrying the matching error number.
 */
#include "engine/field_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/runtime_error.h"

namespace curvana::engine {
namespace {

// One turn in radians, with π rounded to ten places; angleRule results are compared against it as
// floats.
constexpr double kTurn = 3.1415926536 * 2;

TEST(TidyValue, NormalisesTheTextBeforeReadingIt) {
    struct Case {
        const char* text;
        double fallback;
        double value;
    };
    // A slash makes the text a fraction, and letters after the numbers are ignored. In "2.5.1/5"
    // the numerator stops at its second dot, giving 2.5 / 5 = 0.5. Text that cannot be read, a
    // lone sign, or two commas gives the fallback.
    const Case cases[] = {
        {".5", 1, 0.5},      {"-.5", 1, -0.5},   {" 0,25 ", 0, 0.25}, {",5", 0, 0.5},
        {"abc", 1, 1},       {"", 7, 7},         {"+", 1, 1},         {"1,5,2", 9, 9},
        {"1/2", 0, 0.5},     {"-1/4", 0, -0.25}, {"1/4x", 0, 0.25},   {"3e2", 0, 300},
        {"2.5.1/5", 0, 0.5}, {"-", 3, 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(tidyValue(c.text, c.fallback), c.value) << c.text;
}

TEST(FractionValue, DividesTheNumbersAroundTheFirstSlash) {
    EXPECT_DOUBLE_EQ(fractionValue("3/4"), 0.75);
    // Only the first slash splits the text: "1/2/4" reads as 1 / 2, and the rest is ignored. Text
    // without a slash is read as a plain number, and unreadable text gives 0.
    EXPECT_DOUBLE_EQ(fractionValue("1/2/4"), 0.5);
    EXPECT_DOUBLE_EQ(fractionValue("abc"), 0);
    EXPECT_DOUBLE_EQ(fractionValue("2.5"), 2.5);
}

TEST(FrequencyText, FlowerAndLeadingSlashWriteAFraction) {
    struct Case {
        const char* text;
        bool flower;
        const char* result;
    };
    // With flower set, n becomes (n+1)/n ("2" gives "3/2", "1,5" gives "2.5/1.5"). A leading slash
    // does the same without flower. Other text is returned with no change.
    const Case cases[] = {
        {"2", true, "3/2"},       {"/4", false, "5/4"},       {"3/2", false, "3/2"},
        {"1,5", true, "2.5/1.5"}, {"/0,5", false, "1.5/0.5"}, {"", true, "1/"},
        {"7", false, "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(frequencyText(c.text, c.flower), c.result) << c.text;
}

TEST(FrequencyDivisor, IsMinusThousandOverTheFrequency) {
    struct Case {
        const char* text;
        bool flower;
        double divisor;
    };
    // The divisor is -1000 / frequency: "4" gives -250, "/4" is 5/4 and gives -800, and "-0,5"
    // gives 2000. A zero or unreadable frequency returns 0 rather than raising an error.
    const Case cases[] = {
        {"4", false, -250},
        {"2", true, -1000.0 / 3 * 2},  // 3/2
        {"/4", false, -800},           // 5/4
        {"3/2", false, -1000.0 / 3 * 2},
        {"-0,5", false, 2000},
        {"0", false, 0},  // no frequency: a random figure follows
        {"", false, 0},
        {"abc", false, 0},
        {"1/0", false, 0},  // the zero lies in the multiplier, not the divisor
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(frequencyDivisor(c.text, c.flower), c.divisor) << c.text;
    }
}

TEST(PowerValue, LeadingSlashIsTheReciprocal) {
    struct Case {
        const char* text;
        float value;
    };
    // "/0" yields 0 without an error, although "1/0" raises division by zero.
    const Case cases[] = {
        {"/3", 1.0f / 3}, {"1/3", 1.0f / 3}, {"/0", 0}, {"2,5", 2.5f}, {"abc", 0}, {"-2", -2},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(powerValue(c.text), c.value) << c.text;
}

TEST(AngleRule, TurnsBecomeRadiansAndMinusMeansARate) {
    struct Case {
        const char* text;
        double angle;
        bool isRate;
        double rate;
    };
    // Positive text is a fraction of a turn. Negative text is a rate: the angle is |v| turns and
    // the rate is |v| / 100 (50 gives 0.5). A slash with a minus gives a reciprocal rate with no
    // angle (/-4 gives 0.25). "/4" and empty text give angle 0 and rate 1 with no rate set.
    const Case cases[] = {
        {"0.25", kTurn / 4, false, 1},
        {"0,5", kTurn / 2, false, 1},
        {"1/4", kTurn / 4, false, 1},
        {"-0.25", kTurn / 4, true, 0.0025},
        {"-50", 50 * kTurn, true, 0.5},
        {"-250", 250 * kTurn, true, 2.5},
        {"/-4", 0, true, 0.25},
        {"/-250", 0, true, 1.0 / 250},
        {"/4", 0, false, 1},
        {"-0", 0, true, 0},
        {"/-0", 0, true, 0},
        {"", 0, false, 1},
    };
    for (const Case& c : cases) {
        const AngleRule r = angleRule(c.text);
        EXPECT_FLOAT_EQ(r.angle, static_cast<float>(c.angle)) << c.text;
        EXPECT_EQ(r.isRate, c.isRate) << c.text;
        EXPECT_FLOAT_EQ(r.rate, static_cast<float>(c.rate)) << c.text;
    }
}

TEST(StretchRule, RibbonReadsEveryTextAsARateButAnEmptyOneKeepsTheAngleTurning) {
    struct Case {
        const char* text;
        bool ribbon;
        bool isRate;
        double rate;
    };
    // With ribbon set, any text is a rate (v / 100, or the reciprocal after a slash), and empty,
    // blank or bare-slash text keeps rate 1. Without ribbon, only negative text is a rate.
    const Case cases[] = {
        {"250", true, true, 2.5}, {"/4", true, true, 0.25}, {"0", true, true, 0},
        {"", true, true, 1},      {"   ", true, true, 1},   {"/", true, true, 1},
        {"", false, false, 1},    {"250", false, false, 1}, {"-250", false, true, 2.5},
    };
    for (const Case& c : cases) {
        const AngleRule r = stretchRule(c.text, c.ribbon);
        EXPECT_EQ(r.isRate, c.isRate) << c.text << " ribbon " << c.ribbon;
        EXPECT_FLOAT_EQ(r.rate, static_cast<float>(c.rate)) << c.text << " ribbon " << c.ribbon;
    }
}

TEST(RotationPlusText, PlusBecomesAQuarterOfTheFrequencysTurn) {
    // Only the exact text "+" triggers the rule, which writes "0.5/" followed by the frequency as
    // read. A zero or empty frequency gives nullopt.
    EXPECT_EQ(rotationPlusText("+", "2"), "0.5/2");
    EXPECT_EQ(rotationPlusText("+", "0.25"), "0.5/0.25");
    EXPECT_EQ(rotationPlusText("+", "1,5"), "0.5/1");  // Val stops at the comma
    EXPECT_EQ(rotationPlusText("+", "0"), std::nullopt);
    EXPECT_EQ(rotationPlusText("+", ""), std::nullopt);
    EXPECT_EQ(rotationPlusText("+ ", "2"), std::nullopt);
    EXPECT_EQ(rotationPlusText("+1", "2"), std::nullopt);
}

TEST(TimesRule, ReadsARangeAndWritesPointsIntoTheText) {
    struct Case {
        const char* text;
        const char* textAfter;
        float from;
        float times;
    };
    // A dash between two numbers gives a from-to range, while a leading dash alone gives negative
    // times from 0. Commas are rewritten to points in the caller's text, and leading spaces are
    // kept. Empty text means from 0, times 1.
    const Case cases[] = {
        {"", "", 0, 1},          {"2", "2", 0, 2},        {"0.5-2", "0.5-2", 0.5f, 2},
        {"-2", "-2", 0, -2},     {"1,5", "1.5", 0, 1.5f}, {"0,5-1,5", "0.5-1.5", 0.5f, 1.5f},
        {"-1-2", "-1-2", -1, 2}, {" -2", " -2", 0, -2},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const TimesRange r = timesRule(text);
        EXPECT_EQ(text, c.textAfter);
        EXPECT_FLOAT_EQ(r.from, c.from) << c.text;
        EXPECT_FLOAT_EQ(r.times, c.times) << c.text;
    }
}

TEST(PenAndStepRules, ZeroAndEmptyTakeTheirDefaults) {
    // Zero, empty or negative text gives width 1, and other values round half to even.
    EXPECT_EQ(drawWidthValue("0"), 1);
    EXPECT_EQ(drawWidthValue(""), 1);
    EXPECT_EQ(drawWidthValue("-5"), 1);
    EXPECT_EQ(drawWidthValue("3"), 3);
    EXPECT_EQ(drawWidthValue("2.5"), 2);  // halves to the even neighbour
    EXPECT_EQ(drawWidthValue("3.5"), 4);

    // Only empty text takes the default step of 100.
    EXPECT_EQ(stepSizeValue(""), 100);
    EXPECT_EQ(stepSizeValue("0"), 0);  // the drawing run turns 0 into 100 itself
    EXPECT_EQ(stepSizeValue("-300"), -300);

    // Values round half to even (" -.5" gives 0, "-1,5" gives -2). Unreadable, fractional or empty
    // text gives nullopt.
    EXPECT_EQ(penStyleValue("250"), 250);
    EXPECT_EQ(penStyleValue(" -.5"), 0);
    EXPECT_EQ(penStyleValue("-1,5"), -2);
    EXPECT_EQ(penStyleValue("abc"), std::nullopt);
    EXPECT_EQ(penStyleValue("1/2"), std::nullopt);
    EXPECT_EQ(penStyleValue(""), std::nullopt);
}

TEST(FieldRules, RunTimeErrorsEndTheRule) {
    struct Case {
        const char* what;
        std::function<void()> rule;
        int32_t error;
    };
    // "0/5" fails with division by zero even though a plain "0" returns 0, and flower -1 makes the
    // frequency 0 / -1 = 0. The text 0/0 reports overflow, not division by zero.
    const Case cases[] = {
        {"fraction 1/0", [] { fractionValue("1/0"); }, err::kDivisionByZero},
        {"fraction 0/0", [] { fractionValue("0/0"); }, err::kOverflow},
        {"fraction 1e300/1e-300", [] { fractionValue("1e300/1e-300"); }, err::kOverflow},
        {"tidy 1e400", [] { tidyValue("1e400", 1); }, err::kOverflow},
        {"tidy 1/0", [] { tidyValue("1/0", 1); }, err::kDivisionByZero},
        {"frequency 0/5", [] { frequencyDivisor("0/5", false); }, err::kDivisionByZero},
        {"frequency 1e-320", [] { frequencyDivisor("1e-320", false); }, err::kOverflow},
        {"flower -1", [] { frequencyDivisor("-1", true); }, err::kDivisionByZero},
        {"power 1/0", [] { powerValue("1/0"); }, err::kDivisionByZero},
        {"power 1e39", [] { powerValue("1e39"); }, err::kOverflow},
        {"rotation 1/0", [] { angleRule("1/0"); }, err::kDivisionByZero},
        {"rotation 1e308", [] { angleRule("1e308"); }, err::kOverflow},
        {"rotation rate /-1e-40", [] { angleRule("/-1e-40"); }, err::kOverflow},
        {"plus rule 1e400", [] { rotationPlusText("+", "1e400"); }, err::kOverflow},
        {"times 1e39",
         [] {
             std::string t = "1e39";
             timesRule(t);
         },
         err::kOverflow},
        {"pen size 40000", [] { drawWidthValue("40000"); }, err::kOverflow},
        {"step size 3e9", [] { stepSizeValue("3e9"); }, err::kOverflow},
        {"pen style value 3e9", [] { penStyleValue("3e9"); }, err::kOverflow},
    };
    for (const Case& c : cases) {
        try {
            c.rule();
            // ADD_FAILURE records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.what << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
        }
    }
}

}  // namespace
}  // namespace curvana::engine
