/*
 * Tests DrawingRun::Tegn, which walks a counter from a start to an end sweep and turns each step
 * into a point of the figure. It colours and plots that point and reports it to a PointObserver.
 * Every 10000 counter units it sets a progress mark and yields to the host. Each test wires a
 * fresh DrawingWorld and runs Tegn, false for a full drawing and true for a preview. It then
 * checks the recorded points, the dots, the host's log of requests and the shared RunState. The
 * expected counts come from the step, the sweep end that sweepEnd picks and the check interval.
 * Callbacks run inside the yields and play the part of event handlers acting during a drawing.
 */
#include "engine/drawing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing_run_support.h"

namespace curvana::engine {
namespace {

using testing::Dot;
using testing::DrawingWorld;

// The extreme 32-bit steps, for checking that counter arithmetic neither overflows nor wraps.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// The end grows in bands of the step's size. Up to 200 it is 6283200, up to 1000 it is 6284000, up
// to 10000 it is 6290000, and above that 6300000. A negative step is judged by its size, and that
// includes INT32_MIN.
TEST(SweepEnd, CoarseStepsGetALongerSweep) {
    struct Case {
        int32_t step, end;
    };
    const Case cases[] = {{1, 6283200},         {100, 6283200},      {200, 6283200},
                          {201, 6284000},       {-300, 6284000},     {1000, 6284000},
                          {1001, 6290000},      {10000, 6290000},    {10001, 6300000},
                          {kInt32Max, 6300000}, {kInt32Min, 6300000}};
    for (const Case& c : cases) EXPECT_EQ(sweepEnd(c.step), c.end) << c.step;
}

TEST(DrawingRun, TheCounterRunsOverTheRequestedSweeps) {
    struct Case {
        int32_t step;
        float timesFrom, times;
        int32_t first, last;  // the first and the last counter value drawn
        size_t count;
    };
    // The count is the number of steps from the start to the last counter at or below the end. For
    // example, step 300 has end 6284000, so the last counter is 6283800 and the count is 6283800 /
    // 300 + 1 = 20947. Step 333 stops at 18870 · 333 = 6283710. With 0.5 to 2 sweeps the counter
    // runs from 3141600 to 12566400.
    const Case cases[] = {
        {100, 0, 1, 0, 6283200, 62833},
        {300, 0, 1, 0, 6283800, 20947},  // End 6 284 000
        {333, 0, 1, 0, 6283710, 18871},
        {201, 0, 1, 0, 6283863, 31264},
        {1001, 0, 1, 0, 6289283, 6284},  // End 6 290 000
        {10001, 0, 1, 0, 6290629, 630},  // End 6 300 000
        {100, 0.5f, 2, 3141600, 12566400, 94249},
        {-100, 0, 1, 0, -6283200, 62833},  // backward
        {-300, 0, 1, 0, -6283800, 20947},
        {-100, 0.5f, 2, -3141600, -12566400, 94249},
        {0, 0, 1, 0, 6283200, 62833},     // a step of 0 draws as 100
        {100, 0, -1, 0, 6283200, 62833},  // a negative Times only stops the yields
        {kInt32Max, 0, 1, 0, 0, 1},       // the next counter would pass 32 bits
        {kInt32Min, 0, 1, 0, 0, 1},
    };
    // Each case starts from a fresh world, so no state carries over from the case before.
    for (const Case& c : cases) {
        DrawingWorld w;
        w.figure.StepSize = c.step;
        w.figure.TimesFrom = c.timesFrom;
        w.figure.Times = c.times;
        w.drawingRun.Tegn(false);
        const auto& points = w.recorder.points;
        ASSERT_EQ(points.size(), c.count) << c.step << " " << c.timesFrom << "-" << c.times;
        EXPECT_EQ(points.front().counter, c.first) << c.step;
        EXPECT_EQ(points.back().counter, c.last) << c.step;
        EXPECT_EQ(w.drawing.dots.size(), c.count) << c.step;
        // DrawGuard marks a running drawing. It must be cleared once Tegn returns.
        EXPECT_FALSE(w.run.DrawGuard);
    }
}

TEST(DrawingRun, ProgressChecksComeEvery10000CounterUnits) {
    struct Case {
        int32_t step;
        float timesFrom, times;
        std::vector<int32_t> firstChecks;  // counters of the first checks
        size_t checks;
        int32_t lastMark;
    };
    // A check comes at each counter that is a multiple of 10000. With step 100 that means 0 to
    // 6280000, which is 629 checks. With step 300 it happens only at multiples of 30000, and with
    // step 333 only at multiples of 3330000.
    const Case cases[] = {
        {100, 0, 1, {0, 10000, 20000}, 629, 1208},
        {300, 0, 1, {0, 30000, 60000}, 210, 1206},  // where 300 meets 10 000
        {333, 0, 1, {0, 3330000}, 2, 640},          // only at 0 and 10 000 · 333
        {-100, 0, 1, {0, -10000, -20000}, 629, 1208},
        {100, 0.5f, 2, {3141600, 3151600}, 943, 1208},  // marks run 0..1208 over 0.5-2
    };
    for (const Case& c : cases) {
        DrawingWorld w;
        w.figure.StepSize = c.step;
        w.figure.TimesFrom = c.timesFrom;
        w.figure.Times = c.times;
        w.drawingRun.Tegn(false);
        const auto& h = w.host;
        // The streamed step names the failing case in the test output.
        ASSERT_EQ(h.markCounters.size(), c.checks) << c.step;
        for (size_t k = 0; k < c.firstChecks.size(); ++k) {
            EXPECT_EQ(h.markCounters[k], c.firstChecks[k]) << c.step << " check " << k;
        }
        EXPECT_EQ(h.marks.front(), 0) << c.step;
        EXPECT_EQ(h.marks.back(), c.lastMark) << c.step;
        EXPECT_TRUE(std::is_sorted(h.marks.begin(), h.marks.end())) << c.step;
        // One yield after every mark, and one more after the loop.
        ASSERT_EQ(h.yieldCounters.size(), c.checks + 1) << c.step;
        // Each check yields right after it marks, and both happen at the same counter.
        for (size_t k = 0; k < c.checks; ++k) EXPECT_EQ(h.yieldCounters[k], h.markCounters[k]);
    }
}

TEST(DrawingRun, MarksAreTheCounterOver5200Rounded) {
    DrawingWorld w;
    w.drawingRun.Tegn(false);
    // Check k comes at counter 10000 · k: 10000 / 5200 = 1.92 gives 2, not 1.
    const int32_t expected[][2] = {{1, 2}, {2, 4}, {3, 6}, {13, 25}, {27, 52}, {100, 192}};
    for (const auto& e : expected) EXPECT_EQ(w.host.marks[e[0]], e[1]) << e[0];
}

TEST(DrawingRun, NegativeTimesDrawsWithoutYielding) {
    DrawingWorld w;
    w.figure.Times = -1;
    w.drawingRun.Tegn(false);
    // A negative Times still sets every mark, but it skips the yields inside the loop and sets
    // NoYield.
    EXPECT_EQ(w.host.marks.size(), 629u);
    EXPECT_EQ(w.host.count("yield"), 1);  // only the one after the loop
    EXPECT_TRUE(w.run.NoYield);
    EXPECT_EQ(w.figure.Times, -1);  // the shared record keeps what preparation gave
}

// With TimesFrom equal to Times, the one point drawn is at the end of the first sweep.
TEST(DrawingRun, EqualTimesSkipTheMarkButStillYield) {
    DrawingWorld w;
    w.figure.TimesFrom = w.figure.Times = 1;
    bool guardDuringRun = true;
    // Reads DrawGuard inside the run's first yield, while the loop is still going.
    w.host.onYield = [&](int n) {
        if (n == 1) guardDuringRun = w.run.DrawGuard;
    };
    w.drawingRun.Tegn(false);
    ASSERT_EQ(w.recorder.points.size(), 1u);
    EXPECT_EQ(w.recorder.points[0].counter, 6283200);
    EXPECT_TRUE(w.host.marks.empty());  // the mark divides by Times - TimesFrom
    EXPECT_EQ(w.host.count("yield"), 2);
    EXPECT_FALSE(guardDuringRun);  // a failed statement clears DrawGuard for the run
}

// The stop request must end the loop at the next check and must not be left set afterwards.
TEST(DrawingRun, AStopRequestEndsTheLoopAtTheNextCheckAndIsCleared) {
    DrawingWorld w;
    w.host.onYield = [&](int n) {
        if (n == 3) w.run.StopRequest = 1;  // pressed during the third check's yield
    };
    w.drawingRun.Tegn(false);
    EXPECT_EQ(w.run.StopRequest, 0);
    ASSERT_FALSE(w.recorder.points.empty());
    // The request was set during the yield at counter 20000, so the loop ends there. The last
    // point drawn is the one before it, at 19900.
    EXPECT_EQ(w.recorder.points.back().counter, 20000 - 100);  // the third check is at 20000
    // The end of the run follows: erase the progress line, one last yield.
    const std::vector<std::string> tail(w.host.log.end() - 2, w.host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"erase", "yield"}));
    EXPECT_FALSE(w.run.DrawGuard);
}

