/*
 * Implements the windowless form a render draws through. The constructor wires the drawing
 * surface, colour function, plotter, drawing run, preparer, Draw command and mouse around one
 * shared ProgramState, then runs the start-up steps the windows run. Field texts, option boxes and
 * the three list positions are plain members that preparation, the Draw command and parameter-file
 * loading read and set through the host overrides. Each drawing gets its own copy of the texts and
 * boxes. While recording is on and AutoRedraw is set, Clean, Tegn, yields inside a figure, mouse
 * marks, background painting and loaded pictures each add a step to m_record, carrying a captured
 * state.
 */
#include "app/render_form.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include "base/error_message.h"
#include "base/form_rules.h"
#include "base/runtime_error.h"
#include "colour/background_painting.h"
#include "colour/dialog_rules.h"
#include "engine/clean.h"
#include "files/parameter_file.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"
#include "render/raster/surface_canvas.h"

namespace curvana::app {

namespace {

// Twips per pixel: the drawing window's outer size is set to 15 times its width and height in
// pixels.
constexpr double kTwips = 15;
// The parameter window's designed height in twips: figure offsets scale with it.
constexpr double kParameterWindowHeight = 8310;
// The longest text a field holds; a longer one is cut, as the field's control cuts it.
constexpr std::size_t kFieldMaxLength = 32767;

// The text cut to the first `units` UTF-16 code units, as a text box of that most length keeps
// it: a character beyond the basic plane counts two and is not split; bytes that are not UTF-8
// count one each.
std::string leftUtf16(const std::string& text, std::size_t units) {
    // `at` is the byte offset reached and `counted` the UTF-16 units used so far; the loop
    // advances one whole character at a time.
    std::size_t at = 0, counted = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The sequence length comes from the lead byte alone: below 0xC0 (ASCII, or a stray
        // continuation byte) is one byte, up to 0xDF two, up to 0xEF three, anything higher four.
        // Continuation bytes are not checked.
        const std::size_t bytes = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence that would run past the end of the text is taken as a single byte, so `at`
        // never passes text.size().
        const std::size_t length = at + bytes <= text.size() ? bytes : 1;
        // Only a four-byte sequence lies beyond the basic plane and needs a surrogate pair, so
        // only it weighs two units.
        const std::size_t weight = length == 4 ? 2 : 1;
        // This stops before a character that would overrun, so a pair is never split. For example,
        // "a", a four-byte emoji and "b" with units 2: "a" counts 1, the emoji would make 3, so
        // the result is "a".
        if (counted + weight > units) break;
        counted += weight;
        at += length;
    }
    return text.substr(0, at);
}

// The option boxes of the parameter file, in the order of OptionBox.
constexpr bool OptionBoxes::*kFileBoxes[] = {
    &OptionBoxes::AltPower, &OptionBoxes::AltSpiral, &OptionBoxes::CentreMirror,
    &OptionBoxes::XMirror,  &OptionBoxes::YMirror,   &OptionBoxes::Ribbon,
    &OptionBoxes::Squeeze,  &OptionBoxes::Rotate,    &OptionBoxes::Propeller,
    &OptionBoxes::Flower,
};

}  // namespace

// Members are initialised in declaration order. The plotter, drawing run and mouse take references
// to m_drawing, m_preview, m_runTexts and m_runBoxes, so those members must stay declared before
// them.
RenderForm::RenderForm(ProgramState& state, platform::Platform& platform, int width, int height,
                       int scale)
    : m_state(state),
      m_platform(platform),
      m_drawing({width, height}),
      m_colourFunction(state.colour, state.run, state.random),
      m_plotter(state.figure, state.run, m_drawing, m_preview),
      m_drawingRun(engine::DrawingRunParts{state.figure, state.run, state.twist, state.colour,
                                           state.random, m_colourFunction, m_plotter, m_drawing,
                                           m_runTexts, m_runBoxes, *this}),
      m_preparer(*this, state.figure, state.run, state.random),
      m_drawCommand(*this),
      m_mouse(engine::MouseParts{state.figure, state.run, state.twist, m_colourFunction, m_plotter,
                                 m_drawing, *this}) {
    // Opening values come before the window is sized, and start values after it, in the same order
    // the windows' start-up follows.
    giveOpeningValues(m_state);
    // The drawing window: black, its outer size its own (it is never framed).
    m_drawing.setOuterSize(kTwips * width, kTwips * height);
    m_drawing.setBackColor(0);
    m_drawing.Cls();
    // The parameter window's fields as they are built.
    m_texts[Field::StepSize] = "100";
    m_texts[Field::Times] = "1";
    // The set-up, as far as a render goes: no definitions file, no screen to place on.
    m_drawing.setAutoRedraw(true);
    giveStartValues(m_state);
    m_drawing.setDrawWidth(1);
    m_drawing.setDrawMode(render::kCopyPen);
    // The random generator is reseeded from the platform's clock seed after the start values are
    // given, so the start values do not fix the sequence.
    m_state.random.reseed(m_platform.clockSeed());
    // The lists are filled with their first entries selected.
    selectPenstyle(0);
    // Recording is still off here, so this first Clean only paints the background and records
    // nothing.
    Clean();
    m_drawing.setAutoRedraw(true);
    // When there is no memory at the asked scale, setPixelScale returns false. The form stays
    // usable at scale 1, and the caller checks pictureMade.
    m_pictureMade = m_drawing.setPixelScale(scale);
}

void RenderForm::setFieldText(Field field, const std::string& text) {
    // Every field text is cut to the field's limit, so a parameter file's over-long value is held
    // as the control would hold it.
    m_texts[field] = leftUtf16(text, kFieldMaxLength);
}

void RenderForm::showMessage(const std::string& text) {
    m_platform.message(text);
}

void RenderForm::selectPenstyle(int position) {
    m_penstyle = position;
    // A pen style that does not decide the pattern list (nullopt) leaves the enablement as the
    // previous style left it.
    const std::optional<bool> enable =
        penStyleEnablesPattern(render::penStyles()[static_cast<size_t>(position)].code);
    if (enable) m_patternEnabled = *enable;
}

engine::PenSelection RenderForm::penSelection() const {
    engine::PenSelection s;
    // Each list position indexes its code table directly, so positions must lie within the lists'
    // sizes.
    s.penMode = render::kPenModeList[static_cast<size_t>(m_penMode)].code;
    s.penstyle = render::penStyles()[static_cast<size_t>(m_penstyle)].code;
    s.pattern = render::kPatternList[static_cast<size_t>(m_pattern)].code;
    return s;
}

engine::WindowSizes RenderForm::windowSizes() const {
    // The parameter window is never measured: its designed height is always reported.
    return {m_drawing.Width(), m_drawing.Height(), kParameterWindowHeight};
}

void RenderForm::applySurface(const engine::SurfaceSettings& settings) {
    m_drawing.setDrawMode(settings.DrawMode);
    m_drawing.setFillStyle(settings.FillStyle);
    m_drawing.setDrawWidth(settings.DrawWidth);
}

void RenderForm::Clean() {
    // The state is captured before cleaning, so the record holds the state the Clean step started
    // from.
    if (m_recording && m_drawing.props().AutoRedraw) m_record.addClean(captureState());
    engine::cleanDrawing(m_drawing, m_state.run.BackgroundColour, m_state.CoverOnClean);
}

void RenderForm::Tegn(bool isPreview) {
    // The run reads these copies rather than the live texts and boxes, so a field or box changed
    // during a yield cannot change the drawing under way.
    m_runTexts = m_texts;
    m_runBoxes = m_boxes;
    if (!isPreview && onFullDrawing) onFullDrawing();
    // A drawing asked for while one runs is refused by the run, and draws nothing.
    const bool record = m_recording && !isPreview && m_drawing.props().AutoRedraw &&
                        !m_state.run.DrawGuard && !m_drawingRun.running();
    if (record) {
        m_record.beginFigure(captureState());
        // While this flag is set, every yield of the figure is recorded as part of the figure
        // step.
        m_recordingFigure = true;
    }
    m_drawingRun.Tegn(isPreview);
    if (record) {
        m_recordingFigure = false;
        m_record.endFigure();
    }
    if (!isPreview && onFullDrawingDone) onFullDrawingDone();
}

void RenderForm::yieldEvents() {
    // Outside a recorded figure, a yield only runs the platform's events and the onYield callback.
    if (!m_recordingFigure) {
        m_platform.processEvents();
        if (onYield) onYield();
        return;
    }
    // The state is captured before and after the events run, so the record sees what the yield
    // changed and whether Stop was requested by its end.
    const engine::StepState before = captureState();
    m_platform.processEvents();
    if (onYield) onYield();
    m_record.figureYield(before, captureState(), m_state.run.StopRequest != 0);
}

engine::StepState RenderForm::captureState() const {
    return engine::captureState(m_state, {m_texts, m_boxes, m_penMode, m_penstyle, m_pattern},
                                m_drawing.props(), render::windowSizeOf(m_drawing));
}

engine::MousePen RenderForm::mousePen() const {
    // The mouse pen is the current pen style and pattern codes plus the Pen Size field's text,
    // read at the moment of the press.
    return {render::penStyles()[static_cast<size_t>(m_penstyle)].code,
            render::kPatternList[static_cast<size_t>(m_pattern)].code, m_texts[Field::PenSize]};
}

void RenderForm::mousePress(int button, int keys, float x, float y) {
    m_mouse.press(button, keys, x, y);
}

void RenderForm::markPressed(int button, int keys, float x, float y) {
    // A mark is recorded with the state and the pen in force at the press.
    if (m_recording && m_drawing.props().AutoRedraw) {
        m_record.addMark({captureState(), button, keys, x, y, mousePen()});
    }
}

namespace {

// The drawing window as the background painting sees it; Stop is pressed in the yield after
// `stopAfter` columns.
class PaintingGrid final : public colour::BackgroundHost {
public:
    // Adapts the drawing surface and plotter to the painting's host interface, counting painted
    // columns through the yields.
    PaintingGrid(render::PixelSurface& drawing, render::PenPlotter& plotter,
                 ColourSettings& settings, engine::DrawingRecord* record,
                 std::optional<int32_t> stopAfter, std::string widthText)
        : m_drawing(drawing),
          m_plotter(plotter),
          m_settings(settings),
          m_record(record),
          m_stopAfter(stopAfter),
          m_widthText(std::move(widthText)) {}

