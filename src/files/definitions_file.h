#pragma once
// The definitions file "vortadef.txt": the user's start settings in 45 commented lines. Each
// line holds a value, then " ' " and a comment. The reader resolves everything that is plain
// logic (screen size, window size rules, number checks) into a DefinitionsLoad whose empty
// members mean "leave as it is"; the parameter window's set-up applies it. The writer turns the
// settings of the moment into the 45 lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/colour_settings.h"
#include "base/figure_parameters.h"
#include "base/run_state.h"

namespace curvana::files {

inline constexpr int kDefinitionsLineCount = 45;
inline constexpr std::string_view kDefinitionsFileName = "vortadef.txt";
// The text editor that opens the help text and the definitions file.
inline constexpr std::string_view kDefaultEditor = "xdg-open";

inline constexpr std::string_view kDefinitionsMissingMessage =
    "The file 'vortadef.txt' was not found, so the default settings will be used.";
// Followed by CR LF and the error's description.
inline constexpr std::string_view kDefinitionsWriteFailure =
    "An error occurred, when Curvana terminated";
inline constexpr std::string_view kDefinitionsEditFailure =
    "An error occurred when trying the read the definitions file";

// The preview radius when the file gives none, before it is scaled to the screen.
inline constexpr float kDefaultPreviewRadius = 0.12f;

// Texts longer than this (in bytes) are taken as damage, not as settings.
inline constexpr std::size_t kMaxDefinitionText = 32767;
// Window sizes and places beyond this many pixels are taken as damage too.
inline constexpr int kMaxWindowPixels = 32767;

// The start settings that the file holds. Default-constructed it holds the program's start
// values, which apply wherever a file gives none. Window sizes and places are twips.
struct DefinitionsState {
    ColourSettings colours = startColours();  // lines 1 to 15 (the end values unused)
    int16_t BackgroundRed = 0, BackgroundGreen = 0, BackgroundBlue = 0;
    Rgb FrameBackColour = 0;         // the parameter window's background
    Rgb FrameForeColour = 0xFFFFFF;  // its labels' and option boxes' text colour
    int16_t AutorunMode = 0;
    int32_t AutoCleanSetting = 1;
    bool PersistentDrawing = true;  // the drawing window's AutoRedraw
    std::string StepSizeText = "100";
    std::string TimesText = "1";
    std::string PenSizeText;
    int32_t PenModeIndex = 0;  // list positions
    int32_t PenstyleIndex = 0;
    std::string PenStyleValueText;
    double WindowHeight = 6990, WindowTop = 1620;  // the drawing window
    double WindowWidth = 8055, WindowLeft = 1395;
    int32_t DrawOffsetX = 250, DrawOffsetY = 250;
    float DrawPartX = 1, DrawPartY = 1;
    int32_t AutorunDelay = 0;
    float PreviewRadius = 0.12f;  // as the program uses it, scaled to the screen width
    int16_t PreviewTimes = 2;
    int32_t PreviewStepSize = 7003;
    bool Sliders = false;
    Rgb InkColour = 0;  // FillColor of the drawing window
    std::string EditorCommand = std::string(kDefaultEditor);

