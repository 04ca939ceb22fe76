// Save and Load of parameter files through the parameter window, the load check, old short
// files, wrong extensions, failures, and a parameter file named on the command line.

#include <QFile>
#include <fstream>
#include <iterator>

#include "app/windows/program.h"
#include "files/text_file.h"
#include "render/qt/qimage_pictures.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

// A field's typed text and the text it has after saving and loading: the parameter fields
// come back with points for commas, the Vorta and Combine fields as they stand.
struct FieldCase {
    Field field;
    const char* typed;
    const char* loaded;
};
constexpr FieldCase kFieldCases[] = {
    {Field::AmplitudeX, "0,8", "0.8"},
    {Field::AmplitudeY, "0.7", "0.7"},
    {Field::FrequencyX, "3", "3"},
    {Field::FrequencyY, "2,5", "2.5"},
    {Field::Power1X, "1", "1"},
    {Field::Power1Y, "1,5", "1.5"},
    {Field::Power2X, "2", "2"},
    {Field::Power2Y, "1", "1"},
    {Field::RotationX, "0,25", "0.25"},
    {Field::RotationY, "0", "0"},
    {Field::StretchX, "1", "1"},
    {Field::StretchY, "1,1", "1.1"},
    {Field::RadiusX, "0,3", "0.3"},
    {Field::RadiusY, "0.2", "0.2"},
    {Field::OffsetX, "10", "10"},
    {Field::OffsetY, "-10", "-10"},
    {Field::SpiralFixedX, "1,01", "1.01"},
    {Field::SpiralFixedY, "1", "1"},
    {Field::SpiralMoveX, "0,99", "0.99"},
    {Field::SpiralMoveY, "", ""},
    {Field::VortaX, "0,5", "0,5"},
    {Field::VortaY, "0.4", "0.4"},
    {Field::VortaPowerX, "2,5", "2,5"},
    {Field::VortaPowerY, "1", "1"},
    {Field::CombineX, "0,1", "0,1"},
    {Field::CombineY, "0", "0"},
    {Field::PenSize, "2", "2"},
    {Field::PenStyleValue, "3,5", "3.5"},
    {Field::StepSize, "150", "150"},
    {Field::Times, "1", "1"},
};

// Entries at even multiples of three (0, 3, 6, 9) are checked and the rest unchecked, so one round
// trip covers both states: chkAltPower, chkXMirror, chkSqueeze and chkFlower end up checked.
constexpr const char* kBoxes[] = {"chkAltPower",  "chkAltSpiral", "chkCentreMirror", "chkXMirror",
                                  "chkYMirror",   "chkRibbon",    "chkSqueeze",      "chkRotate",
                                  "chkPropeller", "chkFlower"};

// Returns the saved file as its text lines, in file order, so tests can check single entries by
// index.
std::vector<std::string> fileLines(const std::string& path) {
    return files::readTextLines(path);
}

// Holds negative, fractional and full-range values so the round trip must keep signs and
// fractions. The second value of each brace list lands in Minimum, which the save test checks in
// the file: with ReverseX set, red Minimum 0 is written as -256; with ReverseY set, green Minimum
// 255 is written as -1; blue Minimum 40 is written as it stands because Rotate is false.
ColourSettings sampleColours() {
    ColourSettings c;
    c.Red = {12.5f, 0, 200, 5, 7, -3.25f, 10, 250, 3};
    c.Green = {-7, 255, 20, 87, 0, 4, 0, 255, 100};
    c.Blue = {0, 40, 41, 0, 200, 50, 1, 2, 0};
    c.ReverseX = true;
    c.ReverseY = true;
    c.Rotate = false;
    c.Xstep = 7.5f;
    c.Ystep = 30;
    c.Width = 3;
    return c;
}

// EffectX and EffectY differ on purpose: the file keeps one value for both, so after a load
// EffectY comes back as EffectX, 7. The factors run 0.5, 1.0 … 2.5 for X and -0.25 … -1.25 for Y.
TwistSettings sampleTwist() {
    TwistSettings t;
    t.EffectX = 7;
    t.EffectY = 12;
    t.XValue = 1.5f;
    t.YValue = -2;
    for (int i = 0; i < 5; ++i) {
        t.XFac[i] = 0.5f * float(i + 1);
        t.YFac[i] = -0.25f * float(i + 1);
    }
    return t;
}

