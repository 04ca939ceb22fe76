// The parameter file and the parameter window: applying what the reader found, in order, and
// capturing what the writer needs.

#include <variant>

#include "files/parameter_file.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"

namespace curvana::ui {

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The controls of the file's lists and boxes, in the order of PenList and OptionBox.
constexpr const char* kListNames[] = {"lstPenMode", "lstPenstyle", "lstPattern"};
constexpr const char* kBoxNames[] = {
    "chkAltPower", "chkAltSpiral", "chkCentreMirror", "chkXMirror",   "chkYMirror",
    "chkRibbon",   "chkSqueeze",   "chkRotate",       "chkPropeller", "chkFlower",
};

}  // namespace

void ParameterWindow::checkLoadedText(const std::string& text) {
    const files::LoadCheck needs = files::loadCheck(text);
    const std::string title(files::kLoadingTitle);
    QCheckBox* sliders = check("chkSliders");
    if (needs.slidersConflict && sliders->isChecked()) {
        m_platform.message(std::string(files::kSlidersMessage), platform::Buttons::Ok, title);
        sliders->setChecked(false);
    }
    QCheckBox* autoClean = check("chkAutoClean");
    if (needs.autoCleanQuestion && autoClean->isChecked() &&
        m_platform.message(std::string(files::kAutoCleanQuestion), platform::Buttons::YesNo,
                           title) == platform::Answer::Yes) {
        autoClean->setChecked(false);
    }
}

void ParameterWindow::HentParameterfil() {
    RunState& run = m_state.run;
    render::QImageSurface& drawing = m_drawing.surface();
    const files::SettingTargets targets{run.CurrentColour, m_state.colour, m_state.twist};
    // Each action sets a control the way a user would, so its reaction runs; later actions
    // rely on the reactions of earlier ones (the pen style enables pattern and ink).
    const auto apply = Overloaded{
        [&](const files::PutFieldText& a) {
            if (a.checked) checkLoadedText(a.text);
            setFieldText(a.field, a.text);
        },
        [&](const files::StoreSetting& a) { files::storeSetting(a, targets); },
        [&](const files::SyncBackground& a) {
            if (a.colour) run.BackgroundColour = *a.colour;
            if (drawing.props().BackColor != run.BackgroundColour) clean();
        },
        [&](const files::SelectEntry& a) {
            QComboBox* box = list(kListNames[static_cast<int>(a.list)]);
            if (a.list == files::PenList::Pattern && !box->isEnabled()) return;
            if (a.position >= 0 && a.position < box->count()) box->setCurrentIndex(a.position);
        },
        [&](const files::SetInkColour& a) {
            if (button("cmdInk")->isEnabled()) drawing.setFillColor(a.colour);
        },
        [&](const files::SetOptionBox& a) {
            check(kBoxNames[static_cast<int>(a.box)])->setChecked(a.checked);
        },
        [&](const files::ShowNote& a) { m_platform.message(a.text); },
    };
    for (const files::LoadAction& action : files::readParameterFile(m_state.ParameterFileName)) {
        std::visit(apply, action);
    }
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
