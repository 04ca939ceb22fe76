#pragma once
// The parameter window's side of drawing: it answers what figure preparation, the Draw command
// and the drawing run ask of the windows, and owns those three together with the plotter and
// the colour function.

#include <QDeadlineTimer>
#include <QPointer>
#include <functional>
#include <vector>

#include "colour/colour_function.h"
#include "engine/draw_command.h"
#include "engine/draw_host.h"
#include "engine/drawing_mouse.h"
#include "engine/drawing_record.h"
#include "engine/drawing_run.h"
#include "engine/step_history.h"
#include "engine/tegn_figur.h"
#include "render/pen_plotter.h"
#include "render/raster/surface_canvas.h"

namespace curvana::ui {

class ParameterWindow;
class TwistDialog;

class WindowHosts : public engine::PreparationHost,
                    public engine::DrawCommandHost,
                    public engine::DrawHost,
                    public engine::MouseHost {
public:
    explicit WindowHosts(ParameterWindow& window);
    ~WindowHosts() override;

    engine::FigurePreparer& preparer() { return m_preparer; }
    engine::DrawCommand& drawCommand() { return m_drawCommand; }
    engine::DrawingRun& drawingRun() { return m_drawingRun; }
    colour::ColourFunction& colourFunction() { return m_colourFunction; }
    render::PenPlotter& plotter() { return m_plotter; }
    engine::DrawingMouse& mouse() { return m_mouse; }
    // The twisting effect dialog, made when first asked for. The drawing window it is opened
    // from owns it (as its Qt child), so it lives as long as that window.
    TwistDialog& twistDialog();

    // The drawing's record: every step that changed the drawing window's persistent picture
    // since the set-up's Clean (or the last Clean or loaded picture), to be saved as a
    // composition and replayed (engine/drawing_record.h says where each step is taken).
    engine::DrawingRecord& record() { return m_record; }
    void setRecord(engine::DrawingRecord record);

    // Steps back and forward through the drawing window's picture. The record hands over each
    // step once it is finished; stepsDrawn() passes them to the history, once their pixels are
    // on the picture (after a full drawing, a mark, background painting, a Clean, a loaded
    // picture). After a move the record is the history's composition, so that what is saved
    // is what the window shows, and a step drawn next drops the steps ahead.
    const engine::StepHistory& history() const { return m_history; }
    void stepsDrawn();
    // Starts the history again from the picture as it is, whose record is record() (the
    // set-up's end, a composition loaded, a new pixel scale); while a figure is under way,
    // once it has ended.
    void startHistory();
    // Whether a move may be made now: no figure is under way and no background is painted.
    bool canMove() const;
    // The moves: each does nothing while canMove() is false or there is nowhere to go.
    void stepBack();
    void stepForward();
    void goToStep(std::size_t position);
    void removeStep(std::size_t index);
    // Told after every change of the history (a step added, a move, a new start).
    std::function<void()> onHistoryChanged;
    // The record while persistent drawing is on; null while it is off, when nothing drawn
    // reaches the persistent picture. Clean and loaded pictures use record() always.
    engine::DrawingRecord* recordWhileDrawing();
    // The state a step of the record holds: the controls, the shared state, the drawing
    // window's pen and size.
    engine::StepState captureState() const;
    // The drawing window's size as the record keeps it.
    engine::WindowSize windowSize() const;

    // Told before every full drawing is handed to the drawing run.
    std::function<void()> onFullDrawing;
    // Told after every full drawing, once its picture is complete.
    std::function<void()> onFullDrawingDone;

    // Shared by the preparation and the Draw command.
    FieldTexts fieldTexts() const override;
    std::string fieldText(Field field) const override;
    void setFieldText(Field field, const std::string& text) override;
    void showMessage(const std::string& text) override;
    void eraseProgressLine() override;

    // Preparation.
    OptionBoxes optionBoxes() const override;
    engine::PenSelection penSelection() const override;
    engine::WindowSizes windowSizes() const override;
    void applySurface(const engine::SurfaceSettings& settings) override;
    void showBusy(bool busy) override;
    void setDrawEnabled(bool enabled) override;
    void Clean() override;
    void Tegn(bool isPreview) override;

    // Draw command.
    bool TegnFigur() override;
    void Preserve() override;
    ColourSettings& colourSettings() override;
    RunState& runState() override;

    // Drawing run.
    void VisProgress(int32_t mark) override;
    void yieldEvents() override;
    void clearPreview() override;
    void autorunPause() override;
    // Ends every pause under way and every later one at once: the program is ending.
    void endPauses();
    bool ending() const { return m_pausesEnded; }
    void setDrawingWindowVisible(bool visible) override;
    int screenWidthPixels() const override;
    int screenHeightPixels() const override;

    // The drawing window's mouse.
    engine::MousePen mousePen() const override;
    void openTwistDialog() override;
    void markPressed(int button, int keys, float x, float y) override;

private:
    // Lets events run as a yield of the drawing run; a figure being recorded keeps what they
    // did.
    template <class Events>
    void recordedYield(Events events);
    void pause();
    // Makes a move and shows its picture.
    template <class Move>
    void move(Move move);
    void historyChanged();

    ParameterWindow& m_window;
    // What the drawing run reads at the start of a drawing, refreshed before each one.
    FieldTexts m_texts;
    OptionBoxes m_options;
    colour::ColourFunction m_colourFunction;
    render::PenPlotter m_plotter;
    engine::DrawingRun m_drawingRun;
    engine::FigurePreparer m_preparer;
    engine::DrawCommand m_drawCommand;
    engine::DrawingMouse m_mouse;
    QPointer<TwistDialog> m_twistDialog;  // owned by the drawing window
    // The ends of the pauses under way, the innermost last.
    std::vector<QDeadlineTimer> m_pauseEnds;
    bool m_pausesEnded = false;
    engine::DrawingRecord m_record;
    bool m_recordingFigure = false;  // a full drawing being recorded is under way
    bool m_inFigureYield = false;    // its events are running
    render::SurfaceCanvas m_canvas;
    engine::StepHistory m_history;
    bool m_startPending = false;  // a new start waits for the end of what is under way
};

}  // namespace curvana::ui