    static ColourSettings startColours();
};

struct ScreenSize {
    int widthPixels = 800;
    int heightPixels = 600;
};

// ---------------------------------------------------------------------------------------------
// Writing

// The 45 lines for the settings. General numbers use "." as decimal point. Lines 23 and 44 are
// fixed texts (44 always "0"); line 30 is "0" when the window is as high as the screen and line
// 32 "0" when the window is as wide as it is high (what "0" means to the reader). The preview
// radius is written unscaled (the inverse of the reader's scaling), so writing and reading it
// again gives the same radius.
std::vector<std::string> definitionsFileLines(const DefinitionsState& state, ScreenSize screen);

// Writes those lines to the file at `path`, replacing it (see writeTextLines). Throws
// RuntimeError; the caller shows kDefinitionsWriteFailure with its description.
void writeDefinitionsFile(const std::string& path, const DefinitionsState& state,
                          ScreenSize screen);

// The lines of the definitions file shipped with the program: the start values, with a drawing
// window 0.8 of the screen height high, square, in the upper left corner.
std::vector<std::string> shippedDefinitionsLines();

// ---------------------------------------------------------------------------------------------
// Reading

struct DefinitionsContext {
    ScreenSize screen;
    DefinitionsState before;  // what the targets hold when reading starts
    std::string AutoRedrawSetting = "0";
};

template <class T>
struct ValueAndText {
    T value;
    std::string text;  // what the field shows
    bool operator==(const ValueAndText&) const = default;
};

struct ChannelLoad {
    std::optional<int16_t> Minimum, Maximum;
    std::optional<float> Contrast;
    std::optional<int16_t> Randomize, Effect;
};

// What reading the file changes; every empty member leaves its target as it is. Apply the
// members in their order here; applyPlainValues stores those that have no control.
struct DefinitionsLoad {
    ChannelLoad Red, Green, Blue;
    std::optional<int16_t> BackgroundRed, BackgroundGreen, BackgroundBlue;
    // The parameter window's background and the background of its twelve option boxes.
    std::optional<Rgb> FrameBackColour;
    // The text colour of its labels (Label1 to Label21, lblPattern, lblPenstyle) and boxes.
    std::optional<Rgb> FrameForeColour;
    std::optional<int16_t> AutorunMode;
    std::optional<int32_t> AutoCleanSetting;
    bool AutoPreserve = false;    // set AutoPreserve (never cleared by the file)
    bool ClearAutoClean = false;  // clear chkAutoClean (its reaction enables Clean) and show
                                  // the Clean button
    std::optional<std::string> AutoRedrawSetting;
    // Persistent drawing of the drawing window. On: Label12 shows "", Save (Command4) and
    // Print (Command16) enabled. Off: Label12 shows "¤", both disabled.
    std::optional<bool> PersistentDrawing;
    std::optional<ValueAndText<int32_t>> StepSize;  // StepSize and txtStepSize
    std::optional<ValueAndText<float>> Times;       // Times and txtTimes
    // The parameter window's DrawWidth and txtPenSize.
    std::optional<ValueAndText<int16_t>> PenSize;
    // Positions 0 to 16; select it only when the list has an entry there.
    std::optional<int16_t> PenModeIndex;
    // Select it (the list's reaction runs) only when the list has an entry there.
    std::optional<int32_t> PenstyleIndex;
    std::optional<ValueAndText<int32_t>> PenStyleValue;  // PenStyleValue and txtPenStyleValue
    std::optional<double> WindowHeight, WindowTop, WindowWidth, WindowLeft;  // twips
    std::optional<int32_t> DrawOffsetX, DrawOffsetY;
    std::optional<float> DrawPartX, DrawPartY;
    std::optional<int32_t> AutorunDelay;
    std::optional<float> PreviewRadius;
    std::optional<int16_t> PreviewTimes;
    // Create the colours dialog hidden with its sample pen width 1 (live sample off).
    bool ColourSampleOff = false;
    std::optional<int32_t> PreviewStepSize;
    // Create the colours dialog hidden with its persistent drawing on.
    bool ColourDialogPersistent = false;
    std::optional<bool> Sliders;  // set chkSliders; its click reaction runs
    std::optional<Rgb> InkColour;
    std::optional<bool> XMirror, YMirror;  // set the boxes; their reactions run
    std::optional<std::string> EditorCommand;
    // Set at the end of reading, after everything above.
    std::optional<Rgb> CurrentColour, BackgroundColour;
};

// Reads the lines of a definitions file. Lines past the end of a short file keep their
// targets as they are; a value that its target cannot take (a number beyond the target's
// range, a window size that is not positive or too large, an overlong text) leaves that target
// as it is and reading goes on with the next line.
DefinitionsLoad readDefinitionsLines(const std::vector<std::string>& lines,
                                     const DefinitionsContext& context);

// Reads the definitions file at `path` (its first 45 lines). Throws RuntimeError when the file
// cannot be read: 53 when it does not exist (apply definitionsFileMissing then), any other
// number when nothing is to change.
DefinitionsLoad readDefinitionsFile(const std::string& path, const DefinitionsContext& context);

// What happens when the file does not exist (error 53 on opening): the drawing window becomes
// a square as high as the screen at the upper left corner, the preview radius 0.12 (unscaled)
// and CurrentColour white; the window then shows kDefinitionsMissingMessage. Any other failure
// to open the file changes nothing.
DefinitionsLoad definitionsFileMissing(const DefinitionsContext& context);

// A preview radius as the file holds it, scaled to a screen `widthPixels` wide (a screen
// 1024 pixels wide keeps it).
float previewRadiusForScreen(float radius, int widthPixels);

// Stores the colour channels that the file gives (lines 1 to 15).
void applyChannelLoads(const DefinitionsLoad& load, ColourSettings& colours);

// Stores the values that have no control of their own: ColourSettings, the shared state and
// StepSize, Times and PenStyleValue of the figure.
void applyPlainValues(const DefinitionsLoad& load, ColourSettings& colours, RunState& run,
                      FigureParameters& figure);

}  // namespace curvana::files