// The request is also read at checks that do not yield, so a request that is already set prevents
// the first point.
TEST(DrawingRun, AStopRequestIsHonouredAlsoWithoutYields) {
    DrawingWorld w;
    w.figure.Times = -1;
    w.run.StopRequest = 1;
    w.drawingRun.Tegn(false);
    EXPECT_TRUE(w.recorder.points.empty());
    EXPECT_EQ(w.run.StopRequest, 0);
}

TEST(DrawingRun, ARunningDrawingRefusesASecondOne) {
    DrawingWorld w;
    // A guard that is already set makes Tegn return without any request to the host and without
    // touching the guard.
    w.run.DrawGuard = true;
    w.drawingRun.Tegn(false);
    EXPECT_TRUE(w.host.log.empty());
    EXPECT_TRUE(w.recorder.points.empty());
    EXPECT_TRUE(w.run.DrawGuard);

    // Asked again from an event handler while it yields: refused at once, the first goes on.
    DrawingWorld nested;
    int logBefore = -1, logAfter = -1;
    // A preview asked for during the second yield must return without logging anything, while the
    // outer drawing goes on to draw all 62833 points.
    nested.host.onYield = [&](int n) {
        if (n != 2) return;
        logBefore = static_cast<int>(nested.host.log.size());
        nested.drawingRun.Tegn(true);
        logAfter = static_cast<int>(nested.host.log.size());
    };
    nested.drawingRun.Tegn(false);
    EXPECT_EQ(logBefore, logAfter);
    EXPECT_FALSE(nested.run.PreviewActive);
    EXPECT_EQ(nested.recorder.points.size(), 62833u);
}

