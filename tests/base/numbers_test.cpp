/*
 * Checks the program's number helpers against tables of inputs and their expected results: reading
 * a leading number out of text, checking that a whole text is one number, rounding halves to the
 * even neighbour, converting with range checks, formatting in general and spaced styles, turning
 * commas into points, taking powers that keep their sign, and arithmetic that poisons its result.
 * Rounding is also compared with std::nearbyint over fixed edge values and 100000 pseudo-random
 * ones. Conversions that overflow throw a RuntimeError carrying err::kOverflow, while the
 * p-prefixed arithmetic returns NaN instead.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include "base/runtime_error.h"

namespace curvana {
namespace {

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue a number. Blanks inside are
    // skipped ("1 2" gives 12), d works as an exponent mark like e, a dangling exponent is
    // ignored, a comma ends the number, and underflow gives 0 with no error.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"3/4", 3},
        {"/4", 0},
        {"  -2.5x", -2.5},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2d2", 200},
        {"1e", 1},
        {"1 2", 12},
        {"\t7", 7},
        {"-", 0},
        {"+4", 4},
        {"2<5", 2},
        {"1,5", 1},
        {"1e0000000000001", 10},
        {"1e-0002", 0.01},
        {"--5", 0},
        {"1e-400", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Val, OverflowIsARunTimeError) {
    // FAIL is reached only if Val returns normally. The huge exponent must still count as
    // overflow.
    for (const char* text : {"1e400", "-1e400", "1e99999999999999"}) {
        try {
            Val(text);
            FAIL() << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::kOverflow) << text;
        }
    }
}

// Unlike Val, blanks around the number are allowed but any other trailing text is rejected; "0."
// passes, while "." alone fails.
TEST(IsNumericText, WholeTextMustBeOneNumber) {
    EXPECT_TRUE(isNumericText("12"));
    EXPECT_TRUE(isNumericText(" -1.5e3 "));
    EXPECT_TRUE(isNumericText("0."));
    EXPECT_FALSE(isNumericText(""));
    EXPECT_FALSE(isNumericText("."));
    EXPECT_FALSE(isNumericText("1/2"));
    EXPECT_FALSE(isNumericText("abc"));
    EXPECT_FALSE(isNumericText("1e"));
    EXPECT_FALSE(isNumericText("1.2.3"));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int32_t rounded;
    };
    // 127.5 goes to 128 because 128 is even. -32768.5 goes to -32768, which stays inside the
    // 16-bit range, so CInt accepts it.
    const Case cases[] = {{0.5, 0},         {1.5, 2},           {2.5, 2},
                          {-0.5, 0},        {-1.5, -2},         {127.5, 128},
                          {32767.4, 32767}, {-32768.5, -32768}, {2.4999, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(CLng(c.value), c.rounded) << c.value;
        EXPECT_EQ(CInt(c.value), c.rounded) << c.value;
    }
}

TEST(Rounding, AgreesWithTheLibraryEverywhere) {
    const double values[] = {0.5,
                             1.5,
                             2.5,
                             -2.5,
                             1e15 + 0.5,
                             -1e15 - 0.5,
                             4503599627370497.0,
                             0.49999999999999994,
                             -0.0,
                             1e300,
                             -1e300,
                             123456.5,
                             2251799813685247.5,
                             3e15 + 0.5,
                             -3e15 - 0.5};
    for (double v : values) EXPECT_EQ(roundHalfEven(v), std::nearbyint(v)) << v;
    uint64_t state = 99;
    for (int i = 0; i < 100000; ++i) {
        // A 64-bit linear congruential step with the fixed seed 99 makes every run the same. The
        // top 53 bits divided by 2^53 give [0, 1), which is then centred and scaled to about ±5e6.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 1e7;
        ASSERT_EQ(roundHalfEven(v), std::nearbyint(v)) << v;
        // Adding 0.5 to floor(v) makes an exact half, the case where rounding half to even differs
        // from rounding half away from zero.
        ASSERT_EQ(roundHalfEven(std::floor(v) + 0.5), std::nearbyint(std::floor(v) + 0.5));
    }
    EXPECT_TRUE(std::isnan(roundHalfEven(NAN)));
}

TEST(Rounding, OutOfRangeIsOverflow) {
    // 32767.5 rounds to the even 32768 and -32768.6 rounds to -32769, so both are outside the
    // 16-bit range.
    const double bad16[] = {32767.5, 32768, -32768.6, -40000, NAN, INFINITY};
    for (double v : bad16) {
        // Setting out to 7 beforehand shows that a failed tryCInt leaves its output untouched.
        int16_t out = 7;
        EXPECT_FALSE(tryCInt(v, out)) << v;
        EXPECT_EQ(out, 7);
        EXPECT_THROW(CInt(v), RuntimeError) << v;
    }
    const double bad32[] = {2147483647.5, 2147483648.0, -2147483648.6, 1e300, NAN};
    for (double v : bad32) EXPECT_THROW(CLng(v), RuntimeError) << v;
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.4), INT32_MIN);
    // 1e39 is beyond the largest float, so the conversion is an overflow.
    EXPECT_THROW(CSng(1e39), RuntimeError);
    EXPECT_FLOAT_EQ(CSng(1.5), 1.5f);
}

TEST(FormatGeneral, DigitsSeparatorAndExponent) {
    // Plain notation holds up to 15 significant digits, and larger or tinier values switch to an
    // exponent of at least two digits; singles show up to 7 digits.
    EXPECT_EQ(formatDouble(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatDouble(2.5), "2.5");
    EXPECT_EQ(formatDouble(-3), "-3");
    EXPECT_EQ(formatDouble(0), "0");
    EXPECT_EQ(formatDouble(-0.0), "0");
    EXPECT_EQ(formatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(formatDouble(1e15), "1E+15");
    EXPECT_EQ(formatDouble(0.0001), "0.0001");
    EXPECT_EQ(formatDouble(0.00001), "1E-05");
    EXPECT_EQ(formatDouble(2.1, ','), "2,1");
    EXPECT_EQ(formatSingle(0.1f), "0.1");
    EXPECT_EQ(formatSingle(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(formatSingle(12345678.0f), "1.234568E+07");
}

TEST(FormatSpaced, LeadingBlankAndNoZeroBeforeThePoint) {
    // A positive number gets a leading blank where the sign would be, and the zero before the
    // point is dropped.
    EXPECT_EQ(formatSpaced(0.5f), " .5");
    EXPECT_EQ(formatSpaced(-0.25f), "-.25");
    EXPECT_EQ(formatSpaced(15.0f), " 15");
    EXPECT_EQ(formatSpaced(0.0f), " 0");
    EXPECT_EQ(formatSpaced(int64_t{16777215}), " 16777215");
    EXPECT_EQ(formatSpaced(int64_t{-7}), "-7");
}

TEST(CommaToPoint, EveryCommaBecomesAPoint) {
    // CommaToPoint changes its argument in place and also returns it, while firstCommaToPoint
    // replaces only the first comma.
    std::string t = "1,5,2";
    EXPECT_EQ(CommaToPoint(t), "1.5.2");
    EXPECT_EQ(t, "1.5.2");
    std::string u = "12";
    EXPECT_EQ(CommaToPoint(u), "12");
    std::string v = "1,5,2";
    firstCommaToPoint(v);
    EXPECT_EQ(v, "1.5,2");
}

TEST(SignedPower, KeepsTheSignForPositiveExponents) {
    struct Case {
        float p, q, result;
    };
    // With a positive exponent the power is taken of the magnitude and the sign is put back, so -8
    // to the power 1/3 gives -2 and -2 squared gives -4.
    const Case cases[] = {
        {-8, 1, -8},  {-8, 1.0f / 3.0f, -2},
        {-2, 2, -4},  {-2, -2, 4},
        {5, 0, 1},    {0, 3, 0},
        {0, -1, 0},   {0, 0, 0},
        {4, 0.5f, 2}, {-4, -0.5f, 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SignedPower(c.p, c.q), c.result, 1e-5) << c.p << "^" << c.q;
}

TEST(SignedPower, OverflowAndNaNArePoison) {
    // A result beyond the float range becomes NaN, not infinity.
    EXPECT_TRUE(std::isnan(SignedPower(10, 40)));
    EXPECT_TRUE(std::isnan(SignedPower(1e30f, 2)));
    EXPECT_TRUE(std::isnan(SignedPower(NAN, 2)));
    EXPECT_TRUE(std::isnan(SignedPower(2, NAN)));
    EXPECT_TRUE(std::isnan(SignedPower(NAN, 1)));  // passes through unchanged
}

TEST(PoisonArithmetic, FailuresBecomeNaNAndStoresSkipThem) {
    EXPECT_TRUE(std::isnan(pdiv(1, 0)));
    EXPECT_TRUE(std::isnan(pdiv(0, 0)));
    EXPECT_TRUE(std::isnan(pdiv(1e300, 1e-300)));
    EXPECT_DOUBLE_EQ(pdiv(1, 4), 0.25);
    EXPECT_TRUE(std::isnan(pexp(1000)));
    EXPECT_TRUE(std::isnan(plog(0)));
    EXPECT_TRUE(std::isnan(psingle(1e39)));
    float f = 3;
    // A failed store returns false and leaves the target as it was, as the later checks on f and d
    // show.
    EXPECT_FALSE(storeSingle(f, 1e39));
    EXPECT_FALSE(storeSingle(f, NAN));
    EXPECT_EQ(f, 3);
    EXPECT_TRUE(storeSingle(f, 2.5));
    EXPECT_EQ(f, 2.5f);
    double d = 1;
    EXPECT_FALSE(storeDouble(d, INFINITY));
    EXPECT_EQ(d, 1);
}

}  // namespace
}  // namespace curvana