// Compares the three channels field by field through a table of pointers to members, so red, green
// and blue go through the same nine checks without repeated code. The loose settings are compared
// after the loop.
void expectSameColours(const ColourSettings& a, const ColourSettings& b) {
    const Channel ColourSettings::*channels[] = {&ColourSettings::Red, &ColourSettings::Green,
                                                 &ColourSettings::Blue};
    for (auto ch : channels) {
        const Channel &x = a.*ch, &y = b.*ch;
        EXPECT_EQ(x.Contrast, y.Contrast);
        EXPECT_EQ(x.Minimum, y.Minimum);
        EXPECT_EQ(x.Maximum, y.Maximum);
        EXPECT_EQ(x.Effect, y.Effect);
        EXPECT_EQ(x.Randomize, y.Randomize);
        EXPECT_EQ(x.EndContrast, y.EndContrast);
        EXPECT_EQ(x.EndMinimum, y.EndMinimum);
        EXPECT_EQ(x.EndMaximum, y.EndMaximum);
        EXPECT_EQ(x.EndRandomize, y.EndRandomize);
    }
    EXPECT_EQ(a.ReverseX, b.ReverseX);
    EXPECT_EQ(a.ReverseY, b.ReverseY);
    EXPECT_EQ(a.Rotate, b.Rotate);
    EXPECT_EQ(a.Xstep, b.Xstep);
    EXPECT_EQ(a.Ystep, b.Ystep);
    EXPECT_EQ(a.Width, b.Width);
}

// Drives Save and Load through the parameter window's buttons with a scripted platform that
// supplies file names and answers and records every message shown.
class FileCommandsTest : public WindowFixture {
protected:
    // Definitions come first so the windows are built from them; messages raised while setting up
    // are cleared so each test sees only what its own actions produce.
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
    }

    // The queued name answers the next file dialog; with nothing queued the dialog counts as
    // cancelled.
    void save(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command4")->click();
    }
    void load(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command5")->click();
    }
    // Every file a test writes or reads sits in the fixture's folder, joined with a forward slash.
    std::string path(const std::string& name) const { return folder() + "/" + name; }

    // A parameter file of the given lines; the rest of the lines of a full file are empty.
    void writeLines(const std::string& name, const std::vector<std::string>& lines) {
        files::writeTextLines(path(name), lines);
    }

    // Keeps the texts in the order the messages were shown, so a test can compare the whole
    // sequence at once.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages) texts.push_back(m.text);
        return texts;
    }

    QComboBox* penStyles() const { return window->list("lstPenstyle"); }
};

