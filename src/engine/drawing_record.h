#pragma once
// The drawing's record: every step that changed the drawing window's persistent picture, in
// order, each with everything its pixels depend on, so that replaying the steps onto a new
// picture of the window's size gives the window's picture pixel for pixel (engine/replay.h).
//
// A step holds the whole state it was taken in (StepState), not a difference to the step
// before: any step can be replayed after any other, a record can start anywhere (at a Clean,
// at a loaded picture), and a step back is the replay of a shorter list.
//
// Figures are the one kind of step that lets window events run while it draws (at the drawing
// run's progress checks): what those events did to the picture and to the shared values is kept
// with the figure, by the number of the yield it happened in (FigureYield), and replayed there.
//
// How a window records (all calls cheap: a few kilobytes copied):
//
//   full drawing handed to the drawing run    record.beginFigure(capture(...))
//   each yield of that run (progress checks,  before = capture(...); let events run;
//   the one at its end, and the autorun       record.figureYield(before, capture(...),
//   pause, which counts as one yield)                            run.StopRequest != 0)
//   the drawing run returned                  record.endFigure()
//   a Shift or Alt mark of the mouse          record.addMark(capture(...) taken before the
//                                              press, button, keys, x, y, pen); inside an open
//                                              figure it joins that figure's current yield
//   background painting, just before the grid record.beginBackground(capture(...), width field)
//   each column done (in its yield)           record.backgroundColumn(); at its end
//                                              record.endBackground(stopped)
//   Clean (also Auto Clean)                   record.addClean(capture(...) before it)
//   a picture loaded into the window          record.addPicture(capture(...), pixels)
//
// While persistent drawing is off nothing reaches the persistent picture: record nothing.
// A replay starts on a black picture (BackColor 0, cleared); a window's record starts with the
// Clean of its set-up, or with a loaded picture. The window's size when the record is taken
// (saved with it) is where a replay ends: a window resized after its last step keeps what was
// drawn at its upper left.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/program_state.h"
#include "base/run_state.h"
#include "base/twist_settings.h"
#include "engine/drawing_mouse.h"
#include "render/drawing_surface.h"

namespace curvana::engine {

// The values of the shared run state that drawing, marks and painting read.
struct RunValues {
    Rgb CurrentColour = 0;
    Rgb BackgroundColour = 0;
    int32_t LastPointX = -999, LastPointY = -999;
    int32_t FigureCentreX = 0, FigureCentreY = 0;
    int32_t DrawOffsetX = 250, DrawOffsetY = 250;
    float DrawPartX = 1, DrawPartY = 1;
    int16_t RadiateFromX = -1, RadiateFromY = -1;
    int16_t QuadrantOff1 = 0, QuadrantOff2 = 0, QuadrantOff3 = 0, QuadrantOff4 = 0;
    int16_t AutorunMode = 0;  // the drawing run changes the colours by it
    bool PreviewActive = false;
    float PreviewRadius = 0.12f;
    int32_t PreviewStepSize = 7003;
    int16_t PreviewTimes = 2;
    bool SwapXY = false;
    bool operator==(const RunValues&) const = default;
};

RunValues runValues(const RunState& run);
void applyRunValues(const RunValues& values, RunState& run);

// The drawing window's size: outer size in twips (what all scaling uses) and picture pixels.
struct WindowSize {
    double widthTwips = 0, heightTwips = 0;
    int pixelWidth = 0, pixelHeight = 0;
    bool operator==(const WindowSize&) const = default;
};

// Everything a step's pixels depend on besides the picture it is drawn onto.
struct StepState {
    // The parameter window's controls: the drawing run reads some texts and boxes; the list
    // positions and the texts make the step's parameter file lines.
    FieldTexts texts;
    OptionBoxes boxes;
    int32_t penModeIndex = 0, penstyleIndex = 0, patternIndex = 0;
    // The shared state.
    FigureParameters figure;
    ColourSettings colour;
    TwistSettings twist;
    RunValues run;
    uint64_t random = 1;  // the random generator's state
    bool CoverOnClean = false;
    // The drawing window.
    render::SurfaceProperties surface;
    WindowSize window;
    bool operator==(const StepState&) const = default;
};

// The parts of the parameter window a capture takes.
struct ControlState {
    FieldTexts texts;
    OptionBoxes boxes;
    int32_t penModeIndex = 0, penstyleIndex = 0, patternIndex = 0;
};

StepState captureState(const ProgramState& state, const ControlState& controls,
                       const render::SurfaceProperties& surface, const WindowSize& window);

// A picture's pixels, 0xRRGGBB per pixel (the top byte ignored), rows from the top.
struct PicturePixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const PicturePixels&) const = default;
};