TEST(DrawingRun, ASecondDrawingIsRefusedAlsoAfterAFailure) {
    // A point outside 16 bits fails the plot and clears DrawGuard; a preview asked for during
    // a later yield must still not run inside the drawing.
    DrawingWorld w;
    // With this scale, part of the figure goes beyond 16-bit twips. The first of those points
    // clears DrawGuard well before the 300th yield.
    w.figure.ScaleX = 20000;
    bool guard = true;
    w.host.onYield = [&](int n) {
        if (n != 300) return;
        guard = w.run.DrawGuard;
        // Even with DrawGuard cleared, this nested preview must not run: the log shows no "clear"
        // and PreviewActive stays false.
        w.drawingRun.Tegn(true);
    };
    w.drawingRun.Tegn(false);
    EXPECT_FALSE(guard);
    EXPECT_EQ(w.host.count("clear"), 0);
    EXPECT_FALSE(w.run.PreviewActive);
    EXPECT_EQ(w.recorder.points.size(), 62833u);
}

TEST(DrawingRun, QuadrantBoxesChooseWhatIsDrawn) {
    struct Case {
        int16_t off1, off2, off3, off4;
    };
    // -1 marks a cleared box as well as 1 does (a true of the 16-bit flags).
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},
                          {0, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 0}};
    for (const Case& c : cases) {
        DrawingWorld w;
        w.figure.StepSize = 1000;
        w.run.QuadrantOff1 = c.off1;
        w.run.QuadrantOff2 = c.off2;
        w.run.QuadrantOff3 = c.off3;
        w.run.QuadrantOff4 = c.off4;
        w.drawingRun.Tegn(false);
        // With no box cleared, every point is drawn, including points on an axis. With any box
        // cleared, only points strictly inside a box whose flag is 0 are drawn.
        const bool anyOff = c.off1 != 0 || c.off2 != 0 || c.off3 != 0 || c.off4 != 0;
        // Upper left (1), upper right (2), lower right (3), lower left (4); y grows down.
        int drawnIn[5] = {};
        size_t plotted = 0;
        for (const PointRecord& p : w.recorder.points) {
            bool expected = !anyOff;
            int quadrant = 0;
            if (p.x < 0 && p.y < 0) quadrant = 1;
            if (p.x > 0 && p.y < 0) quadrant = 2;
            if (p.x > 0 && p.y > 0) quadrant = 3;
            if (p.x < 0 && p.y > 0) quadrant = 4;
            // Index 0 stands for points on an axis. Giving it 1 treats them as cleared whenever
            // any box is cleared.
            const int16_t off[5] = {1, c.off1, c.off2, c.off3, c.off4};
            if (anyOff) expected = off[quadrant] == 0;
            ASSERT_EQ(p.plotted, expected) << p.counter << " x=" << p.x << " y=" << p.y;
            drawnIn[quadrant] += p.plotted;
            plotted += p.plotted;
        }
        // The first point (counter 0) is (0, 0): drawn only while every box is checked.
        EXPECT_EQ(w.recorder.points.front().plotted, !anyOff);
        const int16_t off[5] = {0, c.off1, c.off2, c.off3, c.off4};
        // Each quadrant that is not cleared receives at least one dot, and each cleared one
        // receives none.
        for (int q = 1; q <= 4; ++q) EXPECT_EQ(drawnIn[q] > 0, off[q] == 0) << q;
        EXPECT_EQ(w.drawing.dots.size(), plotted);
    }
}

// Width and height of the cloud of dots.
struct Extent {
    double width, height;
};
// Spans the dots' x and y. The preview test uses it to compare the size of a preview with the size
// of the full figure.
Extent extentOf(const std::vector<Dot>& dots) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Dot& d : dots) {
        minX = std::min(minX, d.x);
        maxX = std::max(maxX, d.x);
        minY = std::min(minY, d.y);
        maxY = std::max(maxY, d.y);
    }
    return {maxX - minX, maxY - minY};
}