// Fills every field, list, box and colour with a value other than its default, saves, overwrites
// them all, then loads and expects each one back.
TEST_F(FileCommandsTest, SavingAndLoadingReproducesTheWholeFigure) {
    for (const FieldCase& c : kFieldCases) window->setFieldText(c.field, c.typed);
    window->list("lstPenMode")->setCurrentIndex(6);
    const int rectangleFill = penStyles()->findText("Rectangle Fill");
    penStyles()->setCurrentIndex(rectangleFill);  // uses pattern and ink
    window->list("lstPattern")->setCurrentIndex(3);
    // Only stored because Rectangle Fill uses the ink; it appears in the file as the decimal
    // 1193046.
    drawing->surface().setFillColor(0x123456);
    for (size_t i = 0; i < std::size(kBoxes); ++i) window->check(kBoxes[i])->setChecked(i % 3 == 0);
    state.colour = sampleColours();
    state.twist = sampleTwist();
    state.run.CurrentColour = 0x00FF80;
    state.run.BackgroundColour = 0x102030;

    // The upper-case extension is accepted.
    const std::string name = path("figure.PAR");
    save(name);
    // The streamed text is only evaluated when the assertion fails, so indexing the first message
    // is reached only when there is one.
    ASSERT_TRUE(platform.messages.empty()) << platform.messages[0].text;
    EXPECT_EQ(state.ParameterFileName, name);
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Curvana 1.0.0  -  " + name);
    const std::vector<std::string> lines = fileLines(name);
    // A full parameter file has 89 lines.
    ASSERT_EQ(lines.size(), 89u);
    EXPECT_EQ(lines[0], "0.8");
    // Colours are written in decimal with a leading space: 0x00FF80 is 65408 and 0x102030 is
    // 1056816.
    EXPECT_EQ(lines[12], " 65408");    // CurrentColour
    EXPECT_EQ(lines[13], " 1056816");  // BackgroundColour
    EXPECT_EQ(lines[28], "-256");      // red Minimum 0 with ReverseX
    EXPECT_EQ(lines[33], "-1");        // green Minimum 255 with ReverseY
    EXPECT_EQ(lines[38], "40");        // blue Minimum without Rotate
    EXPECT_EQ(lines[44], std::to_string(0x123456));
    // The first Vorta value keeps its comma in the file, as typed.
    EXPECT_EQ(lines[45], "0,5");

    // Something else in every place the file fills.
    for (const FieldCase& c : kFieldCases) window->setFieldText(c.field, "9");
    window->list("lstPenMode")->setCurrentIndex(0);
    window->list("lstPattern")->setCurrentIndex(0);
    penStyles()->setCurrentIndex(0);  // "Dot": the pattern list is disabled until line 28
    drawing->surface().setFillColor(0);
    for (const char* box : kBoxes) window->check(box)->setChecked(!window->check(box)->isChecked());
    state.colour = ColourSettings{};
    state.twist = TwistSettings{};
    state.run.CurrentColour = 0;
    state.run.BackgroundColour = 0;
    // Load changes these settings while it reads, so the values taken now show whether it puts
    // them back.
    const float previewRadius = state.run.PreviewRadius;
    // Cleared so that only the load can bring the file name back into the title.
    drawing->setWindowTitle("");

    load(name);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Curvana 1.0.0  -  " + name);
    for (const FieldCase& c : kFieldCases) {
        // The field's name goes into the failure message so a mismatch says which field broke.
        EXPECT_EQ(window->fieldText(c.field), c.loaded) << kFieldNames[index(c.field)];
    }
    EXPECT_EQ(window->list("lstPenMode")->currentIndex(), 6);
    EXPECT_EQ(penStyles()->currentIndex(), rectangleFill);
    EXPECT_EQ(window->list("lstPattern")->currentIndex(), 3);
    EXPECT_EQ(drawing->surface().props().FillColor, 0x123456);
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        EXPECT_EQ(window->check(kBoxes[i])->isChecked(), i % 3 == 0) << kBoxes[i];
    }
    expectSameColours(state.colour, sampleColours());
    TwistSettings twist = sampleTwist();
    twist.EffectY = twist.EffectX;  // one line holds both
    EXPECT_EQ(state.twist, twist);
    // (CurrentColour is the preview's last colour by now; OldShortFiles reads it.)
    EXPECT_EQ(state.run.BackgroundColour, 0x102030);
    // The new background colour cleaned the drawing window.
    EXPECT_EQ(drawing->surface().image().pixel(5, 5), qRgb(0x30, 0x20, 0x10));
    // What Load switched off for the reading is back.
    EXPECT_EQ(state.run.PreviewRadius, previewRadius);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
    EXPECT_TRUE(state.CoverOnClean);
    EXPECT_EQ(window->slideShowState(), ui::ParameterWindow::SlideShow::Idle);
}

// The pen style is read before pattern and ink; a style without a fill leaves both untouched.
TEST_F(FileCommandsTest, PatternAndInkAreLoadedOnlyForPenStylesThatUseThem) {
    window->list("lstPattern")->setCurrentIndex(4);
    drawing->surface().setFillColor(0x0000FF);
    penStyles()->setCurrentIndex(penStyles()->findText("Rectangle Fill"));
    save(path("filled.par"));
    penStyles()->setCurrentIndex(0);  // "Dot"
    save(path("dot.par"));

    window->list("lstPattern")->setCurrentIndex(1);
    drawing->surface().setFillColor(0x00FF00);
    // The pattern and ink set just before this load must survive it.
    load(path("dot.par"));  // "Dot" leaves pattern and ink as they are
    EXPECT_EQ(window->list("lstPattern")->currentIndex(), 1);
    EXPECT_EQ(drawing->surface().props().FillColor, 0x00FF00);
    load(path("filled.par"));
    EXPECT_EQ(window->list("lstPattern")->currentIndex(), 4);
    EXPECT_EQ(drawing->surface().props().FillColor, 0x0000FF);
}

