#include "files/parameter_file.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/numbers.h"
#include "files/temp_folder.h"
#include "files/text_file.h"

namespace curvana::files {
namespace {

using curvana::Field;

// The parameter window as far as loading concerns it: the controls a file sets, the drawing
// window's background and fill colour, and the one reaction loading relies on (a pen style
// that draws shapes enables the pattern list and the Ink button).
struct Window {
    // Target of every loaded value; writing it back with parameterFileLines lets a test compare
    // the result line by line.
    ParameterFileContent state;
    // The colour the drawing window currently has; cleans counts how often loading had to change
    // it.
    Rgb drawingBackground = 0;
    int cleans = 0;
    std::vector<std::string> notes;
    // Fields whose PutFieldText asked for a load check.
    std::set<Field> checkedFields;

    // Entry counts per PenList, indexed by the list's underlying value; SelectEntry positions
    // outside [0, count) are dropped.
    static constexpr int32_t kEntries[] = {13, 111, 8};  // pen modes, pen styles, patterns

    bool patternEnabled() const { return state.PenstyleIndex >= 6; }

    void load(const std::vector<std::string>& lines) {
        // std::visit hands each action to the matching operator() below, in file order; the order
        // matters because the pattern and ink actions test the pen style that earlier actions set.
        for (const LoadAction& action : readParameterLines(lines)) std::visit(*this, action);
    }

