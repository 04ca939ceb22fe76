#pragma once
// The parameter file (.PAR): one figure in 89 positional lines. The writer turns the state of
// the parameter window into the lines; the reader turns lines into the ordered list of what
// the parameter window must do to load them.
//
// The format grew by appending groups of lines, so the reader accepts every file that ends
// after line 14, 21, 28, 43, 45, 58, 61, 74, 86 or 89. A file that ends inside a group gives
// the remaining items of that group the text of the last line it holds (the same text that a
// failed line read leaves in use); an empty file gives them the empty text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/run_state.h"
#include "base/twist_settings.h"

namespace curvana::files {

inline constexpr int kParameterLineCount = 89;
// The reader looks at one line more: a note added by hand.
inline constexpr int kParameterNoteLine = 90;

// ---------------------------------------------------------------------------------------------
// What the file holds

// The three lists whose selection the file holds, by list position (not item code).
enum class PenList { PenMode, Penstyle, Pattern };  // lstPenMode, lstPenstyle, lstPattern

// The option boxes the file holds, in the order of its lines 52 to 61.
// clang-format off
enum class OptionBox {
    AltPower, AltSpiral, CentreMirror, XMirror, YMirror, Ribbon, Squeeze, Rotate, Propeller,
    Flower,
};

// The plain values the file holds besides the window's controls. The type of each is the type
// of its home: CurrentColour 32-bit; Minimum, Maximum, Randomize, Effect and their end values,
// EffectX, EffectY and Width 16-bit; Contrast, EndContrast, XValue, YValue, the factors, Xstep
// and Ystep single; ReverseX, ReverseY and ColourRotate flags.
enum class Setting {
    CurrentColour,
    RedMinimum, RedMaximum, RedContrast, RedRandomize, RedEffect,
    GreenMinimum, GreenMaximum, GreenContrast, GreenRandomize, GreenEffect,
    BlueMinimum, BlueMaximum, BlueContrast, BlueRandomize, BlueEffect,
    ReverseX, ReverseY, ColourRotate,  // the mirror flags of ColourSettings
    EffectX, EffectY, XValue, YValue,
    XFac1, YFac1, XFac2, YFac2, XFac3, YFac3, XFac4, YFac4, XFac5, YFac5,
    RedEndMinimum, RedEndMaximum, RedEndContrast, RedEndRandomize,
    GreenEndMinimum, GreenEndMaximum, GreenEndContrast, GreenEndRandomize,
    BlueEndMinimum, BlueEndMaximum, BlueEndContrast, BlueEndRandomize,
    Xstep, Ystep, Width,
};
// clang-format on

// Where the plain values live in the program.
struct SettingTargets {
    Rgb& CurrentColour;
    ColourSettings& colours;
    TwistSettings& twist;
};

// The state a parameter file is written from, captured from the parameter window, the shared
// state and the drawing window just before writing.
struct ParameterFileContent {
    FieldTexts fields;
    Rgb CurrentColour = 0;
    Rgb BackgroundColour = 0;
    int32_t PenModeIndex = 0;  // list positions
    int32_t PenstyleIndex = 0;
    int32_t PatternIndex = 0;
    Rgb InkColour = 0;  // FillColor of the drawing window
    ColourSettings colours;
    TwistSettings twist;
    OptionBoxes boxes;  // only the ten boxes of OptionBox are written
};

// ---------------------------------------------------------------------------------------------
// Writing

// The 89 lines of the file. Field texts of lines 1 to 26 have every "," turned into ".", the
// texts of lines 46 to 51 are written as they stand; the contrast lines use "." as decimal
// point whatever the user's number settings. A channel's Minimum is written less 256 while its
// mirror flag is set (red with ReverseX, green with ReverseY, blue with Rotate).
std::vector<std::string> parameterFileLines(const ParameterFileContent& content);
// Writes those lines to the file at `path`, replacing it (see writeTextLines). Throws
// RuntimeError.
void writeParameterFile(const std::string& path, const ParameterFileContent& content);

// ---------------------------------------------------------------------------------------------
// Reading: what the parameter window must do, step by step

// Put the text into the field; its change reaction runs as after typing. When `checked`, run
// the load check (loadCheck below) on the text first.
struct PutFieldText {
    Field field;
    std::string text;
    bool checked;
    bool operator==(const PutFieldText&) const = default;
};

// Store a plain value (storeSetting does it). The value already has the type of its target.
struct StoreSetting {
    Setting setting;
    double value;
    bool operator==(const StoreSetting&) const = default;
};

// If `colour` is given, BackgroundColour becomes it. Then, in any case, when the drawing
// window's background colour differs from BackgroundColour, set it to BackgroundColour and
// run Clean.
struct SyncBackground {
    std::optional<Rgb> colour;
    bool operator==(const SyncBackground&) const = default;
};

// Select the entry at this position of the list; its click reaction runs. Positions that name
// no entry leave the selection as it is. The pattern list is set only while it is enabled.
struct SelectEntry {
    PenList list;
    int32_t position;
    bool operator==(const SelectEntry&) const = default;
};

// The drawing window's FillColor becomes the colour, but only while the Ink button (cmdInk)
// is enabled.
struct SetInkColour {
    Rgb colour;
    bool operator==(const SetInkColour&) const = default;
};

// Check or clear the box; its click reaction runs.
struct SetOptionBox {
    OptionBox box;
    bool checked;
    bool operator==(const SetOptionBox&) const = default;
};

// Show the text in a message box with an OK button.
struct ShowNote {
    std::string text;
    bool operator==(const ShowNote&) const = default;
};

using LoadAction = std::variant<PutFieldText, StoreSetting, SyncBackground, SelectEntry,
                                SetInkColour, SetOptionBox, ShowNote>;

// The actions that load the lines of a parameter file, in the order they must be applied;
// each one may rely on the reactions of those before it (a selected pen style enables or
// disables the pattern list and the Ink button). applyLoadActions (parameter_form.h) applies
// them to a window.
//
// Items whose line holds a number its target cannot take (beyond the target's range, or
// beyond any number) produce no action, so they keep their values; a box state other than
// 0, 1 or 2 likewise. State 2, the greyed box of old files, reads as cleared.
std::vector<LoadAction> readParameterLines(const std::vector<std::string>& lines);

// The actions that load the parameter file at `path`: its first 90 lines through
// readParameterLines. A file that cannot be read loads nothing; like the rest of the reader it
// reports no failure.
std::vector<LoadAction> readParameterFile(const std::string& path);

// Stores a StoreSetting into its home.
void storeSetting(const StoreSetting& action, SettingTargets targets);
// The value of a setting, as a double.
double settingValue(Setting setting, SettingTargets targets);

// ---------------------------------------------------------------------------------------------
// The load check of a checked field text

inline constexpr std::string_view kLoadingTitle = "Loading parameters";
inline constexpr std::string_view kSlidersMessage =
    "Sliders box will be unchecked, as parameters cannot be shown correct with Sliders box "
    "checked.";
inline constexpr std::string_view kAutoCleanQuestion =
    "The figure is intended to be drawn with the Auto Clean box unchecked.\r\n"
    "Do you want the Auto Clean box to be unchecked?";

struct LoadCheck {
    // While chkSliders is checked: show kSlidersMessage (OK, title kLoadingTitle), then clear
    // chkSliders.
    bool slidersConflict = false;
    // While chkAutoClean is checked: ask kAutoCleanQuestion (Yes/No, title kLoadingTitle);
    // on Yes clear chkAutoClean. Runs after the Sliders part.
    bool autoCleanQuestion = false;
};
LoadCheck loadCheck(std::string_view text);

}  // namespace curvana::files
