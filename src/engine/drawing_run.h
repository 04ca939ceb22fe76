#pragma once
// Tegn: draws one figure from prepared parameters, either the full figure into the drawing
// window or the small preview into the parameter window. It makes the per-drawing adjustments,
// runs the loop counter over the requested sweeps, computes each point, colours and plots it,
// shows progress, lets the user interface run and stop the drawing at the progress checks,
// and pauses between autorun drawings.
//
// Error policy: a statement that fails (a division by zero, an overflow, a coordinate outside
// 16 bits) is skipped, its target keeps its value, and DrawGuard is false from then on for the
// rest of the run. A second Tegn while one runs returns at once, also after such a failure.
//
// The run works on its own copy of the prepared figure: the adjustments it makes (a squeezed
// or centre-mirrored figure, the preview's step, sweeps and radii) never touch the shared
// record. When a preparation that runs during one of the run's yields refills the shared
// record, the twisting settings, the drawing offsets or the preview radius, the figure under
// way continues with the new values from that point on, adjusted the same way (by the texts
// and boxes as they were when the run began); its counter range, step and sweeps stay as they
// began.

#include <cstdint>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "base/twist_settings.h"
#include "colour/colour_function.h"
#include "engine/curve.h"
#include "engine/draw_host.h"
#include "engine/point_observer.h"
#include "render/drawing_surface.h"
#include "render/pen_plotter.h"

namespace curvana::engine {

// Everything a drawing run reads and writes, owned elsewhere.
struct DrawingRunParts {
    const FigureParameters& figure;
    RunState& run;
    const TwistSettings& twist;
    ColourSettings& colours;  // autorun changes them
    UniformRandom& random;
    colour::ColourFunction& colourFunction;
    render::PenPlotter& plotter;
    render::DrawingSurface& drawing;  // the drawing window: its size and DrawStyle
    const FieldTexts& texts;          // read at the start of every drawing
    const OptionBoxes& options;       // read at the start of every drawing
    DrawHost& host;
};

// The counter length of one sweep for a step size: coarse steps get a slightly longer sweep.
int32_t sweepEnd(int32_t stepSize) noexcept;

// The counter value `times` sweeps from 0 in the direction of the step:
// CLng(times · End · SweepScale · sign(StepSize)). False when it leaves the 32-bit range.
bool tryCounterAt(double times, const FigureParameters& f, int32_t& counter) noexcept;

// A full drawing's counter must stay within 32 bits from its first to its last value: throws
// Overflow for a figure whose sweeps reach beyond (Times 342 or more at the usual steps), so
// that it is reported and not drawn at all, rather than drawn as a single point.
void checkCounterRange(const FigureParameters& f);

// Whether drawing runs compute the curve a block of points at a time where they can (the
// default). The points are the same either way; switching it off compares the two paths.
void setCurveBatching(bool on) noexcept;
bool curveBatching() noexcept;

class DrawingRun {
public:
    explicit DrawingRun(const DrawingRunParts& parts) : m_parts(parts) {}
    DrawingRun(const DrawingRun&) = delete;
    DrawingRun& operator=(const DrawingRun&) = delete;

    // Draws the preview (true) or the full figure (false).
    void Tegn(bool isPreview);

    // True while a drawing runs (a Tegn inside it returns at once).
    bool running() const { return m_running; }

    // Called for every point of a full drawing; null (the default) for none.
    void setPointObserver(PointObserver* observer) { m_observer = observer; }

private:
    void setUp();
    void takeSharedValues();
    void readQuadrantBoxes();
    CurveFrame curveFrame() const;
    void adjustFigure(FigureParameters& f);
    void followSharedChanges();
    void deriveFromFigure();
    enum class Progress { NotDue, Due, Fails };
    Progress progressAt(int64_t counter) const;
    bool progressDue(int32_t counter);
    int blockLength(int64_t counter) const;
    bool progressCheck(int32_t counter);
    void drawLoop();
    bool colourBlock(const CurveBlock& block, Rgb* colours) const;
    void drawDotBlock(const CurveBlock& block, const Rgb* colours, int32_t first, int32_t step);
    bool quadrantChosen(float x, float y) const;
    bool plot(double X, double Y);
    void finish();
    void noteFailures();

    DrawingRunParts m_parts;
    PointObserver* m_observer = nullptr;
    bool m_running = false;

    // Decided at the start of a drawing.
    bool m_isPreview = false;
    bool m_hidesWindow = false;
    bool m_radiusPlus = false;  // the Radius X text begins with "+"
    bool m_centreMirror = false, m_squeeze = false;
    CurveSwitches m_switches;
    int32_t m_end = kSweepLength;
    int64_t m_first = 0, m_last = 0, m_step = 0;
    int m_quadrantSum = 0;
    PointObserver* m_activeObserver = nullptr;  // m_observer for a full drawing, else null

    // The shared values the figure was taken from, and the figure as this run draws it.
    FigureParameters m_prepared;
    TwistSettings m_twist;
    int32_t m_drawOffsetX = 0, m_drawOffsetY = 0;
    float m_previewRadius = 0;
    double m_width = 0, m_height = 0;
    FigureParameters m_work;

    // Derived from m_work.
    CurveGenerator m_curve;
    double m_progressBase = 0;  // TimesFrom · End · SweepScale · sign(StepSize)
    bool m_integralBase = false;
    int64_t m_progressBaseWhole = 0;
    double m_timesSpan = 0;  // Times − TimesFrom
    double m_inverseWidth = 0, m_inverseHeight = 0;
    bool m_quadrantOff[4] = {};  // QuadrantOff1 .. QuadrantOff4

    bool m_failed = false;  // a statement outside the curve failed
};

}  // namespace curvana::engine