TEST(DrawingRun, ThePreviewUsesItsOwnStepTimesAndRadii) {
    struct Case {
        int screenWidth, screenHeight;
        double yShare;  // of the full figure's height
    };
    // The width share is 0.12 on both screens. The height share follows the screen's shape, 0.16
    // on the wider screen.
    const Case cases[] = {{1024, 768, 0.12}, {1920, 1080, 0.16}};
    for (const Case& c : cases) {
        DrawingWorld full;
        full.figure.ScaleX = full.figure.ScaleY = 5000;
        full.drawingRun.Tegn(false);
        const Extent big = extentOf(full.drawing.dots);

        DrawingWorld w;
        w.figure.ScaleX = w.figure.ScaleY = 5000;
        // The figure's offset, Times and step are set here so the test can show that the preview
        // ignores them.
        w.figure.OffsetX = 3000;  // the preview ignores the offsets
        w.figure.Times = 5;       // ... and the figure's step and sweeps
        w.figure.StepSize = 10;
        w.host.screenWidth = c.screenWidth;
        w.host.screenHeight = c.screenHeight;
        w.drawingRun.Tegn(true);

        // Step 7003 over two sweeps of 6 290 000.
        EXPECT_EQ(w.allDots().size(), 12580000u / 7003 + 1) << c.screenWidth;
        const Extent small = extentOf(w.allDots());
        // The ratio of extents is checked to within 2% of its value.
        EXPECT_NEAR(small.width / big.width, 0.12, 0.12 * 0.02) << c.screenWidth;
        EXPECT_NEAR(small.height / big.height, c.yShare, c.yShare * 0.02) << c.screenWidth;

        EXPECT_TRUE(w.run.PreviewActive);
        EXPECT_EQ(w.host.count("clear"), 1);
        EXPECT_TRUE(w.host.marks.empty());       // no progress marks for the preview
        EXPECT_TRUE(w.recorder.points.empty());  // nor points for the observer
    }
}

TEST(DrawingRun, APreviewStepOf0StillEnds) {
    DrawingWorld w;
    // A preview step of 0 is drawn as 100, the same as the full drawing does, so the loop still
    // moves forward and ends.
    w.run.PreviewStepSize = 0;
    w.run.PreviewTimes = 1;
    w.drawingRun.Tegn(true);
    EXPECT_EQ(w.allDots().size(), 62833u);  // drawn with a step of 100
}

TEST(DrawingRun, PointsOutside16BitsAreNotPlotted) {
    DrawingWorld w;
    w.figure.ScaleX = 20000;  // X = 250 + 20000 · (2 + x) passes 32767 for x above -0.37
    w.drawingRun.Tegn(false);
    size_t plotted = 0, outside = 0;
    for (const PointRecord& p : w.recorder.points) {
        // A window coordinate fits if it rounds to at most 32767.
        const bool fits = p.X < 32767.5 && p.Y < 32767.5;
        EXPECT_EQ(p.plotted, fits) << p.counter << " X=" << p.X;
        plotted += p.plotted;
        outside += !fits;
    }
    EXPECT_GT(outside, 1000u);
    EXPECT_GT(plotted, 1000u);
    EXPECT_EQ(w.drawing.dots.size(), plotted);
}

// Each channel's minimum is set differently, so the packed colour shows which channel sits in
// which byte.
TEST(DrawingRun, TheObserverSeesEveryPointWithItsColour) {
    DrawingWorld w;
    w.colours.Red.Minimum = 10;
    w.colours.Green.Minimum = 20;
    w.colours.Blue.Minimum = 30;
    w.figure.StepSize = 1000;
    w.drawingRun.Tegn(false);
    // Step 1000 ends at 6284000, giving 6284000 / 1000 + 1 = 6285 points.
    ASSERT_EQ(w.recorder.points.size(), 6285u);
    ASSERT_EQ(w.drawing.dots.size(), 6285u);
    for (size_t k = 0; k < w.recorder.points.size(); ++k) {
        const PointRecord& p = w.recorder.points[k];
        // For this figure the curve point is (cos t − cos 2t, sin t + sin 2t), where t is the
        // counter divided by 1000.
        const double t = p.counter / 1000.0;
        ASSERT_NEAR(p.x, std::cos(t) - std::cos(2 * t), 1e-6) << p.counter;
        ASSERT_NEAR(p.y, std::sin(t) + std::sin(2 * t), 1e-6) << p.counter;
        // Red sits in the low byte, then green, then blue.
        ASSERT_EQ(p.colour, 10 + 256 * 20 + 65536 * 30);
        // The plotter gets the window point rounded half to even.
        EXPECT_EQ(w.drawing.dots[k].x, std::nearbyint(p.X));
        EXPECT_EQ(w.drawing.dots[k].y, std::nearbyint(p.Y));
        EXPECT_EQ(w.drawing.dots[k].colour, p.colour);
    }
}

TEST(DrawingRun, TheObserverIsToldWhereEachFullDrawingStarts) {
    DrawingWorld w;
    w.figure.StepSize = 1000;
    w.drawingRun.Tegn(false);
    // A preview sits between the two full drawings, and it adds neither a start nor points.
    w.drawingRun.Tegn(true);  // a preview is no drawing for the observer
    w.figure.StepSize = 2000;
    w.drawingRun.Tegn(false);
    // The second drawing starts after the first one's 6285 points. With step 2000 it ends at
    // 6290000, which gives 3146 points.
    EXPECT_EQ(w.recorder.starts, (std::vector<size_t>{0, 6285}));
    EXPECT_EQ(w.recorder.points.size(), 6285u + 3146u);
}

