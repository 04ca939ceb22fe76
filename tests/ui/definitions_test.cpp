// The definitions file as the windows read it at start and write it at Exit with Shift.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>

#include "render/qt/qimage_pictures.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

// Tests of the definitions file, with helpers that read what the program wrote into the test
// folder and build altered copies of the shipped file.
class DefinitionsTest : public WindowFixture {
protected:
    // Binary mode keeps the "\r\n" endings that the finds below search for.
    std::string readFolderFile(const std::string& name) {
        std::ifstream in(folder() + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The shipped file with some lines replaced (1-based line numbers).
    std::string shippedWith(std::map<int, std::string> replaced, int keepLines = 45) {
        // The shipped file is found two folders above the test data folder, under data.
        std::ifstream in(
            QDir::cleanPath(QString(CURVANA_TEST_DATA) + "/../../data/vortadef.txt").toStdString());
        std::string line, out;
        for (int n = 1; n <= keepLines && std::getline(in, line); ++n) {
            // A trailing '\r' is removed so that every line, replaced or not, gets exactly one
            // "\r\n".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out += (replaced.count(n) ? replaced[n] : line) + "\r\n";
        }
        return out;
    }
};

TEST_F(DefinitionsTest, ExitWithShiftWritesWhatTheNextStartReads) {
    useShippedDefinitions();
    setUpWindows();
    // Values are set through fields, lists, the check box, the program state and the window's
    // geometry, so the one write at Exit covers each kind.
    window->setFieldText(Field::StepSize, "7");
    window->setFieldText(Field::Times, "2");
    window->list("lstPenMode")->setCurrentIndex(7);
    window->list("lstPenstyle")->setCurrentIndex(12);
    window->check("chkAutoClean")->setChecked(false);
    state.colour.Blue.Maximum = 99;
    state.run.AutorunDelay = 250;
    drawing->setGeometryTwips(300, 450, 6000, 5400);
    window->exitProgram(1);  // Shift
    EXPECT_EQ(quitCalls, 1);
    const std::string written = readFolderFile("vortadef.txt");
    // Each value is written as a line of its own, followed by a quote and its description.
    EXPECT_NE(written.find("7 ' step size (default: 100)\r\n"), std::string::npos);
    EXPECT_NE(written.find("0 ' 0=no mirror  1=x mirror  2=y mirror  3=x and y mirror\r\n"),
              std::string::npos);

    // A new start reads it back.
    window.reset();
    drawing.reset();
    state = ProgramState();
    setUpWindows();
    EXPECT_EQ(window->fieldText(Field::StepSize), "7");
    EXPECT_EQ(window->fieldText(Field::Times), "2");
    EXPECT_EQ(window->list("lstPenMode")->currentIndex(), 7);
    EXPECT_EQ(window->list("lstPenstyle")->currentIndex(), 12);
    EXPECT_FALSE(window->check("chkAutoClean")->isChecked());
    EXPECT_TRUE(window->button("Command3")->isEnabled());
    EXPECT_EQ(state.colour.Blue.Maximum, 99);
    EXPECT_EQ(state.run.AutorunDelay, 250);
    // Only the width and height are checked, not the position (300, 450) given above.
    EXPECT_DOUBLE_EQ(drawing->widthTwips(), 6000);
    EXPECT_DOUBLE_EQ(drawing->heightTwips(), 5400);
}

TEST_F(DefinitionsTest, ExitWithoutShiftWritesNothing) {
    setUpWindows();
    // Only a modifier value of exactly 1 writes the file: 3 holds the same bit plus 2 and writes
    // nothing, yet every call still quits.
    for (int modifiers : {0, 2, 4, 3}) window->exitProgram(modifiers);
    EXPECT_EQ(quitCalls, 4);
    // No definitions file was placed in the folder, so any file found here would have been written
    // by Exit.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "/vortadef.txt")));
}

TEST_F(DefinitionsTest, DamagedFilesStartWithSensibleValuesAndNoMessage) {
    // The length drops only the terminating null, so the embedded null bytes stay in the content.
    static constexpr char kBinary[] = "\0\x01\xff\xfe garbage \0\0\n\x80\x81";
    const std::string cases[] = {
        "",                                        // empty
        shippedWith({}, 20),                       // ends early
        std::string(kBinary, sizeof kBinary - 1),  // binary
        shippedWith({{27, "99 ' pen mode"},
                     {28, "500 ' pen style"},
                     {24, "1e400"},
                     {26, "-3"},
                     {42, "7"},
                     {30, "-50000"},
                     {39, "abc"}}),
        shippedWith({{45, std::string(1 << 20, 'x')}}),  // a 1 MB line
    };
    for (const std::string& content : cases) {
        writeFolderFile("vortadef.txt", content);
        // The state is reset for each case so that no value read in one case carries into the
        // next.
        state = ProgramState();
        setUpWindows();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_GE(window->list("lstPenMode")->currentIndex(), 0);
        // The pen mode must land on one of the positions 0 to 12, whatever the file held.
        EXPECT_LT(window->list("lstPenMode")->currentIndex(), 13);
        EXPECT_GE(window->list("lstPenstyle")->currentIndex(), 0);
        EXPECT_GT(drawing->widthTwips(), 0);
        EXPECT_GT(drawing->heightTwips(), 0);
        // It still draws.
        window->setFieldText(Field::AmplitudeX, "1");
        window->setFieldText(Field::FrequencyX, "2");
        window->button("Command1")->click();
        EXPECT_GT(drawnPixels(), 0);
        // Messages raised by drawing are cleared so the next case's empty check is about its own
        // start only.
        platform.messages.clear();
    }
}

TEST_F(DefinitionsTest, AutorunModeFromTheFileStartsAutorunAfterSetUp) {
    writeFolderFile("vortadef.txt", shippedWith({{21, "3 ' autorun"}, {38, "1 ' delay"}}));
    int rounds = 0;
    // The hook runs each time the program lets events run; on the second round after a delay, it
    // stops autorun with Command17.
    platform.onEvents = [&] {
        if (state.run.DelayElapsed && ++rounds == 2) window->button("Command17")->click();
    };
    setUpWindows();
    // Reaching two rounds shows that setUpWindows returned only after autorun was stopped from
    // inside the hook.
    EXPECT_GE(rounds, 2);
    EXPECT_EQ(state.run.AutorunMode, 0);
    // Mode 3: each channel's minimum equals its maximum after the change.
    EXPECT_EQ(state.colour.Red.Minimum, state.colour.Red.Maximum);
    EXPECT_EQ(state.colour.Blue.Minimum, state.colour.Blue.Maximum);
}

TEST_F(DefinitionsTest, AutorunPauseOfZeroOrLessStillEnds) {
    useShippedDefinitions();
    setUpWindows();
    // With a delay of 0 or below, the delay must still be marked elapsed at each round, otherwise
    // the stop on the third round would never come.
    for (int delay : {0, -5}) {
        state.run.AutorunDelay = delay;
        int rounds = 0;
        platform.onEvents = [&] {
            if (state.run.DelayElapsed && ++rounds == 3) window->button("Command17")->click();
        };
        // The click returns only once the hook has stopped the run, after exactly three rounds.
        window->button("Command17")->click();
        EXPECT_EQ(rounds, 3) << delay;
        EXPECT_EQ(state.run.IsDrawing, 0);
    }
}

TEST_F(DefinitionsTest, HelpAndDefinitionsOpenInTheEditorWithTheFileAsOneArgument) {
    writeFolderFile("vortadef.txt", shippedWith({{45, "my-editor --new-window ' editor"}}));
    setUpWindows();
    window->button("Command10")->click();
    window->button("Command11")->click();
    ASSERT_EQ(platform.started.size(), 2u);
    EXPECT_EQ(platform.started[0],
              (std::vector<std::string>{"my-editor", "--new-window", folder() + "/readme.txt"}));
    EXPECT_EQ(platform.started[1].back(), folder() + "/vortadef.txt");
    // When the editor cannot be started, the definitions command reports it right away with a
    // message.
    platform.failStart = true;
    window->button("Command11")->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "An error occurred when trying the read the definitions file\r\nFile not found");
}

// A desktop without a program for text files: the editor ends with a failure (or cannot be
// started at all), and "?" shows the guide in a read-only window of the program's own.
TEST_F(DefinitionsTest, TheGuideShowsInAWindowOfItsOwnWhenTheEditorFails) {
    useShippedDefinitions();
    writeFolderFile("readme.txt", "CURVANA GUIDE\r\n  Alt+? help\r\n");
    setUpWindows();
    // Starting the editor succeeds here; its failure comes later through the callback that the
    // platform keeps.
    window->button("Command10")->click();
    ASSERT_EQ(platform.startedFailures.size(), 1u);
    EXPECT_EQ(window->guideView(), nullptr);  // the editor may still show it

    // Calling the callback stands in for the editor ending with a failure, which brings up the
    // guide window.
    platform.startedFailures[0]("xdg-open ended with status 4");
    QPlainTextEdit* view = window->guideView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isWindow());
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->windowTitle().toStdString(), "Curvana - User guide");
    // The guide's "\r\n" line endings are shown as "\n".
    EXPECT_EQ(view->toPlainText().toStdString(), "CURVANA GUIDE\n  Alt+? help\n");
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    // The window is wide enough for at least 96 characters of its fixed-pitch font.
    EXPECT_GE(view->width(), QFontMetrics(view->font()).horizontalAdvance(QString(96, 'x')));

    // Closed, it goes; an editor that cannot be started brings it back, still without a message.
    view->close();
    // The closed view's deferred deletion runs here, so guideView() sees it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->guideView(), nullptr);
    platform.failStart = true;
    // failStart is still true when the readme is removed below, so the last Command10 click has
    // neither an editor nor a guide.
    window->button("Command10")->click();
    ASSERT_NE(window->guideView(), nullptr);
    EXPECT_TRUE(window->guideView()->isVisible());
    EXPECT_TRUE(platform.messages.empty());

    // Without the guide there is nothing to show but the message.
    window->guideView()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(QString::fromStdString(folder() + "/readme.txt"));
    window->button("Command10")->click();
    EXPECT_EQ(window->guideView(), nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "An error occurred when trying the read the help file\r\nFile not found: " +
                  folder() + "/readme.txt");
}

