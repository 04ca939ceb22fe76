/*
 * Draws a record's steps again through the same drawing run, plotter, colour function, mouse and
 * background painting the windows use, all built on a ProgramState the Replayer owns. Each step
 * first puts back the state it recorded, window size and surface properties included, and then
 * runs its action. During a figure, each yield of the drawing run is counted. A recorded yield
 * whose index matches the count replays the steps the window ran at that moment, so they land
 * between the same points.
 */
#include "engine/replay.h"

#include "base/runtime_error.h"
#include "engine/clean.h"

namespace curvana::engine {

namespace {

// The parameter window's picture, where only the preview draws: a replay draws no preview.
class NoSurface final : public render::DrawingSurface {
public:
    // Every call does nothing, so what the plotter sends to the preview is discarded.
    void PSet(double, double, Rgb) override {}
    void Line(double, double, double, double, Rgb, render::LineBox) override {}
    void Circle(double, double, double, Rgb, bool, double) override {}
    void Cls() override {}
};

}  // namespace

// The drawing window as the background painting sees it, stopping where the recorded one
// was stopped.
class Replayer::Grid final : public colour::BackgroundHost {
public:
    Grid(Replayer& replayer, const BackgroundStep& step) : m_replayer(replayer), m_step(step) {}

    double windowWidth() const override { return m_replayer.m_canvas.surface().Width(); }
    double windowHeight() const override { return m_replayer.m_canvas.surface().Height(); }
    bool plot(int16_t x, int16_t y, Rgb colour) override {
        return m_replayer.m_plotter.VortaPSet(x, y, colour);
    }
    // Counts every yield of the painting; when the count reaches the recorded stop, Width becomes
    // 0, which is how this replay stops the painting where the recorded one stopped.
    void yieldEvents() override {
        ++m_columns;
        if (m_step.stoppedAfter && m_columns == *m_step.stoppedAfter) {
            m_replayer.m_state.colour.Width = 0;
        }
    }
    int16_t widthFieldValue() const override { return m_step.widthField; }

private:
    Replayer& m_replayer;
    const BackgroundStep& m_step;
    int32_t m_columns = 0;
};

// Members are built in declaration order, and m_state, m_texts, m_boxes and m_preview are declared
// before the colour function, plotter, drawing run and mouse, so each part exists when it is
// handed over.
Replayer::Replayer(ReplayCanvas& canvas)
    : m_canvas(canvas),
      m_preview(std::make_unique<NoSurface>()),
      m_colourFunction(m_state.colour, m_state.run, m_state.random),
      m_plotter(m_state.figure, m_state.run, canvas.surface(), *m_preview),
      m_drawingRun(DrawingRunParts{m_state.figure, m_state.run, m_state.twist, m_state.colour,
                                   m_state.random, m_colourFunction, m_plotter, canvas.surface(),
                                   m_texts, m_boxes, *this}),
      m_mouse(MouseParts{m_state.figure, m_state.run, m_state.twist, m_colourFunction, m_plotter,
                         canvas.surface(), *this}) {}

// Sets every recorded part before the step runs, so the step draws with the fields, random state,
// window size and surface properties it had.
void Replayer::applyState(const StepState& s) {
    m_texts = s.texts;
    m_boxes = s.boxes;
    m_state.figure = s.figure;
    m_state.colour = s.colour;
    m_state.twist = s.twist;
    applyRunValues(s.run, m_state.run);
    m_state.random.setState(s.random);
    m_state.CoverOnClean = s.CoverOnClean;

    fitWindow(s.window);
    render::DrawingSurface& surface = m_canvas.surface();
    if (!(surface.props() == s.surface)) surface.setProps(s.surface);
}

void Replayer::fitWindow(const WindowSize& window) {
    render::DrawingSurface& surface = m_canvas.surface();
    if (surface.Width() != window.widthTwips || surface.Height() != window.heightTwips) {
        m_canvas.resize(window.pixelWidth, window.pixelHeight);
        surface.setOuterSize(window.widthTwips, window.heightTwips);
    }
}

void Replayer::replayStep(const Step& step) {
    std::visit(
        [this](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, FigureStep>) {
                figure(s);
            } else if constexpr (std::is_same_v<T, MarkStep>) {
                mark(s);
            } else if constexpr (std::is_same_v<T, BackgroundStep>) {
                background(s);
            } else if constexpr (std::is_same_v<T, CleanStep>) {
                // The Clean's state is applied first, so it clears with the background colour and
                // cover setting it was recorded with.
                applyState(s.state);
                cleanDrawing(m_canvas.surface(), m_state.run.BackgroundColour,
                             m_state.CoverOnClean);
            } else {
                picture(s);
            }
        },
        step);
}