TEST(DrawingRun, FieldTextsAndOptionBoxesSetTheSwitches) {
    struct Case {
        const char* name;
        void (*change)(DrawingWorld&);
        double (*x)(double t);
        double (*y)(double t);
    };
    // Every case is compared at the single counter 1234500, which is t = 1234.5.
    const int32_t i = 1234500;
    auto plainX = [](double t) { return std::cos(t) - std::cos(2 * t); };
    auto plainY = [](double t) { return std::sin(t) + std::sin(2 * t); };
    const Case cases[] = {
        {"Power 1 X text with +",
         [](DrawingWorld& w) {
             // The + in the field's text turns on the alternative power form, here the second term
             // taken as b·|b| with amplitude 2.
             w.texts[Field::Power1X] = "+1";
             w.figure.AmplitudeX = 2;
             w.figure.Power2X = 2;
         },
         [](double t) {
             const double b = std::cos(2 * t);
             return std::cos(t) - 2 * b * std::fabs(b);
         },
         plainY},
        {"Power box",
         [](DrawingWorld& w) {
             w.options.AltPower = true;
             w.figure.AmplitudeY = 2;
             w.figure.Power2Y = 2;
         },
         plainX,
         [](double t) {
             const double b = std::sin(-2 * t);
             return std::sin(t) - 2 * b * std::fabs(b);
         }},
        {"Radius X text with + sets the Vorta amplitudes",
         [](DrawingWorld& w) {
             w.texts[Field::RadiusX] = "+0.5";
             w.figure.RadiusX = 0.5;
             w.figure.RadiusY = 0.75;
         },
         [](double t) {
             // The added terms are constant over t. They take the counter as a share of 6283.2 and
             // scale that by the radii: 0.5 on x and 0.75 − 0.5 = 0.25 on y.
             return std::cos(t) - std::cos(2 * t) + 0.5 * std::cos(1234.5 / 6283.2 * 6.2832);
         },
         [](double t) {
             return std::sin(t) + std::sin(2 * t) + 0.25 * std::sin(1234.5 / 6283.2 * 6.2832);
         }},
        {"Centre turns the second circle the other way",
         [](DrawingWorld& w) { w.options.CentreMirror = true; },
         [](double t) { return std::cos(t) - std::cos(2 * t); },
         [](double t) { return std::sin(t) - std::sin(2 * t); }},
        {"Squeeze draws the product form", [](DrawingWorld& w) { w.options.Squeeze = true; },
         [](double t) { return std::cos(t) * std::cos(2 * t); },
         [](double t) { return std::sin(t) * std::sin(-2 * t); }},
        {"X Mirror and Y Mirror",
         [](DrawingWorld& w) { w.options.XMirror = w.options.YMirror = true; },
         [](double t) { return -(std::cos(t) - std::cos(2 * t)); },
         [](double t) { return -(std::sin(t) + std::sin(2 * t)); }},
        {"Spiral fixed X text with + slows the x angles",
         [](DrawingWorld& w) {
             w.texts[Field::SpiralFixedX] = "+0.5";
             w.figure.SpiralFixedX = 0.5;
         },
         [](double t) {
             // The factor falls from 1 by half of the counter's share of one sweep. It slows the
             // angles and also scales the result.
             const double s = 1 - 1234500 / 6283200.0 * 0.5;
             return (std::cos(t * s) - std::cos(2 * t * s)) * s;
         },
         plainY},
        {"Spiral box with Spiral move Y text with + (propeller)",
         [](DrawingWorld& w) {
             w.options.AltSpiral = true;
             w.texts[Field::SpiralMoveY] = "+1";
             w.figure.SpiralFixedY = 0.5;
         },
         plainX,
         [](double t) {
             const double s = 1 - 1234500 / 6283200.0 * 0.5;
             return (std::sin(t * s) + std::sin(2 * t)) * s;
         }},
    };
    for (const Case& c : cases) {
        DrawingWorld w;
        // Applies the switch to a fresh world, so each case differs from the plain figure by one
        // change only.
        c.change(w);
        w.drawingRun.Tegn(false);
        const auto it = std::find_if(w.recorder.points.begin(), w.recorder.points.end(),
                                     [&](const PointRecord& p) { return p.counter == i; });
        ASSERT_NE(it, w.recorder.points.end()) << c.name;
        EXPECT_NEAR(it->x, c.x(i / 1000.0), 2e-6) << c.name;
        EXPECT_NEAR(it->y, c.y(i / 1000.0), 2e-6) << c.name;
    }
}

TEST(DrawingRun, TheRunAdjustsItsOwnCopyOfTheFigure) {
    DrawingWorld w;
    // Squeeze, CentreMirror and a step of 0 all make the run change its figure. Those changes must
    // go to a copy, so the shared parameters compare equal afterwards.
    w.options.Squeeze = true;
    w.options.CentreMirror = true;
    w.figure.StepSize = 0;
    const FigureParameters before = w.figure;
    w.drawingRun.Tegn(false);
    EXPECT_EQ(w.figure, before);
}

