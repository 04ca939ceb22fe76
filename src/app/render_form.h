#pragma once
// The two windows of a render without any widget: the states of the parameter window's
// controls that a render reads and sets (the field texts, the option boxes, the three lists and
// whether the pattern list and the ink button are enabled), the drawing window's surface, and
// the answers to what figure preparation, the Draw command and the drawing run ask of the
// windows. It starts, reads a parameter file and draws as the windows do, step for step, with
// the same core, so the picture and the points are the windows' own (the render mode's tests
// compare them). A render thus loads no window library and builds no window.

#include <functional>
#include <optional>

#include "base/fields.h"
#include "base/program_state.h"
#include "colour/colour_function.h"
#include "engine/draw_command.h"
#include "engine/draw_host.h"
#include "engine/drawing_mouse.h"
#include "engine/drawing_record.h"
#include "engine/drawing_run.h"
#include "engine/tegn_figur.h"
#include "files/parameter_file.h"
#include "files/parameter_form.h"
#include "platform/platform.h"
#include "render/pen_plotter.h"
#include "render/raster/pixel_surface.h"

namespace curvana::app {

class RenderForm : public engine::PreparationHost,
                   public engine::DrawCommandHost,
                   public engine::DrawHost,
                   public engine::MouseHost,
                   public files::ParameterForm {
public:
    // The drawing window of `width` x `height` pixels (drawn `scale` times finer), set up as
    // start-up sets it up without a definitions file.
    RenderForm(ProgramState& state, platform::Platform& platform, int width, int height, int scale);

    // Reads the parameter file named by ParameterFileName into the controls and the settings.
    void HentParameterfil();
    // The Draw button.
    void drawCommand();

    render::PixelSurface& drawing() { return m_drawing; }
    // False when there was no memory for the picture at its scale: the picture is then the
    // window's size at scale 1, and nothing should be drawn or written.
    bool pictureMade() const { return m_pictureMade; }
    engine::DrawingRun& drawingRun() { return m_drawingRun; }

    // The controls a test or a composition sets besides the fields.
    void selectEntry(const files::SelectEntry& entry);
    void setOptionBoxes(const OptionBoxes& boxes) { m_boxes = boxes; }

    // The drawing window's mouse: a press with its button, keys and place in twips.
    void mousePress(int button, int keys, float x, float y);
    // "Draw background" of the Colours dialog with these dx, dy and Width texts; when
    // `stopAfter` is given, its Stop is pressed while that many columns are painted.
    void paintBackground(const std::string& dx, const std::string& dy, const std::string& width,
                         std::optional<int32_t> stopAfter = std::nullopt);
    // Loads a picture into the drawing window: it lies beneath what is drawn afterwards.
    void loadPicture(engine::PicturePixels picture);

    // The record of every step that changed the persistent picture, kept while recording is
    // on (off at start: a render draws and saves, and needs none). The windows record the same
    // steps at the same moments.
    void setRecording(bool on) { m_recording = on; }
    const engine::DrawingRecord& record() const { return m_record; }
    engine::DrawingRecord& record() { return m_record; }
    engine::StepState captureState() const;

    // Told in every yield of a full drawing, where the windows' events would run (a test may
    // press Stop or the mouse there).
    std::function<void()> onYield;

    // Told before every full drawing is handed to the drawing run, and after it is complete.
    std::function<void()> onFullDrawing;
    std::function<void()> onFullDrawingDone;
    // Told every progress mark of a full drawing (0 to about 1208).
    std::function<void(int32_t)> onProgress;

    // Preparation and the Draw command.
    FieldTexts fieldTexts() const override { return m_texts; }
    std::string fieldText(Field field) const override { return m_texts[field]; }
    void setFieldText(Field field, const std::string& text) override;
    void showMessage(const std::string& text) override;
    // The mouse.
    engine::MousePen mousePen() const override;
    void openTwistDialog() override {}
    void markPressed(int button, int keys, float x, float y) override;
    void eraseProgressLine() override {}
    OptionBoxes optionBoxes() const override { return m_boxes; }
    engine::PenSelection penSelection() const override;
    engine::WindowSizes windowSizes() const override;
    void applySurface(const engine::SurfaceSettings& settings) override;
    void showBusy(bool) override {}
    void setDrawEnabled(bool) override {}
    void Clean() override;
    void Tegn(bool isPreview) override;
    bool TegnFigur() override { return m_preparer.TegnFigur(false); }
    // A render keeps no backup picture (its start values leave AutoPreserve off).
    void Preserve() override {}
    ColourSettings& colourSettings() override { return m_state.colour; }
    RunState& runState() override { return m_state.run; }

    // Drawing run.
    void VisProgress(int32_t mark) override;
    void yieldEvents() override;
    void clearPreview() override { m_preview.Cls(); }
    // Autorun is off in a render; the pause would let events run once, as a yield does.
    void autorunPause() override { yieldEvents(); }
    void setDrawingWindowVisible(bool) override {}
    int screenWidthPixels() const override { return m_platform.screenWidthPixels(); }
    int screenHeightPixels() const override { return m_platform.screenHeightPixels(); }

    // Loading a parameter file (setFieldText and Clean as above).
    bool slidersChecked() const override { return m_sliders; }
    void clearSliders() override { m_sliders = false; }
    bool autoCleanChecked() const override { return m_boxes.AutoClean; }
    void clearAutoClean() override;
    int32_t listCount(files::PenList list) const override;
    int32_t listIndex(files::PenList list) const override;
    void selectListEntry(files::PenList list, int32_t position) override;
    bool patternEnabled() const override { return m_patternEnabled; }
    bool inkEnabled() const override { return m_patternEnabled; }
    void setInkColour(Rgb colour) override { m_drawing.setFillColor(colour); }
    void setOptionBox(files::OptionBox box, bool checked) override;
    Rgb drawingBackColor() const override { return m_drawing.props().BackColor; }

private:
    void selectPenstyle(int position);

    ProgramState& m_state;
    platform::Platform& m_platform;
    render::PixelSurface m_drawing;
    // The parameter window's picture, where only the preview draws: a render has none.
    render::PixelSurface m_preview;
    FieldTexts m_texts;
    OptionBoxes m_boxes;
    bool m_sliders = false;
    bool m_pictureMade = true;
    // The selected entries of lstPenMode, lstPenstyle and lstPattern.
    int m_penMode = 0, m_penstyle = 0, m_pattern = 0;
    // lstPattern and cmdInk, enabled together by the pen style.
    bool m_patternEnabled = true;
    // What the drawing run reads at the start of a drawing, refreshed before each one.
    FieldTexts m_runTexts;
    OptionBoxes m_runBoxes;
    colour::ColourFunction m_colourFunction;
    render::PenPlotter m_plotter;
    engine::DrawingRun m_drawingRun;
    engine::FigurePreparer m_preparer;
    engine::DrawCommand m_drawCommand;
    engine::DrawingMouse m_mouse;
    engine::DrawingRecord m_record;
    bool m_recording = false;
    bool m_recordingFigure = false;
};

}  // namespace curvana::app