// A mark of the mouse (Shift paints, Alt erases): the press as the window passed it.
struct MarkStep {
    StepState state;  // before the press
    int button = kLeftButton;
    int keys = kShiftKey;
    float x = 0, y = 0;  // twips
    MousePen pen;
    bool operator==(const MarkStep&) const = default;
};

// Background painting from its grid on: the state holds Xstep, Ystep and Width, the pen mode
// and width the painting set, and Penstyle "Dot".
struct BackgroundStep {
    StepState state;
    // The columns painted when it was stopped; none when it painted the whole window.
    std::optional<int32_t> stoppedAfter;
    int16_t widthField = 1;  // the Width field's number, which a stop puts back
    bool operator==(const BackgroundStep&) const = default;
};

struct CleanStep {
    StepState state;  // before the Clean
    bool operator==(const CleanStep&) const = default;
};

// A picture loaded into the window: it lies beneath everything drawn afterwards.
struct PictureStep {
    StepState state;
    PicturePixels picture;
    bool operator==(const PictureStep&) const = default;
};

struct FigureYield;

// One full drawing, from the moment it is handed to the drawing run.
struct FigureStep {
    StepState state;
    // The yields in which something happened, in order.
    std::vector<FigureYield> yields;
    bool operator==(const FigureStep&) const;
};

using Step = std::variant<FigureStep, MarkStep, BackgroundStep, CleanStep, PictureStep>;

// What happened while a figure let window events run: `during` holds the marks, Cleans and
// loaded pictures of that yield in order; `after` the state the events left when it differs
// from the state before; `stop` a stop request, which ends the figure right there.
struct FigureYield {
    int32_t index = 0;  // the yield's number in the drawing run, from 0
    std::vector<Step> during;
    std::optional<StepState> after;
    bool stop = false;
    bool operator==(const FigureYield&) const = default;
};

class DrawingRecord {
public:
    const std::vector<Step>& steps() const { return m_steps; }
    bool empty() const { return m_steps.empty(); }
    void clear();

    void beginFigure(const StepState& state);
    void figureYield(const StepState& before, const StepState& after, bool stopRequested);
    void endFigure();

    void addMark(const MarkStep& mark);
    void beginBackground(const StepState& state, int16_t widthField);
    void backgroundColumn();
    void endBackground(bool stopped);
    // A Clean clears everything drawn, so the record starts again from it; a loaded picture
    // that the Clean leaves beneath (the state's CoverOnClean off, or persistent drawing off,
    // which keeps the cover off the persistent picture) stays in front of it.
    void addClean(const StepState& state);
    // A loaded picture replaces everything: the record starts again from it.
    void addPicture(const StepState& state, PicturePixels picture);

    // For the file reader and tests: appends a complete step.
    void append(Step step) { m_steps.push_back(std::move(step)); }

    // The steps a history of steps back and forward needs: every step complete at the top
    // level (not inside a figure's yield), Cleans and pictures included, which steps() drops
    // what lies before. While keeping them is on, each is also kept aside until it is taken;
    // take them once the window has drawn them (a Clean and a mark are recorded before they
    // are drawn, a figure, background painting and a picture after).
    void keepFinished(bool on) {
        m_keepFinished = on;
        if (!on) m_finished.clear();
    }
    std::vector<Step> takeFinished() { return std::exchange(m_finished, {}); }

    bool operator==(const DrawingRecord& other) const { return m_steps == other.m_steps; }

private:
    void addInside(Step step);
    void finished(const Step& step);
    FigureStep* openFigure();

    std::vector<Step> m_steps;
    bool m_figureOpen = false;
    int32_t m_yields = 0;
    std::vector<Step> m_pending;  // what the open figure's current yield did so far
    std::optional<BackgroundStep> m_background;
    int32_t m_columns = 0;
    bool m_keepFinished = false;
    std::vector<Step> m_finished;
};

}  // namespace curvana::engine
