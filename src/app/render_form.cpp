#include "app/render_form.h"

#include <QString>

#include "base/form_rules.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"

namespace curvana::app {

namespace {

constexpr double kTwips = 15;
// The parameter window's designed height in twips: figure offsets scale with it.
constexpr double kParameterWindowHeight = 8310;
// The longest text a field holds; a longer one is cut, as the field's control cuts it.
constexpr qsizetype kFieldMaxLength = 32767;

// The option boxes of the parameter file, in the order of OptionBox.
constexpr bool OptionBoxes::*kFileBoxes[] = {
    &OptionBoxes::AltPower, &OptionBoxes::AltSpiral, &OptionBoxes::CentreMirror,
    &OptionBoxes::XMirror,  &OptionBoxes::YMirror,   &OptionBoxes::Ribbon,
    &OptionBoxes::Squeeze,  &OptionBoxes::Rotate,    &OptionBoxes::Propeller,
    &OptionBoxes::Flower,
};

}  // namespace

RenderForm::RenderForm(ProgramState& state, platform::Platform& platform, int width, int height,
                       int scale)
    : m_state(state),
      m_platform(platform),
      m_drawing(QSize(width, height)),
      m_colourFunction(state.colour, state.run, state.random),
      m_plotter(state.figure, state.run, m_drawing, m_preview),
      m_drawingRun(engine::DrawingRunParts{state.figure, state.run, state.twist, state.colour,
                                           state.random, m_colourFunction, m_plotter, m_drawing,
                                           m_runTexts, m_runBoxes, *this}),
      m_preparer(*this, state.figure, state.run, state.random),
      m_drawCommand(*this) {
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
    m_state.random.reseed(m_platform.clockSeed());
    // The lists are filled with their first entries selected.
    selectPenstyle(0);
    Clean();
    m_drawing.setAutoRedraw(true);
    m_pictureMade = m_drawing.setPixelScale(scale);
}

void RenderForm::setFieldText(Field field, const std::string& text) {
    m_texts[field] = QString::fromStdString(text).left(kFieldMaxLength).toStdString();
}

void RenderForm::showMessage(const std::string& text) {
    m_platform.message(text);
}

void RenderForm::selectPenstyle(int position) {
    m_penstyle = position;
    const std::optional<bool> enable =
        penStyleEnablesPattern(render::penStyles()[static_cast<size_t>(position)].code);
    if (enable) m_patternEnabled = *enable;
}

engine::PenSelection RenderForm::penSelection() const {
    engine::PenSelection s;
    s.penMode = render::kPenModeList[static_cast<size_t>(m_penMode)].code;
    s.penstyle = render::penStyles()[static_cast<size_t>(m_penstyle)].code;
    s.pattern = render::kPatternList[static_cast<size_t>(m_pattern)].code;
    return s;
}

engine::WindowSizes RenderForm::windowSizes() const {
    return {m_drawing.Width(), m_drawing.Height(), kParameterWindowHeight};
}

void RenderForm::applySurface(const engine::SurfaceSettings& settings) {
    m_drawing.setDrawMode(settings.DrawMode);
    m_drawing.setFillStyle(settings.FillStyle);
    m_drawing.setDrawWidth(settings.DrawWidth);
}

void RenderForm::Clean() {
    const int mode = m_drawing.props().DrawMode;
    m_drawing.setDrawMode(render::kCopyPen);
    m_drawing.setBackColor(m_state.run.BackgroundColour);
    m_drawing.Cls();
    if (m_state.CoverOnClean) {
        m_drawing.Line(0, 0, m_drawing.Width(), m_drawing.Height(), m_drawing.props().BackColor,
                       render::LineBox::BoxFill);
    }
    m_drawing.setDrawMode(mode);
}

void RenderForm::Tegn(bool isPreview) {
    m_runTexts = m_texts;
    m_runBoxes = m_boxes;
    if (!isPreview && onFullDrawing) onFullDrawing();
    m_drawingRun.Tegn(isPreview);
    if (!isPreview && onFullDrawingDone) onFullDrawingDone();
}

void RenderForm::VisProgress(int32_t mark) {
    if (m_state.run.PreviewActive) return;
    if (onProgress) onProgress(mark);
}

void RenderForm::drawCommand() {
    m_drawCommand.Command1_Click();
}

void RenderForm::clearAutoClean() {
    // The box's reaction.
    m_boxes.AutoClean = false;
    m_state.run.AutoCleanSetting = 0;
}

int32_t RenderForm::listCount(files::PenList list) const {
    constexpr int32_t kCounts[] = {int32_t(render::kPenModeList.size()), render::kPenStyleCount,
                                   int32_t(render::kPatternList.size())};
    return kCounts[static_cast<size_t>(list)];
}

int32_t RenderForm::listIndex(files::PenList list) const {
    const int* const selected[] = {&m_penMode, &m_penstyle, &m_pattern};
    return *selected[static_cast<size_t>(list)];
}

void RenderForm::selectListEntry(files::PenList list, int32_t position) {
    switch (list) {
        case files::PenList::PenMode:
            m_penMode = position;
            break;
        case files::PenList::Penstyle:
            selectPenstyle(position);
            break;
        case files::PenList::Pattern:
            m_pattern = position;
            break;
    }
}

void RenderForm::setOptionBox(files::OptionBox box, bool checked) {
    m_boxes.*kFileBoxes[static_cast<size_t>(box)] = checked;
}

void RenderForm::HentParameterfil() {
    files::HentParameterfil(*this, m_state, m_platform);
}

}  // namespace curvana::app
