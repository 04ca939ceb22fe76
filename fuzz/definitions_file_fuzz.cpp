// Fuzz target of the definitions file reader. The input bytes are the file: they are split into
// lines as a file on disk is and read on a few screen sizes. Each load is applied to the plain
// settings the program keeps and to a model of the settings the windows hold; the model is
// written back as a file. Writing is checked for stability: the written file comes back
// through its bytes, and once the program has loaded and written its own file, loading and
// writing that again changes nothing.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/figure_parameters.h"
#include "base/run_state.h"
#include "files/definitions_file.h"
#include "files/text_file.h"
#include "fuzz_check.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"

namespace curvana::fuzz {
namespace {

// Screens the platform may report: the one that keeps the preview radius as the file holds
// it, a wide one that scales it, the 480-pixel one that switches the preview off, and none at
// all (a platform that cannot tell).
constexpr std::array<files::ScreenSize, 4> kScreens = {{
    {1024, 768},
    {1920, 1080},
    {640, 480},
    {0, 0},
}};

// The drawing window keeps its place and size in whole pixels: sizes from 1 to 16000 pixels,
// places from -16000 to 16000.
double windowSize(double twips) {
    return std::clamp(std::round(twips / 15.0), 1.0, 16000.0) * 15.0;
}
double windowPlace(double twips) {
    return std::clamp(std::round(twips / 15.0), -16000.0, 16000.0) * 15.0;
}

// The settings a later Exit with Shift writes, after the set-up applied the load to the
// windows: what the file changed over what the windows held before.
files::DefinitionsState applied(const files::DefinitionsLoad& load,
                                const files::DefinitionsState& before) {
    files::DefinitionsState s = before;
    auto set = [](auto& target, const auto& source) {
        if (source) target = *source;
    };
    files::applyChannelLoads(load, s.colours);
    set(s.BackgroundRed, load.BackgroundRed);
    set(s.BackgroundGreen, load.BackgroundGreen);
    set(s.BackgroundBlue, load.BackgroundBlue);
    set(s.FrameBackColour, load.FrameBackColour);
    set(s.FrameForeColour, load.FrameForeColour);
    set(s.AutorunMode, load.AutorunMode);
    set(s.AutoCleanSetting, load.AutoCleanSetting);
    if (load.ClearAutoClean) s.AutoCleanSetting = 0;  // the box's reaction
    set(s.PersistentDrawing, load.PersistentDrawing);
    if (load.StepSize) s.StepSizeText = load.StepSize->text;
    if (load.Times) s.TimesText = load.Times->text;
    if (load.PenSize) s.PenSizeText = load.PenSize->text;
    if (load.PenModeIndex && *load.PenModeIndex >= 0 &&
        *load.PenModeIndex < static_cast<int>(render::kPenModeList.size())) {
        s.PenModeIndex = *load.PenModeIndex;
    }
    if (load.PenstyleIndex && *load.PenstyleIndex >= 0 &&
        *load.PenstyleIndex < render::kPenStyleCount) {
        s.PenstyleIndex = *load.PenstyleIndex;
    }
    if (load.PenStyleValue) s.PenStyleValueText = load.PenStyleValue->text;
    if (load.WindowHeight || load.WindowTop || load.WindowWidth || load.WindowLeft) {
        s.WindowHeight = windowSize(load.WindowHeight.value_or(before.WindowHeight));
        s.WindowTop = windowPlace(load.WindowTop.value_or(before.WindowTop));
        s.WindowWidth = windowSize(load.WindowWidth.value_or(before.WindowWidth));
        s.WindowLeft = windowPlace(load.WindowLeft.value_or(before.WindowLeft));
    }
    set(s.DrawOffsetX, load.DrawOffsetX);
    set(s.DrawOffsetY, load.DrawOffsetY);
    set(s.DrawPartX, load.DrawPartX);
    set(s.DrawPartY, load.DrawPartY);
    set(s.AutorunDelay, load.AutorunDelay);
    set(s.PreviewRadius, load.PreviewRadius);
    set(s.PreviewTimes, load.PreviewTimes);
    set(s.PreviewStepSize, load.PreviewStepSize);
    set(s.Sliders, load.Sliders);
    set(s.InkColour, load.InkColour);
    set(s.EditorCommand, load.EditorCommand);
    return s;
}

// Loads the lines at start-up on this screen and returns what Exit with Shift writes then.
std::vector<std::string> loadAndWrite(const std::vector<std::string>& lines,
                                      files::ScreenSize screen) {
    files::DefinitionsContext context;
    context.screen = screen;
    const files::DefinitionsLoad load = files::readDefinitionsLines(lines, context);

    // The values without a control go to the program's own settings.
    ColourSettings colours;
    RunState run;
    FigureParameters figure;
    files::applyPlainValues(load, colours, run, figure);

    const std::vector<std::string> written =
        files::definitionsFileLines(applied(load, context.before), screen);
    check(written.size() == files::kDefinitionsLineCount, "the writer writes 45 lines");
    return written;
}

}  // namespace
}  // namespace curvana::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace curvana;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // As readDefinitionsFile takes them: the first 45 lines.
    const std::vector<std::string> lines =
        files::splitTextLines(bytes, files::kDefinitionsLineCount);
    for (const files::ScreenSize screen : fuzz::kScreens) {
        const std::vector<std::string> first = fuzz::loadAndWrite(lines, screen);
        fuzz::expectBytesRoundTrip(first);
        // The first writing may still settle values the windows hold in their own way (a
        // 480-pixel screen turns the preview off, a zero offset follows the window height);
        // from then on a written file must reproduce itself.
        const std::vector<std::string> second = fuzz::loadAndWrite(first, screen);
        fuzz::expectSameLines(second, fuzz::loadAndWrite(second, screen),
                              "written file loaded and written again");
    }
    return 0;
}
