/*
 * Keeps the drawing's record as the window reports its steps. It copies the run values a step
 * depends on and captures a full StepState. An open figure is found as the last element of
 * m_steps. While it is open, marks, Cleans, pictures and finished background painting gather in
 * m_pending; figureYield moves them into a FigureYield, and endFigure appends any remainder after
 * the figure. Outside a figure, a Clean or a picture restarts the list. Each step that becomes
 * complete at the top level passes through finished, which keeps a copy only while keepFinished is
 * on.
 */
#include "engine/drawing_record.h"

#include <utility>

namespace curvana::engine {

// This function and applyRunValues must list the same fields, or a replay would not restore a
// field that one of them misses.
RunValues runValues(const RunState& run) {
    RunValues v;
    v.CurrentColour = run.CurrentColour;
    v.BackgroundColour = run.BackgroundColour;
    v.LastPointX = run.LastPointX;
    v.LastPointY = run.LastPointY;
    v.FigureCentreX = run.FigureCentreX;
    v.FigureCentreY = run.FigureCentreY;
    v.DrawOffsetX = run.DrawOffsetX;
    v.DrawOffsetY = run.DrawOffsetY;
    v.DrawPartX = run.DrawPartX;
    v.DrawPartY = run.DrawPartY;
    v.RadiateFromX = run.RadiateFromX;
    v.RadiateFromY = run.RadiateFromY;
    v.QuadrantOff1 = run.QuadrantOff1;
    v.QuadrantOff2 = run.QuadrantOff2;
    v.QuadrantOff3 = run.QuadrantOff3;
    v.QuadrantOff4 = run.QuadrantOff4;
    v.AutorunMode = run.AutorunMode;
    v.PreviewActive = run.PreviewActive;
    v.PreviewRadius = run.PreviewRadius;
    v.PreviewStepSize = run.PreviewStepSize;
    v.PreviewTimes = run.PreviewTimes;
    v.SwapXY = run.SwapXY;
    return v;
}

void applyRunValues(const RunValues& v, RunState& run) {
    run.CurrentColour = v.CurrentColour;
    run.BackgroundColour = v.BackgroundColour;
    run.LastPointX = v.LastPointX;
    run.LastPointY = v.LastPointY;
    run.FigureCentreX = v.FigureCentreX;
    run.FigureCentreY = v.FigureCentreY;
    run.DrawOffsetX = v.DrawOffsetX;
    run.DrawOffsetY = v.DrawOffsetY;
    run.DrawPartX = v.DrawPartX;
    run.DrawPartY = v.DrawPartY;
    run.RadiateFromX = v.RadiateFromX;
    run.RadiateFromY = v.RadiateFromY;
    run.QuadrantOff1 = v.QuadrantOff1;
    run.QuadrantOff2 = v.QuadrantOff2;
    run.QuadrantOff3 = v.QuadrantOff3;
    run.QuadrantOff4 = v.QuadrantOff4;
    run.AutorunMode = v.AutorunMode;
    run.PreviewActive = v.PreviewActive;
    run.PreviewRadius = v.PreviewRadius;
    run.PreviewStepSize = v.PreviewStepSize;
    run.PreviewTimes = v.PreviewTimes;
    run.SwapXY = v.SwapXY;
}

// Only the random generator's state value is taken, so a replay can continue the same sequence.
StepState captureState(const ProgramState& state, const ControlState& controls,
                       const render::SurfaceProperties& surface, const WindowSize& window) {
    StepState s;
    s.texts = controls.texts;
    s.boxes = controls.boxes;
    s.penModeIndex = controls.penModeIndex;
    s.penstyleIndex = controls.penstyleIndex;
    s.patternIndex = controls.patternIndex;
    s.figure = state.figure;
    s.colour = state.colour;
    s.twist = state.twist;
    s.run = runValues(state.run);
    s.random = state.random.state();
    s.CoverOnClean = state.CoverOnClean;
    s.surface = surface;
    s.window = window;
    return s;
}

// Defined here because FigureYield is still incomplete where FigureStep declares it.
bool FigureStep::operator==(const FigureStep& other) const {
    return state == other.state && yields == other.yields;
}

// m_keepFinished and m_columns are left as they are.
void DrawingRecord::clear() {
    m_steps.clear();
    m_finished.clear();
    m_figureOpen = false;
    m_yields = 0;
    m_pending.clear();
    m_background.reset();
}

FigureStep* DrawingRecord::openFigure() {
    // Null also when the last step is not a figure, for example after an append while a figure was
    // open.
    if (!m_figureOpen || m_steps.empty()) return nullptr;
    return std::get_if<FigureStep>(&m_steps.back());
}

void DrawingRecord::beginFigure(const StepState& state) {
    m_steps.push_back(FigureStep{state, {}});
    m_figureOpen = true;
    m_yields = 0;
    m_pending.clear();
}

void DrawingRecord::figureYield(const StepState& before, const StepState& after,
                                bool stopRequested) {
    FigureStep* figure = openFigure();
    if (figure == nullptr) return;
    // Every yield is counted, stored or not. Example: nothing happens in yields 0 and 1 and a mark
    // comes in yield 2, so there is one FigureYield with index 2.
    const int32_t index = m_yields++;
    if (m_pending.empty() && before == after && !stopRequested) return;
    FigureYield y;
    y.index = index;
    y.during = std::move(m_pending);
    // A moved-from vector has no guaranteed contents; clearing it makes the next yield start
    // empty.
    m_pending.clear();
    if (!(before == after)) y.after = after;
    y.stop = stopRequested;
    figure->yields.push_back(std::move(y));
}

void DrawingRecord::endFigure() {
    // The figure reaches finished only now that all its yields are in.
    if (const FigureStep* figure = openFigure()) finished(*figure);
    // Steps that came outside any yield (none should) follow the figure.
    std::vector<Step> left = std::move(m_pending);
    m_pending.clear();
    m_figureOpen = false;
    // Leftover steps come after the figure at the top level.
    for (Step& step : left) {
        finished(step);
        m_steps.push_back(std::move(step));
    }
}

void DrawingRecord::finished(const Step& step) {
    if (m_keepFinished) m_finished.push_back(step);
}

void DrawingRecord::addInside(Step step) {
    if (openFigure() != nullptr) {
        m_pending.push_back(std::move(step));
    } else {
        finished(step);
        m_steps.push_back(std::move(step));
    }
}

void DrawingRecord::addMark(const MarkStep& mark) {
    addInside(mark);
}

void DrawingRecord::beginBackground(const StepState& state, int16_t widthField) {
    // A second begin replaces an unfinished background step and counts its columns again from 0.
    m_background = BackgroundStep{state, std::nullopt, widthField};
    m_columns = 0;
}

void DrawingRecord::backgroundColumn() {
    ++m_columns;
}

void DrawingRecord::endBackground(bool stopped) {
    // An end without a begin does nothing; without a stop stoppedAfter stays empty, meaning the
    // whole window was painted.
    if (!m_background) return;
    if (stopped) m_background->stoppedAfter = m_columns;
    BackgroundStep step = std::move(*m_background);
    m_background.reset();
    addInside(std::move(step));
}

void DrawingRecord::addClean(const StepState& state) {
    if (openFigure() != nullptr) {
        m_pending.push_back(CleanStep{state});
        return;
    }
    // Cls keeps a loaded picture unless the Clean covers it, which reaches the persistent
    // picture only while persistent drawing is on.
    const bool covers = state.CoverOnClean && state.surface.AutoRedraw;
    std::optional<Step> picture;
    // Only a picture at the front survives, which is where addPicture, or an earlier Clean that
    // kept one, left it.
    if (!covers && !m_steps.empty() && std::holds_alternative<PictureStep>(m_steps.front())) {
        picture = std::move(m_steps.front());
    }
    m_steps.clear();
    if (picture) m_steps.push_back(std::move(*picture));
    m_steps.push_back(CleanStep{state});
    // Only the Clean is handed on; the kept picture was already handed on when it was loaded.
    finished(m_steps.back());
}

void DrawingRecord::addPicture(const StepState& state, PicturePixels picture) {
    if (openFigure() != nullptr) {
        m_pending.push_back(PictureStep{state, std::move(picture)});
        return;
    }
    // Earlier Cleans and pictures go too, since the new picture lies beneath everything that
    // follows.
    m_steps.clear();
    m_steps.push_back(PictureStep{state, std::move(picture)});
    finished(m_steps.back());
}

}  // namespace curvana::engine
