// The render mode in this process: what it draws compared with the windows, its refusals and
// its answers to files it cannot read or write.

#include "app/render_mode.h"
#include "render/qt/qimage_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/picture_compare.h"
#include "app/points_csv.h"
#include "app/windows/program.h"
#include "base/program_state.h"
#include "engine/drawing_run.h"
#include "files/parameter_file.h"
#include "files/text_file.h"
#include "platform/headless_platform.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"
#include "ui/scripted_platform.h"

namespace curvana::app {
namespace {

using curvana::Field;
using Args = std::vector<std::string>;

// The rows of the points CSV, taken from the windows' own drawing run.
class RowRecorder : public engine::PointObserver {
public:
    // Each drawing start begins a new figure number, so a series of three figures numbers its rows
    // 1 to 3.
    void onDrawingStart() override { ++m_figure; }
    // The row kept is the written length less one character, which makes these rows compare equal
    // to the lines getline reads back from the points CSV in RendersWhatTheWindowsDraw.
    void onPoint(const engine::PointRecord& p) override {
        char buffer[kMaxPointRow];
        rows.emplace_back(buffer, writePointRow(buffer, m_figure, p) - 1);
    }
    std::vector<std::string> rows;

private:
    int32_t m_figure = 0;
};

// Lines come without their line ends; a file that cannot be opened gives an empty list.
std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each test gets its own QTemporaryDir, removed with its contents when the fixture is destroyed;
// path names a file inside it.
class RenderTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    bool exists(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(path(name)));
    }

    // Amplitude 1, Frequency 2, Step size 1000: 6285 points; red follows the place in the
    // window (colour effect 1), green is full.
    static files::ParameterFileContent figure() {
        files::ParameterFileContent c;
        c.fields[Field::AmplitudeX] = "1";
        c.fields[Field::FrequencyX] = "2";
        c.fields[Field::StepSize] = "1000";
        c.fields[Field::Times] = "1";
        c.colours.Red = {0, 0, 255, 1, 0, 0, 0, 0, 0};
        c.colours.Green = {0, 255, 255, 0, 0, 0, 255, 255, 0};
        return c;
    }
    // The note, if any, goes after the parameter lines; SizeFormatAndMessagesOfTheFile uses it and
    // expects it echoed as a message. The full path is returned so messages naming the file can be
    // matched.
    std::string writeFigure(const std::string& name, const files::ParameterFileContent& c,
                            const std::string& note = {}) {
        std::vector<std::string> lines = files::parameterFileLines(c);
        if (!note.empty()) lines.push_back(note);
        files::writeTextLines(path(name), lines);
        return path(name);
    }

    struct Result {
        int status;
        std::string err;
    };
    // Standard output is collected but not returned; only the status and the error text are
    // checked.
    Result render(const Args& args) {
        std::ostringstream out, err;
        const int status = runHeadless(parseCommandLine(args), {out, err});
        return {status, err.str()};
    }

    QTemporaryDir m_dir;
};

// A headless program sizes its windows in twips at 15 to the pixel: 1000 by 700 pixels give 15000
// by 10500 twips.
TEST(RenderWindows, HeadlessWindowsAreTheirOwnSizeInTwips) {
    std::ostringstream err;
    platform::HeadlessPlatform platform(err);
    Program program(platform);
    program.open({.headless = true,
                  .readDefinitionsFile = false,
                  .drawingWidth = 1000,
                  .drawingHeight = 700});
    const render::PixelSurface& drawing = program.drawingWindow().surface();
    EXPECT_EQ(drawing.Width(), 15000);
    EXPECT_EQ(drawing.Height(), 10500);
    EXPECT_EQ(drawing.image().size(), QSize(1000, 700));
    EXPECT_EQ(program.parameterWindow().heightTwips(), 8310);
    EXPECT_TRUE(program.drawingWindow().testAttribute(Qt::WA_DontShowOnScreen));
    // No definitions file was looked for, so none was missed.
    EXPECT_EQ(platform.messageCount(), 0);
    // Opening the program sets a preview radius of 0.12, which the render form test sets to 0
    // before loading.
    EXPECT_EQ(program.state().run.PreviewRadius, 0.12f);
}