// The definitions file is there to be edited: an editor that fails on it is reported with the
// file's name, and no read-only view comes up.
TEST_F(DefinitionsTest, AnEditorThatFailsOnTheDefinitionsFileIsReported) {
    useShippedDefinitions();
    setUpWindows();
    window->button("Command11")->click();
    ASSERT_EQ(platform.startedFailures.size(), 1u);
    // Nothing is reported until the editor's failure arrives through the callback.
    EXPECT_TRUE(platform.messages.empty());
    platform.startedFailures[0]("xdg-open ended with status 4");
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message holds the failure text followed by the file's path.
    EXPECT_EQ(platform.messages[0].text,
              "An error occurred when trying the read the definitions file\r\nxdg-open ended "
              "with status 4: " +
                  folder() + "/vortadef.txt");
    EXPECT_EQ(window->guideView(), nullptr);
}

TEST_F(DefinitionsTest, PreviewOnGivesBackTheRadiusThatStartUpScaledToTheScreen) {
    struct Case {
        const char* line39;
        float restored;  // the radius after "Preview off" and "Preview on"
        const char* written;
    };
    // A screen 1366 pixels wide scales a radius by 1024 / 1366.
    const Case cases[] = {
        {"0.12", float(0.12f * 1024.0 / 1366), "0.12 ' preview radius"},
        {"-0.2", float(-0.2f * 1024.0 / 1366), "-0.2 ' preview radius"},
        // Start-up left the preview off: "Preview on" takes the built-in radius, scaled.
        {"0", float(0.12f * 1024.0 / 1366), "0.12 ' preview radius"},
    };
    for (const Case& c : cases) {
        writeFolderFile("vortadef.txt", shippedWith({{39, std::string(c.line39) + " ' radius"}}));
        state = ProgramState();
        setUpWindows();
        // The radius is read after start-up has already scaled it to the screen.
        const float start = state.run.PreviewRadius;
        // A radius of 0 means the preview is already off, so only a nonzero start needs Preview
        // off first.
        if (start != 0) {
            window->backgroundGesture(1);  // Shift: "Preview off"
            EXPECT_EQ(state.run.PreviewRadius, 0) << c.line39;
        }
        // The same Shift gesture switches the preview back on.
        window->backgroundGesture(1);  // "Preview on"
        EXPECT_FLOAT_EQ(state.run.PreviewRadius, c.restored) << c.line39;
        // The file keeps the radius unscaled: 0.12 is written as 0.12, not 0.12 × 1024 / 1366 ≈
        // 0.0900, and a start of 0 writes the built-in 0.12.
        window->exitProgram(1);  // Shift: the file keeps its radius
        // The leading "\r\n" anchors the match at a line start, so "0.12" cannot match inside
        // "-0.12".
        EXPECT_NE(readFolderFile("vortadef.txt").find("\r\n" + std::string(c.written)),
                  std::string::npos)
            << c.line39;
    }
}

TEST_F(DefinitionsTest, FrameForegroundColourReachesEveryLabelAndTheSingleColouredPreview) {
    // Red text; a negative preview radius draws the preview in the labels' colour.
    writeFolderFile("vortadef.txt", shippedWith({{20, "255 ' frame foreground color"},
                                                 {39, "-0.12 ' preview radius"}}));
    setUpWindows();
    for (const char* name : {"Label1", "Label12", "lblPattern"}) {
        EXPECT_EQ(window->label(name)->palette().color(QPalette::WindowText), QColor(Qt::red))
            << name;
    }
    window->setFieldText(Field::AmplitudeX, "1");
    window->setFieldText(Field::FrequencyX, "2");
    QCoreApplication::sendPostedEvents();  // the preview refresh the changes queued
    const QImage preview = render::imageOf(window->surface().image());
    int red = 0, other = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // The alpha byte is masked off so that only the colour is compared.
            const QRgb p = preview.pixel(x, y) & 0xFFFFFF;
            red += p == 0xFF0000;
            // Black is the background; any pixel neither black nor red would mean the preview used
            // another colour.
            other += p != 0xFF0000 && p != 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace curvana::test
