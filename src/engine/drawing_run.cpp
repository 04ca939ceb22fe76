#include "engine/drawing_run.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/autorun_colours.h"
#include "engine/block_places.h"

namespace curvana::engine {

namespace {

// Counter units between two progress checks.
constexpr int32_t kProgressInterval = 10000;
// Counter units per progress mark of one sweep.
constexpr double kProgressUnitsPerMark = 5200;

struct SweepEndRow {
    int64_t stepAbove;  // the row applies when abs(StepSize) is above this
    int32_t end;
};
constexpr SweepEndRow kSweepEnds[] = {{10000, 6300000}, {1000, 6290000}, {200, 6284000}};

// Clears the running mark when Tegn leaves, also by an exception from a host callback, so a
// later drawing is not refused for ever.
class RunningScope {
public:
    RunningScope(bool& running, RunState& run) : m_running(running), m_run(run) {
        m_running = true;
    }
    ~RunningScope() {
        m_running = false;
        m_run.DrawGuard = false;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& m_running;
    RunState& m_run;
};

// Val(text) = 2, where a text whose number overflows counts as a failed statement.
bool readsTwo(const std::string& text, bool& failed) {
    try {
        return Val(text) == 2;
    } catch (const RuntimeError&) {
        failed = true;
        return false;
    }
}

std::atomic<bool> g_curveBatching{true};

}  // namespace

void setCurveBatching(bool on) noexcept {
    g_curveBatching = on;
}

bool curveBatching() noexcept {
    return g_curveBatching;
}

int32_t sweepEnd(int32_t stepSize) noexcept {
    const int64_t magnitude = std::llabs(static_cast<int64_t>(stepSize));
    for (const SweepEndRow& row : kSweepEnds) {
        if (magnitude > row.stepAbove) return row.end;
    }
    return kSweepLength;
}

bool tryCounterAt(double times, const FigureParameters& f, int32_t& counter) noexcept {
    // The run draws a step of 0 as 100.
    const int32_t step = f.StepSize == 0 ? 100 : f.StepSize;
    const double direction = double(sweepEnd(step)) * f.SweepScale * sgn(step);
    return tryCLng(times * direction, counter);
}

void checkCounterRange(const FigureParameters& f) {
    int32_t counter = 0;
    // A negative Times only switches the yields off.
    if (!tryCounterAt(double(f.TimesFrom), f, counter) ||
        !tryCounterAt(std::fabs(double(f.Times)), f, counter)) {
        throw overflowError();
    }
}

void DrawingRun::Tegn(bool isPreview) {
    RunState& run = m_parts.run;
    if (run.DrawGuard || m_running) return;
    RunningScope scope(m_running, run);
    run.DrawGuard = true;
    m_isPreview = isPreview;
    m_failed = false;
    setUp();
    drawLoop();
    finish();
}

void DrawingRun::setUp() {
    RunState& run = m_parts.run;
    const FieldTexts& texts = m_parts.texts;
    const OptionBoxes& options = m_parts.options;

    m_hidesWindow = !m_isPreview && readsTwo(run.AutoRedrawSetting, m_failed);
    if (m_hidesWindow) m_parts.host.setDrawingWindowVisible(false);
    run.SwapXY = options.Rotate;

    m_switches.AmplitudeAfterPower = startsWith(texts[Field::Power1X], "+") || options.AltPower;
    m_radiusPlus = startsWith(texts[Field::RadiusX], "+");
    m_centreMirror = options.CentreMirror;
    m_squeeze = options.Squeeze;
    m_switches.XMirror = options.XMirror;
    m_switches.YMirror = options.YMirror;
    m_switches.SpiralFormX = startsWith(texts[Field::SpiralFixedX], "+") || options.AltSpiral;
    m_switches.SpiralFormY = startsWith(texts[Field::SpiralFixedY], "+") || options.AltSpiral;
    m_switches.PropellerX = startsWith(texts[Field::SpiralMoveX], "+") || options.Propeller;
    m_switches.PropellerY = startsWith(texts[Field::SpiralMoveY], "+") || options.Propeller;

    applyAutorunColours(run.AutorunMode, run, m_parts.colours, m_parts.random);

    run.PreviewActive = m_isPreview;
    run.SpiralFactorFixedX = run.SpiralFactorFixedY = 1.0;
    run.SpiralFactorMoveX = run.SpiralFactorMoveY = 1.0;
    run.LastPointX = run.LastPointY = -999;
    run.NoYield = m_parts.figure.Times < 0;
    if (m_isPreview) m_parts.host.clearPreview();

    takeSharedValues();
    m_work = m_prepared;
    adjustFigure(m_work);

    // The loop: End, First, Last and Step from the figure as this run draws it.
    const FigureParameters& f = m_work;
    m_end = sweepEnd(f.StepSize);
    int32_t first = 0, last = 0, step = 0;
    m_failed |= !tryCounterAt(double(f.TimesFrom), f, first);
    m_failed |= !tryCounterAt(double(f.Times), f, last);
    m_failed |= !tryCLng(double(f.StepSize) * f.SweepScale, step);
    m_first = first;
    m_last = last;
    m_step = step;

    m_parts.drawing.setDrawStyle(0);
    // The quadrant test runs when any box is cleared, whatever number marks a cleared box.
    m_quadrantSum = (run.QuadrantOff1 != 0) + (run.QuadrantOff2 != 0) + (run.QuadrantOff3 != 0) +
                    (run.QuadrantOff4 != 0);
    m_activeObserver = m_isPreview ? nullptr : m_observer;
    if (m_activeObserver) m_activeObserver->onDrawingStart();

    m_curve.start(m_work, m_twist, m_switches, curveFrame());
    deriveFromFigure();
}

// Takes the shared values that the figure is drawn from, so that a change made while the run
// yields can be noticed.
void DrawingRun::takeSharedValues() {
    const RunState& run = m_parts.run;
    m_prepared = m_parts.figure;
    m_twist = m_parts.twist;
    m_drawOffsetX = run.DrawOffsetX;
    m_drawOffsetY = run.DrawOffsetY;
    m_previewRadius = run.PreviewRadius;
    m_width = m_parts.drawing.Width();
    m_height = m_parts.drawing.Height();
    readQuadrantBoxes();
}

void DrawingRun::readQuadrantBoxes() {
    const RunState& run = m_parts.run;
    m_quadrantOff[0] = run.QuadrantOff1 != 0;
    m_quadrantOff[1] = run.QuadrantOff2 != 0;
    m_quadrantOff[2] = run.QuadrantOff3 != 0;
    m_quadrantOff[3] = run.QuadrantOff4 != 0;
}

CurveFrame DrawingRun::curveFrame() const {
    CurveFrame frame;
    frame.End = m_end;
    frame.stepSign = sgn(m_work.StepSize);
    frame.step = static_cast<int32_t>(m_step);
    frame.preview = m_isPreview;
    frame.previewRadius = m_previewRadius;
    frame.drawOffsetX = m_drawOffsetX;
    frame.drawOffsetY = m_drawOffsetY;
    return frame;
}

// The run's own adjustments of the prepared figure, by what the texts and boxes said when the
// run began.
void DrawingRun::adjustFigure(FigureParameters& f) {
    if (f.StepSize == 0) f.StepSize = 100;
    if (m_radiusPlus) {
        m_failed |= !storeSingle(f.VortaX, 1.0 - f.RadiusX);
        m_failed |= !storeSingle(f.VortaY, 1.0 - f.RadiusY);
    }
    if (m_centreMirror) {
        f.FrequencyDivisorX = -f.FrequencyDivisorX;
        f.FrequencyDivisorY = -f.FrequencyDivisorY;
    }
    if (m_squeeze) {
        f.RadiusX = -f.RadiusX;
        f.RadiusY = -f.RadiusY;
    }
    f.Times = std::fabs(f.Times);  // a negative Times only switched the yields off
    if (m_isPreview) {
        const RunState& run = m_parts.run;
        const DrawHost& host = m_parts.host;
        const double radius = std::fabs(double(m_previewRadius));
        f.StepSize = run.PreviewStepSize;
        f.Times = run.PreviewTimes;
        f.TimesFrom = 0;
        m_failed |= !storeDouble(f.RadiusX, radius * f.RadiusX);
        m_failed |= !storeDouble(
            f.RadiusY,
            pdiv(radius * f.RadiusY * 0.75 * host.screenWidthPixels(), host.screenHeightPixels()));
        f.OffsetX = 0;
        f.OffsetY = 0;
        // A preview step of 0 would never end the loop.
        if (f.StepSize == 0) f.StepSize = 100;
    }
}

// The values of the loop and of the colour and centre computations that follow the figure.
void DrawingRun::deriveFromFigure() {
    RunState& run = m_parts.run;
    const FigureParameters& f = m_work;
    m_failed |=
        !figureCentre(m_drawOffsetX, f.OffsetX, f.ScaleX, f.RadiusX, f.BoxX, run.FigureCentreX);
    m_failed |=
        !figureCentre(m_drawOffsetY, f.OffsetY, f.ScaleY, f.RadiusY, f.BoxY, run.FigureCentreY);

    m_progressBase = double(f.TimesFrom) * m_end * f.SweepScale * sgn(f.StepSize);
    m_integralBase =
        std::fabs(m_progressBase) < 1e15 && std::floor(m_progressBase) == m_progressBase;
    m_progressBaseWhole = m_integralBase ? static_cast<int64_t>(m_progressBase) : 0;
    m_timesSpan = double(f.Times - f.TimesFrom);
    m_inverseWidth = pdiv(1.0, m_width);
    m_inverseHeight = pdiv(1.0, m_height);
}

// After a yield: follow what the event handlers changed in the shared values.
void DrawingRun::followSharedChanges() {
    readQuadrantBoxes();
    const RunState& run = m_parts.run;
    const bool same = m_parts.figure == m_prepared && m_parts.twist == m_twist &&
                      run.DrawOffsetX == m_drawOffsetX && run.DrawOffsetY == m_drawOffsetY &&
                      run.PreviewRadius == m_previewRadius && m_parts.drawing.Width() == m_width &&
                      m_parts.drawing.Height() == m_height;
    if (same) return;

    const FigureParameters before = m_work;
    takeSharedValues();
    m_work = m_prepared;
    adjustFigure(m_work);
    // The loop keeps its range, step and sweeps.
    m_work.StepSize = before.StepSize;
    m_work.Times = before.Times;
    m_work.TimesFrom = before.TimesFrom;
    m_work.SweepScale = before.SweepScale;

    m_curve.retune(m_work, m_twist, m_switches, curveFrame());
    deriveFromFigure();
}

void DrawingRun::noteFailures() {
    if (m_failed || m_curve.failed()) m_parts.run.DrawGuard = false;
}

// CLng(Counter − TimesFrom · End · SweepScale · sign(StepSize)) mod 10000 = 0
DrawingRun::Progress DrawingRun::progressAt(int64_t counter) const {
    int64_t units;
    if (m_integralBase) {
        units = counter - m_progressBaseWhole;
        if (units < INT32_MIN || units > INT32_MAX) return Progress::Fails;
    } else {
        int32_t rounded;
        if (!tryCLng(double(counter) - m_progressBase, rounded)) return Progress::Fails;
        units = rounded;
    }
    return units % kProgressInterval == 0 ? Progress::Due : Progress::NotDue;
}

bool DrawingRun::progressDue(int32_t counter) {
    const Progress p = progressAt(counter);
    m_failed |= p == Progress::Fails;
    return p == Progress::Due;
}

// How many points from `counter` on the curve may compute in one block: up to the loop's end
// and up to, not including, the next progress check, after which the figure may change.
int DrawingRun::blockLength(int64_t counter) const {
    // The points the loop still reaches, at most a block.
    const int64_t reach = (m_last - counter) / m_step + 1;
    const int limit = static_cast<int>(reach < kCurveBlock ? reach : kCurveBlock);
    const int64_t lastUnits = counter + m_step * (limit - 1) - m_progressBaseWhole;
    if (!m_integralBase || lastUnits < INT32_MIN || lastUnits > INT32_MAX) {
        int n = 1;
        for (int64_t c = counter + m_step; n < limit; c += m_step, ++n) {
            if (progressAt(c) != Progress::NotDue) break;
        }
        return n;
    }
    // The counters in between stay within 32 bits as the block's ends do; the next check is
    // where the units, followed by their remainder, reach a multiple of the interval.
    const int64_t units = counter - m_progressBaseWhole;
    int64_t remainder = ((units % kProgressInterval) + kProgressInterval) % kProgressInterval;
    const int64_t advance = ((m_step % kProgressInterval) + kProgressInterval) % kProgressInterval;
    if (advance == 0) return remainder == 0 ? 1 : limit;
    // The units of the block's points pass a multiple of the interval a few times at most for
    // the usual steps: try each, the first that a point reaches exactly is the next check.
    const int64_t reachSum = remainder + (limit - 1) * advance;
    if (reachSum / kProgressInterval <= 4) {
        for (int64_t target = kProgressInterval; target <= reachSum; target += kProgressInterval) {
            const int64_t need = target - remainder;
            if (need % advance == 0) return static_cast<int>(need / advance);
        }
        return limit;
    }
    int n = 1;
    for (; n < limit; ++n) {
        remainder += advance;
        if (remainder >= kProgressInterval) remainder -= kProgressInterval;
        if (remainder == 0) break;
    }
    return n;
}

// The progress mark, a yield and the stop test. False when a stop was requested.
bool DrawingRun::progressCheck(int32_t counter) {
    RunState& run = m_parts.run;
    const double done = std::fabs(counter - m_progressBase) / kProgressUnitsPerMark;
    int32_t mark = 0;
    const bool markFits = tryCLng(pdiv(pdiv(done, m_timesSpan), m_work.SweepScale), mark);
    m_failed |= !markFits;
    noteFailures();
    if (markFits && !m_isPreview) m_parts.host.VisProgress(mark);
    if (!run.NoYield) {
        m_parts.host.yieldEvents();
        followSharedChanges();
    }
    if (run.StopRequest != 0) {
        run.StopRequest = 0;
        return false;
    }
    return true;
}

// A point with x or y exactly 0 lies in no quadrant.
bool DrawingRun::quadrantChosen(float x, float y) const {
    if (x < 0 && y < 0) return !m_quadrantOff[0];
    if (x > 0 && y < 0) return !m_quadrantOff[1];
    if (x < 0 && y > 0) return !m_quadrantOff[3];
    if (x > 0 && y > 0) return !m_quadrantOff[2];
    return false;
}

bool DrawingRun::plot(double X, double Y) {
    int16_t px, py;
    if (!tryCInt(X, px) || !tryCInt(Y, py) ||
        !m_parts.plotter.VortaPSet(px, py, m_parts.run.CurrentColour)) {
        m_failed = true;
        return false;
    }
    return true;
}

void DrawingRun::drawLoop() {
    RunState& run = m_parts.run;
    colour::ColourFunction& colourFunction = m_parts.colourFunction;
    const int64_t last = m_last;
    const int64_t step = m_step;
    // Points the curve computed ahead, never past the next progress check.
    CurveBlock block;
    int used = 0;
    alignas(64) Rgb blockColours[kCurveBlock];
    bool colouredBlock = false;
    const bool batching = curveBatching() && step != 0;
    // The counter stays within 32 bits while the loop runs, since Last does; the sum that
    // ends the loop may pass that range, so it is taken in 64 bits.
    for (int64_t counter = m_first; step >= 0 ? counter <= last : counter >= last;
         counter += step) {
        const int32_t i = static_cast<int32_t>(counter);
        run.Counter = i;
        // Within a block no progress check is due: the block ends before the next one.
        if (used == block.count && progressDue(i) && !progressCheck(i)) break;

        float x, y;
        double X, Y;
        if (used == block.count && batching && m_curve.batchable()) {
            m_curve.computeBlock(i, static_cast<int32_t>(step), blockLength(counter), block);
            used = 0;
            colouredBlock = colourBlock(block, blockColours);
            if (m_parts.plotter.plotsPlainDots() && !m_isPreview) {
                drawDotBlock(block, colouredBlock ? blockColours : nullptr, i,
                             static_cast<int32_t>(step));
                used = block.count;
                counter += step * (block.count - 1);
                continue;
            }
        }
        bool coloured = false;
        if (used < block.count) {
            x = block.x[used];
            y = block.y[used];
            X = block.X[used];
            Y = block.Y[used];
            if (colouredBlock) {
                run.CurrentColour = blockColours[used];
                coloured = true;
            }
            ++used;
        } else {
            m_curve.compute(i);
            x = m_curve.x();
            y = m_curve.y();
            X = m_curve.X();
            Y = m_curve.Y();
        }

        if (coloured) {
            // Taken with the block.
        } else if (m_isPreview) {
            colourFunction.SaetFarve(x, y);
        } else {
            // The place in the window scaled to -1..1.
            const float cx = psingle(X * m_inverseWidth * 2 - 1);
            const float cy = psingle(Y * m_inverseHeight * 2 - 1);
            if (std::isnan(cx) || std::isnan(cy)) {
                m_failed = true;
            } else {
                colourFunction.SaetFarve(cx, cy);
            }
        }

        const bool plotted = (m_quadrantSum == 0 || quadrantChosen(x, y)) && plot(X, Y);
        if (m_activeObserver) {
            m_activeObserver->onPoint({i, x, y, X, Y, run.CurrentColour, plotted});
        }
        if (step == 0) break;
    }
}

// The points of a block with the dot pen: coloured (by the block's colours, or point by point
// where there are none) and checked one after the other as the loop above would, then plotted
// in one call, then handed to the observer. Plotting a dot touches nothing but the picture and
// the previous point, so the order within the block is kept where it can be seen.
void DrawingRun::drawDotBlock(const CurveBlock& block, const Rgb* colours, int32_t first,
                              int32_t step) {
    RunState& run = m_parts.run;
    alignas(64) Rgb pointColours[kCurveBlock];
    if (colours == nullptr) {
        for (int k = 0; k < block.count; ++k) {
            const float cx = psingle(block.X[k] * m_inverseWidth * 2 - 1);
            const float cy = psingle(block.Y[k] * m_inverseHeight * 2 - 1);
            if (std::isnan(cx) || std::isnan(cy)) {
                m_failed = true;
            } else {
                m_parts.colourFunction.SaetFarve(cx, cy);
            }
            pointColours[k] = run.CurrentColour;
        }
        colours = pointColours;
    }
    // The points that reach the plotter, packed.
    alignas(64) int16_t px[kCurveBlock], py[kCurveBlock];
    alignas(64) Rgb pc[kCurveBlock];
    bool plotted[kCurveBlock];
    int n = block.count;
    const Rgb* plottedColours = colours;
    // Usually every point is drawn: the whole twips in one pass without a branch.
    const bool allDrawn = m_quadrantSum == 0 && wholeTwips(block.X, block.Y, block.count, px, py);
    if (allDrawn) {
        std::fill_n(plotted, block.count, true);
    } else {
        n = 0;
        for (int k = 0; k < block.count; ++k) {
            const bool chosen = m_quadrantSum == 0 || quadrantChosen(block.x[k], block.y[k]);
            int16_t x = 0, y = 0;
            const bool fits = chosen && tryCInt(block.X[k], x) && tryCInt(block.Y[k], y);
            m_failed |= chosen && !fits;
            plotted[k] = fits;
            px[n] = x;
            py[n] = y;
            pc[n] = colours[k];
            n += fits ? 1 : 0;
        }
        plottedColours = pc;
    }
    m_parts.plotter.VortaPSetDots(px, py, plottedColours, n);
    // Every counter of the block lies within 32 bits; the product alone may not.
    const auto counterAt = [&](int k) {
        return static_cast<int32_t>(int64_t{first} + int64_t{step} * k);
    };
    const int lastPoint = block.count - 1;
    run.Counter = counterAt(lastPoint);
    run.CurrentColour = colours[lastPoint];
    if (m_activeObserver) {
        for (int k = 0; k < block.count; ++k) {
            m_activeObserver->onPoint({counterAt(k), block.x[k], block.y[k], block.X[k], block.Y[k],
                                       colours[k], plotted[k]});
        }
    }
}

// The colours of a block's points in one go, where the colour function can take them so and
// every point has its place to be coloured at. False when they are to be taken point by point.
bool DrawingRun::colourBlock(const CurveBlock& block, Rgb* colours) const {
    static_assert(colour::kColourBlock == kCurveBlock);
    const colour::ColourFunction& colourFunction = m_parts.colourFunction;
    if (!colourFunction.batchable()) return false;
    alignas(64) float cx[kCurveBlock], cy[kCurveBlock];
    // The lanes past the block's end are coloured too, from 0.
    std::fill(cx + block.count, cx + kCurveBlock, 0.0f);
    std::fill(cy + block.count, cy + kCurveBlock, 0.0f);
    if (m_isPreview) {
        std::copy_n(block.x, block.count, cx);
        std::copy_n(block.y, block.count, cy);
    } else {
        // The place in the window scaled to -1..1; a NaN leaves the block to the points.
        if (!colourPlaces(block.X, block.Y, block.count, m_inverseWidth, m_inverseHeight, cx, cy)) {
            return false;
        }
    }
    colourFunction.SaetFarveBlock(cx, cy, colours);
    return true;
}

void DrawingRun::finish() {
    RunState& run = m_parts.run;
    DrawHost& host = m_parts.host;
    run.SpiralFactorFixedX = m_curve.spiralFactorFixedX();
    run.SpiralFactorFixedY = m_curve.spiralFactorFixedY();
    run.SpiralFactorMoveX = m_curve.spiralFactorMoveX();
    run.SpiralFactorMoveY = m_curve.spiralFactorMoveY();
    noteFailures();
    host.eraseProgressLine();
    if (run.AutorunMode > 0) host.autorunPause();
    host.yieldEvents();
    if (m_hidesWindow) host.setDrawingWindowVisible(true);
    run.DrawGuard = false;
}

}  // namespace curvana::engine