TEST_F(RenderTest, RendersWhatTheWindowsDraw) {
    files::ParameterFileContent c = figure();
    c.fields[Field::AmplitudeX] = "1<0.5<2";  // three figures over each other
    const std::string file = writeFigure("series.par", c);

    // The windows, with the preview on, load the file and draw it.
    test::ScriptedPlatform platform;
    platform.folder = m_dir.path().toStdString();
    ProgramState state;
    ui::DrawingWindow drawing;
    // The last two values, at 15 twips to the pixel, give 537 by 466 pixels, the size the rendered
    // picture is expected to have below.
    drawing.setGeometryTwips(1395, 1620, 8055, 6990);
    ui::ParameterWindow window(state, platform, drawing);
    window.setUp({.readDefinitionsFile = false});
    RowRecorder windowRows;
    window.hosts().drawingRun().setPointObserver(&windowRows);
    state.ParameterFileName = file;
    window.HentParameterfil();
    // Pressing Draw runs all three figures of the series while the recorder collects their points.
    window.button("Command1")->click();
    window.hosts().drawingRun().setPointObserver(nullptr);
    // Three figures of 6285 points each give 18855 rows.
    ASSERT_EQ(windowRows.rows.size(), 3u * 6285u);
    // The first field is the figure number: the first row belongs to figure 1 and the last to
    // figure 3, whose second field reads 6284000.
    EXPECT_EQ(windowRows.rows.front().substr(0, 4), "1,0,");
    EXPECT_EQ(windowRows.rows.back().substr(0, 10), "3,6284000,");

    // The render gets no --size, so it uses the designed window's size.
    const Result r =
        render({"--render", file, "--output", path("series.png"), "--points", path("series.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The load check's question about Auto Clean, answered Yes.
    EXPECT_NE(r.err.find("Loading parameters: The figure is intended to be drawn with the Auto "
                         "Clean box unchecked.\nDo you want the Auto Clean box to be unchecked?\n"
                         "curvana: (answered Yes)\n"),
              std::string::npos)
        << r.err;

    std::vector<std::string> rows = fileLines(path("series.csv"));
    ASSERT_FALSE(rows.empty());
    // The CSV starts with a header line, removed before comparing the rows with the windows' rows.
    EXPECT_EQ(rows.front(), kPointsHeader);
    rows.erase(rows.begin());
    EXPECT_EQ(rows, windowRows.rows);

    // The render's window has no frame: its picture is the whole designed window. A framed
    // window shows the same picture, less what its frame takes.
    QImage rendered = QImageReader(QString::fromStdString(path("series.png"))).read();
    ASSERT_EQ(rendered.size(), QSize(537, 466));
    const QImage shown = render::imageOf(drawing.surface().image());
    // Both sides are converted to RGB32 so the comparison does not depend on the format each image
    // was read or drawn in.
    rendered = rendered.convertToFormat(QImage::Format_RGB32);
    // Only the top-left part the size of the shown picture is compared; the rest of the render is
    // what a frame would cover.
    EXPECT_EQ(rendered.copy(QRect(QPoint(0, 0), shown.size())),
              shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(RenderTest, SeriesThatWouldNotEndOrDrawTooMuchAreRefused) {
    struct Case {
        Field field;
        const char* text;
        const char* reason;
    };
    // "100<1<10100" runs from 100 to 10100 in steps of 1, which is 10001 figures, one more than
    // the limit.
    const Case cases[] = {
        {Field::AmplitudeX, "1<0<3",
         "the series in Amplitude X would not end: its step 0 does not move the value 1"},
        {Field::StepSize, "100<1<10100",
         "the series in Step Size would draw more than 10000 figures"},
        {Field::PenSize, "-1e5", "the series in Pen Size would draw more than 10000 figures"},
    };
    for (const Case& c : cases) {
        files::ParameterFileContent content = figure();
        content.fields[c.field] = c.text;
        const std::string file = writeFigure("refused.par", content);
        const Result r = render(
            {"--render", file, "--output", path("refused.png"), "--points", path("refused.csv")});
        EXPECT_EQ(r.status, 1) << c.text;
        // Refused before drawing: the message ends in "nothing drawn" and neither the picture nor
        // the CSV is created.
        EXPECT_NE(r.err.find("curvana: " + file + ": " + c.reason + "; nothing drawn\n"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(exists("refused.png")) << c.text;
        EXPECT_FALSE(exists("refused.csv")) << c.text;
    }
}

TEST_F(RenderTest, FilesThatCannotBeReadOrWrittenEndWithAReason) {
    const std::string good = writeFigure("good.par", figure());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.png"));
    struct Case {
        Args args;
        std::string message;
    };
    // Reading a missing file, a missing folder or a folder gives the program's own reasons; the
    // points file's missing folder is reported with the system's text instead.
    const Case cases[] = {
        {{"--render", path("none.par"), "--output", path("a.png")},
         "curvana: cannot read " + path("none.par") + ": File not found\n"},
        {{"--render", path("nofolder/f.par"), "--output", path("a.png")},
         "curvana: cannot read " + path("nofolder/f.par") + ": Path not found\n"},
        {{"--render", m_dir.path().toStdString(), "--output", path("a.png")},
         "curvana: cannot read " + m_dir.path().toStdString() + ": Path/File access error\n"},
        {{"--render", good, "--output", path("nofolder/a.png")},
         "curvana: cannot write " + path("nofolder/a.png") + ": Path not found\n"},
        {{"--render", good, "--output", path("a.png"), "--points", path("nofolder/p.csv")},
         "curvana: cannot write " + path("nofolder/p.csv") + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Result r = render(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
        // None of these renders got as far as writing a picture.
        EXPECT_FALSE(exists("a.png"));
    }
    // A folder where the picture should go: drawn, but not saved.
    const Result r = render({"--render", good, "--output", path("folder.png")});
    EXPECT_EQ(r.status, 1);
    // Only the start of the message is checked; the reason after it comes from the system.
    EXPECT_EQ(r.err.rfind("curvana: cannot write " + path("folder.png") + ": ", 0), 0u) << r.err;
}

TEST_F(RenderTest, AFolderThatCannotBeWrittenIsRefusedBeforeDrawing) {
    // Root ignores the folder's permissions, so the refusal cannot be seen.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const std::string good = writeFigure("good.par", figure());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
    // Read and search only: the owner can no longer create files in locked.
    QFile::setPermissions(QString::fromStdString(path("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Result r = render({"--render", good, "--output", path("locked/a.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "curvana: cannot write " + path("locked/a.png") + ": Permission denied\n");
    // Gives the folder its write permission back before the temporary directory is removed.
    QFile::setPermissions(QString::fromStdString(path("locked")),
                          QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

TEST_F(RenderTest, SizeFormatAndMessagesOfTheFile) {
    files::ParameterFileContent c = figure();
    // A division by zero means the figure cannot be prepared.
    c.fields[Field::RadiusY] = "1/0";  // the figure cannot be prepared: nothing is drawn
    const std::string broken = writeFigure("broken.par", c, "Press Draw");
    Result r = render({"--render", broken, "--output", path("broken.bmp"), "--size", "40x30"});
    // The file's own note is no failure; the error of the drawing is, and names the file.
    EXPECT_EQ(r.status, 1) << r.err;
    // The note comes first with only the prefix; the drawing's error names the file.
    EXPECT_EQ(r.err,
              "curvana: Press Draw\n"
              "curvana: " +
                  broken + ": An error has occurred\nDivision by zero\n");
    QImageReader bmp(QString::fromStdString(path("broken.bmp")));
    EXPECT_EQ(bmp.format(), "bmp");
    const QImage blank = bmp.read();
    ASSERT_EQ(blank.size(), QSize(40, 30));
    // The alpha byte is masked off: the middle pixel of the blank picture must be black.
    EXPECT_EQ(blank.pixel(20, 15) & 0xFFFFFF, 0u);

    // A good figure at an explicit size renders silently with status 0.
    const std::string good = writeFigure("good.par", figure());
    r = render({"--render", good, "--output", path("good.png"), "--size", "300x200"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const QImage picture = QImageReader(QString::fromStdString(path("good.png"))).read();
    ASSERT_EQ(picture.size(), QSize(300, 200));
    int yellow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Counts pixels with any green; the figure's green is full, so a drawn figure lights many
        // of them.
        for (int x = 0; x < picture.width(); ++x) yellow += (picture.pixel(x, y) & 0x00FF00) != 0;
    }
    EXPECT_GT(yellow, 300);
}

// An overflow, a series without its end and bytes that are no parameter file must each fail and
// name the file.
TEST_F(RenderTest, EveryErrorOfTheFigureFailsTheRender) {
    files::ParameterFileContent overflow = figure();
    overflow.fields[Field::Times] = "1e300";
    files::ParameterFileContent badCall = figure();
    badCall.fields[Field::AmplitudeX] = "1<2";  // a series without its end
    const std::string files[] = {writeFigure("overflow.par", overflow),
                                 writeFigure("badcall.par", badCall), path("random.par")};
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
    std::ofstream(path("random.par"), std::ios::binary) << bytes;
    for (const std::string& file : files) {
        const Result r = render({"--render", file, "--output", path("out.png")});
        EXPECT_EQ(r.status, 1) << file << "\n" << r.err;
        EXPECT_NE(r.err.find("curvana: " + file + ": "), std::string::npos) << r.err;
    }
}

TEST_F(RenderTest, ScaleDrawsTheSameFigureFiner) {
    for (const char* pen : {"1", "3"}) {
        files::ParameterFileContent c = figure();
        c.fields[Field::PenSize] = pen;
        const std::string file = writeFigure("figure.par", c);
        Result r = render({"--render", file, "--output", path("one.png"), "--size", "240x180"});
        ASSERT_EQ(r.status, 0) << r.err;
        r = render(
            {"--render", file, "--output", path("two.png"), "--size", "240x180", "--scale", "2"});
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage one = QImageReader(QString::fromStdString(path("one.png"))).read();
        const QImage two = QImageReader(QString::fromStdString(path("two.png"))).read();
        ASSERT_EQ(one.size(), QSize(240, 180));
        ASSERT_EQ(two.size(), QSize(480, 360));
        // Shrunk by 2, the finer picture lights the pixels of the screen picture, give or take
        // a pixel where a position rounds the other way.
        const pictures::LitMask a = pictures::litMask(one), b = pictures::litMask(two, 2);
        EXPECT_GT(a.count(), 300) << pen;
        EXPECT_LT(pictures::unmatched(a, b), a.count() / 50)
            << "pen " << pen << ": " << pictures::unmatched(a, b) << " of " << a.count();
        // Pens are twice as wide: as many lit pixels in each 2 x 2 block as the screen lights
        // in a pixel, near enough.
        EXPECT_NEAR(pictures::litMask(two).count(), 4.0 * a.count(), 0.35 * 4.0 * a.count()) << pen;
    }
}

TEST_F(RenderTest, FramesOfASeries) {
    files::ParameterFileContent c = figure();
    // 0.2 to 1 in steps of 0.2 gives 0.2, 0.4, 0.6, 0.8 and 1, five figures.
    c.fields[Field::AmplitudeX] = "0.2<0.2<1";  // five figures over each other
    const std::string file = writeFigure("grow.par", c);
    // The frames folder is two levels deep and does not exist yet: the render creates it.
    const Result r = render({"--render", file, "--output", path("grow.png"), "--size", "200x150",
                             "--frames", path("frames/new")});
    ASSERT_EQ(r.status, 0) << r.err;
    const QStringList names =
        QDir(QString::fromStdString(path("frames/new"))).entryList(QDir::Files);
    // Frames take the figure's base name and a four-digit number starting at 1.
    EXPECT_EQ(names, QStringList({"grow-0001.png", "grow-0002.png", "grow-0003.png",
                                  "grow-0004.png", "grow-0005.png"}));
    auto read = [&](const std::string& name) {
        return QImageReader(QString::fromStdString(path(name)))
            .read()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The last frame holds every figure, so it equals the final picture.
    EXPECT_EQ(read("frames/new/grow-0005.png"), read("grow.png"));
    // Each frame adds the next figure: the first is a part of the last.
    auto lit = [&](const std::string& name) { return pictures::litMask(read(name)).count(); };
    EXPECT_GT(lit("frames/new/grow-0001.png"), 100);
    EXPECT_LT(lit("frames/new/grow-0001.png"), lit("frames/new/grow-0003.png"));
    EXPECT_LT(lit("frames/new/grow-0003.png"), lit("frames/new/grow-0005.png"));
}

TEST_F(RenderTest, FramesNeedASeriesAndAFolder) {
    const std::string single = writeFigure("single.par", figure());
    files::ParameterFileContent c = figure();
    // "1<1<2" is a series of two figures, so only the folder can stop it.
    c.fields[Field::AmplitudeX] = "1<1<2";
    const std::string series = writeFigure("series.par", c);
    // A plain file named "file" blocks creating the folder file/f.
    std::ofstream(path("file")) << "x";
    struct Case {
        Args args;
        std::string message;
    };
    const Case cases[] = {
        {{"--render", single, "--output", path("a.png"), "--frames", path("f")},
         "curvana: " + single + ": draws a single figure; --frames needs a series\n"},
        {{"--render", series, "--output", path("a.png"), "--frames", path("file/f")},
         "curvana: cannot create the frames folder " + path("file/f") + "\n"},
    };
    for (const Case& k : cases) {
        const Result r = render(k.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        // Either refusal comes before drawing: neither the picture nor the folder f appears.
        EXPECT_FALSE(exists("a.png"));
        EXPECT_FALSE(exists("f"));
    }
}

TEST_F(RenderTest, SweepsBeyondTheCounterRangeAreAFailureNotASingleDot) {
    struct Case {
        const char* times;
        int status;
    };
    // 342 and -400 sweeps fail with Overflow; 2 draws normally.
    const Case cases[] = {{"342", 1}, {"-400", 1}, {"2", 0}};
    for (const Case& c : cases) {
        files::ParameterFileContent content = figure();
        content.fields[Field::StepSize] = "100000";  // few points: 342 sweeps stay quick
        content.fields[Field::Times] = c.times;
        const std::string file = writeFigure("times.par", content);
        const Result r = render({"--render", file, "--output", path("times.png")});
        EXPECT_EQ(r.status, c.status) << c.times;
        EXPECT_EQ(r.err,
                  c.status == 0 ? "" : "curvana: " + file + ": An error has occurred\nOverflow\n")
            << c.times;
        // The picture is written even when the drawing fails.
        const QImage picture = QImageReader(QString::fromStdString(path("times.png"))).read();
        ASSERT_FALSE(picture.isNull()) << c.times;
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                drawn += (picture.pixel(x, y) & 0xFFFFFF) != 0;
        }
        // A failed sweep must leave the picture all black, not a single dot.
        if (c.status == 0) {
            EXPECT_GT(drawn, 0) << c.times;
        } else {
            EXPECT_EQ(drawn, 0) << c.times;
        }
    }
}

}  // namespace
}  // namespace curvana::app
