/*
 * Applies the reader's actions to a form, the program's settings and the platform's message boxes,
 * in the reader's order. applyLoadActions builds one visitor from lambdas and visits each action
 * in turn. A checked field text first runs the load check, which may clear Sliders or Auto Clean.
 * HentParameterfil reads the file named in the state and applies it.
 */
#include "files/parameter_form.h"

#include <variant>

namespace curvana::files {

namespace {

// Joins the lambdas into one visitor, so std::visit calls the lambda whose parameter matches the
// action's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void checkLoadedText(const std::string& text, ParameterForm& form, platform::Platform& platform) {
    const LoadCheck needs = loadCheck(text);
    const std::string title(kLoadingTitle);
    if (needs.slidersConflict && form.slidersChecked()) {
        platform.message(std::string(kSlidersMessage), platform::Buttons::Ok, title);
        form.clearSliders();
    }
    // Short-circuiting means the Yes/No box appears only when the text calls for it and Auto Clean
    // is checked.
    if (needs.autoCleanQuestion && form.autoCleanChecked() &&
        platform.message(std::string(kAutoCleanQuestion), platform::Buttons::YesNo, title) ==
            platform::Answer::Yes) {
        form.clearAutoClean();
    }
}

}  // namespace

void applyLoadActions(const std::vector<LoadAction>& actions, ParameterForm& form,
                      ProgramState& state, platform::Platform& platform) {
    RunState& run = state.run;
    // The targets refer into the state, so storeSetting writes straight into the program's
    // settings.
    const SettingTargets targets{run.CurrentColour, state.colour, state.twist};
    const auto apply = Overloaded{
        [&](const PutFieldText& a) {
            if (a.checked) checkLoadedText(a.text, form, platform);
            form.setFieldText(a.field, a.text);
        },
        [&](const StoreSetting& a) { storeSetting(a, targets); },
        [&](const SyncBackground& a) {
            if (a.colour) run.BackgroundColour = *a.colour;
            if (form.drawingBackColor() != run.BackgroundColour) form.Clean();
        },
        [&](const SelectEntry& a) {
            // The enabled state comes from an earlier pen style selection, so this depends on the
            // actions' order.
            if (a.list == PenList::Pattern && !form.patternEnabled()) return;
            if (a.position < 0 || a.position >= form.listCount(a.list)) return;
            // A list's reaction runs only when its selection changes.
            if (a.position != form.listIndex(a.list)) form.selectListEntry(a.list, a.position);
        },
        [&](const SetInkColour& a) {
            if (form.inkEnabled()) form.setInkColour(a.colour);
        },
        [&](const SetOptionBox& a) { form.setOptionBox(a.box, a.checked); },
        [&](const ShowNote& a) { platform.message(a.text); },
    };
    for (const LoadAction& action : actions) std::visit(apply, action);
}

void HentParameterfil(ParameterForm& form, ProgramState& state, platform::Platform& platform) {
    applyLoadActions(readParameterFile(state.ParameterFileName), form, state, platform);
}

}  // namespace curvana::files