void Replayer::figure(const FigureStep& step) {
    // A figure inside a figure's yield would be refused by the running one.
    if (m_figure != nullptr) return;
    applyState(step.state);
    m_figure = &step;
    m_yield = 0;
    m_nextYield = 0;
    m_state.run.StopRequest = 0;
    m_state.run.IsDrawing = 1;
    try {
        m_drawingRun.Tegn(false);
    } catch (...) {
        m_figure = nullptr;
        m_state.run.IsDrawing = 0;
        throw;
    }
    m_figure = nullptr;
    m_state.run.IsDrawing = 0;
}

// Called at each yield of the drawing run and at the pause after an autorun figure. Each call
// counts one yield, and the recorded yields are taken in order when their index equals the count:
// with indices 2 and 5, the third and sixth calls replay them and the others return.
void Replayer::yielded() {
    if (m_figure == nullptr) return;
    const int32_t index = m_yield++;
    const std::vector<FigureYield>& yields = m_figure->yields;
    if (m_nextYield >= yields.size() || yields[m_nextYield].index != index) return;
    const FigureYield& y = yields[m_nextYield++];
    // These steps apply their own recorded state, and a figure among them returns at once; `after`
    // then restores the state the figure went on with, and a recorded stop sets StopRequest.
    for (const Step& step : y.during) replayStep(step);
    if (y.after) applyState(*y.after);
    if (y.stop) m_state.run.StopRequest = 1;
}

// The pen is stored first so that mousePen() gives the recorded pen to the press.
void Replayer::mark(const MarkStep& step) {
    applyState(step.state);
    m_pen = step.pen;
    m_mouse.press(step.button, step.keys, step.x, step.y);
}

void Replayer::background(const BackgroundStep& step) {
    applyState(step.state);
    Grid grid(*this, step);
    try {
        colour::TegnBaggrund(m_state.colour, m_colourFunction, m_state.run, grid);
    } catch (const RuntimeError&) {
        // The window reported it; what was painted stays.
    }
}

void Replayer::picture(const PictureStep& step) {
    applyState(step.state);
    m_canvas.setBackgroundPicture(step.picture);
}

namespace {

void replaySteps(Replayer& replayer, const DrawingRecord& record,
                 const std::function<void(size_t)>& stepDone) {
    const std::vector<Step>& steps = record.steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        replayer.replayStep(steps[i]);
        if (stepDone) stepDone(i);
    }
}

}  // namespace

void replay(const DrawingRecord& record, ReplayCanvas& canvas,
            const std::function<void(size_t)>& stepDone) {
    Replayer replayer(canvas);
    replaySteps(replayer, record, stepDone);
}

// The fit after the last step gives the canvas the window's size at recording time, even when the
// window was resized after that step.
void replay(const DrawingRecord& record, const WindowSize& window, ReplayCanvas& canvas,
            const std::function<void(size_t)>& stepDone) {
    Replayer replayer(canvas);
    replaySteps(replayer, record, stepDone);
    replayer.fitWindow(window);
}

}  // namespace curvana::engine
