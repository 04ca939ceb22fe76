/*
 * Tests the 45-line definitions file. Each line holds a value, then an apostrophe and a comment.
 * definitionsFileLines writes a settings state, and readDefinitionsLines turns lines into a
 * DefinitionsLoad of optional values; a value is absent when its line is missing or rejected.
 * apply copies the present values into a DefinitionsState, and describe prints a state so two
 * states can be compared as one string. The round-trip tests write, read, apply and compare. The
 * per-line tests read a file of empty lines with one line set, checking parsing, range limits and
 * scaling by screen size. Other tests cover a file on disk, the defaults for a missing file, and
 * the shipped file.
 */
#include "files/definitions_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/runtime_error.h"
#include "files/temp_folder.h"
#include "files/text_file.h"

namespace curvana::files {
namespace {

using namespace std::string_literals;

// At 15 twips per pixel (see WindowHeight below), 1024 pixels high gives 15360 twips.
constexpr ScreenSize kScreen{1280, 1024};  // 19200 x 15360 twips

// The set-up applying a load to the settings, as the parameter window does; pen modes and
// pen styles are lists of 13 and 111 entries.
void apply(const DefinitionsLoad& load, DefinitionsState& s) {
    // Copies only a present value, so anything the load lacks keeps the state's current value.
    auto set = [](auto& target, const auto& source) {
        if (source) target = *source;
    };
    applyChannelLoads(load, s.colours);
    set(s.BackgroundRed, load.BackgroundRed);
    set(s.BackgroundGreen, load.BackgroundGreen);
    set(s.BackgroundBlue, load.BackgroundBlue);
    set(s.FrameBackColour, load.FrameBackColour);
    set(s.FrameForeColour, load.FrameForeColour);
    set(s.AutorunMode, load.AutorunMode);
    set(s.AutoCleanSetting, load.AutoCleanSetting);
    set(s.PersistentDrawing, load.PersistentDrawing);
    // The text fields take the line's own text rather than the parsed number, so "2,5" stays "2,5"
    // even though its value is 2.
    if (load.StepSize) s.StepSizeText = load.StepSize->text;
    if (load.Times) s.TimesText = load.Times->text;
    if (load.PenSize) s.PenSizeText = load.PenSize->text;
    // Index loads are applied only within the list sizes, 13 pen modes and 111 pen styles. A load
    // the reader accepted, such as pen mode 16, therefore leaves the state unchanged.
    if (load.PenModeIndex && *load.PenModeIndex < 13) s.PenModeIndex = *load.PenModeIndex;
    if (load.PenstyleIndex && *load.PenstyleIndex >= 0 && *load.PenstyleIndex < 111) {
        s.PenstyleIndex = *load.PenstyleIndex;
    }
    if (load.PenStyleValue) s.PenStyleValueText = load.PenStyleValue->text;
    set(s.WindowHeight, load.WindowHeight);
    set(s.WindowTop, load.WindowTop);
    set(s.WindowWidth, load.WindowWidth);
    set(s.WindowLeft, load.WindowLeft);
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
}

// Prints every field of the state, so one EXPECT_EQ shows every difference. Floats use the
// stream's default six significant digits, so states are compared at that precision.
std::string describe(const DefinitionsState& s) {
    std::ostringstream o;
    for (const Channel* c : {&s.colours.Red, &s.colours.Green, &s.colours.Blue}) {
        o << "channel " << c->Minimum << ' ' << c->Maximum << ' ' << c->Contrast << ' '
          << c->Randomize << ' ' << c->Effect << '\n';
    }
    o << "background " << s.BackgroundRed << ' ' << s.BackgroundGreen << ' ' << s.BackgroundBlue
      << " frame " << s.FrameBackColour << ' ' << s.FrameForeColour << " autorun " << s.AutorunMode
      << " clean " << s.AutoCleanSetting << " redraw " << s.PersistentDrawing << "\ntexts '"
      << s.StepSizeText << "' '" << s.TimesText << "' '" << s.PenSizeText << "' '"
      << s.PenStyleValueText << "' lists " << s.PenModeIndex << ' ' << s.PenstyleIndex
      << "\nwindow " << s.WindowHeight << ' ' << s.WindowTop << ' ' << s.WindowWidth << ' '
      << s.WindowLeft << " offsets " << s.DrawOffsetX << ' ' << s.DrawOffsetY << " parts "
      << s.DrawPartX << ' ' << s.DrawPartY << " delay " << s.AutorunDelay << "\npreview "
      << s.PreviewRadius << ' ' << s.PreviewTimes << ' ' << s.PreviewStepSize << " sliders "
      << s.Sliders << " ink " << s.InkColour << " editor '" << s.EditorCommand << "'";
    return o.str();
}

// Reads a file of 45 empty lines in which line `line` holds `text`.
DefinitionsLoad readOneLine(int line, const std::string& text, ScreenSize screen = kScreen) {
    // All other lines stay empty; `line` counts from 1.
    std::vector<std::string> lines(kDefinitionsLineCount);
    lines[static_cast<size_t>(line - 1)] = text;
    DefinitionsContext context;
    context.screen = screen;
    return readDefinitionsLines(lines, context);
}

// Values away from the defaults. Blue's minimum lies above its maximum, and the round trip keeps
// them so. The window height equals the screen height, which the writer writes as 0 and the reader
// turns back into 15360.
DefinitionsState settings() {
    DefinitionsState s;
    s.colours.Red = {
        .Contrast = -12.5f, .Minimum = 10, .Maximum = 20, .Effect = 17, .Randomize = 30};
    s.colours.Green = {
        .Contrast = 50, .Minimum = 0, .Maximum = 255, .Effect = 87, .Randomize = 200};
    s.colours.Blue = {.Contrast = 0.25f, .Minimum = 128, .Maximum = 1, .Effect = 1, .Randomize = 0};
    s.BackgroundRed = 10;
    s.BackgroundGreen = 20;
    s.BackgroundBlue = 255;
    s.FrameBackColour = 0x808080;
    s.FrameForeColour = 0x00FFFF;
    s.AutorunMode = 3;
    s.AutoCleanSetting = 0;
    s.PersistentDrawing = false;
    s.StepSizeText = "250";
    s.TimesText = "2.5";
    s.PenSizeText = "3";
    s.PenModeIndex = 12;
    s.PenstyleIndex = 110;
    s.PenStyleValueText = "500";
    s.WindowHeight = kScreen.heightPixels * 15.0;
    s.WindowWidth = s.WindowHeight;
    s.WindowTop = 300;
    // A fractional left offset must come back exactly.
    s.WindowLeft = 1500.5;
    s.DrawOffsetX = 100;
    s.DrawOffsetY = -40;
    s.DrawPartX = 0.75f;
    s.DrawPartY = 1.25f;
    s.AutorunDelay = 1500;
    // On this screen the file holds 0.12 for this radius, and reading scales 0.12 back to 0.096
    // (see PreviewLines).
    s.PreviewRadius = 0.096f;
    s.PreviewTimes = 3;
    s.PreviewStepSize = 5001;
    s.Sliders = true;
    s.InkColour = 0x0000FF;
    s.EditorCommand = "kate --new";
    return s;
}

TEST(DefinitionsWriter, WritesValuesWithTheirComments) {
    DefinitionsState s = settings();
    // The negative preview counts are written as their absolute values, 2 and 7003. When read, a
    // leading minus sign sets a separate flag (see PreviewLines). An empty pen size text leaves
    // the line starting with a blank.
    s.PreviewTimes = -2;
    s.PreviewStepSize = -7003;
    s.PenSizeText = "";
    std::vector<std::string> lines = definitionsFileLines(s, kScreen);
    ASSERT_EQ(lines.size(), 45u);
    struct Case {
        int line;
        const char* text;
    };
    const Case cases[] = {
        {1, "10 ' foreground red minimum (0-255)"},
        {3, "-12.5 ' foreground red contrast (-50 - 50)"},
        {15, "1 ' foreground blue effect (0=one color 1-16=color effects 17=random)"},
        {17, "20 ' background green (0-255)  <- all three = 255 results in white"},
        {19, "8421504 ' frame background color (RGB-value=65536*blue+256*green+red)"},
        {22, "0 ' Auto clean (1=yes 0=no)"},
        {23, "0 ' Auto redraw (1=yes 0=no - auto redraw is necessary for print/save!)"},
        {24, "250 ' step size (default: 100)"},
        {26, " ' pen size (1=default)"},
        {28,
         "110 ' pen style (0=dot 1-5 lines 6-11 rectangles 12 circle 13-32 ellipses 33-41 "
         "radiate)"},
        {30,
         "0 ' height of program window (0=screen height - else absolute value for example: "
         "10000)"},
        {32,
         "0 ' width of program window (0=sized to screen height - else absolute value e.g.: "
         "8000)"},
        {33, "1500.5 ' window offset from left side of screen (absolute value)"},
        {35, "-40 ' drawing offset from top of program window"},
        {36, "0.75 ' part of screen in x-direction used for drawing (1=recommended)"},
        {39, "0.12 ' preview radius (0=no preview <0=always use frame foreground color)"},
        {40, "2 ' preview number of times drawn"},
        {41, "7003 ' preview step size"},
        {42, "1 ' 0=enter values/numbers 1=use sliders "},
        {44, "0 ' 0=no mirror  1=x mirror  2=y mirror  3=x and y mirror"},
        {45, "kate --new ' text editor to be used for opening readme.txt from the program"},
    };
    // Case line numbers count from 1, as in the file.
    for (const Case& c : cases) EXPECT_EQ(lines[static_cast<size_t>(c.line - 1)], c.text) << c.line;

    s.PersistentDrawing = true;
    s.WindowHeight = 9000;
    s.WindowWidth = 15360;  // as wide as the screen is high, but not square
    // With the height no longer the screen height, both height and width are written as absolute
    // values. A width of 0 only means "sized to screen height".
    lines = definitionsFileLines(s, kScreen);
    EXPECT_EQ(lines[22], "1 ' Auto redraw (1=yes 0=no - auto redraw is necessary for print/save!)");
    EXPECT_EQ(lines[29].substr(0, 7), "9000 ' ");
    EXPECT_EQ(lines[31].substr(0, 8), "15360 ' ");
}

TEST(DefinitionsFile, WritingThenReadingReproducesTheSettings) {
    // The default state is tested too, so its values must also survive writing and reading. Each
    // read is applied to a default state, so a value the reader drops would go unnoticed only
    // where it equals the default.
    for (const DefinitionsState& original : {settings(), DefinitionsState{}}) {
        DefinitionsContext context;
        context.screen = kScreen;
        const DefinitionsLoad load =
            readDefinitionsLines(definitionsFileLines(original, kScreen), context);
        DefinitionsState read;
        apply(load, read);
        EXPECT_EQ(describe(read), describe(original));
    }
}

TEST(DefinitionsFile, ThroughAFileOnDisk) {
    TempFolder folder;
    const std::string path = folder.path(std::string(kDefinitionsFileName));
    DefinitionsState original = settings();
    // The editor command holds bytes above 0x7F, which must survive the file unchanged.
    original.EditorCommand =
        "/opt/\xC3\xA9"
        "dit";
    writeDefinitionsFile(path, original, kScreen);
    DefinitionsContext context;
    context.screen = kScreen;
    DefinitionsState read;
    apply(readDefinitionsFile(path, context), read);
    EXPECT_EQ(describe(read), describe(original));

    try {
        // Unlike the composition reader, this reader throws for a missing file, with kFileNotFound
        // as the error number.
        readDefinitionsFile(folder.path("none.txt"), context);
        FAIL() << "a missing file is an error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kFileNotFound);
    }
}

TEST(DefinitionsFile, AutoCleanLine) {
    struct Case {
        const char* text;
        std::optional<int32_t> setting;
        bool preserve;
        bool clearBox;
    };
    // Above 1 sets preserve: 3 gives setting 1, and 2 or 2.5 give setting 0, while 1.2 keeps 1. A
    // setting of 0 also asks to clear the box. "1e20" has no whole-number setting but still
    // preserves, and "1e400" gives nothing.
    const Case cases[] = {
        {"3", 1, true, false},
        {"2", 0, true, true},
        {"1", 1, false, false},
        {"0", 0, false, true},
        {"-1", -1, false, false},
        {"2.5", 0, true, true},
        {"1.2", 1, true, false},  // above 1 preserves, though it rounds to 1
        {"", std::nullopt, false, false},
        {"1e400", std::nullopt, false, false},
        {"1e20", std::nullopt, true, false},  // no whole number, but above 1
    };
    for (const Case& c : cases) {
        const DefinitionsLoad load = readOneLine(22, c.text);
        EXPECT_EQ(load.AutoCleanSetting, c.setting) << c.text;
        EXPECT_EQ(load.AutoPreserve, c.preserve) << c.text;
        EXPECT_EQ(load.ClearAutoClean, c.clearBox) << c.text;
    }
}

TEST(DefinitionsFile, PersistentDrawingLine) {
    struct Case {
        const char* text;
        std::optional<std::string> setting;
        bool on;
    };
    // The setting keeps the text before the apostrophe. A line without a number reads as "0" and
    // off, while any non-zero number, even 0.5, turns drawing on.
    const Case cases[] = {
        {"1 ' Auto redraw", "1", true}, {"2", "2", true},    {"0", "0", false},
        {"", std::nullopt, false},      {"abc", "0", false}, {"0.5", "0.5", true},
    };
    for (const Case& c : cases) {
        const DefinitionsLoad load = readOneLine(23, c.text);
        EXPECT_EQ(load.AutoRedrawSetting, c.setting) << c.text;
        EXPECT_EQ(load.PersistentDrawing, c.on) << c.text;
    }
    // A file that stops before line 23 leaves persistent drawing as it is.
    EXPECT_FALSE(readDefinitionsLines(std::vector<std::string>(22, "1"), {}).PersistentDrawing);
}

TEST(DefinitionsFile, WindowSizeAndOffsets) {
    struct Case {
        const char* height;
        const char* width;
        std::optional<double> expectedHeight;
        std::optional<double> expectedWidth;
        int32_t offset;  // what an offset line of "0" gives
    };
    // The screen is 19200 twips wide and 15360 high; the designed height is 6990.
    const Case cases[] = {
        {"0.5", "0", 7680, 7680, 256},
        {"0", "0", 15360, 15360, 512},
        {"0,5", "0,5", 15360, 15360, 512},  // counts as 0 for the zero test
        {"0.8", "0.5", 12288, 9600, 409},
        {"12000 ' h", "8000 ' w", 12000, 8000, 400},
        {"", "0", std::nullopt, 6990, 233},
        {"-5000", "-0.5", std::nullopt, std::nullopt, 233},
        {"1e9", "1e400", std::nullopt, std::nullopt, 233},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines(kDefinitionsLineCount);
        lines[29] = c.height;
        lines[31] = c.width;
        lines[33] = "0"s;
        lines[34] = "0 ' drawing offset"s;
        DefinitionsContext context;
        context.screen = kScreen;
        const DefinitionsLoad load = readDefinitionsLines(lines, context);
        EXPECT_EQ(load.WindowHeight, c.expectedHeight) << c.height;
        EXPECT_EQ(load.WindowWidth, c.expectedWidth) << c.width;
        EXPECT_EQ(load.DrawOffsetX, c.offset) << c.height;
        EXPECT_EQ(load.DrawOffsetY, c.offset) << c.height;
    }
    EXPECT_EQ(readOneLine(34, "120").DrawOffsetX, 120);
    EXPECT_EQ(readOneLine(31, "-300").WindowTop, -300);
    EXPECT_EQ(readOneLine(33, "1e7").WindowLeft, std::nullopt);
}

TEST(DefinitionsFile, PreviewLines) {
    struct Case {
        ScreenSize screen;
        const char* text;
        float radius;
    };
    // On 1280x1024, 0.12 reads as 0.096, a factor of 0.8, and "0,24" and "-0.5" scale the same
    // way. On 640x480 it reads as 0. An empty line gives 0.12 on 1024x768 and 0 on 800x480.
    // "1e39", beyond a float, gives the same 0.096 as 0.12.
    const Case cases[] = {
        {{1280, 1024}, "0.12", 0.096f}, {{640, 480}, "0.12", 0},       {{1024, 768}, "", 0.12f},
        {{1280, 1024}, "0,24", 0.192f}, {{1280, 1024}, "-0.5", -0.4f}, {{800, 480}, "", 0},
        {{1280, 1024}, "1e39", 0.096f},
    };
    for (const Case& c : cases) {
        const DefinitionsLoad load = readOneLine(39, c.text, c.screen);
        ASSERT_TRUE(load.PreviewRadius) << c.text;
        EXPECT_FLOAT_EQ(*load.PreviewRadius, c.radius) << c.text;
    }

    struct Sign {
        int line;
        const char* text;
        std::optional<int32_t> value;
        bool flag;
    };
    // The flag is set only when the minus sign is the line's first character; " -2" still gives 2
    // but no flag. 40000 is rejected as a count of times.
    const Sign signs[] = {
        {40, "-2", 2, true},       {40, " -2", 2, false},
        {40, "3", 3, false},       {40, "40000", std::nullopt, false},
        {41, "-7003", 7003, true}, {41, "7003", 7003, false},
    };
    for (const Sign& s : signs) {
        const DefinitionsLoad load = readOneLine(s.line, s.text);
        if (s.line == 40) {
            EXPECT_EQ(load.PreviewTimes, s.value) << s.text;
            EXPECT_EQ(load.ColourSampleOff, s.flag) << s.text;
        } else {
            EXPECT_EQ(load.PreviewStepSize, s.value) << s.text;
            EXPECT_EQ(load.ColourDialogPersistent, s.flag) << s.text;
        }
    }
}

TEST(DefinitionsFile, MirrorLine) {
    struct Case {
        const char* text;
        std::optional<bool> x, y;
    };
    // 0 to 3 set x by 1 and y by 2. Other numbers, fractions and overflowing values leave both
    // mirrors unset.
    const Case cases[] = {
        {"0", false, false},
        {"1", true, false},
        {"2", false, true},
        {"3 ' both", true, true},
        {"", false, false},  // read even when empty
        {"5", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const DefinitionsLoad load = readOneLine(44, c.text);
        EXPECT_EQ(load.XMirror, c.x) << c.text;
        EXPECT_EQ(load.YMirror, c.y) << c.text;
    }
}

TEST(DefinitionsFile, TextLinesAndTheirNumbers) {
    // The text ends at the first apostrophe and loses its surrounding blanks. A line of a
    // megabyte, or one with only a comment, gives no command.
    const DefinitionsLoad editor = readOneLine(45, "C:\\Bob's\\edit.exe ' text editor");
    EXPECT_EQ(editor.EditorCommand, "C:\\Bob");  // an apostrophe ends the value
    EXPECT_EQ(readOneLine(45, "  gedit  ' x").EditorCommand, "gedit");
    EXPECT_EQ(readOneLine(45, std::string(1 << 20, 'e')).EditorCommand, std::nullopt);
    EXPECT_EQ(readOneLine(45, " ' nothing").EditorCommand, std::nullopt);

    using Step = std::optional<ValueAndText<int32_t>>;
    EXPECT_EQ(readOneLine(24, "250 ' step").StepSize, (Step{{250, "250"}}));
    // The step size, pen size and pen style value lines keep their text with the value. "2,5"
    // gives step size 2, but "0,5" gives Times 0.5. Zero, negative and overflowing values give
    // nothing. A pen size of 0.3 gives 1, while 0 and 32767 give nothing.
    EXPECT_EQ(readOneLine(24, "2,5").StepSize, (Step{{2, "2,5"}}));
    EXPECT_EQ(readOneLine(24, "0").StepSize, std::nullopt);
    EXPECT_EQ(readOneLine(24, "-5").StepSize, std::nullopt);
    EXPECT_EQ(readOneLine(24, "1e12").StepSize, std::nullopt);

    using Times = std::optional<ValueAndText<float>>;
    EXPECT_EQ(readOneLine(25, "0,5").Times, (Times{{0.5f, "0,5"}}));
    EXPECT_EQ(readOneLine(25, "0").Times, std::nullopt);

    using Pen = std::optional<ValueAndText<int16_t>>;
    EXPECT_EQ(readOneLine(26, "3").PenSize, (Pen{{3, "3"}}));
    EXPECT_EQ(readOneLine(26, "0.3").PenSize, (Pen{{1, "0.3"}}));
    EXPECT_EQ(readOneLine(26, "0").PenSize, std::nullopt);
    EXPECT_EQ(readOneLine(26, "32767").PenSize, std::nullopt);

    EXPECT_EQ(readOneLine(29, "500").PenStyleValue, (Step{{500, "500"}}));
    EXPECT_EQ(readOneLine(29, "0").PenStyleValue, std::nullopt);
}

TEST(DefinitionsFile, NumbersTheirTargetsCannotTake) {
    struct Case {
        int line;
        const char* text;
        bool taken;
    };
    // Each file sets one line and leaves the rest empty, so the OR holds only if that line's own
    // field was taken. This relies on empty lines giving none of these fields. Pen modes up to
    // 16.4 (read as 16) are accepted here, though apply keeps only indexes below 13. NaN passes as
    // a contrast, but 1e39 does not.
    const Case cases[] = {
        {1, "40000", false},  {1, "255", true},          {21, "70000", false},
        {19, "1e400", false}, {19, "16777215", true},    {27, "13", true},
        {27, "16.4", true},   {27, "17", false},         {27, "-1", false},
        {28, "200", true},    {28, "1e12", false},       {42, "3", false},
        {42, "2", true},      {38, "3000000000", false}, {3, "1e39", false},
        {3, "NaN", true},
    };
    for (const Case& c : cases) {
        const DefinitionsLoad load = readOneLine(c.line, c.text);
        const bool taken = load.Red.Minimum || load.AutorunMode || load.FrameBackColour ||
                           load.PenModeIndex || load.PenstyleIndex || load.Sliders ||
                           load.AutorunDelay || load.Red.Contrast;
        EXPECT_EQ(taken, c.taken) << c.line << ": " << c.text;
    }
    // Sliders accepts 2 but reads it as false.
    EXPECT_EQ(readOneLine(42, "2").Sliders, false);  // the greyed state reads as cleared
    EXPECT_EQ(readOneLine(27, "16.4").PenModeIndex, 16);
    // Number lines keep the "'": a line of nothing but a comment reads as 0.
    EXPECT_EQ(readOneLine(38, " ' delay").AutorunDelay, 0);
    // On the red contrast line, "2,5" reads as 2, while on the x drawing part line "0,75" reads as
    // 0.75.
    EXPECT_EQ(readOneLine(3, "2,5").Red.Contrast, 2.0f);
    EXPECT_EQ(readOneLine(36, "0,75").DrawPartX, 0.75f);
}

TEST(DefinitionsFile, ColoursSetAtTheEnd) {
    std::vector<std::string> lines(kDefinitionsLineCount);
    lines[0] = "300"s;  // beyond a colour part: taken as 255
    lines[5] = "-5"s;
    lines[10] = "7"s;
    lines[15] = "1"s;
    lines[17] = "2"s;
    const DefinitionsLoad load = readDefinitionsLines(lines, {});
    EXPECT_EQ(load.CurrentColour, 255 + 7 * 65536);
    EXPECT_EQ(load.BackgroundColour, 1 + 2 * 65536);

    // Even a file with no lines gives both colours, built from the start values.
    const DefinitionsLoad empty = readDefinitionsLines({}, {});
    EXPECT_EQ(empty.CurrentColour, 0x00FFFF);  // from the start values 255, 255, 0
    EXPECT_EQ(empty.BackgroundColour, 0);
}

TEST(DefinitionsFile, ShortLongAndDamagedFiles) {
    // An empty file and one of ten lines: the missing lines leave everything as it is.
    for (size_t n : {0, 10}) {
        const DefinitionsLoad load = readDefinitionsLines(std::vector<std::string>(n, "9"), {});
        EXPECT_EQ(load.Green.Maximum, n == 10 ? std::optional<int16_t>(9) : std::nullopt);
        EXPECT_FALSE(load.Blue.Maximum);
        EXPECT_FALSE(load.PersistentDrawing);
        EXPECT_FALSE(load.PreviewRadius);
        EXPECT_FALSE(load.XMirror);
        EXPECT_FALSE(load.EditorCommand);
    }

    // Lines after the 45th are ignored.
    std::vector<std::string> many(10000, "gedit");
    EXPECT_EQ(readDefinitionsLines(many, {}).EditorCommand, "gedit");

    // Binary junk: NULs and high bytes read as texts or as no number, never as damage to the
    // reading itself.
    std::vector<std::string> junk(kDefinitionsLineCount);
    for (size_t i = 0; i < junk.size(); ++i) {
        // Each line gets 300 bytes from a fixed pattern covering every byte value, including NUL
        // and bytes above 0x7F.
        for (int b = 0; b < 300; ++b) junk[i] += static_cast<char>((b * 37 + i * 11) % 256);
    }
    junk[0] = std::string("\0\x01 12", 5);
    const DefinitionsLoad load = readDefinitionsLines(junk, {});
    EXPECT_EQ(load.Red.Minimum, 0);
    // Whatever the bytes, the current colour is still built and stays within 24 bits.
    ASSERT_TRUE(load.CurrentColour);
    EXPECT_GE(*load.CurrentColour, 0);
    EXPECT_LE(*load.CurrentColour, 0xFFFFFF);
}

TEST(DefinitionsFile, MissingFile) {
    DefinitionsContext context;
    context.screen = {1024, 768};
    // On a 1024x768 screen the defaults give a square window of 768 * 15 = 11520 twips at the top
    // left, a preview radius of 0.12 and a white current colour.
    const DefinitionsLoad load = definitionsFileMissing(context);
    EXPECT_EQ(load.WindowHeight, 11520);
    EXPECT_EQ(load.WindowWidth, 11520);
    EXPECT_EQ(load.WindowTop, 0);
    EXPECT_EQ(load.WindowLeft, 0);
    EXPECT_EQ(load.PreviewRadius, 0.12f);
    EXPECT_EQ(load.CurrentColour, 0xFFFFFF);
    EXPECT_FALSE(load.PersistentDrawing);  // stays on as set up
}

TEST(DefinitionsFile, PlainValuesGoToTheirHomes) {
    std::vector<std::string> lines = definitionsFileLines(settings(), kScreen);
    // 3 on the auto clean line gives setting 1 with preserve, as in AutoCleanLine.
    lines[21] = "3"s;  // Auto Clean 1 with preserve
    ColourSettings colours = DefinitionsState::startColours();
    RunState run;
    FigureParameters figure;
    DefinitionsContext context;
    context.screen = kScreen;
    // applyPlainValues spreads the load over the colour settings, the run state and the figure
    // parameters; values the file does not hold keep their start values.
    applyPlainValues(readDefinitionsLines(lines, context), colours, run, figure);

    EXPECT_EQ(colours.Red.Minimum, 10);
    EXPECT_EQ(colours.Red.Contrast, -12.5f);
    EXPECT_EQ(colours.Green.Effect, 87);
    EXPECT_EQ(colours.Red.EndMinimum, 255);  // not in the file
    EXPECT_EQ(run.AutorunMode, 3);
    EXPECT_EQ(run.AutoCleanSetting, 1);
    EXPECT_TRUE(run.AutoPreserve);
    EXPECT_EQ(run.AutoRedrawSetting, "0");
    EXPECT_EQ(figure.StepSize, 250);
    EXPECT_EQ(figure.Times, 2.5f);
    EXPECT_EQ(figure.PenStyleValue, 500);
    EXPECT_EQ(run.DrawOffsetX, 100);
    EXPECT_EQ(run.DrawOffsetY, -40);
    EXPECT_EQ(run.DrawPartY, 1.25f);
    EXPECT_EQ(run.AutorunDelay, 1500);
    EXPECT_FLOAT_EQ(run.PreviewRadius, 0.096f);
    EXPECT_EQ(run.PreviewTimes, 3);
    EXPECT_EQ(run.PreviewStepSize, 5001);
    // The colours come from the minima 10, 0 and 128 and the backgrounds 10, 20 and 255, combined
    // as red + 256 * green + 65536 * blue.
    EXPECT_EQ(run.CurrentColour, 10 + 0 * 256 + 128 * 65536);
    EXPECT_EQ(run.BackgroundColour, 10 + 20 * 256 + 255 * 65536);
}

TEST(DefinitionsFile, ShippedFileHoldsTheStartValues) {
    namespace fs = std::filesystem;
    const fs::path shipped =
        fs::path(CURVANA_TEST_DATA).parent_path().parent_path() / "data" / kDefinitionsFileName;
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in) << shipped;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, joinTextLines(shippedDefinitionsLines()))
        << "data/vortadef.txt must be rewritten from shippedDefinitionsLines()";

    DefinitionsContext context;
    context.screen = {1024, 768};
    DefinitionsState read;
    apply(readDefinitionsLines(splitTextLines(bytes), context), read);
    // Read on 1024x768, the shipped file gives the default state except for a square window of 0.8
    // * 11520 = 9216 twips at the top left and drawing offsets of 250.
    DefinitionsState expected;
    expected.WindowHeight = expected.WindowWidth = 0.8 * 11520;
    expected.WindowTop = expected.WindowLeft = 0;
    expected.DrawOffsetX = expected.DrawOffsetY = 250;
    EXPECT_EQ(describe(read), describe(expected));
}

}  // namespace
}  // namespace curvana::files