// The handler is connected only after the box is already checked, so it records only the toggles
// that happen during Load. One recorded 'true' and a checked box mean the reaction ran exactly
// once more.
TEST_F(FileCommandsTest, WithSlidersOnLoadingRunsTheSlidersReactionOnceMore) {
    save(path("plain.par"));
    window->check("chkSliders")->setChecked(true);
    std::vector<bool> reactions;
    QObject::connect(window->check("chkSliders"), &QCheckBox::toggled,
                     [&](bool on) { reactions.push_back(on); });
    load(path("plain.par"));
    EXPECT_EQ(reactions, std::vector<bool>{true});
    EXPECT_TRUE(window->check("chkSliders")->isChecked());
}

// Files with only the first 14 or 21 lines must still load: the values they hold are applied and
// the later fields are handled as described below.
TEST_F(FileCommandsTest, OldShortFiles) {
    // Twelve parameter values, then the current colour and the background colour, each with a
    // leading space.
    const std::vector<std::string> first14 = {"1", "2", "3",  "4",  "5",  "6",    "7",
                                              "8", "9", "10", "11", "12", " 255", " 0"};
    std::vector<std::string> first21 = first14;
    for (const char* l : {"0.3", "0.4", "15", "16", "4", "200", "2"}) first21.push_back(l);
    writeLines("old14.par", first14);
    writeLines("old21.par", first21);

    auto fillLaterFields = [&] {
        for (Field f : {Field::RadiusX, Field::PenSize, Field::SpiralFixedX, Field::SpiralMoveY,
                        Field::VortaX, Field::CombineY, Field::PenStyleValue}) {
            window->setFieldText(f, "7");
        }
        window->list("lstPenMode")->setCurrentIndex(4);
        penStyles()->setCurrentIndex(5);
    };

    fillLaterFields();
    // The reader itself without a preview (as Load runs it), so that no preview colours
    // CurrentColour afterwards.
    state.run.PreviewRadius = 0;
    state.ParameterFileName = path("old14.par");
    // Calls the reader directly rather than through Load, so only its own effects are seen.
    window->HentParameterfil();
    EXPECT_EQ(window->fieldText(Field::AmplitudeX), "1");
    EXPECT_EQ(window->fieldText(Field::StretchY), "12");
    // The thirteenth line, 255, becomes the current colour.
    EXPECT_EQ(state.run.CurrentColour, 255);
    // The 18 later fields are emptied; the pen lists stay.
    for (Field f :
         {Field::RadiusX, Field::PenSize, Field::SpiralFixedX, Field::SpiralMoveY, Field::VortaX,
          Field::CombineY, Field::PenStyleValue, Field::StepSize, Field::Times}) {
        EXPECT_EQ(window->fieldText(f), "") << kFieldNames[index(f)];
    }
    EXPECT_EQ(window->list("lstPenMode")->currentIndex(), 4);
    EXPECT_EQ(penStyles()->currentIndex(), 5);

    fillLaterFields();
    // With 21 lines the fifteenth value, 0.3, becomes RadiusX and the last one, 2, becomes Times.
    load(path("old21.par"));
    EXPECT_EQ(window->fieldText(Field::RadiusX), "0.3");
    EXPECT_EQ(window->fieldText(Field::Times), "2");
    for (Field f : {Field::SpiralFixedX, Field::SpiralMoveY, Field::PenStyleValue}) {
        EXPECT_EQ(window->fieldText(f), "") << kFieldNames[index(f)];
    }
    // Vorta and Combine keep their texts; the lists go back to "Copy Pen" and "Dot".
    EXPECT_EQ(window->fieldText(Field::VortaX), "7");
    EXPECT_EQ(window->fieldText(Field::CombineY), "7");
    EXPECT_EQ(window->list("lstPenMode")->currentText(), "Copy Pen");
    EXPECT_EQ(penStyles()->currentText(), "Dot");
    EXPECT_TRUE(platform.messages.empty());
}

