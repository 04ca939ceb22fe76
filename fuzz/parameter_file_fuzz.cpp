// Fuzz target of the parameter file reader. The input bytes are the file: they are split into
// lines as a file on disk is, read into load actions, and the actions are applied to a plain
// model of the parameter window. The model is then written back as a file, and that file must
// come back through its bytes and load again to the very same lines: a file the program wrote
// loads as it was written.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "files/parameter_file.h"
#include "files/text_file.h"
#include "fuzz_check.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"

namespace curvana::fuzz {
namespace {

using files::OptionBox;

constexpr std::array<bool OptionBoxes::*, 10> kBoxes = {
    &OptionBoxes::AltPower, &OptionBoxes::AltSpiral, &OptionBoxes::CentreMirror,
    &OptionBoxes::XMirror,  &OptionBoxes::YMirror,   &OptionBoxes::Ribbon,
    &OptionBoxes::Squeeze,  &OptionBoxes::Rotate,    &OptionBoxes::Propeller,
    &OptionBoxes::Flower,
};

// The entries of lstPenMode, lstPenstyle and lstPattern, in the order of PenList.
constexpr std::array<int32_t, 3> kListSizes = {static_cast<int32_t>(render::kPenModeList.size()),
                                               render::kPenStyleCount,
                                               static_cast<int32_t>(render::kPatternList.size())};

// What loading a parameter file changes, held the way the writer wants it, plus the drawing
// window's background. The pattern list and the Ink button are taken as enabled, so their
// lines are always applied.
struct WindowModel {
    files::ParameterFileContent content;
    Rgb drawingBackground = 0;
    int cleans = 0;
    int notes = 0;

    void operator()(const files::PutFieldText& a) {
        if (a.checked) {
            const files::LoadCheck c = files::loadCheck(a.text);
            if (c.slidersConflict) content.boxes.Sliders = false;
            if (c.autoCleanQuestion) content.boxes.AutoClean = false;  // answered Yes
        }
        content.fields[a.field] = a.text;
    }
    void operator()(const files::StoreSetting& a) {
        files::storeSetting(a, {content.CurrentColour, content.colours, content.twist});
    }
    void operator()(const files::SyncBackground& a) {
        if (a.colour) content.BackgroundColour = *a.colour;
        if (drawingBackground != content.BackgroundColour) {
            drawingBackground = content.BackgroundColour;
            ++cleans;
        }
    }
    void operator()(const files::SelectEntry& a) {
        const auto list = static_cast<size_t>(a.list);
        if (a.position < 0 || a.position >= kListSizes[list]) return;
        int32_t* const positions[] = {&content.PenModeIndex, &content.PenstyleIndex,
                                      &content.PatternIndex};
        *positions[list] = a.position;
    }
    void operator()(const files::SetInkColour& a) { content.InkColour = a.colour; }
    void operator()(const files::SetOptionBox& a) {
        content.boxes.*kBoxes[static_cast<size_t>(a.box)] = a.checked;
    }
    void operator()(const files::ShowNote&) { ++notes; }
};

WindowModel load(const std::vector<std::string>& lines) {
    WindowModel window;
    for (const files::LoadAction& a : files::readParameterLines(lines)) std::visit(window, a);
    return window;
}

}  // namespace
}  // namespace curvana::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace curvana;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // As readParameterFile takes them: the first 90 lines.
    const std::vector<std::string> lines = files::splitTextLines(bytes, files::kParameterNoteLine);
    // Stopping early must not change the lines read up to there.
    std::vector<std::string> all = files::splitTextLines(bytes);
    all.resize(std::min<size_t>(all.size(), files::kParameterNoteLine));
    fuzz::expectSameLines(all, lines, "the first lines of the text");
    const fuzz::WindowModel loaded = fuzz::load(lines);

    const std::vector<std::string> written = files::parameterFileLines(loaded.content);
    fuzz::check(written.size() == files::kParameterLineCount, "the writer writes 89 lines");
    fuzz::expectBytesRoundTrip(written);

    // Loaded into a window at its start values, the written file gives the same file again.
    const fuzz::WindowModel reloaded = fuzz::load(written);
    fuzz::check(reloaded.notes == 0, "a written file holds no note");
    fuzz::expectSameLines(written, files::parameterFileLines(reloaded.content),
                          "written file loaded and written again");
    return 0;
}
