// The parameter file and the parameter window: the window's controls as the form a file loads
// into, and capturing what the writer needs.

#include "engine/drawing_record.h"
#include "files/parameter_file.h"
#include "files/parameter_form.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"

namespace curvana::ui {

namespace {

// The controls of the file's lists and boxes, in the order of PenList and OptionBox.
constexpr const char* kListNames[] = {"lstPenMode", "lstPenstyle", "lstPattern"};
constexpr const char* kBoxNames[] = {
    "chkAltPower", "chkAltSpiral", "chkCentreMirror", "chkXMirror",   "chkYMirror",
    "chkRibbon",   "chkSqueeze",   "chkRotate",       "chkPropeller", "chkFlower",
};
// The same boxes in OptionBoxes.
constexpr bool OptionBoxes::*kBoxMembers[] = {
    &OptionBoxes::AltPower, &OptionBoxes::AltSpiral, &OptionBoxes::CentreMirror,
    &OptionBoxes::XMirror,  &OptionBoxes::YMirror,   &OptionBoxes::Ribbon,
    &OptionBoxes::Squeeze,  &OptionBoxes::Rotate,    &OptionBoxes::Propeller,
    &OptionBoxes::Flower,
};

// The window's controls as the loading of a parameter file sets them: each as the user would,
// so its reaction runs.
class WindowForm final : public files::ParameterForm {
public:
    WindowForm(ParameterWindow& window, render::PixelSurface& drawing)
        : m_window(window), m_drawing(drawing) {}

    void setFieldText(Field field, const std::string& text) override {
        m_window.setFieldText(field, text);
    }
    bool slidersChecked() const override { return m_window.check("chkSliders")->isChecked(); }
    void clearSliders() override { m_window.check("chkSliders")->setChecked(false); }
    bool autoCleanChecked() const override { return m_window.check("chkAutoClean")->isChecked(); }
    void clearAutoClean() override { m_window.check("chkAutoClean")->setChecked(false); }
    int32_t listCount(files::PenList list) const override { return box(list)->count(); }
    int32_t listIndex(files::PenList list) const override { return box(list)->currentIndex(); }
    void selectListEntry(files::PenList list, int32_t position) override {
        box(list)->setCurrentIndex(position);
    }
    bool patternEnabled() const override { return box(files::PenList::Pattern)->isEnabled(); }
    bool inkEnabled() const override { return m_window.button("cmdInk")->isEnabled(); }
    void setInkColour(Rgb colour) override { m_drawing.setFillColor(colour); }
    void setOptionBox(files::OptionBox box, bool checked) override {
        m_window.check(kBoxNames[static_cast<int>(box)])->setChecked(checked);
    }
    Rgb drawingBackColor() const override { return m_drawing.props().BackColor; }
    void Clean() override { m_window.clean(); }

private:
    QComboBox* box(files::PenList list) const {
        return m_window.list(kListNames[static_cast<int>(list)]);
    }

    ParameterWindow& m_window;
    render::PixelSurface& m_drawing;
};

}  // namespace

void ParameterWindow::useParameters(const engine::StepState& state) {
    // The actions a parameter file of these controls would give, in the file's order: the
    // pattern after the pen style that enables its list.
    std::vector<files::LoadAction> actions;
    for (size_t i = 0; i < kFieldCount; ++i) {
        actions.emplace_back(
            files::PutFieldText{static_cast<Field>(i), state.texts.text[i], false});
    }
    actions.emplace_back(files::SelectEntry{files::PenList::PenMode, state.penModeIndex});
    actions.emplace_back(files::SelectEntry{files::PenList::Penstyle, state.penstyleIndex});
    actions.emplace_back(files::SelectEntry{files::PenList::Pattern, state.patternIndex});
    for (size_t i = 0; i < std::size(kBoxMembers); ++i) {
        actions.emplace_back(
            files::SetOptionBox{static_cast<files::OptionBox>(i), state.boxes.*kBoxMembers[i]});
    }
    WindowForm form(*this, m_drawing.surface());
    files::applyLoadActions(actions, form, m_state, m_platform);
}

void ParameterWindow::HentParameterfil() {
    WindowForm form(*this, m_drawing.surface());
    files::HentParameterfil(form, m_state, m_platform);
}

files::ParameterFileContent ParameterWindow::captureParameterFile() const {
    files::ParameterFileContent c;
    c.fields = fieldTexts();
    c.CurrentColour = m_state.run.CurrentColour;
    c.BackgroundColour = m_state.run.BackgroundColour;
    c.PenModeIndex = list("lstPenMode")->currentIndex();
    c.PenstyleIndex = list("lstPenstyle")->currentIndex();
    c.PatternIndex = list("lstPattern")->currentIndex();
    c.InkColour = m_drawing.surface().props().FillColor;
    c.colours = m_state.colour;
    c.twist = m_state.twist;
    c.boxes = optionBoxes();
    return c;
}

}  // namespace curvana::ui
