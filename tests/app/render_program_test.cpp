// The built program run as a user runs it, without a display: exit statuses, the picture, the
// points CSV and the shipped examples.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <sstream>
#include <string>

#include "app/points_csv.h"
#include "app/render_form.h"
#include "app/windows_library.h"
#include "base/fields.h"
#include "files/composition_file.h"
#include "files/parameter_file.h"
#include "memory_limit.h"
#include "platform/headless_platform.h"
#include "render/qt/qimage_pictures.h"

namespace curvana::app {
namespace {

// Status stays -1 when the run did not finish normally; `out` and `err` hold each stream whole,
// read only after the process has ended.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the program, by way of `shell` (a bash command line that ends in exec "$@") when given.
Outcome curvana(const QStringList& arguments, const QString& shell = {}) {
    // The program always runs as a separate process, so exit codes and both output streams are the
    // ones a user's shell would see.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These three variables are the ones displayNamed checks (see
    // ADisplayIsNamedByAnyOfItsVariables), so removing them makes every run here one without a
    // display, whatever the machine running the tests has.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    process.setProcessEnvironment(env);
    // CURVANA_BIN_DIR is a macro fixed at build time, so the test always starts the binary built
    // beside it rather than one found on PATH.
    const QString program = QStringLiteral(CURVANA_BIN_DIR "/curvana");
    if (shell.isEmpty()) {
        process.start(program, arguments);
    } else {
        // With `bash -c`, the word after the command string becomes $0 ("bash"), so the program
        // becomes $1 and the arguments follow; a `shell` ending in exec "$@" then runs the
        // program, with the arguments, in place of bash and under whatever the shell set first,
        // such as a ulimit.
        process.start("bash", QStringList{"-c", shell, "bash", program} + arguments);
    }
    Outcome run;
    // Waits at most 120000 ms (two minutes); a timeout or a crash records a failure and returns
    // status -1 with empty streams, so the caller's later checks fail too rather than pass by
    // chance.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "curvana did not finish: " << process.errorString().toStdString();
        return run;
    }
    // QProcess buffers both channels while the process runs, so reading them only after the finish
    // loses nothing.
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

TEST(RenderProgram, HelpVersionAndUsageErrors) {
    Outcome r = curvana({"--help"});
    EXPECT_EQ(r.status, 0);
    // rfind(prefix, 0) == 0 is a starts-with test: the help must begin with the usage text, not
    // merely contain it.
    EXPECT_EQ(r.out.rfind("Usage:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--render FIGURE.PAR"), std::string::npos);
    EXPECT_EQ(r.err, "");

    r = curvana({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Curvana ", 0), 0u) << r.out;

    // Leaving out --output is a usage error: status 2, nothing on stdout, and the message followed
    // by the usage text on stderr.
    r = curvana({"--render", "figure.par", "--size", "800"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("curvana: --output PICTURE is missing\n\nUsage:\n", 0), 0u) << r.err;
}

TEST(RenderProgram, DrawsAFigureWithItsPoints) {
    QTemporaryDir dir;
    const QString figure = dir.filePath("figure.par");
    files::ParameterFileContent c;
    c.fields[Field::AmplitudeX] = "1";
    c.fields[Field::FrequencyX] = "2";
    c.fields[Field::StepSize] = "1000";
    c.fields[Field::Times] = "1";
    // Red fixed at 255 from minimum to maximum, so every row of the CSV must carry 255 in the red
    // column checked below.
    c.colours.Red.Minimum = c.colours.Red.Maximum = 255;
    files::writeParameterFile(figure.toStdString(), c);

    // --size is given as width x height, so "200x150" must yield a picture 200 wide and 150 high.
    const Outcome r = curvana({"--render", figure, "--output", dir.filePath("figure.png"), "--size",
                               "200x150", "--points", dir.filePath("points.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    // QImageReader reports the format it finds in the file's content, so this checks that PNG was
    // written for the .png name, not only that a file exists.
    QImageReader reader(dir.filePath("figure.png"));
    EXPECT_EQ(reader.format(), "png");
    const QImage picture = reader.read();
    EXPECT_EQ(picture.size(), QSize(200, 150));

    QFile csv(dir.filePath("points.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves one empty element after the final newline, which is why the count
    // below adds one for it.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // A step of 1000 runs the counter from 0 to 6 284 000: 6285 points, then the last line end.
    ASSERT_EQ(lines.size(), 1 + 6285 + 1);
    // The first line must be kPointsHeader exactly, before any point rows.
    EXPECT_EQ(lines.front().toStdString(), kPointsHeader);
    EXPECT_TRUE(lines.back().isEmpty());
    int plotted = 0;
    for (int k = 0; k < 6285; ++k) {
        // Each point row has 8 comma-separated fields: field 0 is "1" in every row, field 1 is the
        // counter (1000 × k), field 6 the red value and field 7 "1" for a plotted point.
        const QList<QByteArray> fields = lines[k + 1].split(',');
        ASSERT_EQ(fields.size(), 8) << k;
        ASSERT_EQ(fields[0], "1");
        ASSERT_EQ(fields[1].toInt(), 1000 * k);
        plotted += fields[7] == "1";
        ASSERT_EQ(fields[6].toInt(), 255);  // red
    }
    // With this figure every one of the 6285 points is plotted.
    EXPECT_EQ(plotted, 6285);
}

// A composition made in the render mode's form, as the windows make one: two figures, the
// second in XOR over the first, a mark and background painting.
struct Composed {
    // The picture the form drew, to be matched pixel for pixel by the program's output.
    QImage picture;
    // The window size and the form's record, written to a .curvana file for the program to draw
    // again.
    files::Composition composition;
};

// Messages the form would show go to `err` through the headless platform and must stay empty;
// recording is on so that form.record() holds each step in the order drawn.
Composed composeForTheProgram() {
    std::ostringstream err;
    platform::HeadlessPlatform platform(err);
    ProgramState state;
    RenderForm form(state, platform, 240, 180, 1);
    form.setRecording(true);
    // Auto clean is turned off both in the option boxes and in the run setting, so no clean step
    // joins the record and it holds exactly the four steps expected below.
    state.run.PreviewRadius = 0;
    OptionBoxes boxes;
    boxes.AutoClean = false;
    form.setOptionBoxes(boxes);
    state.run.AutoCleanSetting = 0;
    // Red runs from 0 to 255 with effect 1; green is fixed at 255.
    state.colour.Red = {.Minimum = 0, .Maximum = 255, .Effect = 1};
    state.colour.Green = {.Minimum = 255, .Maximum = 255};
    form.setFieldText(Field::AmplitudeX, "1");
    form.setFieldText(Field::FrequencyX, "3");
    form.setFieldText(Field::StepSize, "500");
    form.drawCommand();
    // After the first figure, the pen changes to XOR and line style, so the second figure
    // (frequency 4) draws over the first in XOR.
    form.selectEntry({files::PenList::PenMode, 7});   // XOR Pen
    form.selectEntry({files::PenList::Penstyle, 1});  // Line
    form.setFieldText(Field::FrequencyX, "4");
    form.drawCommand();
    // A mouse press makes the third step, a mark, and the background painting makes the fourth.
    form.mousePress(1, 1, 1500, 1200);
    form.paintBackground("90", "90", "-1", 10);
    EXPECT_EQ(err.str(), "");
    // The window comes from the form's captured state, so the file carries the same size the form
    // drew at.
    return {render::imageOf(form.drawing().image()), {form.captureState().window, form.record()}};
}

TEST(RenderProgram, DrawsACompositionAgainWithAFramePerStep) {
    const Composed composed = composeForTheProgram();
    // Two figures, one mark and one background: four steps, and so four frames below.
    ASSERT_EQ(composed.composition.record.steps().size(), 4u);
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.curvana");
    files::writeCompositionFile(file.toStdString(), composed.composition);

    // --frames writes one PNG per step into the named folder, besides the final picture.
    const Outcome r = curvana({"--render", file, "--output", dir.filePath("picture.png"),
                               "--frames", dir.filePath("frames")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The file is converted to Format_RGB32 before the comparison, so pixel values are compared in
    // a single format.
    const QImage picture =
        QImageReader(dir.filePath("picture.png")).read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture, composed.picture);
    // Frame names are the output's base name plus a four-digit step number counting from 0001,
    // listed in name order.
    const QStringList frames = QDir(dir.filePath("frames")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(frames, QStringList({"picture-0001.png", "picture-0002.png", "picture-0003.png",
                                   "picture-0004.png"}));
    // The last frame holds every step, so it equals the final picture; the first holds only the
    // first figure, so it must differ.
    const QImage last = QImageReader(dir.filePath("frames/picture-0004.png"))
                            .read()
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(last, composed.picture);
    const QImage first = QImageReader(dir.filePath("frames/picture-0001.png"))
                             .read()
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(first, composed.picture);

    // Twice as fine; and a name without the extension is known by its first line.
    const QString renamed = dir.filePath("composition.txt");
    ASSERT_TRUE(QFile::copy(file, renamed));
    const Outcome fine =
        curvana({"--render", renamed, "--output", dir.filePath("fine.bmp"), "--scale", "2"});
    EXPECT_EQ(fine.status, 0) << fine.err;
    // Scale 2 doubles the 240 × 180 window to 480 × 360.
    EXPECT_EQ(QImageReader(dir.filePath("fine.bmp")).read().size(), QSize(480, 360));
}

TEST(RenderProgram, ADamagedCompositionNamesItsLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath("damaged.curvana");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Curvana composition 1\r\nwindow 8055 6990 537 466\r\nsquare\r\n");
    out.close();
    const Outcome r = curvana({"--render", file, "--output", dir.filePath("a.png")});
    // Bad input gives status 1 (usage errors give 2), and the message names the file and the line
    // number.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "curvana: " + file.toStdString() +
                         ": line 3: \"square\" is no step (figure, mark, background, clean or "
                         "picture)\n");
    // A failed read leaves no picture under the output name.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));

    // --size given with this composition file is refused as a usage error, status 2.
    const Outcome sized =
        curvana({"--render", file, "--output", dir.filePath("a.png"), "--size", "100x100"});
    EXPECT_EQ(sized.status, 2);
}

TEST(RenderProgram, AFigureThatCannotBeReadEndsWithOneLine) {
    QTemporaryDir dir;
    const Outcome r =
        curvana({"--render", dir.filePath("none.par"), "--output", dir.filePath("a.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "curvana: cannot read " + dir.filePath("none.par").toStdString() +
                         ": File not found\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));
}

// The windows without a display: one line that says so, and status 1 rather than an abort.
TEST(RenderProgram, TheWindowsWithoutADisplayEndWithOneLine) {
    // Both no arguments and a lone .PAR argument start the windows mode; with no display each ends
    // with kNoDisplayMessage and status 1.
    for (const QStringList& arguments : {QStringList{}, QStringList{"figure.PAR"}}) {
        const Outcome r = curvana(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string(kNoDisplayMessage) + "\n");
        EXPECT_EQ(r.out, "");
    }
}

// displayNamed takes a getter that returns nullptr for an unset variable; empty values count as
// unset, while any one non-empty variable of the three, QT_QPA_PLATFORM included, names a display.
TEST(RenderProgram, ADisplayIsNamedByAnyOfItsVariables) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        bool named;
    };
    const Case cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const Case& c : cases) {
        const bool named = displayNamed([&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        // The map's size is printed only to tell the cases apart in a failure message.
        EXPECT_EQ(named, c.named) << c.env.size();
    }
}

// Every shipped example renders and draws something. The only message allowed is the answer
// to the question a series figure asks.
TEST(RenderProgram, TheExamplesRender) {
    // CURVANA_TEST_DATA is a build-time path; the examples folder lies two levels above it.
    const QDir examples(QDir::cleanPath(QStringLiteral(CURVANA_TEST_DATA "/../../examples")));
    // Both extension cases are matched, since examples ship with .PAR as well as .par.
    const QStringList files = examples.entryList({"*.PAR", "*.par"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    std::string question(files::kAutoCleanQuestion);
    // Only the first CRLF of the question is turned into LF, to match the text as it appears on
    // stderr.
    question.replace(question.find("\r\n"), 2, "\n");
    const std::string autoCleanAnswer = "curvana: " + std::string(files::kLoadingTitle) + ": " +
                                        question + "\ncurvana: (answered Yes)\n";
    QTemporaryDir dir;
    for (const QString& name : files) {
        const QString picture = dir.filePath(name + ".png");
        const Outcome r = curvana(
            {"--render", examples.filePath(name), "--output", picture, "--size", "160x120"});
        EXPECT_EQ(r.status, 0) << name.toStdString() << ": " << r.err;
        std::string messages = r.err;
        // The question-and-answer block is removed once, if present; any other message left over
        // fails the test.
        const size_t question = messages.find(autoCleanAnswer);
        if (question != std::string::npos) messages.erase(question, autoCleanAnswer.size());
        EXPECT_EQ(messages, "") << name.toStdString();
        const QImage image = QImageReader(picture).read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(160, 120)) << name.toStdString();
        // Counts pixels that differ from the top-left one, taken as the background: more than 200
        // of the 19200 must differ for the example to count as drawn.
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) lit += image.pixel(x, y) != image.pixel(0, 0);
        }
        EXPECT_GT(lit, 200) << name.toStdString();
    }
}

// A picture that memory cannot hold (1 GB in an address space of 700 MB) is not drawn at all:
// exit status 1, a message with its size, no file. The same limit holds a smaller scale.
TEST(RenderProgram, APictureMemoryCannotHoldIsRefused) {
    // Under AddressSanitizer, kCanLimitMemory is false, since a ulimit on address space would stop
    // the program before it draws.
    if (!test::kCanLimitMemory) GTEST_SKIP() << "AddressSanitizer reserves the address space";
    const QString example =
        QDir::cleanPath(QStringLiteral(CURVANA_TEST_DATA "/../../examples/clover.PAR"));
    // ulimit -v counts KiB, so 700000 is about 700 MB of address space; exec keeps the limit for
    // the program.
    const QString limited = QStringLiteral("ulimit -v 700000 && exec \"$@\"");
    QTemporaryDir dir;
    const QString output = dir.filePath("s16.png");
    // 1024 × 16 = 16384 pixels a side; 16384² pixels at 4 bytes each is 1024 MB, beyond the limit.
    Outcome r = curvana(
        {"--render", example, "--output", output, "--size", "1024x1024", "--scale", "16"}, limited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "curvana: out of memory for a picture of 16384 x 16384 pixels (1024 MB); nothing "
              "written\n");
    EXPECT_FALSE(QFile::exists(output));

    // At scale 2 the picture is 2048² × 4 bytes = 16 MB, which fits, so the same limit still lets
    // it render.
    r = curvana({"--render", example, "--output", output, "--size", "1024x1024", "--scale", "2"},
                limited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImageReader(output).size(), QSize(2048, 2048));
}

}  // namespace
}  // namespace curvana::app

namespace curvana::app {
namespace {

// The bloom example, a series of figures, as a print, as frames and as SVG; bad values of the
// new options leave no file under the output name.
TEST(RenderProgram, PrintFramesAndSvgOfAnExample) {
    QTemporaryDir dir;
    const QString bloom =
        QDir::cleanPath(QStringLiteral(CURVANA_TEST_DATA "/../../examples/bloom.PAR"));
    const QString png = dir.filePath("bloom.png"), svg = dir.filePath("bloom.svg");
    // 200x150 at scale 3 gives 600 × 450, and a series figure gives more than one frame.
    Outcome r = curvana({"--render", bloom, "--output", png, "--size", "200x150", "--scale", "3",
                         "--frames", dir.filePath("frames")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImageReader(png).size(), QSize(600, 450));
    // A QDir's default sorting is by name, so front() is the first frame and back() the last.
    const QStringList frames = QDir(dir.filePath("frames")).entryList(QDir::Files);
    ASSERT_GT(frames.size(), 1);
    EXPECT_EQ(frames.front(), "bloom-0001.png");
    // The last frame must equal the final print exactly.
    EXPECT_EQ(QImageReader(dir.filePath("frames/" + frames.back())).read(),
              QImageReader(png).read());

    // An output name ending in .svg selects SVG; with no --size, the width written is 537.
    r = curvana({"--render", bloom, "--output", svg});
    ASSERT_EQ(r.status, 0) << r.err;
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"537\""));

    // Zero, anything above 16, or a value that is not a number each gives usage status 2 and the
    // range message.
    for (const QStringList& bad :
         {QStringList{"--scale", "0"}, QStringList{"--scale", "17"}, QStringList{"--scale", "x"}}) {
        r = curvana(QStringList{"--render", bloom, "--output", dir.filePath("bad.png")} + bad);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
        EXPECT_NE(r.err.find("--scale takes a whole number from 1 to 16"), std::string::npos);
    }
    // bloom.png exists as a file at this point, so a frames folder beneath it cannot be made:
    // status 1, and bad.png is never written.
    r = curvana({"--render", bloom, "--output", dir.filePath("bad.png"), "--frames",
                 dir.filePath("bloom.png/f")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot create the frames folder"), std::string::npos) << r.err;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad.png")));
}

}  // namespace
}  // namespace curvana::app
