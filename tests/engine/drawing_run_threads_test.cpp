// A long drawing computes its points on a second thread while the first plots them; whatever
// the figure, the settings or what happens at the progress checks, the result must be the
// drawing that one thread makes, point for point.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing_run_support.h"

namespace curvana::engine::testing {
namespace {

// The name feeds SCOPED_TRACE, and the same setUp runs on both worlds so that the threading
// setting is the only difference between them.
struct Case {
    std::string name;
    std::function<void(DrawingWorld&)> setUp;
};

// Compares every recorded point in order, field by field, then the dots, lines, circles, host log,
// marks, the counters where marks and yields fell, and the run's final state. The size checks use
// ASSERT so a length mismatch stops before indexing past the shorter vector.
void expectSameDrawing(const DrawingWorld& one, const DrawingWorld& two) {
    ASSERT_EQ(one.recorder.points.size(), two.recorder.points.size());
    for (size_t k = 0; k < one.recorder.points.size(); ++k) {
        const PointRecord& a = one.recorder.points[k];
        const PointRecord& b = two.recorder.points[k];
        // Comparing counters first reports a mismatch by index; the field checks that follow
        // report it by counter.
        ASSERT_EQ(a.counter, b.counter) << k;
        // Bit for bit, NaN-free either way.
        ASSERT_EQ(a.x, b.x) << a.counter;
        ASSERT_EQ(a.y, b.y) << a.counter;
        ASSERT_EQ(a.X, b.X) << a.counter;
        ASSERT_EQ(a.Y, b.Y) << a.counter;
        ASSERT_EQ(a.colour, b.colour) << a.counter;
        ASSERT_EQ(a.plotted, b.plotted) << a.counter;
    }
    ASSERT_EQ(one.drawing.dots.size(), two.drawing.dots.size());
    for (size_t k = 0; k < one.drawing.dots.size(); ++k) {
        ASSERT_EQ(one.drawing.dots[k].x, two.drawing.dots[k].x) << k;
        ASSERT_EQ(one.drawing.dots[k].y, two.drawing.dots[k].y) << k;
        ASSERT_EQ(one.drawing.dots[k].colour, two.drawing.dots[k].colour) << k;
    }
    EXPECT_EQ(one.drawing.lines, two.drawing.lines);
    EXPECT_EQ(one.drawing.circles, two.drawing.circles);
    EXPECT_EQ(one.host.log, two.host.log);
    EXPECT_EQ(one.host.marks, two.host.marks);
    EXPECT_EQ(one.host.markCounters, two.host.markCounters);
    EXPECT_EQ(one.host.yieldCounters, two.host.yieldCounters);
    EXPECT_EQ(one.run.CurrentColour, two.run.CurrentColour);
    EXPECT_EQ(one.run.Counter, two.run.Counter);
    EXPECT_EQ(one.run.LastPointX, two.run.LastPointX);
    EXPECT_EQ(one.run.SpiralFactorFixedX, two.run.SpiralFactorFixedX);
    EXPECT_EQ(one.run.SpiralFactorMoveY, two.run.SpiralFactorMoveY);
    EXPECT_EQ(one.run.DrawGuard, two.run.DrawGuard);
    EXPECT_EQ(one.run.StopRequest, two.run.StopRequest);
}

TEST(DrawingRunThreads, TwoThreadsDrawWhatOneThreadDraws) {
    const Case cases[] = {
        {"plain", [](DrawingWorld&) {}},
        {"jittered colours draw random numbers in turn",
         [](DrawingWorld& w) {
             // Each colour gets nonzero jitter, so both runs must draw their random numbers in the
             // same order to match.
             w.colours.Red = {20, 0, 255, 3, 40};
             w.colours.Green = {-30, 40, 200, 17, 0};
             w.colours.Blue = {0, 255, 0, 60, 120};
         }},
        {"a step that meets the checks rarely", [](DrawingWorld& w) { w.figure.StepSize = 37; }},
        {"a step that meets only the first check",
         [](DrawingWorld& w) { w.figure.StepSize = 10001; }},
        {"backwards", [](DrawingWorld& w) { w.figure.StepSize = -100; }},
        {"three sweeps from the second",
         [](DrawingWorld& w) {
             w.figure.TimesFrom = 1;
             w.figure.Times = 3;
         }},
        {"quadrants", [](DrawingWorld& w) { w.run.QuadrantOff2 = w.run.QuadrantOff3 = 1; }},
        {"points beyond 16 bits", [](DrawingWorld& w) { w.figure.ScaleX = 30000; }},
        {"a window of no width fails every colour place",
         [](DrawingWorld& w) { w.drawing.setOuterSize(0, 7200); }},
        {"no yields", [](DrawingWorld& w) { w.figure.Times = -2; }},
        {"a line pen", [](DrawingWorld& w) { w.figure.Penstyle = 1; }},
        {"stopped at the fourth check",
         [](DrawingWorld& w) {
             // The hook receives the check number n and captures w by reference; w lives for the
             // whole loop iteration, so the reference stays valid while the drawings run.
             w.host.onYield = [&w](int n) {
                 if (n == 4) w.run.StopRequest = 1;
             };
         }},
        {"moved and recoloured at every third check",
         [](DrawingWorld& w) {
             // Acts only at checks 3, 6, 9 and so on: the offset moves by 250, the green minimum
             // becomes n, and QuadrantOff1 alternates (n = 3 gives 1, n = 6 gives 0). Both runs
             // must apply each change at the same point.
             w.host.onYield = [&w](int n) {
                 if (n % 3 != 0) return;
                 w.figure.OffsetX += 250;
                 w.colours.Green.Minimum = static_cast<int16_t>(n);
                 w.run.QuadrantOff1 = n % 2;
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingWorld one, two;
        // The two worlds differ only in the value passed to setParallelFrom: -1 for one, 0 for the
        // other.
        one.drawingRun.setParallelFrom(-1);
        two.drawingRun.setParallelFrom(0);
        c.setUp(one);
        c.setUp(two);
        // Two drawings in a row: the worker is reused.
        for (int drawing = 0; drawing < 2; ++drawing) {
            one.drawingRun.Tegn(false);
            two.drawingRun.Tegn(false);
        }
        expectSameDrawing(one, two);
        // The random generator was left in the same state.
        EXPECT_EQ(one.random.next(), two.random.next());
    }
}

// An observer that fails part-way: the drawing ends with its exception and the worker is
// given up, so the next drawing runs normally.
class FailingRecorder : public PointObserver {
public:
    void onPoint(const PointRecord& p) override {
        // Throwing before the increment means seen counts only the points before the failing one.
        if (p.counter == failAt) throw std::runtime_error("disk full");
        ++seen;
    }
    int32_t failAt = 31400;
    int seen = 0;
};

TEST(DrawingRunThreads, AnExceptionFromTheObserverGivesTheWorkerUp) {
    DrawingWorld w;
    FailingRecorder failing;
    w.drawingRun.setParallelFrom(0);
    w.drawingRun.setPointObserver(&failing);
    EXPECT_THROW(w.drawingRun.Tegn(false), std::runtime_error);
    // 314 points arrive before counter 31400, which fits a step of 100.
    EXPECT_EQ(failing.seen, 314);
    // The guard is cleared even though the drawing ended in an exception.
    EXPECT_FALSE(w.run.DrawGuard);

    // A counter never equals -1, so this drawing runs to its end and adds a full 62833 points.
    failing.failAt = -1;
    w.drawingRun.Tegn(false);
    EXPECT_EQ(failing.seen, 314 + 62833);
}

}  // namespace
}  // namespace curvana::engine::testing
