#include "ui/parameters/window_hosts.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>

#include "render/raster/surface_canvas.h"
#include "ui/colours/colours_dialog.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/layout.h"
#include "ui/parameters/parameter_window.h"
#include "ui/twist/twist_dialog.h"

namespace curvana::ui {

using curvana::Field;

WindowHosts::WindowHosts(ParameterWindow& window)
    : m_window(window),
      m_colourFunction(window.state().colour, window.state().run, window.state().random),
      m_plotter(window.state().figure, window.state().run, window.drawingWindow().surface(),
                window.surface()),
      m_drawingRun(engine::DrawingRunParts{
          window.state().figure, window.state().run, window.state().twist, window.state().colour,
          window.state().random, m_colourFunction, m_plotter, window.drawingWindow().surface(),
          m_texts, m_options, *this}),
      m_preparer(*this, window.state().figure, window.state().run, window.state().random),
      m_drawCommand(*this),
      m_mouse(engine::MouseParts{window.state().figure, window.state().run, window.state().twist,
                                 m_colourFunction, m_plotter, window.drawingWindow().surface(),
                                 *this}),
      m_canvas(window.drawingWindow().surface()),
      m_history(m_canvas) {
    DrawingWindow& drawing = window.drawingWindow();
    drawing.setMouse(&m_mouse);
    drawing.onGestureDone = [this] { stepsDrawn(); };
    drawing.onKey = [&window](const QKeyEvent& key) { return window.historyKey(key, true); };
    m_record.keepFinished(true);
}

WindowHosts::~WindowHosts() {
    DrawingWindow& drawing = m_window.drawingWindow();
    drawing.setMouse(nullptr);
    drawing.onGestureDone = nullptr;
    drawing.onKey = nullptr;
}

FieldTexts WindowHosts::fieldTexts() const {
    return m_window.fieldTexts();
}
std::string WindowHosts::fieldText(Field field) const {
    return m_window.fieldText(field);
}
void WindowHosts::setFieldText(Field field, const std::string& text) {
    m_window.setFieldText(field, text);
}
void WindowHosts::showMessage(const std::string& text) {
    m_window.platform().message(text);
}
void WindowHosts::eraseProgressLine() {
    m_window.eraseProgressLine();
}

OptionBoxes WindowHosts::optionBoxes() const {
    return m_window.optionBoxes();
}

engine::PenSelection WindowHosts::penSelection() const {
    engine::PenSelection s;
    auto code = [&](const char* name, int fallback) {
        QComboBox* list = m_window.list(name);
        return list->currentIndex() < 0 ? fallback : list->currentData().toInt();
    };
    s.penMode = code("lstPenMode", 13);
    s.penstyle = static_cast<int16_t>(code("lstPenstyle", -1));
    s.pattern = code("lstPattern", 1);
    return s;
}

engine::WindowSizes WindowHosts::windowSizes() const {
    const render::PixelSurface& drawing = m_window.drawingWindow().surface();
    // Offsets scale with the parameter window's designed height: its outer height would add
    // whatever title bar the window manager draws, and the figure would land elsewhere than in
    // a render of the same file.
    return {drawing.Width(), drawing.Height(), double(kParameterWindowHeight)};
}

void WindowHosts::applySurface(const engine::SurfaceSettings& settings) {
    render::PixelSurface& drawing = m_window.drawingWindow().surface();
    drawing.setDrawMode(settings.DrawMode);
    drawing.setFillStyle(settings.FillStyle);
    drawing.setDrawWidth(settings.DrawWidth);
}

void WindowHosts::showBusy(bool busy) {
    m_window.showBusy(busy);
    // The figure's preparation is over: a full drawing it made is a step.
    if (!busy) stepsDrawn();
}

void WindowHosts::setDrawEnabled(bool enabled) {
    m_window.button("Command1")->setEnabled(enabled);
}

void WindowHosts::Clean() {
    m_window.clean();
}

void WindowHosts::Tegn(bool isPreview) {
    m_texts = m_window.fieldTexts();
    m_options = m_window.optionBoxes();
    if (!isPreview && onFullDrawing) onFullDrawing();
    // A drawing asked for while one runs is refused by the run, and draws nothing.
    const RunState& run = m_window.state().run;
    engine::DrawingRecord* record =
        isPreview || run.DrawGuard || m_drawingRun.running() ? nullptr : recordWhileDrawing();
    if (record) {
        record->beginFigure(captureState());
        m_recordingFigure = true;
    }
    {
        // The figure ends in the record however the drawing ends, an error included.
        const auto endFigure = qScopeGuard([&] {
            if (!record) return;
            m_recordingFigure = false;
            record->endFigure();
        });
        m_drawingRun.Tegn(isPreview);
    }
    if (!isPreview && onFullDrawingDone) onFullDrawingDone();
    m_window.drawingWindow().flushDrawing(true);
    m_window.repaintPicture();
}

bool WindowHosts::TegnFigur() {
    return m_preparer.TegnFigur(false);
}
void WindowHosts::Preserve() {
    m_window.preserve();
}
ColourSettings& WindowHosts::colourSettings() {
    return m_window.state().colour;
}
RunState& WindowHosts::runState() {
    return m_window.state().run;
}

void WindowHosts::VisProgress(int32_t mark) {
    m_window.VisProgress(mark);
}

template <class Events>
void WindowHosts::recordedYield(Events events) {
    // Only the drawing run's own yields count: a pause run by what its events started (a
    // slide show's) is not one of them.
    if (!m_recordingFigure || m_inFigureYield) {
        events();
        return;
    }
    const engine::StepState before = captureState();
    {
        const QScopedValueRollback<bool> inYield(m_inFigureYield, true);
        events();
    }
    // The record may have been replaced meanwhile (a composition loaded): it then ignores the
    // yield of a figure it never began.
    m_record.figureYield(before, captureState(), m_window.state().run.StopRequest != 0);
}

void WindowHosts::yieldEvents() {
    recordedYield([this] {
        m_window.drawingWindow().flushDrawing(false);
        m_window.repaintPicture();
        m_window.platform().processEvents();
    });
}

void WindowHosts::clearPreview() {
    m_window.surface().Cls();
}

void WindowHosts::autorunPause() {
    recordedYield([this] { pause(); });
}

void WindowHosts::pause() {
    RunState& run = m_window.state().run;
    QTimer& timer = m_window.timer1();
    m_window.drawingWindow().flushDrawing(true);
    m_window.repaintPicture();
    // A pause may start inside another one (Autorun pressed during a slide show's pause, a
    // slide show loaded during an autorun pause). Each pause keeps its own end: Timer1 times
    // the innermost one, and when that ends the outer pause gets the timer back for what is
    // left of its own delay. A delay of 0 or below ends as soon as events have run.
    // A timer that fired for the outer pause before this one began still counts for it: its
    // end is kept below.
    if (!m_pauseEnds.empty() && !m_pausesEnded) run.DelayElapsed = false;
    m_pauseEnds.emplace_back(std::max(run.AutorunDelay, 0));
    timer.stop();
    timer.start(int(m_pauseEnds.back().remainingTime()));
    while (!run.DelayElapsed && !m_pausesEnded) m_window.platform().waitForEvents();
    m_pauseEnds.pop_back();
    timer.stop();
    run.DelayElapsed = false;
    if (!m_pauseEnds.empty()) {
        if (m_pausesEnded) {
            run.DelayElapsed = true;
        } else {
            timer.start(int(m_pauseEnds.back().remainingTime()));
        }
    }
}

void WindowHosts::endPauses() {
    m_pausesEnded = true;
    m_window.state().run.DelayElapsed = true;
}

void WindowHosts::setDrawingWindowVisible(bool visible) {
    m_window.drawingWindow().setVisible(visible);
}

int WindowHosts::screenWidthPixels() const {
    return m_window.platform().screenWidthPixels();
}
int WindowHosts::screenHeightPixels() const {
    return m_window.platform().screenHeightPixels();
}

engine::MousePen WindowHosts::mousePen() const {
    const engine::PenSelection pens = penSelection();
    return {pens.penstyle, pens.pattern, m_window.field(Field::PenSize)->text().toStdString()};
}

TwistDialog& WindowHosts::twistDialog() {
    if (!m_twistDialog) {
        // The dialog may outlive the parameter window while the program ends: its preview then
        // does nothing.
        const QPointer<ParameterWindow> window(&m_window);
        m_twistDialog = new TwistDialog(
            m_window.state().twist, m_window.platform(),
            [window] {
                if (window) window->TegnFigur(true);
            },
            &m_window.drawingWindow());
    }
    return *m_twistDialog;
}

void WindowHosts::openTwistDialog() {
    twistDialog().showDialog();
}

void WindowHosts::markPressed(int button, int keys, float x, float y) {
    if (engine::DrawingRecord* record = recordWhileDrawing()) {
        record->addMark({captureState(), button, keys, x, y, mousePen()});
    }
}

void WindowHosts::setRecord(engine::DrawingRecord record) {
    m_record = std::move(record);
    m_record.keepFinished(true);
}

bool WindowHosts::canMove() const {
    const RunState& run = m_window.state().run;
    const ColoursDialog* colours = m_window.coloursDialog();
    return run.IsDrawing == 0 && !run.DrawGuard && !m_drawingRun.running() && !m_recordingFigure &&
           !(colours && colours->isPainting());
}

void WindowHosts::stepsDrawn() {
    // Steps finished inside something still under way (a mark while the background is
    // painted) wait for its end, so that the snapshot after them holds all they drew.
    if (!canMove()) return;
    if (m_startPending) {
        startHistory();
        return;
    }
    std::vector<engine::Step> steps = m_record.takeFinished();
    if (steps.empty()) return;
    m_history.add(std::move(steps));
    historyChanged();
}

void WindowHosts::startHistory() {
    // Inside a figure (a Clean while it draws) the record is not complete yet: its end starts
    // the history.
    m_startPending = !canMove();
    if (m_startPending) return;
    m_record.takeFinished();
    m_history.clear(m_record);
    historyChanged();
}

template <class Move>
void WindowHosts::move(Move move) {
    if (!canMove()) return;
    move();
    setRecord(m_history.composition());
    DrawingWindow& drawing = m_window.drawingWindow();
    drawing.flushDrawing(true);
    drawing.update();
    historyChanged();
}

void WindowHosts::stepBack() {
    if (m_history.canBack()) move([this] { m_history.back(); });
}
void WindowHosts::stepForward() {
    if (m_history.canForward()) move([this] { m_history.forward(); });
}
void WindowHosts::goToStep(std::size_t position) {
    if (position <= m_history.size()) move([this, position] { m_history.goTo(position); });
}
void WindowHosts::removeStep(std::size_t index) {
    if (index < m_history.size()) move([this, index] { m_history.remove(index); });
}

void WindowHosts::historyChanged() {
    if (onHistoryChanged) onHistoryChanged();
}

engine::DrawingRecord* WindowHosts::recordWhileDrawing() {
    return m_window.drawingWindow().surface().props().AutoRedraw ? &m_record : nullptr;
}

engine::WindowSize WindowHosts::windowSize() const {
    return render::windowSizeOf(m_window.drawingWindow().surface());
}

engine::StepState WindowHosts::captureState() const {
    ParameterWindow& w = m_window;
    const engine::ControlState controls{
        w.fieldTexts(), w.optionBoxes(), w.list("lstPenMode")->currentIndex(),
        w.list("lstPenstyle")->currentIndex(), w.list("lstPattern")->currentIndex()};
    return engine::captureState(w.state(), controls, w.drawingWindow().surface().props(),
                                windowSize());
}

}  // namespace curvana::ui