// A file longer than 89 lines carries a note in its ninetieth line, shown as a message on loading
// unless it is only spaces.
TEST_F(FileCommandsTest, ANoteInLineNinetyIsShownAndABlankOneIsNot) {
    save(path("full.par"));
    std::vector<std::string> lines = fileLines(path("full.par"));
    // The saved full file has 89 lines, so the pushed text becomes the ninetieth.
    lines.push_back("Press Draw");
    writeLines("note.par", lines);
    lines.back() = "   ";
    writeLines("blank.par", lines);

    load(path("blank.par"));
    EXPECT_TRUE(platform.messages.empty());
    load(path("note.par"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Press Draw"});
}

// Text that sliders cannot show and series values such as 1<1<3 trigger the Sliders message and
// the Auto Clean question while loading.
TEST_F(FileCommandsTest, TheLoadCheckAsksAboutSlidersAndAutoClean) {
    std::vector<std::string> lines(89, "1");
    lines[1] = "1/2";     // FrequencyX: shown wrongly by sliders
    lines[2] = "1<1<3";   // AmplitudeY: a series, meant for Auto Clean off
    lines[5] = "2<1<4";   // Power2X: another series
    lines[14] = "1<1<2";  // RadiusX: and one more
    writeLines("series.par", lines);

    window->check("chkSliders")->setChecked(true);
    ASSERT_TRUE(window->check("chkAutoClean")->isChecked());
    // The first series question gets No, so it is asked again at the next series; the Yes ends the
    // asking, so the third series raises no question. Together with the Sliders message that gives
    // three messages.
    platform.answers = {platform::Answer::No, platform::Answer::Yes};
    load(path("series.par"));

    const std::string question =
        "The figure is intended to be drawn with the Auto Clean box unchecked.\r\n"
        "Do you want the Auto Clean box to be unchecked?";
    // The Sliders message once (the box is cleared by it), then the question for each series
    // field until it is answered Yes.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text,
              "Sliders box will be unchecked, as parameters cannot be shown correct with "
              "Sliders box checked.");
    EXPECT_EQ(platform.messages[0].buttons, platform::Buttons::Ok);
    for (const auto& m : platform.messages) EXPECT_EQ(m.title, "Loading parameters");
    for (int i : {1, 2}) {
        EXPECT_EQ(platform.messages[i].text, question);
        EXPECT_EQ(platform.messages[i].buttons, platform::Buttons::YesNo);
    }
    EXPECT_FALSE(window->check("chkSliders")->isChecked());
    EXPECT_FALSE(window->check("chkAutoClean")->isChecked());
    // Answering Yes also clears the stored Auto Clean setting, not only the box.
    EXPECT_EQ(state.run.AutoCleanSetting, 0);
    EXPECT_EQ(window->fieldText(Field::FrequencyX), "1/2");
    // The unusual texts are loaded as written; the check only asks questions and does not change
    // them.
    EXPECT_EQ(window->fieldText(Field::RadiusX), "1<1<2");
}

// A 14-line file sets only the colours, which isolates the background's effect on the drawing.
TEST_F(FileCommandsTest, TheBackgroundIsCleanedOnlyWhenItsColourChanges) {
    std::vector<std::string> lines(14, "");
    lines[13] = " 0";  // the background the window already has
    writeLines("black.par", lines);
    drawing->surface().PSet(150, 150, 0xFFFFFF);
    load(path("black.par"));
    // The background stays as it was, so the surface is not cleared.
    EXPECT_EQ(drawing->surface().image().pixel(10, 10), qRgb(255, 255, 255));

    lines[13] = " 255";
    writeLines("red.par", lines);
    // 255 has its low byte as red, so the changed background clears the surface to pure red.
    load(path("red.par"));
    EXPECT_EQ(drawing->surface().image().pixel(10, 10), qRgb(255, 0, 0));
}

// A name with any extension other than the known ones is refused with a message naming it, and
// Save writes nothing.
TEST_F(FileCommandsTest, TheDialogAndNamesWithWrongExtensions) {
    save(path("figure.txt"));
    load(path("notes.doc"));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Wrong file extension: txt", "Wrong file extension: doc"}));
    // The refused Save must not have created the file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("figure.txt"))));

    ASSERT_EQ(platform.fileRequests.size(), 2u);
    const platform::FileDialogRequest& s = platform.fileRequests[0];
    EXPECT_TRUE(s.save);
    EXPECT_EQ(s.title, "Save picture");
    EXPECT_EQ(s.fileName, "");
    EXPECT_EQ(s.defaultExt, "BMP");  // a name typed without extension becomes a picture
    EXPECT_EQ(s.filter,
              "Pictures (*.bmp)|*.bmp|Parameters (*.par)|*.par|PNG pictures (*.png)|*.png|"
              "Compositions (*.curvana)|*.curvana");
    // The dialog opens in the fixture's folder.
    EXPECT_EQ(s.initDir, folder());
    EXPECT_FALSE(platform.fileRequests[1].save);
    EXPECT_EQ(platform.fileRequests[1].title, "Load picture");
}

// Save covers the drawing on cleaning before its dialog, so that holds even when the dialog is
// cancelled; a cancelled Load leaves the settings it would change as they were.
TEST_F(FileCommandsTest, CancelledDialogsDoNothingButSaveCoversOnCleanAnyway) {
    window->button("Command4")->click();  // no name queued: cancelled
    EXPECT_TRUE(state.CoverOnClean);
    const float previewRadius = state.run.PreviewRadius;
    window->button("Command5")->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(state.run.PreviewRadius, previewRadius);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
}

// A folder with the file's name makes Save fail with error 75 and a missing file makes Load fail
// with 53, while a missing folder produces no message for either. After any of these failures the
// settings Load changes while reading are back.
TEST_F(FileCommandsTest, FailuresShowTheNumberedMessageExceptPathNotFound) {
    const float previewRadius = state.run.PreviewRadius;
    QDir(QString::fromStdString(folder())).mkdir("taken.par");
    save(path("taken.par"));           // a folder of that name: 75
    save(path("missing/figure.par"));  // no such folder: silent
    load(path("absent.par"));          // no such file: 53
    load(path("missing/figure.par"));  // silent
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"File save error :  75 Path/File access error",
                                        "File load error :  53 File not found"}));
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
    EXPECT_EQ(state.run.PreviewRadius, previewRadius);
}