    void operator()(const PutFieldText& a) {
        state.fields[a.field] = a.text;
        if (a.checked) checkedFields.insert(a.field);
    }
    void operator()(const StoreSetting& a) {
        // storeSetting writes only into the current colour, the colour channels and the twist
        // values; everything else arrives through the other action kinds.
        storeSetting(a, {state.CurrentColour, state.colours, state.twist});
    }
    void operator()(const SyncBackground& a) {
        // An action without a colour keeps the state's background and only brings the drawing
        // window in line with it.
        if (a.colour) state.BackgroundColour = *a.colour;
        // Cleans only on a real change: with the window already at the loaded colour, cleans stays
        // at 0.
        if (drawingBackground != state.BackgroundColour) {
            drawingBackground = state.BackgroundColour;
            ++cleans;
        }
    }
    void operator()(const SelectEntry& a) {
        const auto list = static_cast<size_t>(a.list);
        // For example pen mode 13 is out of range with 13 entries, and so is -1; neither changes
        // anything.
        if (a.position < 0 || a.position >= kEntries[list]) return;
        // Below pen style 6 the pattern list counts as disabled, so its selection is ignored.
        if (a.list == PenList::Pattern && !patternEnabled()) return;
        // Same order as kEntries, so the cast list index picks the matching position field.
        int32_t* positions[] = {&state.PenModeIndex, &state.PenstyleIndex, &state.PatternIndex};
        *positions[list] = a.position;
    }
    void operator()(const SetInkColour& a) {
        if (patternEnabled()) state.InkColour = a.colour;
    }
    void operator()(const SetOptionBox& a) {
        // Indexed by the OptionBox value, so this table must list the boxes in the enumeration's
        // order.
        bool OptionBoxes::*boxes[] = {&OptionBoxes::AltPower,     &OptionBoxes::AltSpiral,
                                      &OptionBoxes::CentreMirror, &OptionBoxes::XMirror,
                                      &OptionBoxes::YMirror,      &OptionBoxes::Ribbon,
                                      &OptionBoxes::Squeeze,      &OptionBoxes::Rotate,
                                      &OptionBoxes::Propeller,    &OptionBoxes::Flower};
        state.boxes.*boxes[static_cast<size_t>(a.box)] = a.checked;
    }
    void operator()(const ShowNote& a) { notes.push_back(a.text); }
};

// Everything a parameter file can hold, spelled out for comparison.
std::string describe(const ParameterFileContent& c) {
    std::ostringstream s;
    for (size_t i = 0; i < kFieldCount; ++i) {
        s << kFieldNames[i] << "='" << c.fields.text[i] << "' ";
    }
    s << "\ncolour " << c.CurrentColour << " background " << c.BackgroundColour << " lists "
      << c.PenModeIndex << ' ' << c.PenstyleIndex << ' ' << c.PatternIndex << " ink " << c.InkColour
      << '\n';
    for (const Channel* ch : {&c.colours.Red, &c.colours.Green, &c.colours.Blue}) {
        s << "channel " << ch->Minimum << ' ' << ch->Maximum << ' ' << ch->Contrast << ' '
          << ch->Randomize << ' ' << ch->Effect << " end " << ch->EndMinimum << ' '
          << ch->EndMaximum << ' ' << ch->EndContrast << ' ' << ch->EndRandomize << '\n';
    }
    s << "mirrors " << c.colours.ReverseX << c.colours.ReverseY << c.colours.Rotate << " steps "
      << c.colours.Xstep << ' ' << c.colours.Ystep << ' ' << c.colours.Width << '\n';
    s << "twist " << c.twist.EffectX << ' ' << c.twist.EffectY << ' ' << c.twist.XValue << ' '
      << c.twist.YValue;
    // The twist holds five factor pairs, written here as XFac/YFac.
    for (int i = 0; i < 5; ++i) s << ' ' << c.twist.XFac[i] << '/' << c.twist.YFac[i];
    const OptionBoxes& b = c.boxes;
    s << "\nboxes " << b.AltPower << b.AltSpiral << b.CentreMirror << b.XMirror << b.YMirror
      << b.Ribbon << b.Squeeze << b.Rotate << b.Propeller << b.Flower;
    return s.str();
}

// A figure that differs from the start values everywhere.
ParameterFileContent figure() {
    ParameterFileContent c;
    for (size_t i = 0; i < kFieldCount; ++i) {
        c.fields.text[i] = std::to_string(i + 2) + ",5";
    }
    c.fields[Field::AmplitudeX] = "1,5,2<3";
    c.fields[Field::RotationX] = "-0,25/4";
    c.fields[Field::StepSize] = "";
    c.CurrentColour = 0x123456;
    c.BackgroundColour = 0x010203;
    c.PenModeIndex = 4;
    c.PenstyleIndex = 7;
    c.PatternIndex = 3;
    c.InkColour = 0x00FF00;
    c.colours.Red = {.Contrast = -12.5f,
                     .Minimum = 0,
                     .Maximum = 200,
                     .Effect = 17,
                     .Randomize = 30,
                     .EndContrast = 7.25f,
                     .EndMinimum = 1,
                     .EndMaximum = 2,
                     .EndRandomize = 3};
    c.colours.Green = {.Contrast = 3,
                       .Minimum = 255,
                       .Maximum = 9,
                       .Effect = 2,
                       .Randomize = 0,
                       .EndContrast = -50,
                       .EndMinimum = 255,
                       .EndMaximum = 0,
                       .EndRandomize = 200};
    c.colours.Blue = {.Contrast = 50,
                      .Minimum = 10,
                      .Maximum = 11,
                      .Effect = 87,
                      .Randomize = 200,
                      .EndContrast = 0.5f,
                      .EndMinimum = 4,
                      .EndMaximum = 5,
                      .EndRandomize = 6};
    c.colours.ReverseX = true;
    c.colours.ReverseY = true;
    c.colours.Xstep = 7.5f;
    c.colours.Ystep = 20;
    c.colours.Width = 3;
    c.twist.EffectX = 12;
    c.twist.EffectY = 12;
    c.twist.XValue = -0.25f;
    c.twist.YValue = 0.5f;
    for (int i = 0; i < 5; ++i) {
        c.twist.XFac[i] = 1.5f * static_cast<float>(i) - 2;
        c.twist.YFac[i] = 0.125f + static_cast<float>(i);
    }
    c.boxes = {true, false, true, false, true, false, true, false, true, false};
    // The aggregate sets the boxes in declaration order; this line then also checks AltPower,
    // Squeeze and Flower.
    c.boxes.AltPower = c.boxes.Squeeze = c.boxes.Flower = true;
    return c;
}

// The window before loading: different from the figure in every item.
Window windowBefore() {
    Window w;
    for (size_t i = 0; i < kFieldCount; ++i) {
        w.state.fields.text[i] = 'b';
        w.state.fields.text[i] += std::to_string(i);
    }
    w.state.CurrentColour = 1;
    w.state.BackgroundColour = 2;
    w.drawingBackground = 2;
    w.state.PenModeIndex = 1;
    w.state.PenstyleIndex = 2;
    w.state.PatternIndex = 1;
    w.state.InkColour = 5;
    w.state.colours.Red = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    w.state.colours.Blue.Minimum = 99;
    w.state.colours.Rotate = true;
    w.state.twist.EffectX = 5;
    w.state.twist.EffectY = 6;
    w.state.boxes = {false, true, false, true, false, true, false, true, false, true};
    return w;
}

// Keeps only the first n lines of a copy, the way an older, shorter file would end.
std::vector<std::string> firstLines(std::vector<std::string> lines, size_t n) {
    lines.resize(n);
    return lines;
}

// Line numbers below are 1-based. Numbers such as 0x123456 = 1193046 get a leading space when not
// negative; 0x00FF00 is written as 65280.
TEST(ParameterFileWriter, WritesEachValueInItsForm) {
    const std::vector<std::string> lines = parameterFileLines(figure());
    ASSERT_EQ(lines.size(), 89u);
    struct Case {
        int line;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        // Field texts with every "," turned into "." (the pen style value too); the Vorta
        // and Combine texts as they stand.
        {1, "1.5.2<3"}, {9, "-0.25/4"}, {20, ""}, {26, "29.5"}, {46, "22,5"}, {51, "27,5"},
        // Spaced numbers.
        {13, " 1193046"}, {14, " 66051"},
        {62, " 12"}, {63, "-.25"}, {64, " .5"}, {65, "-2"}, {66, " .125"},
        {75, " 1"}, {77, " 7.25"}, {79, " 255"}, {81, "-50"}, {85, " .5"},
        {87, " 7.5"}, {88, " 20"}, {89, " 3"},
        // List positions, ink and boxes.
        {27, "4"}, {28, "7"}, {44, "3"}, {45, "65280"}, {52, "1"}, {53, "0"}, {61, "1"},
        // Red Minimum 0 with ReverseX, green 255 with ReverseY, blue 10 without Rotate.
        {29, "-256"}, {34, "-1"}, {39, "10"},
        // The rest of the channel; contrast with "." whatever the user's number settings.
        {30, "200"}, {31, "-12.5"}, {32, "30"}, {33, "17"}, {36, "3"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(lines[static_cast<size_t>(c.line - 1)], c.text) << c.line;
}

TEST(ParameterFile, SavingThenLoadingReproducesTheFigure) {
    ParameterFileContent original = figure();
    // Loading puts that one line into both effects, so EffectY should come back equal to EffectX.
    original.twist.EffectY = 30;  // the file has one line for both effects
    Window w = windowBefore();
    w.load(parameterFileLines(original));

    ParameterFileContent expected = original;
    for (size_t i = 0; i < kFieldCount; ++i) {
        // Texts from VortaX through CombineY are written as they stand; every other text has its
        // commas turned into points.
        const bool rawText = i >= index(Field::VortaX) && i <= index(Field::CombineY);
        if (!rawText) CommaToPoint(expected.fields.text[i]);
    }
    expected.twist.EffectY = original.twist.EffectX;
    EXPECT_EQ(describe(w.state), describe(expected));
    EXPECT_TRUE(w.notes.empty());
}

TEST(ParameterFile, ThroughAFileOnDisk) {
    TempFolder folder;
    const std::string path = folder.path("figure.par");
    ParameterFileContent original = figure();
    // The check after loading expects these exact bytes back after the round trip through the disk
    // file.
    original.fields[Field::VortaX] = "caf\xC3\xA9";  // Latin-1 on disk
    writeParameterFile(path, original);
    std::vector<std::string> lines = readTextLines(path);
    ASSERT_EQ(lines.size(), 89u);

    // A note and lines after it; the reader looks no further than the note.
    lines.push_back("Press Draw");
    // Five thousand lines of 1000 characters follow the note; none of them may reach the window.
    lines.insert(lines.end(), 5000, std::string(1000, 'z'));
    writeTextLines(path, lines);
    Window w = windowBefore();
    for (const LoadAction& a : readParameterFile(path)) std::visit(w, a);
    EXPECT_EQ(w.state.fields[Field::VortaX], "caf\xC3\xA9");
    EXPECT_EQ(w.state.PatternIndex, 3);
    EXPECT_EQ(w.notes, std::vector<std::string>{"Press Draw"});

    // A file that cannot be read loads nothing.
    EXPECT_TRUE(readParameterFile(folder.path("missing.par")).empty());
    // A folder path cannot be read as a file either.
    EXPECT_TRUE(readParameterFile(folder.str()).empty());
}

// A mirrored minimum m is written as m - 256: 0 gives -256, 255 gives -1 and 10 gives -246. A
// value that is not mirrored is written as it is, so 0 stays "0". Loading reverses this and
// restores both the minimum and the flag.
TEST(ParameterFile, MirrorRuleAtItsEdges) {
    struct Case {
        int16_t minimum;
        bool mirrored;
        const char* text;
    };
    const Case cases[] = {{0, true, "-256"},
                          {255, true, "-1"},
                          {10, true, "-246"},
                          {10, false, "10"},
                          {0, false, "0"}};
    for (const Case& c : cases) {
        ParameterFileContent content;
        content.colours.Green.Minimum = c.minimum;
        content.colours.ReverseY = c.mirrored;
        const std::vector<std::string> lines = parameterFileLines(content);
        EXPECT_EQ(lines[33], c.text);

        Window w = windowBefore();
        // The window's flag starts opposite to the file's, so loading has to set it in both
        // directions.
        w.state.colours.ReverseY = !c.mirrored;
        w.load(lines);
        EXPECT_EQ(w.state.colours.Green.Minimum, c.minimum) << c.text;
        EXPECT_EQ(w.state.colours.ReverseY, c.mirrored) << c.text;
    }
}

// What line k of the state holds after loading the first n lines of a file, for files that end
// at a group boundary: the file's line, the line from before, or what the reader's steps for
// short files put there.
std::string expectedLine(size_t n, size_t k, const std::vector<std::string>& file,
                         const std::vector<std::string>& before) {
    const bool emptiedByStep5 = n == 14 && ((k >= 15 && k <= 26) || (k >= 46 && k <= 51));
    const bool resetByStep7 = n == 21 || n == 22;
    if (emptiedByStep5) return "";
    if (resetByStep7 && k >= 22 && k <= 26) return "";
    if (resetByStep7 && (k == 27 || k == 28)) return "0";
    if (n == 61 && k == 62) return " 0";  // both effects cleared
    // The group that line k belongs to is read when the file reaches the group's last line.
    const size_t groupEnds[] = {14, 21, 28, 43, 45, 58, 61, 74, 86, 89};
    for (size_t end : groupEnds) {
        if (k <= end) return n >= end ? file[k - 1] : before[k - 1];
    }
    return "";
}

TEST(ParameterFile, OldFilesEndingAtEveryGroupBoundary) {
    const std::vector<std::string> file = parameterFileLines(figure());
    const std::vector<std::string> before = parameterFileLines(windowBefore().state);
    // 22 ends one line into the group after 21, and expectedLine handles it the same way as 21.
    for (size_t n : {14, 21, 22, 28, 43, 45, 58, 61, 74, 86, 89}) {
        Window w = windowBefore();
        w.load(firstLines(file, n));
        const std::vector<std::string> after = parameterFileLines(w.state);
        for (size_t k = 1; k <= 89; ++k) {
            EXPECT_EQ(after[k - 1], expectedLine(n, k, file, before))
                << "file of " << n << " lines, line " << k;
        }
        // The file's line 62 sets both effects; a file that stops at 61 clears both.
        const int16_t effectY = n >= 74 ? 12 : n == 61 ? 0 : 6;
        EXPECT_EQ(w.state.twist.EffectY, effectY) << n;
        EXPECT_EQ(w.cleans, 1) << n;
        EXPECT_TRUE(w.notes.empty());
    }
}

TEST(ParameterFile, FilesEndingInsideAGroupRepeatTheLastLine) {
    const std::vector<std::string> file = parameterFileLines(figure());

    Window w17 = windowBefore();
    w17.load(firstLines(file, 17));
    EXPECT_EQ(w17.state.fields[Field::OffsetX], "16.5");
    for (Field f : {Field::OffsetY, Field::PenSize, Field::StepSize, Field::Times}) {
        EXPECT_EQ(w17.state.fields[f], "16.5") << kFieldNames[index(f)];
    }
    EXPECT_EQ(w17.state.fields[Field::SpiralMoveY], "");
    EXPECT_EQ(w17.state.PenstyleIndex, 0);

    // Line 35 holds green Maximum (9): the rest of the colour group receives 9.
    Window w35 = windowBefore();
    w35.load(firstLines(file, 35));
    EXPECT_EQ(w35.state.colours.Green.Contrast, 9);
    EXPECT_EQ(w35.state.colours.Green.Effect, 9);
    EXPECT_EQ(w35.state.colours.Blue.Minimum, 9);
    EXPECT_FALSE(w35.state.colours.Rotate);
    EXPECT_EQ(w35.state.colours.Blue.Effect, 9);
    EXPECT_EQ(w35.state.PatternIndex, 1);  // the next group is not read

    // Line 60 holds Propeller (checked): Flower receives it; both effects are cleared.
    Window w60 = windowBefore();
    w60.state.boxes.Flower = false;
    w60.load(firstLines(file, 60));
    EXPECT_TRUE(w60.state.boxes.Flower);
    EXPECT_EQ(w60.state.twist.EffectX, 0);
    EXPECT_EQ(w60.state.twist.EffectY, 0);
}

// An empty file clears the texts and both colours (the window's background 2 changes to 0, hence
// one clean) but leaves the pen style at 2.
TEST(ParameterFile, EmptyAndOneLineFiles) {
    Window empty = windowBefore();
    empty.load({});
    for (size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(empty.state.fields.text[i], "") << i;
    EXPECT_EQ(empty.state.CurrentColour, 0);
    EXPECT_EQ(empty.state.BackgroundColour, 0);
    EXPECT_EQ(empty.cleans, 1);
    EXPECT_EQ(empty.state.PenstyleIndex, 2);

    Window one = windowBefore();
    // A single line repeats through the first group, so the texts up to StretchY and both colours
    // become 5. RadiusX, in a later group, is emptied.
    one.load({"5"});
    EXPECT_EQ(one.state.fields[Field::AmplitudeX], "5");
    EXPECT_EQ(one.state.fields[Field::StretchY], "5");
    EXPECT_EQ(one.state.fields[Field::RadiusX], "");
    EXPECT_EQ(one.state.CurrentColour, 5);
    EXPECT_EQ(one.state.BackgroundColour, 5);
}

// The drawing window already has the figure's background, so loading must not clean it.
TEST(ParameterFile, BackgroundAlreadyInPlaceIsNotCleaned) {
    Window w = windowBefore();
    w.drawingBackground = figure().BackgroundColour;
    w.load(parameterFileLines(figure()));
    EXPECT_EQ(w.cleans, 0);
}

TEST(ParameterFile, LineNinetyIsANoteAndLaterLinesAreIgnored) {
    std::vector<std::string> lines = parameterFileLines(figure());
    lines.push_back("Press Draw");
    for (int i = 91; i <= 10000; ++i) lines.push_back("line " + std::to_string(i));
    Window w = windowBefore();
    w.load(lines);
    EXPECT_EQ(w.notes, std::vector<std::string>{"Press Draw"});

    lines.resize(89);
    lines.push_back("   ");
    Window blank = windowBefore();
    blank.load(lines);
    EXPECT_TRUE(blank.notes.empty());
}

// Every field is checked except the pen style value and the six Vorta and Combine texts.
TEST(ParameterFile, OnlyTheFigureFieldsAreChecked) {
    Window w;
    w.load(parameterFileLines(figure()));
    std::set<Field> expected;
    for (size_t i = 0; i < kFieldCount; ++i) expected.insert(static_cast<Field>(i));
    for (Field f : {Field::PenStyleValue, Field::VortaX, Field::VortaY, Field::VortaPowerX,
                    Field::VortaPowerY, Field::CombineX, Field::CombineY}) {
        expected.erase(f);
    }
    EXPECT_EQ(w.checkedFields, expected);
}

// With pen style 0, the pattern list and Ink stay disabled, so the window keeps pattern 1 and ink
// 5.
TEST(ParameterFile, PatternAndInkFollowThePenStyleLoadedBeforeThem) {
    for (int32_t penstyle : {0, 7}) {
        ParameterFileContent c = figure();
        c.PenstyleIndex = penstyle;
        Window w = windowBefore();
        w.load(parameterFileLines(c));
        const bool taken = penstyle == 7;
        EXPECT_EQ(w.state.PatternIndex, taken ? 3 : 1) << penstyle;
        EXPECT_EQ(w.state.InkColour, taken ? 0x00FF00 : 5) << penstyle;
    }
}

// Each bad value leaves its own item as it was, while the rest of the file still loads. The values
// are too large or too small for their number type, or outside a list's entries, or not a box
// value of 0 or 1.
TEST(ParameterFile, ValuesTheirTargetsCannotTakeLeaveThemUnchanged) {
    struct Case {
        size_t line;
        const char* text;
    };
    // A Minimum line is one item: a Minimum that does not fit leaves the channel's mirror flag
    // as it was too (lines 29 and 39, red's flag cleared before, blue's set).
    const Case cases[] = {
        {13, "1e400"}, {13, "3000000000"}, {27, "1e10"},   {27, "13"},     {28, "-1"},
        {28, "111"},   {44, "8"},          {45, "-1e400"}, {29, "-1e400"}, {29, "40000"},
        {31, "1e39"},  {33, "32768"},      {52, "3"},      {52, "-1"},     {63, "-1e39"},
        {75, "1e400"}, {89, "1e5"},        {29, "-40000"}, {39, "40000"},
    };
    const std::vector<std::string> file = parameterFileLines(figure());
    const std::vector<std::string> before = parameterFileLines(windowBefore().state);
    for (const Case& c : cases) {
        std::vector<std::string> lines = file;
        lines[c.line - 1] = c.text;
        Window w = windowBefore();
        w.load(lines);
        const std::vector<std::string> after = parameterFileLines(w.state);
        EXPECT_EQ(after[c.line - 1], before[c.line - 1]) << c.line << ": " << c.text;
        // Everything else still loads.
        const size_t other = c.line == 89 ? 88 : 89;
        EXPECT_EQ(after[other - 1], file[other - 1]) << c.line << ": " << c.text;
    }
}

// Numbers are read from their leading part: "  12abc" gives 12, "2,5" gives 2 because the comma
// ends the number, and NaN or unreadable bytes give 0. Box values round: 0.6 gives checked, while
// 2 gives cleared.
TEST(ParameterFile, OddButReadableValues) {
    struct Case {
        size_t line;
        std::string text;
        const char* result;  // the line as the loaded state writes it; null: the text itself
    };
    const Case cases[] = {
        {1, "1e400", nullptr},  // field texts go in as they stand
        {1, std::string("1\0<x\xC3\xA9", 6), nullptr},
        {13, "  12abc", " 12"},
        {13, "NaN", " 0"},
        {31, "2,5", "2"},
        {29, "-0.4", "0"},  // mirrored, Minimum 255.6 rounds to 256
        {52, "2", "0"},     // a greyed box reads as cleared
        {52, "0.6", "1"},
        {62, "70000", " 0"},  // cleared by the group before, then left so
        {63, std::string("\0\x01\xFF", 3), " 0"},
        {87, "3.4e38", " 3.4E+38"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = parameterFileLines(figure());
        lines[c.line - 1] = c.text;
        Window w = windowBefore();
        w.load(lines);
        const std::string after = parameterFileLines(w.state)[c.line - 1];
        EXPECT_EQ(after, c.result ? std::string(c.result) : c.text) << c.line << ": " << c.text;
    }
    std::vector<std::string> lines = parameterFileLines(figure());
    lines[28] = "-0.4";
    Window w;
    w.load(lines);
    EXPECT_TRUE(w.state.colours.ReverseX);
    EXPECT_EQ(w.state.colours.Red.Minimum, 256);
}

TEST(ParameterFile, OneMegabyteLinesGoIntoFieldsAndNumbersAlike) {
    std::vector<std::string> lines = parameterFileLines(figure());
    const std::string digits(1 << 20, '7');
    lines[0] = digits;
    // A million digits overflow every number type, so this line is rejected like any other
    // out-of-range value.
    lines[12] = digits;  // far beyond any number: CurrentColour stays
    Window w = windowBefore();
    w.load(lines);
    EXPECT_EQ(w.state.fields[Field::AmplitudeX], digits);
    EXPECT_EQ(w.state.CurrentColour, 1);
}

// A "/" reports a sliders conflict; a "<" reports both a sliders conflict and the Auto Clean
// question.
TEST(LoadCheck, WhatEachTextAsksFor) {
    struct Case {
        const char* text;
        bool sliders;
        bool autoClean;
    };
    const Case cases[] = {{"12", false, false},
                          {"1/2", true, false},
                          {"1<2", true, true},
                          {"<", true, true},
                          {"", false, false}};
    for (const Case& c : cases) {
        const LoadCheck check = loadCheck(c.text);
        EXPECT_EQ(check.slidersConflict, c.sliders) << c.text;
        EXPECT_EQ(check.autoCleanQuestion, c.autoClean) << c.text;
    }
}

}  // namespace
}  // namespace curvana::files