TEST(DrawingRun, TheFigureCentreAndTheSpiralFactorsAreShared) {
    DrawingWorld w;
    w.figure.OffsetX = 1000;
    w.figure.ScaleX = 1500;
    w.figure.SpiralFixedX = 0.5;
    w.figure.SpiralMoveY = 0.25;
    w.drawingRun.Tegn(false);
    // The centre is 250 plus the offset plus scale times box: 250 + 1000 + 1500 · 2. On y there is
    // no offset and the scale is 1000.
    EXPECT_EQ(w.run.FigureCentreX, 250 + 1000 + 1500 * 2);
    EXPECT_EQ(w.run.FigureCentreY, 250 + 1000 * 2);
    // The last point is at one sweep: the factors reached their parameters.
    EXPECT_NEAR(w.run.SpiralFactorFixedX, 0.5, 1e-12);
    EXPECT_NEAR(w.run.SpiralFactorMoveY, 0.25, 1e-12);
    EXPECT_EQ(w.run.SpiralFactorFixedY, 1.0);

    w.options.Squeeze = true;
    w.drawingRun.Tegn(false);
    // Squeeze subtracts the box term instead of adding it.
    EXPECT_EQ(w.run.FigureCentreX, 250 + 1000 - 1500 * 2);
}

TEST(DrawingRun, ChangesMadeDuringAYieldCarryOnWithTheRunsAdjustments) {
    // The same squeezed figure twice; in the second run an event handler moves the figure
    // by 3000 twips, asks for five sweeps and clears Squeeze during the second check's yield.
    DrawingWorld plain, changed;
    for (DrawingWorld* w : {&plain, &changed}) w->options.Squeeze = true;
    changed.host.onYield = [&](int n) {
        if (n != 2) return;
        // The second check comes at counter 10000. The new offset takes effect from there, while
        // the new Times and the cleared box do not.
        changed.figure.OffsetX += 3000;
        changed.figure.Times = 5;
        changed.options.Squeeze = false;  // boxes count as they were when the run began
    };
    plain.drawingRun.Tegn(false);
    changed.drawingRun.Tegn(false);
    ASSERT_EQ(changed.recorder.points.size(), plain.recorder.points.size());  // still one sweep
    for (size_t k = 0; k < plain.recorder.points.size(); ++k) {
        const PointRecord& a = plain.recorder.points[k];
        const PointRecord& b = changed.recorder.points[k];
        ASSERT_EQ(a.x, b.x) << a.counter;  // still the product form
        ASSERT_EQ(a.y, b.y) << a.counter;
        // The offset applies to window positions from counter 10000 onward. The curve points stay
        // exactly as in the run without the change.
        ASSERT_NEAR(b.X, a.counter < 10000 ? a.X : a.X + 3000, 1e-9) << a.counter;
    }
}

TEST(DrawingRun, TheEndOfTheRun) {
    struct Case {
        int16_t autorunMode;
        const char* autoRedraw;
        bool preview;
        std::vector<std::string> log;
    };
    // The end of a run always erases the progress line and yields. A positive autorun mode adds a
    // pause. An AutoRedrawSetting that reads as 2, even with a leading space, hides the window
    // around the end. A full drawing does this and a preview does not.
    const Case cases[] = {
        {0, "0", false, {"erase", "yield"}},
        {1, "0", false, {"erase", "pause", "yield"}},
        {-3, "0", false, {"erase", "yield"}},  // no pause for a negative mode
        {0, "2", false, {"hide", "erase", "yield", "show"}},
        {0, " 2", false, {"hide", "erase", "yield", "show"}},
        {0, "2", true, {"clear", "erase", "yield"}},  // a preview never hides the window
        {0, "1e400", false, {"erase", "yield"}},
    };
    for (const Case& c : cases) {
        DrawingWorld w;
        w.figure.Times = -1;  // no yields in the loop: only the run's own requests remain
        w.run.AutorunMode = c.autorunMode;
        w.run.AutoRedrawSetting = c.autoRedraw;
        w.drawingRun.Tegn(c.preview);
        std::vector<std::string> log;
        // The mark entries depend on the loop, so they are filtered out and only the run's own
        // requests remain.
        for (const std::string& word : w.host.log) {
            if (word != "mark") log.push_back(word);
        }
        EXPECT_EQ(log, c.log) << c.autorunMode << " " << c.autoRedraw;
        EXPECT_FALSE(w.run.DrawGuard);
    }
}