TEST_F(FileCommandsTest, StartingWithAMissingFileLeavesTheProgramUsable) {
    ScriptedPlatform own;
    own.folder = folder();
    // Uses its own platform and program, so the command-line start is tested apart from the
    // fixture's windows.
    app::Program program(own);
    // The name is passed in quotes and contains a space; the stored name below has no quotes.
    program.Main({"\"" + path("my figs/gone.PAR") + "\""});
    ASSERT_EQ(own.messages.size(), 1u);
    EXPECT_EQ(own.messages[0].text, "The parameter file '" + path("my figs/gone.PAR") +
                                        "' could not be opened: Path not found");
    // The failed name is still kept as the current parameter file, though the title stays without
    // it.
    EXPECT_EQ(program.state().ParameterFileName, path("my figs/gone.PAR"));
    // After the failure the program must be ready for a new command and not stuck in drawing.
    EXPECT_TRUE(program.parameterWindow().button("Command1")->isEnabled());
    EXPECT_EQ(program.state().run.IsDrawing, 0);
    EXPECT_EQ(program.drawingWindow().windowTitle(), "Curvana 1.0.0");
    // Nothing was drawn: the drawing window shows only its background.
    const QImage image = render::imageOf(program.drawingWindow().surface().image());
    // A copy filled with the corner pixel equals the image only if every pixel has that one
    // colour.
    QImage blank(image.size(), image.format());
    blank.fill(image.pixel(0, 0));
    EXPECT_EQ(image, blank);
}

// A 21-line file with unit amplitudes and frequencies and a green pen must load without messages
// and draw something.
TEST_F(FileCommandsTest, CommandLineFileIsReadAndDrawn) {
    std::vector<std::string> lines(21, "");
    for (int i : {0, 1, 2, 3}) lines[i] = "1";  // amplitudes and frequencies
    // 65280 is 0x00FF00, green.
    lines[12] = " 65280";                       // green
    lines[13] = " 0";
    lines[19] = "100";
    lines[20] = "1";
    writeLines("start.par", lines);
    state.ParameterFileName = path("start.par");
    // Reads the file named in the state, as a command-line start does, and then draws it.
    window->loadParameterFileAndDraw();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->fieldText(Field::AmplitudeX), "1");
    // At least one pixel differs from the background, so the curve was really drawn.
    EXPECT_GT(drawnPixels(), 0);
}

}  // namespace
}  // namespace curvana::test
