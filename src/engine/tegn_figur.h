#pragma once
// TegnFigur, the single entry to drawing: prepares the figure from the parameter window's
// fields and calls the drawing run, for a full drawing (the Draw command) or for the preview
// (field changes, option boxes, the twisting dialog), and repeats itself while autorun is on.
//
// The window implements PreparationHost; this class decides what happens in which order. One
// call runs:
//
//    1  IsDrawing = 1
//    2  "+" rule of Rotation X                 host.setFieldText(RotationX, new text)
//    3                                          host.showBusy(true): Autorun button -> "Stop",
//                                               the window's cancel button (Esc)
//    4-8  pen settings (preparePen)            host.setFieldText(Times, ...) when a "," was
//                                               replaced; a full drawing whose counter would
//                                               leave 32 bits fails with Overflow here;
//                                               host.applySurface(settings)
//    9  every round: StopRequest = 0
//   10-25 read the fields (readFigureFields)   host.fieldTexts(), host.optionBoxes() afresh
//   26                                          host.setDrawEnabled(false)
//   27                                          host.Clean() for a full drawing with
//                                               AutoCleanSetting 1
//   28-31 random figure, limits, scale, box (completeFigure) with host.windowSizes()
//   32                                          host.eraseProgressLine(); host.Tegn(isPreview)
//   33  back to 9 while AutorunMode > 0 (full drawings only)
//   34  IsDrawing = 0                          host.showBusy(false): caption "Autorun", no
//                                               longer the cancel button;
//                                               host.setDrawEnabled(true)
//
// Failure: a RuntimeError in any step ends the call. The Rotation X text replaced in step 2 is
// put back, the window returns to the idle state of step 34, and a full drawing shows
// "An error has occurred", CR LF, the description (host.showMessage); a failing preview is
// silent. Nothing is drawn for that figure and an autorun ends. The prepared values of a
// failed round are discarded, so FigureParameters keep the last good preparation.
//
// A preparation inside another one: a call that arrives while another preparation or a
// drawing run is under way (IsDrawing or DrawGuard set; a field change or option box asking for
// a preview during the drawing run's yields or pauses) only refills FigureParameters (steps 2,
// 4-8, 10-25, 28-31): the figure under way follows the new values from its next progress check
// on. It hands nothing to the drawing run, which would refuse it, and leaves everything else to
// the outer call: it does not clear a stop request, clean, change the Autorun and Draw buttons,
// return the window to idle, or repeat as an autorun (it would repeat without end, since it
// never draws and so never lets the Stop button run). A failure keeps the last good figure and
// is reported as for any figure.
//
// Autorun ends only when the Stop button lowers AutorunMode; host.Tegn must therefore let
// window events run during each round (the drawing run does at its progress checks and in the
// pause between autorun figures), or the rounds would go on without end.

#include <optional>
#include <string>

#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "engine/figure_preparation.h"

namespace curvana::engine {

// Window sizes in twips: the drawing window's outer Width and Height and the parameter
// window's Height.
struct WindowSizes {
    double drawWidth = 0;
    double drawHeight = 0;
    double parameterHeight = 0;
};

// What preparation needs from the parameter window and the drawing window.
class PreparationHost {
public:
    virtual ~PreparationHost() = default;

    virtual FieldTexts fieldTexts() const = 0;
    // Sets a field's text; the window runs the field's change reaction as for any change.
    virtual void setFieldText(Field field, const std::string& text) = 0;
    virtual OptionBoxes optionBoxes() const = 0;
    virtual PenSelection penSelection() const = 0;
    virtual WindowSizes windowSizes() const = 0;

    // DrawMode, FillStyle and DrawWidth of the drawing window.
    virtual void applySurface(const SurfaceSettings& settings) = 0;
    // true: the Autorun button reads "Stop" and Escape presses it; false: it reads "Autorun".
    virtual void showBusy(bool busy) = 0;
    virtual void setDrawEnabled(bool enabled) = 0;
    virtual void Clean() = 0;
    virtual void eraseProgressLine() = 0;
    virtual void Tegn(bool isPreview) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

class FigurePreparer {
public:
    FigurePreparer(PreparationHost& host, FigureParameters& figure, RunState& run,
                   UniformRandom& random)
        : m_host(host), m_figure(figure), m_run(run), m_random(random) {}

    // Prepares and draws; true when every figure of the call was prepared and handed to the
    // drawing run, false when the preparation failed or only refilled the figure of a drawing
    // under way.
    bool TegnFigur(bool isPreview);

    // How many full drawings failed in their preparation (and were reported) so far.
    int failedDrawings() const { return m_failedDrawings; }

private:
    void prepareAndDraw(bool isPreview, std::optional<std::string>& replacedRotation);
    void refill(bool isPreview);
    // Reads the pen settings and Times and applies the pen; with checkCounter, a Times whose
    // counter leaves the 32-bit range is an Overflow.
    void applyPen(FieldTexts& texts, FigureParameters& figure, bool checkCounter);
    void readFields(FigureParameters& figure);
    void scaleFigure(FigureParameters& figure);
    void becomeIdle();

    PreparationHost& m_host;
    FigureParameters& m_figure;
    RunState& m_run;
    UniformRandom& m_random;
    int m_failedDrawings = 0;
};

}  // namespace curvana::engine
