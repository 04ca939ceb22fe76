// The composition file: every step and every value comes back exactly, a figure carries its
// parameter file's lines, and a damaged file gives nothing but a message naming its line.

#include "files/composition_file.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "base/runtime_error.h"
#include "files/parameter_file.h"
#include "files/text_file.h"

namespace curvana::files {
namespace {

using engine::StepState;

// Fills a state with values a careless writer would lose: a decimal comma, bytes beyond Latin-1, a
// backslash and a carriage return, negative and fractional numbers, 1e-300, infinity, and a 64-bit
// number with its top bit set. Only StepSize, AmplitudeX, random and CoverOnClean depend on the
// seed, so the steps of one composition stay distinguishable. For example, seed 3 gives StepSize
// "103", AmplitudeX 3.1 and CoverOnClean true.
StepState sampleState(int seed) {
    StepState s;
    s.texts[Field::AmplitudeX] = "1,5";           // the parameter line holds 1.5
    s.texts[Field::FrequencyX] = "3<1<\xCF\x80";  // beyond Latin-1: the line holds "?"
    s.texts[Field::VortaX] = "a\\b\rc";           // a backslash and a line break
    s.texts[Field::PenSize] = "-4";
    s.texts[Field::StepSize] = std::to_string(100 + seed);
    s.boxes.Flower = true;
    s.boxes.AutoClean = false;
    s.boxes.Sliders = true;
    s.penModeIndex = 7;
    s.penstyleIndex = 12;
    s.patternIndex = 3;
    s.figure.AmplitudeX = 0.1 + seed;
    s.figure.FrequencyDivisorY = 1.0f / 3.0f;
    s.figure.ScaleX = -123456;
    s.figure.Penstyle = -5;
    s.figure.BoxX = 1e-300;
    // Infinity must be written in a form the reader turns back into infinity, since the record is
    // compared with ==.
    s.figure.Times = std::numeric_limits<float>::infinity();
    s.colour.Red.Contrast = 0.1f;
    s.colour.Green.Minimum = -256;
    s.colour.ReverseY = true;
    s.colour.Xstep = 7.25f;
    s.twist.EffectX = 12;
    s.twist.EffectY = 30;  // unlike a parameter file, which holds one effect for both
    s.twist.XFac[4] = -2.5e-7f;
    s.run.CurrentColour = 0x123456;
    s.run.LastPointX = -999;
    s.run.DrawPartX = 0.3f;
    s.run.RadiateFromY = -32768;
    s.run.PreviewActive = true;
    // Adding the seed to a value above 2^63 checks that the whole unsigned 64-bit value survives;
    // the reader takes it back as one hexadecimal number.
    s.random = 0xFEDCBA9876543210ULL + static_cast<uint64_t>(seed);
    s.CoverOnClean = seed % 2 == 1;
    s.surface.DrawMode = 7;
    s.surface.FillColor = 0xABCDEF;
    s.surface.AutoRedraw = true;
    // The state's own window has a fractional height, unlike the composition's window below, so
    // both are stored separately and must both survive.
    s.window = {8055, 6990.5, 537, 466};
    return s;
}

// Builds one step of each kind, and a figure whose second yield holds a mark and a clean step of
// its own, so nested steps are written and read as well.
Composition sampleComposition() {
    Composition c;
    c.window = {8055, 6990, 537, 466};
    // A 3 by 2 picture needs exactly six pixel values, covering black, white and the pure
    // primaries.
    engine::PicturePixels pixels{
        3, 2, {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF00, 0x0000FF}};
    c.record.append(engine::PictureStep{sampleState(0), pixels});
    c.record.append(engine::CleanStep{sampleState(1)});
    // The mark's text holds a comma, a blank and a backslash, so its escaping is tested inside a
    // mark step as well as in field texts.
    engine::MarkStep mark{sampleState(2), engine::kMiddleButton, engine::kAltKey, 1200.5f,
                          -3.0f,          {-2, 4, "2,5 \\x"}};
    engine::FigureStep figure{sampleState(3), {}};
    figure.yields.push_back({0, {}, sampleState(4), false});
    figure.yields.push_back({17, {mark, engine::CleanStep{sampleState(5)}}, sampleState(6), true});
    c.record.append(figure);
    c.record.append(mark);
    c.record.append(engine::BackgroundStep{sampleState(7), 25, -3});
    // An absent first value, next to a present one in the previous step, checks that nullopt is
    // kept apart from any number.
    c.record.append(engine::BackgroundStep{sampleState(8), std::nullopt, 1});
    c.record.append(engine::FigureStep{sampleState(9), {}});
    return c;
}

// Writes the sample composition through a real file and reads it back. It then overwrites the same
// path with a one-step composition to check that saving replaces the old content and leaves no
// second file in the folder.
TEST(CompositionFile, EveryStepComesBackExactly) {
    const Composition c = sampleComposition();
    // compositionLines gives the text lines without touching the disk; the first two lines are the
    // version line and the window.
    const std::vector<std::string> lines = compositionLines(c);
    EXPECT_EQ(lines[0], "Curvana composition 1");
    EXPECT_EQ(lines[1], "window 8055 6990 537 466");

    // The process id in the folder name keeps parallel test runs from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("composition_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "picture.curvana").string();
    writeCompositionFile(path, c);
    const CompositionRead read = readCompositionFile(path);
    ASSERT_TRUE(read.composition) << read.error;
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(read.composition->record == c.record);
    EXPECT_EQ(read.composition->window, c.window);
    EXPECT_TRUE(looksLikeComposition(path));

    // Saving over the file replaces it whole and leaves nothing else in the folder.
    Composition shorter;
    shorter.window = c.window;
    shorter.record.append(engine::CleanStep{sampleState(1)});
    writeCompositionFile(path, shorter);
    const CompositionRead again = readCompositionFile(path);
    ASSERT_TRUE(again.composition) << again.error;
    EXPECT_TRUE(again.composition->record == shorter.record);
    // Exactly one entry must remain, so the save may leave no temporary or backup file beside the
    // composition.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

// A figure line is followed by exactly kParameterLineCount lines, equal to what parameterFileLines
// gives for the same state's values. These are followed by "text" lines that carry every field the
// parameter lines cannot hold as written.
TEST(CompositionFile, AFigureCarriesItsParameterFileLines) {
    Composition c;
    c.window = {8055, 6990, 537, 466};
    const StepState s = sampleState(0);
    c.record.append(engine::FigureStep{s, {}});
    const std::vector<std::string> lines = compositionLines(c);
    // There must be more lines than the two header lines, the "figure" line and the parameter
    // lines, or the slices below would run past the end.
    ASSERT_GT(lines.size(), 2u + kParameterLineCount);
    EXPECT_EQ(lines[2], "figure");
    ParameterFileContent content;
    content.fields = s.texts;
    // The parameter line shows the carriage return of the field's text as a blank, so the expected
    // content is built with that blank.
    content.fields[Field::VortaX] = "a\\b c";
    content.CurrentColour = s.run.CurrentColour;
    content.BackgroundColour = s.run.BackgroundColour;
    content.PenModeIndex = s.penModeIndex;
    content.PenstyleIndex = s.penstyleIndex;
    content.PatternIndex = s.patternIndex;
    content.InkColour = s.surface.FillColor;
    content.colours = s.colour;
    content.twist = s.twist;
    content.boxes = s.boxes;
    const std::vector<std::string> parameterLines = parameterFileLines(content);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + kParameterLineCount),
              parameterLines);
    // The texts the lines do not hold as they are follow exactly.
    EXPECT_EQ(lines[3 + kParameterLineCount + 1], "text 0 1,5");
    // Each byte the parameter line could not hold is written as a backslash, x and two hex digits,
    // so the exact bytes come back.
    EXPECT_EQ(lines[3 + kParameterLineCount + 2], "text 2 3<1<\\xCF\\x80");
    // The backslash is doubled and the carriage return becomes \x0D, which keeps the text on a
    // single line.
    EXPECT_EQ(lines[3 + kParameterLineCount + 3], "text 20 a\\\\b\\x0Dc");
}

// The lines of a composition of one mark, one figure and one picture, and where each begins.
struct Sample {
    std::vector<std::string> lines;
    // Each of these fields holds the last matching line, which is also the only one, since the
    // sample has one step of each kind.
    size_t mark = 0, figure = 0, picture = 0;  // line numbers (from 1) of the step lines
};

Sample sample() {
    Composition c;
    c.window = {8055, 6990, 537, 466};
    c.record.append(engine::MarkStep{sampleState(0), 1, 1, 10, 20, {-1, 1, "1"}});
    c.record.append(engine::FigureStep{sampleState(1), {{3, {}, std::nullopt, true}}});
    // A 19 by 1 picture is too small to fill a whole pixel line, so its only pixel line is shorter
    // than a full one.
    c.record.append(engine::PictureStep{sampleState(2), {19, 1, std::vector<uint32_t>(19, 7)}});
    Sample s{compositionLines(c)};
    for (size_t i = 0; i < s.lines.size(); ++i) {
        const std::string& l = s.lines[i];
        if (l.rfind("mark ", 0) == 0) s.mark = i + 1;
        if (l == "figure") s.figure = i + 1;
        if (l.rfind("picture ", 0) == 0) s.picture = i + 1;
    }
    return s;
}

// The line (from 1) of the first line at or after `from` that begins with `key`.
size_t lineOf(const std::vector<std::string>& lines, size_t from, const std::string& key) {
    // `from` counts from 1 and must be at least 1; with 0, from - 1 would wrap to the largest
    // size_t and nothing would be found.
    for (size_t i = from - 1; i < lines.size(); ++i) {
        if (lines[i].rfind(key, 0) == 0) return i + 1;
    }
    ADD_FAILURE() << "no line " << key;
    // Returning 0 after ADD_FAILURE lets the test continue; a case built on this line number then
    // fails with its own message.
    return 0;
}

TEST(CompositionFile, ADamagedFileGivesNothingAndNamesItsLine) {
    const Sample s = sample();
    ASSERT_TRUE(readCompositionLines(s.lines).composition);
    // The state's parameter lines begin right after the mark line and its pen-size line.
    const size_t markState = s.mark + 2;  // after the mark and its pen-size line
    const size_t run = lineOf(s.lines, s.mark, "run ");
    const size_t random = lineOf(s.lines, s.mark, "random ");
    const size_t text = lineOf(s.lines, s.mark, "text ");
    const size_t yield = lineOf(s.lines, s.figure, "yield ");
    const size_t end = lineOf(s.lines, s.figure, "end figure");
    // The picture is the last step, so the file's last line is its last pixel line.
    const size_t pixels = s.lines.size();

    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> damage;
        std::string message;
    };
    // set replaces one line counted from 1; cut keeps the first `lines` lines, so cut(end - 1)
    // removes "end figure" and everything after it.
    auto set = [](size_t line, std::string text) {
        return [line, text](std::vector<std::string>& l) { l[line - 1] = text; };
    };
    auto cut = [](size_t lines) {
        return [lines](std::vector<std::string>& l) { l.resize(lines); };
    };
    // n is the number of the last line, where the pixel damages are reported.
    const std::string n = std::to_string(s.lines.size());
    // Count messages give the expected count first. A window line cut to three values gives "4
    // values, not 3", and the run line with " x" added gives "22 values, not 23". Cutting after
    // line markState + 10 makes the file end at markState + 11, and the message also names
    // markState, where those parameter lines began.
    const std::vector<Case> cases = {
        {"empty", cut(0), "line 1: the file ends where the version line should follow"},
        {"a parameter file", set(1, "1000"),
         "line 1: not a Curvana composition: the first line must read \"Curvana composition 1\""},
        {"a later version", set(1, "Curvana composition 2"),
         "line 1: a composition of version \"2\", which this Curvana cannot read (it reads "
         "\"Curvana composition 1\")"},
        {"window short", set(2, "window 8055 6990 537"),
         "line 2: \"window\" holds 4 values, not 3"},
        {"window empty", set(2, "window 0 0 0 0"), "line 2: the window size is out of range"},
        {"no window", set(2, "figure"), "line 2: a \"window\" line was expected, not \"figure\""},
        {"unknown step", set(s.mark, "circle 1 2"),
         "line " + std::to_string(s.mark) +
             ": \"circle 1 2\" is no step (figure, mark, background, clean or picture)"},
        {"mark short", set(s.mark, "mark 1 1 10 20 -1"),
         "line " + std::to_string(s.mark) + ": \"mark\" holds 6 values, not 5"},
        {"16 bits exceeded", set(s.mark, "mark 1 1 10 20 40000 1"),
         "line " + std::to_string(s.mark) + ": \"40000\" is not a number of its kind"},
        {"ends in the parameter lines", cut(markState + 10),
         "line " + std::to_string(markState + 11) +
             ": the file ends inside the parameter lines of line " + std::to_string(markState)},
        {"a bad number", [&](auto& l) { l[run - 1] += " x"; },
         "line " + std::to_string(run) + ": \"run\" holds 22 values, not 23"},
        {"a word for a number",
         [&](auto& l) { l[run - 1].replace(4, l[run - 1].find(' ', 4) - 4, "q"); },
         "line " + std::to_string(run) + ": \"q\" is not a number of its kind"},
        {"random not hexadecimal", set(random, "random xyz"),
         "line " + std::to_string(random) + ": \"random\" holds one hexadecimal number"},
        {"a broken escape", set(text, "text 2 3<1<\\q"),
         "line " + std::to_string(text) +
             ": a \"\\\" in a text is neither \"\\\\\" nor \"\\x\" and two hex digits"},
        {"a field beyond the fields", set(text, "text 30 x"),
         "line " + std::to_string(text) +
             ": \"text\" needs a field number from 0 to 29 and a blank before its text"},
        {"a stop that is no flag", set(yield, "yield 3 2"),
         "line " + std::to_string(yield) + ": \"2\" is not 0 or 1"},
        {"no end of the figure", cut(end - 1),
         "line " + std::to_string(end) + ": the file ends where \"end figure\" should follow"},
        {"a figure inside a figure", set(end, "figure"),
         "line " + std::to_string(end) +
             ": \"yield\" or \"end figure\" was expected, not \"figure\""},
        {"no picture size", set(s.picture, "picture 0 5"),
         "line " + std::to_string(s.picture) + ": a picture is 1 to 16384 pixels each way"},
        {"pixels cut short", cut(pixels - 1),
         "line " + n + ": the file ends inside the picture's pixels"},
        {"a pixel digit", [&](auto& l) { l[pixels - 1][0] = '*'; },
         "line " + n + ": the picture's pixels hold \"*\""},
        {"a pixel line too long", [&](auto& l) { l[pixels - 1] += "AAAA"; },
         "line " + n + ": a line of the picture's pixels holds 76 characters, not 80"},
        {"a step after the pixels", [&](auto& l) { l.push_back("clean"); },
         "line " + std::to_string(s.lines.size() + 2) +
             ": the file ends inside the parameter lines of line " +
             std::to_string(s.lines.size() + 2)},
    };
    // For the appended "clean" at line N + 1, its parameter lines would start at N + 2, past the
    // end, so that line is named twice.
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the damages never pile up.
        std::vector<std::string> lines = s.lines;
        c.damage(lines);
        // Reading from memory yields the same messages as reading the file, with line numbers
        // counted from 1.
        const CompositionRead read = readCompositionLines(lines);
        EXPECT_FALSE(read.composition) << c.name;
        EXPECT_EQ(read.error, c.message) << c.name;
    }
}

// A path in a folder that does not exist gives no composition and the failed open's message rather
// than an exception. looksLikeComposition simply answers false.
TEST(CompositionFile, AFileThatCannotBeReadSaysWhy) {
    const CompositionRead read = readCompositionFile("/nonexistent-folder/x.curvana");
    EXPECT_FALSE(read.composition);
    EXPECT_EQ(read.error, "Path not found");
    EXPECT_FALSE(looksLikeComposition("/nonexistent-folder/x.curvana"));
}

}  // namespace
}  // namespace curvana::files
