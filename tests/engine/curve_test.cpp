/*
 * Checks CurveGenerator's points, spiral factors, twisting and failure handling against
 * closed-form curves worked out in the test, and checks figureCentre's window placement. Each test
 * builds CurveInputs from simpleFigure, changes a few fields, and passes them to start through
 * generatorFor. Then compute(i) is called for chosen counters and x(), y(), X(), Y(), the spiral
 * factors and failed() are read back. retune is used where a test needs to change the inputs while
 * keeping the generator's point state, and start where that state must be reset.
 */
#include "engine/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace curvana::engine {
namespace {

// Amplitude 1, frequency 2 (divisor -1000 / 2), powers and radii 1, no spiral, Vorta, twist
// or mixing; a box of 2 curve units at 1000 twips per unit.
FigureParameters simpleFigure() {
    // The -500 divisor makes the second term run at twice the first angle, which is why every
    // expected formula below uses 2t. Fields not set here keep the defaults of FigureParameters.
    FigureParameters f;
    f.AmplitudeX = f.AmplitudeY = 1;
    f.FrequencyDivisorX = f.FrequencyDivisorY = -500;
    f.BoxX = f.BoxY = 2;
    f.ScaleX = f.ScaleY = 1000;
    return f;
}

// Bundles the four inputs that start and retune take, so a test can copy it, change one part and
// build a second generator.
struct CurveInputs {
    FigureParameters figure = simpleFigure();
    CurveSwitches switches;
    CurveFrame frame;
    TwistSettings twist;
};

// start takes all four inputs and resets the point state, so the returned generator is ready for
// compute.
CurveGenerator generatorFor(const CurveInputs& s) {
    CurveGenerator g;
    g.start(s.figure, s.twist, s.switches, s.frame);
    return g;
}

// The counter is in thousandths of the curve angle: i = 1234 gives t = 1.234.
double tOf(int32_t i) {
    return i / 1000.0;
}

TEST(Curve, TheSimplestFigureIsCosTMinusCos2TAndSinTPlusSin2T) {
    CurveGenerator g = generatorFor(CurveInputs{});
    // The counters include negative values and the int32 maximum, where t is about 2147483.6. The
    // generator must still agree with the double reference to 1e-6 there.
    for (int32_t i : {0, 100, 1234, 500000, -777777, 6283200, 2147483647}) {
        g.compute(i);
        const double t = tOf(i);
        const double x = std::cos(t) - std::cos(2 * t);
        const double y = std::sin(t) + std::sin(2 * t);
        // x() and y() are in curve units, while X() and Y() are window coordinates in twips.
        EXPECT_NEAR(g.x(), x, 1e-6) << i;
        EXPECT_NEAR(g.y(), y, 1e-6) << i;
        // 250 twips of drawing offset, the box's half width 2, 1000 twips per unit.
        EXPECT_NEAR(g.X(), 250 + 1000 * (2 + double(g.x())), 1e-9) << i;
        EXPECT_NEAR(g.Y(), 250 + 1000 * (2 + double(g.y())), 1e-9) << i;
    }
    // None of these counters overflows anything, so no statement may report a failure.
    EXPECT_FALSE(g.failed());
}

// One figure variant: a change to the simplest figure and the point it must then give.
struct Variant {
    const char* name;
    void (*change)(CurveInputs&);
    // The expected functions get the raw counter as well as t, because the Vorta terms depend on
    // the counter's share of a sweep rather than on t.
    double (*x)(double t, int32_t i);
    double (*y)(double t, int32_t i);
};

double plainX(double t, int32_t) {
    return std::cos(t) - std::cos(2 * t);
}
double plainY(double t, int32_t) {
    return std::sin(t) + std::sin(2 * t);
}
// Squares v but keeps its sign, for example signedSquare(-0.5) = -0.25. It models a power of 2
// applied to a signed term.
double signedSquare(double v) {
    return v * std::fabs(v);
}
// The Vorta angle of counter i for one sweep of 6 283 200 and Times 1.
double vortaAngle(int32_t i) {
    // For example, i = 3141600 gives an angle of 3.1416.
    return i / 6283200.0 * 6.2832;
}

// Each entry changes simpleFigure and gives the x and y it must then produce. plainX or plainY
// means that axis is expected unchanged.
const Variant kVariants[] = {
    {"negative radius x: product form", [](CurveInputs& s) { s.figure.RadiusX = -1; },
     [](double t, int32_t) { return std::cos(t) * std::cos(2 * t); }, plainY},
    {"negative radius y: product form", [](CurveInputs& s) { s.figure.RadiusY = -1; }, plainX,
     [](double t, int32_t) { return std::sin(t) * std::sin(-2 * t); }},
    {"power 2 of 0 makes the second term 1", [](CurveInputs& s) { s.figure.Power2X = 0; },
     [](double t, int32_t) { return std::cos(t) - 1; }, plainY},
    {"power 1 of 3 keeps the sign", [](CurveInputs& s) { s.figure.Power1X = 3; },
     [](double t, int32_t) { return std::pow(std::cos(t), 3) - std::cos(2 * t); }, plainY},
    {"power 1 of -2 drops the sign", [](CurveInputs& s) { s.figure.Power1Y = -2; }, plainX,
     [](double t, int32_t) { return std::pow(std::sin(t), 2) + std::sin(2 * t); }},
    {"amplitude before the power",
     [](CurveInputs& s) {
         // With amplitude first, the second term is signedSquare(2·cos 2t), four times the plain
         // square. The next variant, with amplitude after the power, gives only twice it.
         s.figure.AmplitudeX = 2;
         s.figure.Power2X = 2;
     },
     [](double t, int32_t) { return std::cos(t) - signedSquare(2 * std::cos(2 * t)); }, plainY},
    {"amplitude after the power",
     [](CurveInputs& s) {
         s.figure.AmplitudeX = 2;
         s.figure.Power2X = 2;
         s.switches.AmplitudeAfterPower = true;
     },
     [](double t, int32_t) { return std::cos(t) - 2 * signedSquare(std::cos(2 * t)); }, plainY},
    {"rotation, stretch and their rates",
     [](CurveInputs& s) {
         // A rotation of 0.5 at rate 2 moves the first x angle to 2(t + 0.5). A stretch of 0.3 at
         // rate 1.5 turns the second y term into sin(1.5·(0.3 − 2t)).
         s.figure.RotationX = 0.5f;
         s.figure.RotationRateX = 2;
         s.figure.StretchY = 0.3f;
         s.figure.StretchRateY = 1.5f;
     },
     [](double t, int32_t) { return std::cos(2 * (t + 0.5)) - std::cos(2 * t); },
     [](double t, int32_t) { return std::sin(t) - std::sin(1.5 * (0.3 - 2 * t)); }},
    {"pen style values divide the counter",
     [](CurveInputs& s) {
         // The counter is divided before the angles are taken. The negative y value also runs y's
         // angles backwards, giving −t/4.
         s.figure.PenStyleValue = 10;
         s.figure.PenStyleValueY = -4;
     },
     [](double t, int32_t) { return std::cos(t / 10) - std::cos(2 * t / 10); },
     [](double t, int32_t) { return std::sin(-t / 4) + std::sin(-2 * t / 4); }},
    {"Vorta term",
     [](CurveInputs& s) {
         // Only y's Vorta term is raised to power 2, and signedSquare keeps its sign.
         s.figure.VortaX = 0.5f;
         s.figure.VortaY = 0.25f;
         s.figure.VortaPowerY = 2;
     },
     [](double t, int32_t i) { return plainX(t, i) + 0.5 * std::cos(vortaAngle(i)); },
     [](double t, int32_t i) {
         return plainY(t, i) + 0.25 * signedSquare(std::sin(vortaAngle(i)));
     }},
    {"Vorta 0 adds nothing, whatever its power",
     [](CurveInputs& s) { s.figure.VortaPowerX = s.figure.VortaPowerY = 1e30f; }, plainX, plainY},
    {"mixing uses the values before mixing",
     [](CurveInputs& s) {
         // y's mixing reads the unmixed x: it subtracts 0.25·plainX, not 0.25 times the already
         // mixed x.
         s.figure.CombineX = 0.5;
         s.figure.CombineY = 0.25;
     },
     [](double t, int32_t i) { return plainX(t, i) - 0.5 * plainY(t, i); },
     [](double t, int32_t i) { return plainY(t, i) - 0.25 * plainX(t, i); }},
    {"Y Mirror negates x", [](CurveInputs& s) { s.switches.YMirror = true; },
     [](double t, int32_t i) { return -plainX(t, i); }, plainY},
    {"X Mirror negates y", [](CurveInputs& s) { s.switches.XMirror = true; }, plainX,
     [](double t, int32_t i) { return -plainY(t, i); }},
    {"mirrors after mixing",
     [](CurveInputs& s) {
         // The mirror negates the mixed x, plainX − plainY, so mixing must happen before
         // mirroring.
         s.figure.CombineX = 1;
         s.switches.XMirror = s.switches.YMirror = true;
     },
     [](double t, int32_t i) { return -(plainX(t, i) - plainY(t, i)); },
     [](double t, int32_t i) { return -plainY(t, i); }},
};

TEST(Curve, FigureVariantsGiveTheirPoints) {
    // Each variant starts from a fresh CurveInputs, so no change leaks into the next variant.
    for (const Variant& v : kVariants) {
        CurveInputs s;
        v.change(s);
        CurveGenerator g = generatorFor(s);
        // These counters cover zero, small, negative and large values. The 2e-6 tolerance allows
        // for the extra terms some variants add.
        for (int32_t i : {0, 2718, 1570796, -3000001, 5000000}) {
            g.compute(i);
            EXPECT_NEAR(g.x(), v.x(tOf(i), i), 2e-6) << v.name << " i=" << i;
            EXPECT_NEAR(g.y(), v.y(tOf(i), i), 2e-6) << v.name << " i=" << i;
        }
        EXPECT_FALSE(g.failed()) << v.name;
    }
}

// Checks all four spiral factors, fixed and moving on each axis, for one counter at a time.
TEST(Curve, SpiralFactorsAreLinearInTheCounterMagnitude) {
    struct Case {
        double parameter, radius;
        bool preview;
        float previewRadius;
        int32_t i;
        double factor;
    };
    // The expected factors fit 1 − (1 − parameter)·|i| / (6283200·|radius|). For example, 0.5 with
    // radius 1 at i = 3141600 gives 1 − 0.5·0.5 = 0.75, and a radius of −2 paces the same as 2.
    const Case cases[] = {
        {0.5, 1, false, 0, 0, 1.0},
        {0.5, 1, false, 0, 3141600, 0.75},
        {0.5, 1, false, 0, 6283200, 0.5},   // the parameter itself after one sweep
        {0.5, 1, false, 0, -6283200, 0.5},  // backward sweeps shrink alike
        {0.5, 1, false, 0, 12566400, 0.0},  // and it goes on at the same rate
        {0.5, 2, false, 0, 6283200, 0.75},  // 1 - (1 - 0.5) / 2
        {0.5, -2, false, 0, 6283200, 0.75},
        {1.5, 1, false, 0, 6283200, 1.5},  // a parameter above 1 grows
        // The preview's radii are scaled by the preview radius, its pace back by the same.
        {0.5, 0.12, true, 0.12f, 6283200, 0.5},
    };
    for (const Case& c : cases) {
        CurveInputs s;
        // Every radius and spiral parameter gets the same value, so all four factors must come out
        // equal.
        s.figure.RadiusX = s.figure.RadiusY = c.radius;
        s.figure.SpiralFixedX = s.figure.SpiralFixedY = c.parameter;
        s.figure.SpiralMoveX = s.figure.SpiralMoveY = c.parameter;
        s.frame.preview = c.preview;
        s.frame.previewRadius = c.previewRadius;
        CurveGenerator g = generatorFor(s);
        g.compute(c.i);
        // The preview radius is a float, 0.12f, which is not exactly 0.12. The preview case
        // therefore gets a looser tolerance.
        const double tolerance = c.preview ? 1e-6 : 1e-12;
        EXPECT_NEAR(g.spiralFactorFixedX(), c.factor, tolerance) << c.parameter << " " << c.i;
        EXPECT_NEAR(g.spiralFactorFixedY(), c.factor, tolerance) << c.parameter << " " << c.i;
        EXPECT_NEAR(g.spiralFactorMoveX(), c.factor, tolerance) << c.parameter << " " << c.i;
        EXPECT_NEAR(g.spiralFactorMoveY(), c.factor, tolerance) << c.parameter << " " << c.i;
    }
}

TEST(Curve, SpiralsShrinkAboutTheCentreAndTowardTheCorner) {
    // 3141600 is half of the 6283200 sweep, so a parameter of 0.5 gives a factor of 1 − 0.5·0.5 =
    // 0.75.
    const int32_t i = 3141600;  // a factor of 0.75
    const double t = tOf(i);
    const double s = 0.75;
    struct Case {
        const char* name;
        bool spiralForm, propeller;
        double x;
    };
    // The standard form only scales the whole x by s. The spiral form also multiplies both angles
    // by s, and the propeller form multiplies only the first angle.
    const Case cases[] = {
        {"standard form", false, false, (std::cos(t) - std::cos(2 * t)) * s},
        {"spiral form slows both angles", true, false,
         (std::cos(t * s) - std::cos(-2 * t * s)) * s},
        {"propeller keeps the second angle", true, true, (std::cos(t * s) - std::cos(-2 * t)) * s},
    };
    for (const Case& c : cases) {
        CurveInputs setup;
        // Spirals are set on x only, which is why y must stay plainY.
        setup.figure.SpiralFixedX = 0.5;
        setup.figure.SpiralMoveX = 0.5;
        setup.switches.SpiralFormX = c.spiralForm;
        setup.switches.PropellerX = c.propeller;
        CurveGenerator g = generatorFor(setup);
        g.compute(i);
        EXPECT_NEAR(g.x(), c.x, 2e-6) << c.name;
        // The moving spiral pulls the window point toward the box's upper-left corner.
        EXPECT_NEAR(g.X(), 250 + 1000 * s * (2 + double(g.x())), 1e-6) << c.name;
        EXPECT_NEAR(g.y(), plainY(t, i), 2e-6) << c.name;
    }
}

// Uses twist effect 31 on x to expose the fraction of the drawing that is done.
TEST(Curve, TwistingSeesTheFractionOfTheDrawingDone) {
    // x effect 31 with the start factors adds q = i / (Times · End · sign(StepSize)).
    struct Case {
        float times;
        int stepSign;
        int32_t i;
        double q;
    };
    // Worked cases: 6283200 / (1·6283200·1) = 1, and Times 2 halves that to 0.5. A negative step
    // with a negative counter gives +0.5, and a counter of 0 adds nothing.
    const Case cases[] = {
        {1, 1, 6283200, 1.0}, {2, 1, 6283200, 0.5}, {1, -1, -3141600, 0.5}, {1, 1, 0, 0.0}};
    for (const Case& c : cases) {
        CurveInputs s;
        s.figure.Times = c.times;
        s.frame.stepSign = c.stepSign;
        s.twist.EffectX = 31;
        CurveGenerator g = generatorFor(s);
        g.compute(c.i);
        EXPECT_NEAR(g.x(), plainX(tOf(c.i), c.i) + c.q, 2e-6) << c.times << " " << c.i;
    }
}

// A generator given a nonzero step may advance its angles from the previous point. This test
// checks that it stays within rounding of one that computes every point afresh with step 0.
TEST(Curve, FollowingTheAnglesStepByStepMatchesTakingThemAfresh) {
    struct Case {
        const char* name;
        int32_t step;
        void (*change)(CurveInputs&);
    };
    const Case cases[] = {
        {"both axes on one angle", 100, [](CurveInputs&) {}},
        {"backward", -333, [](CurveInputs&) {}},
        {"axes on their own angles", 7003,
         [](CurveInputs& s) {
             s.figure.FrequencyDivisorY = -333.333f;
             s.figure.RotationY = 0.25f;
             s.figure.PenStyleValueY = 3;
         }},
        {"Vorta and a spiral form", 100,
         [](CurveInputs& s) {
             s.figure.VortaX = 0.4f;
             s.figure.VortaY = 0.3f;
             s.figure.SpiralFixedX = 0.5;
             s.switches.SpiralFormX = true;
         }},
    };
    for (const Case& c : cases) {
        CurveInputs following;
        c.change(following);
        following.frame.step = c.step;
        // The copy differs only in step, so any disagreement comes from how the angles are
        // followed.
        CurveInputs afresh = following;
        afresh.frame.step = 0;
        CurveGenerator a = generatorFor(following);
        CurveGenerator b = generatorFor(afresh);
        int32_t i = 0;
        // Twenty thousand points. At k = 4999, 9999 and so on, the counter jumps by 7·step + 1,
        // which leaves the step's grid, and the two generators must still agree.
        for (int k = 0; k < 20000; ++k) {
            // Now and then the counter jumps, as after a retune or in a test.
            i = (k % 5000 == 4999) ? i + 7 * c.step + 1 : i + c.step;
            a.compute(i);
            b.compute(i);
            // The tolerance is relative, 3e-7·(1 + |b|). ASSERT ends the test at the first
            // divergence rather than reporting thousands of failures.
            ASSERT_NEAR(a.x(), b.x(), 3e-7 * (1 + std::fabs(b.x()))) << c.name << " " << i;
            ASSERT_NEAR(a.y(), b.y(), 3e-7 * (1 + std::fabs(b.y()))) << c.name << " " << i;
        }
    }
}

// Each block makes one statement fail and checks that the value it would set keeps its previous
// value and that failed() turns true.
TEST(Curve, FailingStatementsKeepTheirPreviousValues) {
    {
        // A pen style value of 0 fails the angle bases, which keep the previous point's.
        CurveInputs s;
        CurveGenerator g = generatorFor(s);
        g.compute(1234);
        const float x = g.x(), y = g.y();
        s.figure.PenStyleValue = s.figure.PenStyleValueY = 0;
        // retune alone does not set failed(); only the following compute does.
        g.retune(s.figure, s.twist, s.switches, s.frame);
        EXPECT_FALSE(g.failed());
        g.compute(99999);
        // The comparisons are exact: the point must keep the very bits it had after compute(1234).
        EXPECT_EQ(g.x(), x);
        EXPECT_EQ(g.y(), y);
        EXPECT_TRUE(g.failed());
    }
    {
        // A frequency divisor of 0 fails only the second angle, which stays at its start.
        CurveInputs s;
        s.figure.FrequencyDivisorX = 0;
        CurveGenerator g = generatorFor(s);
        g.compute(4000);
        // The second angle stays at 0, so its term is cos 0 = 1, and x is cos 4 − 1.
        EXPECT_NEAR(g.x(), std::cos(4.0) - 1, 1e-6);
        EXPECT_TRUE(g.failed());
    }
    {
        // Mixing that overflows the single range leaves x as it was before mixing.
        CurveInputs s;
        // 3e38 × 1.76 is about 5.3e38, above the largest float of about 3.4e38.
        s.figure.CombineX = 3e38;
        CurveGenerator g = generatorFor(s);
        g.compute(940);  // y is about 1.76 here
        EXPECT_NEAR(g.x(), plainX(0.94, 940), 1e-6);
        EXPECT_TRUE(g.failed());
    }
    {
        // A radius of 0 cannot pace a spiral: its factor stays 1.
        CurveInputs s;
        s.figure.RadiusX = 0;
        s.figure.SpiralFixedX = 0.5;
        CurveGenerator g = generatorFor(s);
        g.compute(3141600);
        EXPECT_EQ(g.spiralFactorFixedX(), 1.0);
        EXPECT_TRUE(g.failed());
    }
    {
        // A window coordinate beyond the double range keeps its previous value.
        CurveInputs s;
        CurveGenerator g = generatorFor(s);
        g.compute(500);
        const double X = g.X();
        // 1e300 times a scale of about 2.1e9 exceeds the largest double, which is about 1.8e308.
        s.figure.RadiusX = 1e300;
        s.figure.ScaleX = std::numeric_limits<int32_t>::max();
        g.retune(s.figure, s.twist, s.switches, s.frame);
        g.compute(501);
        EXPECT_EQ(g.X(), X);
        // Only X fails; Y is computed normally in the same step.
        EXPECT_TRUE(std::isfinite(g.Y()));
        EXPECT_TRUE(g.failed());
    }
    {
        // An amplitude beyond the single range keeps the placement it had (1).
        CurveInputs s;
        // An amplitude of 1e300 does not fit a float, so the amplitude 1 that it replaces still
        // applies and x stays plain.
        s.figure.AmplitudeX = 1e300;
        CurveGenerator g = generatorFor(s);
        g.compute(2000);
        EXPECT_NEAR(g.x(), plainX(2.0, 2000), 1e-6);
        EXPECT_TRUE(g.failed());
    }
}

// After a compute, retune changes only the inputs; only start resets the spiral factors and the
// point.
TEST(Curve, RetuneKeepsThePointStateAndStartResetsIt) {
    CurveInputs s;
    s.figure.SpiralFixedX = 0.5;
    CurveGenerator g = generatorFor(s);
    g.compute(6283200);
    EXPECT_DOUBLE_EQ(g.spiralFactorFixedX(), 0.5);
    s.figure.SpiralFixedX = 1;  // no longer recomputed: the factor stays where it was
    g.retune(s.figure, s.twist, s.switches, s.frame);
    g.compute(100);
    EXPECT_DOUBLE_EQ(g.spiralFactorFixedX(), 0.5);
    // start puts every factor back to 1 and x back to 0.
    g.start(s.figure, s.twist, s.switches, s.frame);
    EXPECT_DOUBLE_EQ(g.spiralFactorFixedX(), 1.0);
    EXPECT_EQ(g.x(), 0.0f);
}

// figureCentre returns whether the centre fits an int32, and writes out only when it does.
TEST(FigureCentre, MapsTheOriginWithTheSignedRadius) {
    struct Case {
        int32_t drawOffset;
        double offset;
        int32_t scale;
        double radius, box;
        bool fits;
        int32_t centre;
    };
    // The expected centres equal drawOffset + offset + radius·scale·box, for example 250 + 1000 +
    // 1500·2 = 4250 and 250 + 1000 − 3000 = −1750. With scale 0 the offset alone is rounded, half
    // to even. 1e10·2147483647·2 overflows, so the last case does not fit.
    const Case cases[] = {
        {250, 1000, 1500, 1, 2, true, 4250},
        {250, 1000, 1500, -1, 2, true, -1750},  // a squeezed figure
        {0, 0.5, 0, 1, 2, true, 0},             // halves go to the even neighbour
        {0, 1.5, 0, 1, 2, true, 2},
        {0, 2.5, 0, 1, 2, true, 2},
        {250, 0, 2147483647, 1e10, 2, false, 0},
    };
    for (const Case& c : cases) {
        // The -7 sentinel shows that out stays untouched when the centre does not fit.
        int32_t out = -7;
        EXPECT_EQ(figureCentre(c.drawOffset, c.offset, c.scale, c.radius, c.box, out), c.fits);
        EXPECT_EQ(out, c.fits ? c.centre : -7) << c.offset << " " << c.radius;
    }
}

}  // namespace
}  // namespace curvana::engine