    double windowWidth() const override { return m_drawing.Width(); }
    double windowHeight() const override { return m_drawing.Height(); }
    bool plot(int16_t x, int16_t y, Rgb colour) override {
        return m_plotter.VortaPSet(x, y, colour);
    }
    void yieldEvents() override {
        // The painting yields once per column, so m_columns counts columns painted.
        ++m_columns;
        if (m_record) m_record->backgroundColumn();
        // At the yield that completes `stopAfter` columns, Width is set to 0 and stopped is set,
        // as pressing Stop does. For example, stopAfter 3 stops at the third yield.
        if (m_stopAfter && m_columns == *m_stopAfter) {
            m_settings.Width = 0;
            stopped = true;
        }
    }
    int16_t widthFieldValue() const override { return colour::widthFieldValue(m_widthText); }

    bool stopped = false;

private:
    render::PixelSurface& m_drawing;
    render::PenPlotter& m_plotter;
    ColourSettings& m_settings;
    engine::DrawingRecord* m_record;
    std::optional<int32_t> m_stopAfter;
    std::string m_widthText;
    int32_t m_columns = 0;
};

}  // namespace

void RenderForm::paintBackground(const std::string& dx, const std::string& dy,
                                 const std::string& width, std::optional<int32_t> stopAfter) {
    // The dx, dy and Width texts are parsed into the colour settings before anything is drawn.
    colour::readBackgroundSteps(dx, dy, width, m_state.colour);
    // Every grid point is one dot; the next figure's preparation sets its own pen style.
    m_state.figure.Penstyle = -1;
    m_state.run.PreviewActive = false;
    // The surface's draw mode and width are saved here and restored at the end, so painting does
    // not change the pen of the next figure.
    const int drawMode = m_drawing.props().DrawMode;
    const int drawWidth = m_drawing.props().DrawWidth;
    m_drawing.setDrawMode(colour::widthAsksForPenMode(width) ? penSelection().penMode
                                                             : render::kCopyPen);
    // The pen width is the magnitude of Width, whatever its sign.
    m_drawing.setDrawWidth(std::abs(m_state.colour.Width));
    const bool record = m_recording && m_drawing.props().AutoRedraw;
    if (record) m_record.beginBackground(captureState(), colour::recordedWidthField(width));
    PaintingGrid grid(m_drawing, m_plotter, m_state.colour, record ? &m_record : nullptr, stopAfter,
                      width);
    // A RuntimeError from painting is shown as a message and does not escape. The record's
    // background step is still closed, and the pen is still restored.
    try {
        colour::TegnBaggrund(m_state.colour, m_colourFunction, m_state.run, grid);
    } catch (const RuntimeError& e) {
        m_platform.message(errorOccurredMessage(e));
    }
    if (record) m_record.endBackground(grid.stopped);
    m_drawing.setDrawMode(drawMode);
    m_drawing.setDrawWidth(drawWidth);
}

void RenderForm::loadPicture(engine::PicturePixels pixels) {
    // The pixels are converted at the surface's pixel scale before they are moved into the record.
    render::Picture shown = render::pictureOf(pixels, m_drawing.pixelScale());
    // A null picture means there was no memory for it. The result is bad_alloc, which the single
    // render's caller reports as out of memory.
    if (shown.isNull()) throw std::bad_alloc();
    m_drawing.setBackgroundPicture(std::make_shared<const render::Picture>(std::move(shown)));
    if (m_recording && m_drawing.props().AutoRedraw) {
        m_record.addPicture(captureState(), std::move(pixels));
    }
}

void RenderForm::VisProgress(int32_t mark) {
    // Preview drawings report no progress.
    if (m_state.run.PreviewActive) return;
    if (onProgress) onProgress(mark);
}

void RenderForm::drawCommand() {
    m_drawCommand.Command1_Click();
}

void RenderForm::clearAutoClean() {
    // The box's reaction.
    m_boxes.AutoClean = false;
    // Both the box and the run's setting are cleared, which is the Yes answer to a file that asks
    // to clear Auto Clean.
    m_state.run.AutoCleanSetting = 0;
}

int32_t RenderForm::listCount(files::PenList list) const {
    // The counts must follow PenList's order: pen modes, pen styles, patterns.
    constexpr int32_t kCounts[] = {int32_t(render::kPenModeList.size()), render::kPenStyleCount,
                                   int32_t(render::kPatternList.size())};
    return kCounts[static_cast<size_t>(list)];
}

int32_t RenderForm::listIndex(files::PenList list) const {
    // These pointers follow the same PenList order as listCount.
    const int* const selected[] = {&m_penMode, &m_penstyle, &m_pattern};
    return *selected[static_cast<size_t>(list)];
}

void RenderForm::selectListEntry(files::PenList list, int32_t position) {
    switch (list) {
        case files::PenList::PenMode:
            m_penMode = position;
            break;
        case files::PenList::Penstyle:
            // A pen style goes through selectPenstyle so that the pattern list's enablement
            // follows it.
            selectPenstyle(position);
            break;
        case files::PenList::Pattern:
            m_pattern = position;
            break;
    }
}

void RenderForm::setOptionBox(files::OptionBox box, bool checked) {
    // kFileBoxes maps each OptionBox value to its member of OptionBoxes, so the enum's order must
    // match the table's.
    m_boxes.*kFileBoxes[static_cast<size_t>(box)] = checked;
}

void RenderForm::selectEntry(const files::SelectEntry& entry) {
    // By the rules a parameter file's list line is applied with.
    files::applyLoadActions({entry}, *this, m_state, m_platform);
}

void RenderForm::HentParameterfil() {
    files::HentParameterfil(*this, m_state, m_platform);
}

}  // namespace curvana::app