// With the dot pen the batched run plots a block of points in one call. Everything that can
// be seen is as point by point: the dots in order, the observed points, the failures (seen as
// DrawGuard at each yield), the previous point, the counter and the colour at the end.
TEST(DrawingRun, DotBlocksPlotWhatPointByPointPlots) {
    struct Case {
        const char* name;
        int32_t step = 100;
        float times = 1;
        int32_t scale = 1000;
        bool rotate = false;
        int16_t quadrantOff1 = 0, quadrantOff3 = 0;
        float contrast = 0;  // colours point by point
        bool preview = false;
        bool blocks = true;  // the run plots blocks of dots
    };
    // The cases cover one step per counter unit, a backward step, swapped axes, cleared quadrants,
    // failing points and a contrast that colours point by point. The preview is the one case that
    // plots no blocks.
    const Case cases[] = {
        {.name = "plain"},
        {.name = "step 1", .step = 1, .times = 0.04f},
        {.name = "backward", .step = -37},
        {.name = "X <-> Y", .rotate = true},
        {.name = "quadrants", .quadrantOff1 = 1, .quadrantOff3 = -1},
        // Twips beyond 16 bits over part of the figure: those points fail and are not drawn.
        {.name = "beyond 16 bits", .scale = 12000},
        {.name = "contrast", .contrast = 20},
        {.name = "preview", .preview = true, .blocks = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Seen {
            std::vector<Dot> dots;
            std::vector<PointRecord> points;
            std::vector<bool> guards;
            int32_t lastX, lastY, counter;
            Rgb colour;
            int dotBlocks;
        };
        const auto draw = [&](bool batched) {
            // Switches between the batched and the point-by-point path for this run.
            setCurveBatching(batched);
            DrawingWorld w;
            w.figure.StepSize = c.step;
            w.figure.Times = c.times;
            w.figure.ScaleX = w.figure.ScaleY = c.scale;
            w.options.Rotate = c.rotate;
            w.run.QuadrantOff1 = c.quadrantOff1;
            w.run.QuadrantOff3 = c.quadrantOff3;
            w.colours.Red.Effect = 1;  // a ramp over x
            w.colours.Red.Maximum = 255;
            w.colours.Green.Effect = 3;
            w.colours.Green.Maximum = 200;
            w.colours.Green.Contrast = c.contrast;
            Seen seen;
            // Recording DrawGuard at each yield places every failure in time. Both paths must fail
            // at the same checks.
            w.host.onYield = [&](int) { seen.guards.push_back(w.run.DrawGuard); };
            w.drawingRun.Tegn(c.preview);
            // Switches batching back on before anything is compared, so a failed assertion cannot
            // leave the point-by-point path switched on for later tests.
            setCurveBatching(true);
            seen.dots = w.allDots();
            seen.points = w.recorder.points;
            seen.lastX = w.run.LastPointX;
            seen.lastY = w.run.LastPointY;
            seen.counter = w.run.Counter;
            seen.colour = w.run.CurrentColour;
            seen.dotBlocks = w.drawing.dotBlocks;
            return seen;
        };
        const Seen scalar = draw(false);
        const Seen batched = draw(true);
        // Only the batched run may call PSetWholeDots.
        EXPECT_EQ(scalar.dotBlocks, 0);
        EXPECT_EQ(batched.dotBlocks > 0, c.blocks);
        ASSERT_EQ(batched.dots.size(), scalar.dots.size());
        EXPECT_GT(scalar.dots.size(), 100u);
        for (size_t k = 0; k < scalar.dots.size(); ++k) {
            const Dot& a = batched.dots[k];
            const Dot& b = scalar.dots[k];
            // Dots are compared one by one and in order, which catches reordering as well as wrong
            // values.
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.colour == b.colour) << "dot " << k;
        }
        ASSERT_EQ(batched.points.size(), scalar.points.size());
        for (size_t k = 0; k < scalar.points.size(); ++k) {
            const PointRecord& a = batched.points[k];
            const PointRecord& b = scalar.points[k];
            ASSERT_TRUE(a.counter == b.counter && a.x == b.x && a.y == b.y && a.X == b.X &&
                        a.Y == b.Y && a.colour == b.colour && a.plotted == b.plotted)
                << "point " << k;
        }
        EXPECT_EQ(batched.guards, scalar.guards);
        EXPECT_EQ(batched.lastX, scalar.lastX);
        EXPECT_EQ(batched.lastY, scalar.lastY);
        EXPECT_EQ(batched.counter, scalar.counter);
        EXPECT_EQ(batched.colour, scalar.colour);
    }
}

TEST(DrawingRun, StartStateOfEveryDrawing) {
    DrawingWorld w;
    // Rotate, the last point, PreviewActive and the draw style are all set away from their start
    // values. Tegn must reset each of them before it draws.
    w.options.Rotate = true;
    w.run.LastPointX = w.run.LastPointY = 5;
    w.run.PreviewActive = true;
    w.drawing.setDrawStyle(3);
    int32_t lastPointAtStart = 0;
    w.host.onYield = [&](int n) {
        if (n == 1) lastPointAtStart = w.run.LastPointX;
    };
    w.drawingRun.Tegn(false);
    EXPECT_TRUE(w.run.SwapXY);
    EXPECT_FALSE(w.run.PreviewActive);
    // The first yield comes before any point is drawn. There LastPointX must already be −999, not
    // the 5 that was set.
    EXPECT_EQ(lastPointAtStart, -999);  // the first check comes before the first point
    EXPECT_EQ(w.drawing.props().DrawStyle, 0);
}

