// The batched curve path against the point-by-point one: every point of a drawing (counter,
// coordinates, window positions, colour, plotted), every dot and every request to the windows
// must be the same, bit for bit, whether the curve is computed in blocks or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "colour/colour_effects.h"
#include "drawing_run_support.h"
#include "engine/curve.h"
#include "every_instruction_set.h"

namespace curvana::engine {
namespace {

using testing::DrawingWorld;

using Setup = std::function<void(DrawingWorld&)>;

// Everything that is compared between the two paths: the recorded points, the dots drawn and the
// host's request log.
struct Drawing {
    std::vector<PointRecord> points;
    std::vector<testing::Dot> dots;
    std::vector<std::string> log;
};

// Draws one run with batching switched on or off, then switches it back on, so that batching is on
// again for the code that follows.
Drawing draw(const Setup& setup, bool batched) {
    setCurveBatching(batched);
    DrawingWorld world;
    setup(world);
    world.drawingRun.Tegn(false);
    setCurveBatching(true);
    return {world.recorder.points, world.drawing.dots, world.host.log};
}

// The point-by-point run is the reference. The comparisons stop at the first point or dot that
// differs and name it.
void expectSameDrawing(const Setup& setup, const std::string& name) {
    const Drawing scalar = draw(setup, false);
    const Drawing batched = draw(setup, true);
    // An empty drawing would make the comparison vacuous.
    ASSERT_FALSE(scalar.points.empty()) << name;
    ASSERT_EQ(batched.points.size(), scalar.points.size()) << name;
    for (size_t k = 0; k < scalar.points.size(); ++k) {
        const PointRecord& a = scalar.points[k];
        const PointRecord& b = batched.points[k];
        // Comparing the bit patterns tells -0 from 0 and NaN from NaN, which == would not.
        const bool same = a.counter == b.counter &&
                          std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
                          std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
                          std::bit_cast<uint64_t>(a.X) == std::bit_cast<uint64_t>(b.X) &&
                          std::bit_cast<uint64_t>(a.Y) == std::bit_cast<uint64_t>(b.Y) &&
                          a.colour == b.colour && a.plotted == b.plotted;
        ASSERT_TRUE(same) << name << ": point " << k << " counter " << a.counter << ": x " << a.x
                          << " / " << b.x << ", y " << a.y << " / " << b.y << ", X " << a.X << " / "
                          << b.X << ", Y " << a.Y << " / " << b.Y;
    }
    ASSERT_EQ(batched.dots.size(), scalar.dots.size()) << name;
    for (size_t k = 0; k < scalar.dots.size(); ++k) {
        ASSERT_TRUE(scalar.dots[k].x == batched.dots[k].x &&
                    scalar.dots[k].y == batched.dots[k].y &&
                    scalar.dots[k].colour == batched.dots[k].colour)
            << name << ": dot " << k;
    }
    // The host's requests must match too, in the same order.
    EXPECT_EQ(batched.log, scalar.log) << name;
}

// A named figure setup together with whether the curve generator should report it as batchable.
struct HardFigure {
    std::string name;
    Setup setup;
    // The comparison tests use this flag, and TakesInBlocksExactlyTheFiguresItComputesToTheBit
    // checks it against the curve generator.
    bool batchable;  // whether the curve takes it in blocks
};

// The table covers plain figures, special step sizes, powers, overflows, changes made during
// yields and every twist effect. It also covers contrast on the colour channels, every colour
// effect and points that fall outside the window.
std::vector<HardFigure> hardFigures() {
    std::vector<HardFigure> table = {
        {"plain", [](DrawingWorld&) {}, true},
        {"step 1 over many progress checks",
         [](DrawingWorld& w) {
             w.figure.StepSize = 1;
             // Times is the fraction of the full sweep that is drawn.
             w.figure.Times = 0.1f;
         },
         true},
        {"negative step",
         [](DrawingWorld& w) {
             w.figure.StepSize = -100;
             w.figure.Times = 1.5f;
         },
         true},
        {"negative odd step from a later sweep",
         [](DrawingWorld& w) {
             w.figure.StepSize = -37;
             w.figure.TimesFrom = 0.25f;
         },
         true},
        {"progress checks from a start between whole counters",
         [](DrawingWorld& w) {
             w.figure.StepSize = 3;
             w.figure.TimesFrom = 0.1f;
             w.figure.Times = 0.13f;
         },
         true},
        {"powers 0.5 and 1.5",
         [](DrawingWorld& w) {
             w.figure.Power1X = w.figure.Power1Y = 0.5f;
             w.figure.Power2X = w.figure.Power2Y = 1.5f;
         },
         true},
        {"powers 3 and -2, amplitude after the power",
         [](DrawingWorld& w) {
             w.figure.Power1X = 3;
             w.figure.Power2X = -2;
             w.figure.Power1Y = -0.5f;
             w.figure.Power2Y = 2;
             w.figure.AmplitudeX = 2.5;
             w.options.AltPower = true;
         },
         true},
        {"product form, mirrors, offsets and odd amplitudes",
         [](DrawingWorld& w) {
             w.figure.RadiusX = -1.3;
             w.figure.AmplitudeY = 0.7;
             w.figure.FrequencyDivisorY = -333;
             w.figure.OffsetX = 17.25;
             w.options.XMirror = w.options.YMirror = true;
         },
         true},
        {"a term that overflows the single range",
         [](DrawingWorld& w) {
             // 3e38 cubed is far beyond the single range.
             w.figure.AmplitudeX = 3e38;
             w.figure.Power2X = 3;
             w.figure.ScaleX = 1;
         },
         true},
        {"a figure changed during a yield",
         [](DrawingWorld& w) {
             w.figure.StepSize = 7;
             w.figure.Times = 0.05f;
             // The hook runs at each yield, with n counting the yields, and changes the figure
             // partway through the drawing. Both paths must see the change at the same point.
             w.host.onYield = [&w](int n) {
                 if (n == 2) w.figure.Power1X = 1.5f;
                 if (n == 3) w.figure.Power1X = 0.3f;  // not batched from here on
                 if (n == 5) w.figure.Power1X = 1;
             };
         },
         true},
        {"a frequency divisor of 0", [](DrawingWorld& w) { w.figure.FrequencyDivisorX = 0; },
         false},
        {"power 0.3", [](DrawingWorld& w) { w.figure.Power1Y = 0.3f; }, true},
        {"powers 2.7, -1.3, 0 and -1, amplitude after the power",
         [](DrawingWorld& w) {
             w.figure.Power1X = 2.7f;
             w.figure.Power2X = -1.3f;
             w.figure.Power1Y = 0;
             w.figure.Power2Y = -1;
             w.figure.AmplitudeY = 1.7;
             w.options.AltPower = true;
             w.figure.StepSize = -13;
         },
         true},
        {"powers 3 and 0.7 overflowing the single range",
         [](DrawingWorld& w) {
             w.figure.AmplitudeX = 1e13;
             w.figure.Power2X = 3.3f;
             w.figure.Power1X = 3;
             w.figure.ScaleX = 1;
             w.figure.Power2Y = 0.7f;
         },
         true},
        {"Vorta",
         [](DrawingWorld& w) {
             w.figure.VortaX = 0.4f;
             w.figure.VortaPowerX = 0.5f;
         },
         false},
        {"spirals",
         [](DrawingWorld& w) {
             w.figure.SpiralFixedX = 0.5;
             w.figure.SpiralMoveY = 0.3;
         },
         false},
        {"mixing", [](DrawingWorld& w) { w.figure.CombineX = 0.2; }, false},
    };
    // The effects built from sums, products and powers are taken in blocks; those with a sine,
    // a logarithm or an exponential point by point.
    const auto batchedX = [](int e) { return e <= 12 || e == 28 || e == 29 || e >= 31; };
    const auto batchedY = [](int e) { return e <= 12 || e == 24 || e == 25 || e >= 31; };
    for (int effect = 1; effect <= kTwistEffectCount; ++effect) {
        const std::string n = std::to_string(effect);
        table.push_back({"twisting x " + n,
                         [effect](DrawingWorld& w) {
                             w.twist.EffectX = static_cast<int16_t>(effect);
                             w.twist.XFac[0] = 1.5f;
                             w.twist.XFac[3] = 0.5f;
                         },
                         batchedX(effect)});
        table.push_back({"twisting y " + n,
                         [effect](DrawingWorld& w) {
                             w.twist.EffectY = static_cast<int16_t>(effect);
                             w.twist.YFac[0] = 0.5f;
                             w.twist.YFac[4] = 2;
                         },
                         batchedY(effect)});
        // Exponents that take the logarithm and the exponential, centres off the axes, both
        // axes twisted (y from the twisted x), the fraction of the drawing running backwards.
        const int other = effect * 7 % kTwistEffectCount + 1;
        table.push_back(
            {"twisting x " + n + " and y " + std::to_string(other) + " with general exponents",
             [effect, other](DrawingWorld& w) {
                 w.twist.EffectX = static_cast<int16_t>(effect);
                 w.twist.EffectY = static_cast<int16_t>(other);
                 w.twist.XValue = 0.3f;
                 w.twist.YValue = -0.2f;
                 const float x[5] = {2.7f, -1.3f, 0.8f, 0.7f, 1.1f};
                 const float y[5] = {-1.3f, 0.3f, 1.2f, -0.6f, 0.9f};
                 std::copy(x, x + 5, w.twist.XFac);
                 std::copy(y, y + 5, w.twist.YFac);
                 w.figure.Power1X = 0.5f;
                 w.figure.StepSize = -97;
             },
             batchedX(effect) && batchedY(other)});
    }
    table.push_back({"twisting that fails at some points",
                     [](DrawingWorld& w) {
                         w.twist.EffectX = 6;
                         // The XFac values make the x twist fail at some points rather than at all
                         // of them, so the failing path inside a block is exercised.
                         w.twist.XFac[0] = -1.5f;  // |p|^1.5 of p = 0 is 0; q = -2.5 then fails
                         w.twist.XFac[1] = 40;
                         w.twist.EffectY = 33;
                         w.twist.YFac[3] = -3;
                         w.twist.YFac[2] = 1e-3f;
                     },
                     true});
    table.push_back({"twisting changed during a yield",
                     [](DrawingWorld& w) {
                         w.figure.StepSize = 7;
                         w.figure.Times = 0.05f;
                         w.twist.EffectX = 6;
                         w.host.onYield = [&w](int n) {
                             if (n == 2) w.twist.EffectX = 13;  // not batched from here on
                             if (n == 4) w.twist.XFac[0] = 2.2f;
                             if (n == 5) w.twist.EffectX = 9;
                         };
                     },
                     true});
    // Contrast bends each channel's coordinates by a general power; channels of the same
    // contrast share it. Exponents of 10^(c/100) from about 1e-10 to 1e10.
    for (const float contrast : {20.0f, -35.0f, 50.0f, 7.5f, -0.01f, 1000.0f, -1000.0f}) {
        table.push_back(
            {"powers, twisting x 6 and contrast " + std::to_string(contrast),
             [contrast](DrawingWorld& w) {
                 w.figure.Power1X = w.figure.Power1Y = 0.5f;
                 w.figure.Power2X = w.figure.Power2Y = 1.5f;
                 w.twist.EffectX = 6;
                 for (Channel* c : {&w.colours.Red, &w.colours.Green, &w.colours.Blue}) {
                     c->Maximum = 255;
                     c->Contrast = contrast;
                 }
                 w.colours.Red.Effect = 1;
                 w.colours.Green.Effect = 3;
                 w.colours.Blue.Effect = 5;
                 // Blue's contrast is set apart from red's and green's, so not every channel
                 // shares one power.
                 w.colours.Blue.Contrast = -contrast / 2;
                 w.colours.Blue.Minimum = 30;
             },
             true});
    }
    // Each colour effect from 1 is paired with contrast on green.
    for (int effect = 1; effect < colour::kColourEffectCount; ++effect) {
        table.push_back({"colour effect " + std::to_string(effect),
                         [effect](DrawingWorld& w) {
                             w.figure.Power1X = 1.5f;
                             w.colours.Red.Effect = static_cast<int16_t>(effect);
                             w.colours.Green.Effect = static_cast<int16_t>(effect);
                             w.colours.Green.Contrast = 20;
                             w.colours.Red.Maximum = w.colours.Green.Maximum = 255;
                         },
                         true});
    }
    // Without contrast or jitter the colours are taken a block at a time too.
    for (int effect = 0; effect < colour::kColourEffectCount; ++effect) {
        table.push_back({"colour effect " + std::to_string(effect) + " alone",
                         [effect](DrawingWorld& w) {
                             w.colours.Red.Effect = static_cast<int16_t>(effect);
                             w.colours.Red.Minimum = 40;
                             w.colours.Red.Maximum = 230;
                             w.colours.Blue.Effect = static_cast<int16_t>((effect + 7) % 41);
                             w.colours.Blue.Minimum = 250;
                             w.colours.Blue.Maximum = 3;
                             w.colours.Green.Minimum = 300;  // clamped
                         },
                         true});
    }
    // The ranges reach the ends of sixteen bits, so the colour arithmetic is exercised at its
    // limits.
    table.push_back({"colour mirrors, swapped axes and ranges beyond 16 bits",
                     [](DrawingWorld& w) {
                         w.colours.ReverseX = w.colours.Rotate = true;
                         w.colours.Red.Effect = 9;
                         w.colours.Red.Minimum = -32768;
                         w.colours.Red.Maximum = 32767;
                         w.colours.Blue.Effect = 22;
                         w.colours.Blue.Minimum = -20000;
                         w.colours.Blue.Maximum = 20000;
                         w.colours.Green.Effect = 30;
                         w.colours.Green.Maximum = 255;
                         w.colours.ReverseY = true;
                     },
                     true});
    // The large scale and offset put many points outside the window.
    table.push_back({"points outside the window",
                     [](DrawingWorld& w) {
                         w.figure.ScaleX = 9000;
                         w.figure.OffsetY = -3000;
                         w.colours.Red.Effect = 13;
                         w.colours.Red.Maximum = 255;
                     },
                     true});
    return table;
}

TEST(CurveBatch, HardFiguresDrawTheSameInBlocksAsPointByPoint) {
    for (const HardFigure& f : hardFigures()) expectSameDrawing(f.setup, f.name);
}

using curvana::testing::onEveryInstructionSet;

// Only the batchable figures whose names contain "general" or "contrast" run here, because they go
// through the general power. Each is cut to a quarter sweep to bound the cost of repeating it on
// every instruction set.
TEST(CurveBatch, PowersTwistingAndContrastDrawTheSameOnEveryInstructionSet) {
    onEveryInstructionSet([] {
        for (const HardFigure& f : hardFigures()) {
            const bool general = f.name.find("general") != std::string::npos ||
                                 f.name.find("contrast") != std::string::npos;
            // A quarter of each figure's sweep is plenty here.
            const engine::Setup quarter = [&f](DrawingWorld& w) {
                f.setup(w);
                w.figure.Times = 0.25f;
            };
            if (general && f.batchable) expectSameDrawing(quarter, f.name);
        }
    });
}

// The comparison above only means something where the blocks are really taken.
TEST(CurveBatch, TakesInBlocksExactlyTheFiguresItComputesToTheBit) {
    // This starts a curve generator from the same setup as a drawing and asks it whether it would
    // batch. Only the AltPower option is carried over into its switches.
    for (const HardFigure& f : hardFigures()) {
        DrawingWorld world;
        f.setup(world);
        FigureParameters figure = world.figure;
        CurveSwitches switches;
        switches.AmplitudeAfterPower = world.options.AltPower;
        CurveFrame frame;
        frame.step = figure.StepSize;
        CurveGenerator curve;
        curve.start(figure, world.twist, switches, frame);
        EXPECT_EQ(curve.batchable(), f.batchable) << f.name;
    }
}

// ... and the colours of the contrast figures are taken in blocks as well.
TEST(CurveBatch, ColoursWithContrastAreTakenInBlocks) {
    DrawingWorld world;
    world.colours.Red.Effect = 1;
    world.colours.Red.Contrast = 20;
    world.colours.Green.Effect = 38;
    world.colours.Green.Contrast = -1000;
    // Contrast alone, even an extreme one, leaves the colour function batchable.
    EXPECT_TRUE(world.colourFunction.batchable());
    // A nonzero randomize on any channel stops the colours being taken in blocks.
    world.colours.Green.Randomize = 5;
    EXPECT_FALSE(world.colourFunction.batchable());
}

// A block in which a statement fails is taken point by point: the failing target keeps the
// previous point's value, and the generator ends in the same state.
TEST(CurveBatch, ABlockWithAFailingStatementEndsAsPointByPoint) {
    FigureParameters figure;
    // 3e38 raised to Power2X = 3 overflows the single range, so statements fail at some counters.
    figure.AmplitudeX = 3e38;
    figure.AmplitudeY = 1;
    figure.FrequencyDivisorX = figure.FrequencyDivisorY = -500;
    figure.Power2X = 3;
    figure.ScaleX = figure.ScaleY = 1;
    CurveFrame frame;
    frame.step = 5;
    CurveGenerator byPoint, byBlock;
    byPoint.start(figure, TwistSettings{}, CurveSwitches{}, frame);
    byBlock.start(figure, TwistSettings{}, CurveSwitches{}, frame);
    ASSERT_TRUE(byBlock.batchable());
    CurveBlock block;
    bool anyFailed = false;
    // The blocks cover counters from -3000 in steps of 5. The point-by-point generator computes
    // the same counters one after another, so every lane of a block meets its point twin.
    for (int32_t first = -3000; first < 3000; first += 5 * kCurveBlock) {
        byBlock.computeBlock(first, 5, kCurveBlock, block);
        for (int k = 0; k < kCurveBlock; ++k) {
            byPoint.compute(first + 5 * k);
            ASSERT_EQ(block.x[k], byPoint.x()) << first + 5 * k;
            ASSERT_EQ(block.X[k], byPoint.X()) << first + 5 * k;
            ASSERT_EQ(block.y[k], byPoint.y()) << first + 5 * k;
        }
        // anyFailed guards against a setup that never fails, which would leave the failing path
        // untested.
        anyFailed |= byPoint.failed();
        ASSERT_EQ(byBlock.failed(), byPoint.failed()) << first;
        // Besides the lanes, the state left after each block (failed, x, Y) must be the same as
        // after its last point.
        ASSERT_EQ(byBlock.x(), byPoint.x());
        ASSERT_EQ(byBlock.Y(), byPoint.Y());
    }
    EXPECT_TRUE(anyFailed);
}

// The powers of a block against SignedPower, bit for bit (NaN where it gives NaN): the exact
// exponents, the general ones through the vector logarithm and exponential, and bases whose
// powers lie so close to a single's rounding boundary that the vector functions' last bits
// decide it, where only the margin check keeps the result the scalar one.
TEST(CurveBatch, PowersOfABlockAreSignedPowerToTheBit) {
    struct Near {
        float p, q;
    };
    // Found by searching all singles for a few exponents on a machine with AVX-512: the vector
    // exp(ln(p) · |q|) rounds to another single than the C library's there (other instruction
    // sets round elsewhere, and there these are ordinary cases).
    constexpr Near kNearBoundary[] = {
        {2.99131915e+12f, 1.10000002f}, {1.30723103e+10f, 2.20000005f},
        {1.1700281e-06f, 3.29999995f},  {5.581498e-35f, 0.449999988f},
        {0.0550461411f, 1.25f},         {2089482.12f, 1.70000005f},
        {0.234619141f, 2.5f},
    };
    // The exponents include exact ones, general ones, zero, huge values, infinity and NaN, plus
    // each hard exponent listed above.
    std::vector<float> exponents = {1,
                                    0.5f,
                                    -0.5f,
                                    1.5f,
                                    -1.5f,
                                    2,
                                    -2,
                                    3,
                                    -3,
                                    0,
                                    -1,
                                    2.7f,
                                    -1.3f,
                                    0.3f,
                                    1e-8f,
                                    40,
                                    -40,
                                    1e10f,
                                    std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN()};
    for (const Near& n : kNearBoundary) exponents.push_back(n.q);
    // Bases over the whole single range, both signs, zeros, subnormals and the extremes.
    std::vector<float> bases = {0.0f,
                                -0.0f,
                                1,
                                -1,
                                0.999999f,
                                1.0000001f,
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max()};
    // A linear congruential step gives reproducible random bit patterns for the bases.
    uint32_t seed = 12345;
    while (bases.size() < 4 * kCurveBlock) {
        seed = seed * 1664525u + 1013904223u;
        // The mask clears bit 23, the lowest exponent bit, so the exponent field is never all ones
        // and no base is an infinity or a NaN.
        const uint32_t bits = seed & 0xFF7FFFFFu;  // no infinities or NaNs
        float f;
        std::memcpy(&f, &bits, sizeof f);
        bases.push_back(f);
    }
    // Where SignedPower gives NaN, only NaN-ness is compared, since NaN payloads may differ.
    const auto check = [](const float* p, float q) {
        // A 64-byte alignment keeps the output block aligned for the widest vectors.
        alignas(64) float out[kCurveBlock];
        batchSignedPower(p, q, out);
        for (int k = 0; k < kCurveBlock; ++k) {
            const float expected = SignedPower(p[k], q);
            const bool same = std::isnan(expected) ? std::isnan(out[k])
                                                   : std::bit_cast<uint32_t>(out[k]) ==
                                                         std::bit_cast<uint32_t>(expected);
            ASSERT_TRUE(same) << "SignedPower(" << std::hexfloat << p[k] << ", " << q
                              << ") = " << expected << ", batched " << out[k];
        }
    };
    alignas(64) float block[kCurveBlock];
    // Every base block is run with every exponent on each instruction set available.
    onEveryInstructionSet([&] {
        for (const float q : exponents) {
            for (size_t from = 0; from < bases.size(); from += kCurveBlock) {
                std::copy(bases.begin() + static_cast<std::ptrdiff_t>(from),
                          bases.begin() + static_cast<std::ptrdiff_t>(from) + kCurveBlock, block);
                check(block, q);
            }
        }
        // Each hard base with its neighbours, its sign turned, in every lane position.
        for (const Near& n : kNearBoundary) {
            for (int k = 0; k < kCurveBlock; ++k) {
                // Lanes cycle through the exact base, the next single above it and the next single
                // below it, while odd lanes turn the sign. Lane 0 is p, lane 1 is -next-above,
                // lane 2 is next-below and lane 3 is -p.
                const float step = k % 3 == 0 ? 0.0f : (k % 3 == 1 ? 1.0f : -1.0f);
                const float p = step == 0 ? n.p : std::nextafter(n.p, step * 1e30f);
                block[k] = k % 2 == 0 ? p : -p;
            }
            check(block, n.q);
        }
    });
}

}  // namespace
}  // namespace curvana::engine
