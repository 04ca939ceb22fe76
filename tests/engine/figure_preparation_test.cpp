/*
 * Checks how the parameter window's field texts become figure parameters, first by
 * readFigureFields alone and then by completeFigure, which sizes and centres the figure for a
 * known drawing window. The fixture fills a few fields and each test edits the texts before
 * calling read() or prepare(), so a test sees the fields it changed on top of the defaults.
 * prepare() always reads before completing, because completion works on the values read.
 * preparePen and applyRotationPlusRule are tested on the same texts and parameters.
 */
#include "engine/figure_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/runtime_error.h"

namespace curvana::engine {
namespace {

// A whole turn in radians: rotation and stretch phases are read as fractions of a turn, so "0.25"
// is expected as kTurn / 4.
constexpr double kTurn = 3.1415926536 * 2;
// A parameter window 9000 twips high: offsets are measured against 8440 (x) and 8100 (y).
constexpr double kParameterHeight = 9000;
// A drawing window of 6528 x 4896 twips: with amplitude 2 one curve unit is 1000 x 750 twips.
constexpr double kDrawWidth = 6528;
constexpr double kDrawHeight = 4896;

class Preparation : public ::testing::Test {
protected:
    // Frequency X is set because an empty or zero frequency X draws a random figure (see
    // NoFrequencyDrawsARandomFigure), and the tests other than that one need a fixed figure.
    Preparation() {
        texts[Field::AmplitudeX] = "2";
        texts[Field::FrequencyX] = "3";
        texts[Field::StepSize] = "100";
        texts[Field::Times] = "1";
        texts[Field::PenSize] = "1";
    }
    void read() { readFigureFields(texts, options, kParameterHeight, p); }
    void prepare() {
        read();
        completeFigure(p, kDrawWidth, kDrawHeight, run, random);
    }
    // The number of the run-time error that preparing the figure raises, 0 for none.
    int32_t preparationError() {
        // Only RuntimeError is caught, so any other exception still fails the test instead of
        // reading as an error number.
        try {
            prepare();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }

    FieldTexts texts;
    OptionBoxes options;
    FigureParameters p;
    RunState run;
    // A fixed seed makes the random figures repeat from one run of the tests to the next.
    UniformRandom random{42};
};

// A frequency f gives the divisor -1000 / f: frequency 2 gives -500, and a frequency of 5/4 gives
// -800. The Y divisor is compared as a float because it is held in single precision.
TEST_F(Preparation, FrequenciesAndTheirFollowers) {
    texts[Field::FrequencyX] = "2";
    options.Flower = true;
    prepare();
    EXPECT_DOUBLE_EQ(p.FrequencyDivisorX, -1000.0 / 3 * 2);  // 3/2
    EXPECT_FLOAT_EQ(p.FrequencyDivisorY, static_cast<float>(p.FrequencyDivisorX));

    options.Flower = false;
    texts[Field::FrequencyY] = "/4";
    texts[Field::AmplitudeY] = "0";
    prepare();
    EXPECT_DOUBLE_EQ(p.FrequencyDivisorX, -500);
    EXPECT_FLOAT_EQ(p.FrequencyDivisorY, -800);  // 5/4
    // An amplitude Y of "0" does not draw a flat figure but takes amplitude X, here 2.
    EXPECT_DOUBLE_EQ(p.AmplitudeY, 2);           // 0 follows X
}

// A point, a comma, a fraction and a bare leading point all read as one half, and an empty or
// non-numeric offset reads 0. These are the values after reading only, before completeFigure
// centres them.
TEST_F(Preparation, OffsetsAreMeasuredAgainstTheParameterWindow) {
    for (const char* half : {"0.5", "1/2", "0,5", ".5"}) {
        texts[Field::OffsetX] = half;
        texts[Field::OffsetY] = half;
        read();
        EXPECT_DOUBLE_EQ(p.OffsetX, 2110) << half;  // a quarter of 9000 - 560
        EXPECT_DOUBLE_EQ(p.OffsetY, 2025) << half;  // a quarter of 9000 - 900
    }
    texts[Field::OffsetX] = "";
    texts[Field::OffsetY] = "abc";
    read();
    EXPECT_DOUBLE_EQ(p.OffsetX, 0);
    EXPECT_DOUBLE_EQ(p.OffsetY, 0);
}

// A positive value is a phase, a fraction of a turn with rate 1; a negative one is a rate in
// hundredths ("-50" gives 0.5) with the phase left 0. "/-4" gives rate 0.25.
TEST_F(Preparation, RotationPhasesAndRates) {
    struct Case {
        const char* rotationX;
        const char* rotationY;
        double phaseX, rateX, phaseY, rateY;
    };
    // An empty rotation Y takes the phase read for X, so it is 0 when X was given as a rate.
    const Case cases[] = {
        {"0.25", "", kTurn / 4, 1, kTurn / 4, 1},  // Y follows X
        {"0.25", "0.5", kTurn / 4, 1, kTurn / 2, 1},
        {"-50", "", 0, 0.5, 0, 1},   // a rate: Y does not follow
        {"/-4", "", 0, 0.25, 0, 1},  // Y follows the zeroed phase
        {"0.25", "-200", kTurn / 4, 1, 0, 2},
    };
    for (const Case& c : cases) {
        texts[Field::RotationX] = c.rotationX;
        texts[Field::RotationY] = c.rotationY;
        read();
        EXPECT_FLOAT_EQ(p.RotationX, static_cast<float>(c.phaseX)) << c.rotationX;
        EXPECT_FLOAT_EQ(p.RotationRateX, static_cast<float>(c.rateX)) << c.rotationX;
        EXPECT_FLOAT_EQ(p.RotationY, static_cast<float>(c.phaseY)) << c.rotationY;
        EXPECT_FLOAT_EQ(p.RotationRateY, static_cast<float>(c.rateY)) << c.rotationY;
    }
}

// A negative stretch is a rate, like a negative rotation: "-50" gives rate 0.5 and a stretch of 50
// turns, and it zeroes rotation X only. The positive stretch Y is a half-turn phase with rate 1
// and leaves rotation Y alone.
TEST_F(Preparation, AStretchRateZeroesTheRotationPhaseOfItsAxis) {
    texts[Field::RotationX] = "0.25";
    texts[Field::RotationY] = "0.25";
    texts[Field::StretchX] = "-50";
    texts[Field::StretchY] = "0.5";
    read();
    EXPECT_FLOAT_EQ(p.StretchRateX, 0.5f);
    EXPECT_FLOAT_EQ(p.StretchX, static_cast<float>(50 * kTurn));
    EXPECT_FLOAT_EQ(p.RotationX, 0);
    EXPECT_FLOAT_EQ(p.StretchRateY, 1);
    EXPECT_FLOAT_EQ(p.StretchY, static_cast<float>(kTurn / 2));
    EXPECT_FLOAT_EQ(p.RotationY, static_cast<float>(kTurn / 4));
}

// With the ribbon option a stretch text is a rate in hundredths even when positive: "250" gives
// 2.5, and "/4" gives 0.25.
TEST_F(Preparation, RibbonReadsStretchesAsRatesAndEmptyOnesKeepTurning) {
    options.Ribbon = true;
    texts[Field::StretchX] = "";
    texts[Field::StretchY] = "";
    read();
    EXPECT_FLOAT_EQ(p.StretchRateX, 1);
    EXPECT_FLOAT_EQ(p.StretchRateY, 1);

    texts[Field::StretchX] = "250";
    texts[Field::StretchY] = "/4";
    read();
    EXPECT_FLOAT_EQ(p.StretchRateX, 2.5f);
    EXPECT_FLOAT_EQ(p.StretchRateY, 0.25f);
}

// A radius is read after trimming spaces and with a comma taken as a point; a field without a
// number gives 1. An empty Y takes X's radius, even a negative one, but a Y with a non-numeric
// text gives 1 instead.
TEST_F(Preparation, RadiiReadByTheTidyRule) {
    struct Case {
        const char* x;
        const char* y;
        double radiusX, radiusY;
    };
    const Case cases[] = {
        {".5", "", 0.5, 0.5}, {"-.5", "", -0.5, -0.5}, {"", "", 1, 1},
        {"2", "abc", 2, 1},   {"abc", "1/4", 1, 0.25}, {" 0,75 ", "3", 0.75, 3},
    };
    for (const Case& c : cases) {
        texts[Field::RadiusX] = c.x;
        texts[Field::RadiusY] = c.y;
        read();
        EXPECT_DOUBLE_EQ(p.RadiusX, c.radiusX) << c.x;
        EXPECT_DOUBLE_EQ(p.RadiusY, c.radiusY) << c.y;
    }
}

// With all these fields empty the spirals read 1, vorta 0, vorta power 1 and combine 0.
TEST_F(Preparation, EmptyYFieldsFollowX) {
    read();
    EXPECT_DOUBLE_EQ(p.SpiralFixedX, 1);
    EXPECT_DOUBLE_EQ(p.SpiralMoveX, 1);
    EXPECT_FLOAT_EQ(p.VortaX, 0);
    EXPECT_FLOAT_EQ(p.VortaPowerX, 1);
    EXPECT_DOUBLE_EQ(p.CombineX, 0);

    texts[Field::SpiralFixedX] = "0.5";
    texts[Field::SpiralMoveX] = "0.25";
    texts[Field::VortaX] = "3";
    texts[Field::VortaPowerX] = "2";
    texts[Field::CombineX] = "0.1";
    // An empty or non-numeric Y field takes the X value; a Y field with a number, such as combine
    // Y "-1", keeps its own.
    texts[Field::VortaY] = "abc";  // no number: the X value, too
    texts[Field::CombineY] = "-1";
    read();
    EXPECT_DOUBLE_EQ(p.SpiralFixedY, 0.5);
    EXPECT_DOUBLE_EQ(p.SpiralMoveY, 0.25);
    EXPECT_FLOAT_EQ(p.VortaY, 3);
    EXPECT_FLOAT_EQ(p.VortaPowerY, 2);
    EXPECT_DOUBLE_EQ(p.CombineY, -1);
}

// "/3" reads as 1/3, like "1/3", and every empty power takes power 1 X.
TEST_F(Preparation, EmptyPowersFollowPowerOneX) {
    for (const char* third : {"/3", "1/3"}) {
        texts[Field::Power1X] = third;
        read();
        EXPECT_FLOAT_EQ(p.Power1X, 1.0f / 3) << third;
        EXPECT_FLOAT_EQ(p.Power2X, 1.0f / 3) << third;
        EXPECT_FLOAT_EQ(p.Power1Y, 1.0f / 3) << third;
        EXPECT_FLOAT_EQ(p.Power2Y, 1.0f / 3) << third;
    }
    // Power 1 X empty reads 1, and power 1 Y follows it.
    texts[Field::Power1X] = "";
    texts[Field::Power2X] = "2";
    read();
    EXPECT_FLOAT_EQ(p.Power1X, 1);
    EXPECT_FLOAT_EQ(p.Power1Y, 1);
    EXPECT_FLOAT_EQ(p.Power2Y, 2);  // Power 2 Y follows Power 2 X
}

// Penstyle is set on p by hand before reading and is not replaced by the read. With Penstyle -40 a
// negative value loses its sign in PenStyleValue, keeps it in PenStyleValueY, and sets the
// divisors to 75, 150 and 300; with Penstyle -10 the value keeps its sign, and "300" sets 50 and
// 200 for the large and small divisors.
TEST_F(Preparation, NegativePenStyleValueChoosesTheLargerShapeDivisors) {
    p.Penstyle = -40;
    texts[Field::PenStyleValue] = "-250";
    read();
    EXPECT_EQ(p.PenStyleValue, 250);  // the x copy, for the large pen styles
    EXPECT_EQ(p.PenStyleValueY, -250);
    EXPECT_EQ(p.ShapeDivisorLarge, 75);
    EXPECT_EQ(p.ShapeDivisorMedium, 150);
    EXPECT_EQ(p.ShapeDivisorSmall, 300);

    // The divisors are not reset by a value without a number: they keep 75 from the previous read.
    texts[Field::PenStyleValue] = "abc";  // no number: value 1, divisors stay
    read();
    EXPECT_EQ(p.PenStyleValue, 1);
    EXPECT_EQ(p.PenStyleValueY, 1);
    EXPECT_EQ(p.ShapeDivisorLarge, 75);

    p.Penstyle = -10;
    texts[Field::PenStyleValue] = "-250";
    read();
    EXPECT_EQ(p.PenStyleValue, -250);
    texts[Field::PenStyleValue] = "300";
    read();
    EXPECT_EQ(p.PenStyleValue, 300);
    EXPECT_EQ(p.ShapeDivisorLarge, 50);
    EXPECT_EQ(p.ShapeDivisorSmall, 200);
}

// The three numbers passed are the draw mode, the pen style and the fill style, as the
// expectations show. A pen size of 0 still draws 1 wide, an empty step size reads 100, and a Times
// range with a comma is read as 0.5 to 2 and its text rewritten with a point.
TEST_F(Preparation, PenSettings) {
    texts[Field::PenSize] = "0";
    texts[Field::StepSize] = "";
    texts[Field::Times] = "0,5-2";
    SurfaceSettings s = preparePen(texts, {7, -3, 2}, p);
    EXPECT_EQ(s.DrawMode, 7);
    EXPECT_EQ(s.FillStyle, 2);
    EXPECT_EQ(s.DrawWidth, 1);
    EXPECT_EQ(p.PenModeSpecial, 0);
    EXPECT_EQ(p.Penstyle, -3);
    EXPECT_EQ(p.StepSize, 100);
    EXPECT_FLOAT_EQ(p.TimesFrom, 0.5f);
    EXPECT_FLOAT_EQ(p.Times, 2);
    EXPECT_EQ(texts[Field::Times], "0.5-2");

    // A negative draw mode such as -5 is special: it is kept in PenMode and as 5 in
    // PenModeSpecial.
    texts[Field::PenSize] = "4";
    s = preparePen(texts, {-5, 12, 1}, p);
    EXPECT_EQ(s.DrawMode, 13);  // a special pen mode draws with copy pen
    EXPECT_EQ(p.PenModeSpecial, 5);
    EXPECT_EQ(p.PenMode, -5);
    EXPECT_EQ(s.DrawWidth, 4);
    EXPECT_EQ(p.PenSize, 4);
}

// With frequency X 2 the "+" is rewritten to "0.5/2", a quarter turn once read, and the function
// returns the "+" it replaced. Without a frequency X it returns nullopt and the text stays "+".
TEST_F(Preparation, PlusRotationBecomesAQuarterTurnOfTheFrequency) {
    texts[Field::RotationX] = "+";
    texts[Field::FrequencyX] = "2";
    EXPECT_EQ(applyRotationPlusRule(texts), "+");
    EXPECT_EQ(texts[Field::RotationX], "0.5/2");
    read();
    EXPECT_FLOAT_EQ(p.RotationX, static_cast<float>(kTurn / 4));

    texts[Field::RotationX] = "+";
    texts[Field::FrequencyX] = "";
    EXPECT_EQ(applyRotationPlusRule(texts), std::nullopt);
    EXPECT_EQ(texts[Field::RotationX], "+");
}

// With amplitude 2 and frequency 3 both boxes are 3. Offset X "1" reads as half of 8440, that is
// 4220, and completion adds half a box of 3 at scale 1000; offset Y reads 0 and completion
// subtracts a whole box at scale 750, giving -2250.
TEST_F(Preparation, ScaleBoxAndCentringForAKnownWindow) {
    texts[Field::RadiusX] = "0.5";
    texts[Field::RadiusY] = "2";
    texts[Field::OffsetX] = "1";
    prepare();
    EXPECT_EQ(p.ScaleX, 1000);  // 3000 / 3 * 6528 / 6528
    EXPECT_EQ(p.ScaleY, 750);   // 3000 / 3 * 4896 / 6528
    EXPECT_DOUBLE_EQ(p.BoxX, 3);
    EXPECT_FLOAT_EQ(p.BoxY, 3);
    EXPECT_EQ(p.SweepScale, 1);
    EXPECT_DOUBLE_EQ(p.OffsetX, 0.5 * 3 * 1000 + 4220);
    EXPECT_DOUBLE_EQ(p.OffsetY, -1.0 * 3 * 750);

    // Drawing half of X halves scale X to 500; amplitude Y -0.5 shrinks box Y to 1.5, and scale Y
    // becomes 3000 / 1.5 times 0.75, that is 1500.
    run.DrawPartX = 0.5f;
    texts[Field::AmplitudeY] = "-0.5";
    prepare();
    EXPECT_EQ(p.ScaleX, 500);
    EXPECT_EQ(p.ScaleY, 1500);  // 3000 / 1.5 * 0.75
    EXPECT_FLOAT_EQ(p.BoxY, 1.5f);
}

// A frequency X of "0", empty or non-numeric draws a random figure whatever the amplitude: a
// random amplitude in [-1, 1) shared by both axes, and a divisor shared by both axes.
TEST_F(Preparation, NoFrequencyDrawsARandomFigure) {
    texts[Field::AmplitudeX] = "5";
    std::set<double> divisors;
    for (const char* frequency : {"0", "", "abc"}) {
        texts[Field::FrequencyX] = frequency;
        for (int round = 0; round < 50; ++round) {
            prepare();
            EXPECT_GE(p.AmplitudeX, -1) << frequency;
            EXPECT_LT(p.AmplitudeX, 1) << frequency;
            EXPECT_DOUBLE_EQ(p.AmplitudeY, p.AmplitudeX);
            EXPECT_FLOAT_EQ(p.FrequencyDivisorY, static_cast<float>(p.FrequencyDivisorX));
            // One of -500, -490, ... 490, with 0 raised to the lower limit.
            const double d = p.FrequencyDivisorX;
            // 0.003 is the lowest divisor allowed; a drawn 0 is raised to it, as
            // TinyDivisorsAreRaisedToTheLimit shows for tiny ones.
            if (d != 0.003) {
                EXPECT_EQ(std::fmod(d, 10), 0) << d;
                EXPECT_GE(d, -500);
                EXPECT_LE(d, 490);
            }
            divisors.insert(d);
        }
    }
    // Out of 150 preparations more than 20 different divisors must appear.
    EXPECT_GT(divisors.size(), 20u);  // the rounds differ

    // The same seed draws the same figure.
    UniformRandom again{7};
    // The fixture's generator is reseeded with the seed that again was made with; assigning again
    // back restarts it from that seed, so the second preparation must draw the same divisor.
    random.reseed(7);
    prepare();
    const double first = p.FrequencyDivisorX;
    random = again;
    prepare();
    EXPECT_DOUBLE_EQ(p.FrequencyDivisorX, first);
}

// A frequency Y of 0 with frequency X set takes X's divisor and does not make the figure random:
// amplitude X stays 2.
TEST_F(Preparation, FrequencyYOfZeroAloneFollowsXWithoutARandomFigure) {
    texts[Field::FrequencyY] = "0";
    prepare();
    EXPECT_DOUBLE_EQ(p.AmplitudeX, 2);
    EXPECT_FLOAT_EQ(p.FrequencyDivisorY, static_cast<float>(-1000.0 / 3));
}

// Any divisor whose size is below 0.003 becomes 0.003, a positive value even for a negative
// frequency. Frequency 300000 gives -1000 / 300000, about -0.00333, which is larger in size than
// the limit and is kept.
TEST_F(Preparation, TinyDivisorsAreRaisedToTheLimit) {
    struct Case {
        const char* frequency;
        double divisor;
    };
    const Case cases[] = {
        {"1e6", 0.003},
        {"-1e6", 0.003},
        {"300000", -1000.0 / 300000},
        {"1e40", 0.003},
    };
    for (const Case& c : cases) {
        texts[Field::FrequencyX] = c.frequency;
        prepare();
        EXPECT_DOUBLE_EQ(p.FrequencyDivisorX, c.divisor) << c.frequency;
        // The Y divisor is single precision, so it is compared within a tolerance.
        EXPECT_NEAR(p.FrequencyDivisorY, c.divisor, 1e-9) << c.frequency;
    }
}

// Each case changes a single field from the defaults and expects the run-time error number that
// ends preparation. An overflow can come from reading, from a Y divisor too large for a single, or
// later from centring or scaling.
TEST_F(Preparation, RunTimeErrorsEndThePreparation) {
    struct Case {
        Field field;
        const char* text;
        int32_t error;
    };
    const Case cases[] = {
        {Field::AmplitudeX, "1/0", err::kDivisionByZero},
        {Field::AmplitudeY, "1e400", err::kOverflow},
        {Field::FrequencyY, "1e-40", err::kOverflow},  // divisor beyond a single
        {Field::RadiusX, "1/0", err::kDivisionByZero},
        {Field::OffsetX, "1e308", err::kOverflow},
        {Field::VortaX, "1e39", err::kOverflow},
        {Field::StretchY, "2/0", err::kDivisionByZero},
        {Field::RadiusX, "1e306", err::kOverflow},  // centring overflows
    };
    for (const Case& c : cases) {
        // Restoring the texts after each case keeps a failing field from leaking into the next
        // case.
        FieldTexts saved = texts;
        texts[c.field] = c.text;
        EXPECT_EQ(preparationError(), c.error) << kFieldNames[index(c.field)] << " " << c.text;
        texts = saved;
    }
    // With the defaults back, preparation must raise no error, so the last check depends on
    // DrawPartX alone.
    EXPECT_EQ(preparationError(), 0);
    run.DrawPartX = 1e30f;  // scale beyond a 32-bit integer
    EXPECT_EQ(preparationError(), err::kOverflow);
}

}  // namespace
}  // namespace curvana::engine