// Settings that break arithmetic somewhere in the run. None may crash, hang or let a
// non-finite coordinate through.
TEST(DrawingRun, HostileSettingsDrawWithoutNaNOrInfinity) {
    struct Case {
        const char* name;
        void (*change)(DrawingWorld&);
    };
    // Each case breaks one part of the arithmetic with zeros, huge values or overflowing rates,
    // powers and offsets.
    const Case cases[] = {
        {"pen style value 0",
         [](DrawingWorld& w) { w.figure.PenStyleValue = w.figure.PenStyleValueY = 0; }},
        {"frequency divisors 0",
         [](DrawingWorld& w) { w.figure.FrequencyDivisorX = w.figure.FrequencyDivisorY = 0; }},
        {"huge amplitude",
         [](DrawingWorld& w) {
             w.figure.AmplitudeX = 1e30;
             w.figure.BoxX = 1e30;
         }},
        {"amplitude beyond single", [](DrawingWorld& w) { w.figure.AmplitudeY = 1e300; }},
        {"radius 0 with spirals",
         [](DrawingWorld& w) {
             w.figure.RadiusX = 0;
             w.figure.SpiralFixedX = w.figure.SpiralMoveX = 0.5;
         }},
        {"huge radius and scale",
         [](DrawingWorld& w) {
             w.figure.RadiusX = 1e300;
             w.figure.ScaleX = kInt32Max;
         }},
        {"0 to negative powers",
         [](DrawingWorld& w) {
             w.figure.Power1X = -3;
             w.figure.Power2Y = -2;
             w.figure.VortaX = 1;
             w.figure.VortaPowerX = -5;
         }},
        {"overflowing powers",
         [](DrawingWorld& w) {
             w.figure.AmplitudeX = 1e10;
             w.figure.Power2X = 1e30f;
         }},
        {"overflowing mixing",
         [](DrawingWorld& w) {
             w.figure.CombineX = 3e38;
             w.figure.CombineY = -3e38;
         }},
        {"overflowing twist",
         [](DrawingWorld& w) {
             w.twist.EffectX = 27;
             w.twist.XValue = 100;
             w.twist.EffectY = 26;
             w.twist.YValue = 0;
             w.twist.YFac[0] = 1;
         }},
        {"huge rates",
         [](DrawingWorld& w) {
             w.figure.RotationRateX = 3e38f;
             w.figure.StretchRateY = -3e38f;
         }},
        {"huge sweeps", [](DrawingWorld& w) { w.figure.Times = 1e9f; }},
        {"huge start",
         [](DrawingWorld& w) {
             w.figure.TimesFrom = 1e9f;
             w.figure.Times = 2e9f;
         }},
        {"window of size 0", [](DrawingWorld& w) { w.drawing.setOuterSize(0, 0); }},
        {"huge drawing offset",
         [](DrawingWorld& w) {
             w.run.DrawOffsetX = kInt32Max;
             w.run.DrawOffsetY = kInt32Min;
         }},
        {"sweep scale 0", [](DrawingWorld& w) { w.figure.SweepScale = 0; }},
        {"negative sweep scale", [](DrawingWorld& w) { w.figure.SweepScale = -1; }},
    };
    for (const Case& c : cases) {
        DrawingWorld w;
        // A coarse step keeps the many cases quick.
        w.figure.StepSize = 1000;
        c.change(w);
        w.drawingRun.Tegn(false);
        // A setting may fail points, but the run must still report them to the observer.
        ASSERT_FALSE(w.recorder.points.empty()) << c.name;
        for (const PointRecord& p : w.recorder.points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name << " " << p.counter;
            ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << c.name << " " << p.counter;
        }
        for (const Dot& d : w.drawing.dots) {
            // Every plotted dot must lie within 16-bit coordinates.
            ASSERT_TRUE(d.x >= -32768 && d.x <= 32767 && d.y >= -32768 && d.y <= 32767) << c.name;
        }
        EXPECT_FALSE(w.run.DrawGuard) << c.name;

        // The same settings in the preview.
        DrawingWorld p;
        c.change(p);
        // The preview runs with a negative radius as well. Its only check is that it ends with
        // DrawGuard cleared.
        p.run.PreviewRadius = -0.5f;
        p.drawingRun.Tegn(true);
        EXPECT_FALSE(p.run.DrawGuard) << c.name;
    }
}

TEST(DrawingRun, AutorunModesChangeTheColoursBeforeTheFirstPoint) {
    DrawingWorld w;
    // A negative mode changes the colours before the first point, as a positive one does, but it
    // never pauses.
    w.run.AutorunMode = -6;  // colours change for a negative mode too, without a pause
    w.random.reseed(99);
    ColourSettings atFirstCheck;
    int32_t backgroundAtFirstCheck = -1;
    w.host.onYield = [&](int n) {
        if (n != 1) return;
        atFirstCheck = w.colours;
        backgroundAtFirstCheck = w.run.BackgroundColour;
    };
    w.drawingRun.Tegn(false);

    // Replays the same seed to predict the run's draws in order. The background comes first, then
    // each channel's minimum and maximum, then each channel's effect.
    UniformRandom same(99);
    // Scales each draw to a whole number below n, as the expected values need.
    auto draw = [&](int n) { return static_cast<int>(std::floor(double(same.next()) * n)); };
    EXPECT_EQ(backgroundAtFirstCheck, draw(16777216));
    for (const Channel* ch : {&atFirstCheck.Red, &atFirstCheck.Green, &atFirstCheck.Blue}) {
        EXPECT_EQ(ch->Minimum, draw(256));
        EXPECT_EQ(ch->Maximum, draw(256));
    }
    for (const Channel* ch : {&atFirstCheck.Red, &atFirstCheck.Green, &atFirstCheck.Blue}) {
        EXPECT_EQ(ch->Effect, draw(17));
    }
    EXPECT_EQ(w.host.count("pause"), 0);
}

}  // namespace
}  // namespace curvana::engine
