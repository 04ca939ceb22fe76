#pragma once
// Loading a parameter file into a form: the one place that applies what the reader found, in
// the reader's order and by the rules of the parameter window's controls. The parameter window
// and a render's form without widgets both load through it; each only answers ParameterForm.

#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/program_state.h"
#include "files/parameter_file.h"
#include "platform/platform.h"

namespace curvana::files {

// The controls a parameter file sets, and the drawing window it may clean. Every setter acts
// as the user would, so the control's reaction runs (a pen style enables or disables the
// pattern list and the Ink button; clearing Auto Clean enables Clean).
class ParameterForm {
public:
    virtual ~ParameterForm() = default;

    // Puts the text into the field (the field may cut a text longer than it holds).
    virtual void setFieldText(Field field, const std::string& text) = 0;
    // chkSliders and chkAutoClean, which the load check may clear.
    virtual bool slidersChecked() const = 0;
    virtual void clearSliders() = 0;
    virtual bool autoCleanChecked() const = 0;
    virtual void clearAutoClean() = 0;
    // The number of entries of a list and its selected position; selecting runs its reaction.
    virtual int32_t listCount(PenList list) const = 0;
    virtual int32_t listIndex(PenList list) const = 0;
    virtual void selectListEntry(PenList list, int32_t position) = 0;
    // Whether lstPattern and cmdInk take a click.
    virtual bool patternEnabled() const = 0;
    virtual bool inkEnabled() const = 0;
    // The drawing window's FillColor.
    virtual void setInkColour(Rgb colour) = 0;
    virtual void setOptionBox(OptionBox box, bool checked) = 0;
    // The drawing window's BackColor, and Clean (Command3).
    virtual Rgb drawingBackColor() const = 0;
    virtual void Clean() = 0;
};

// Applies the actions in order to the form, the program's settings and, for the load check and
// a note, the platform's message boxes:
// - a checked field text first runs the load check: with chkSliders checked, a text with "<"
//   or "/" shows kSlidersMessage and clears it; with chkAutoClean checked, a text with "<" asks
//   kAutoCleanQuestion and clears it on Yes;
// - a list position that names no entry, or the one already selected, leaves the list alone;
//   the pattern only while its list is enabled, the ink only while the Ink button is.
void applyLoadActions(const std::vector<LoadAction>& actions, ParameterForm& form,
                      ProgramState& state, platform::Platform& platform);

// HentParameterfil: reads the file named by state.ParameterFileName into the form and the
// settings. A file that cannot be read loads nothing and reports nothing.
void HentParameterfil(ParameterForm& form, ProgramState& state, platform::Platform& platform);

}  // namespace curvana::files
