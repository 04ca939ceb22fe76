/*
 * Checks how parseCommandLine sorts its arguments into a mode and fills the render or batch
 * request, and how runHeadless answers the modes that draw nothing. The mode is one of windows,
 * single render, batch, help, version or usage error. Each test builds a CommandLine from a list
 * of strings and compares every field of the request, or the whole error text, so any changed
 * message or default shows up here. The tables show the defaults: a 537 x 466 picture at scale 1,
 * png as the batch format, and 0 jobs when --jobs is absent.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/render_mode.h"

namespace curvana::app {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, WithoutAnOptionTheWindowsOpen) {
    // A plain figure name opens the windows, and so does a path that a space splits into two
    // quoted halves. A --render that follows a plain name still opens the windows, while a lone
    // --render is a usage error further down.
    for (const Args& args : {Args{}, Args{"rose.par"}, Args{"\"C:\\my", "figs\\rose.PAR\""},
                             Args{"rose.txt", "--render"}}) {
        EXPECT_EQ(parseCommandLine(args).mode, Mode::Windows) << args.size();
    }
}

TEST(CommandLine, RenderRequests) {
    struct Case {
        Args args;
        // expected is brace-built in the order figure, output, points, width, height, scale,
        // frames, sizeGiven, matching the checks below.
        RenderRequest expected;
    };
    // Options may come in any order, as "--name value" or "--name=value". sizeGiven is true only
    // where --size appears, even when scale 1 is also given. "1X2184" accepts a capital X and the
    // largest height allowed. "-dash.png" shows that a value is taken after its option even when
    // it starts with a dash.
    const Case cases[] = {
        {{"--render", "a.PAR", "--output", "a.png"},
         {"a.PAR", "a.png", "", 537, 466, 1, "", false}},
        {{"--output=b.BMP", "--render=f.par", "--size=1000x800", "--points=p.csv"},
         {"f.par", "b.BMP", "p.csv", 1000, 800, 1, "", true}},
        {{"--render", "f.par", "--size", "1X2184", "--output", "c.Png"},
         {"f.par", "c.Png", "", 1, 2184, 1, "", true}},
        {{"--render", "my figure.par", "--output", "-dash.png"},
         {"my figure.par", "-dash.png", "", 537, 466, 1, "", false}},
        {{"--render", "f.par", "--output", "big.png", "--scale", "16", "--frames", "out"},
         {"f.par", "big.png", "", 537, 466, 16, "out", false}},
        {{"--render", "f.par", "--output", "a.png", "--size=1024x1024", "--scale=1"},
         {"f.par", "a.png", "", 1024, 1024, 1, "", true}},
    };
    for (const Case& c : cases) {
        const CommandLine command = parseCommandLine(c.args);
        // ASSERT stops at the first case that is not a render and prints the parser's error, since
        // the request fields would mean nothing then.
        ASSERT_EQ(command.mode, Mode::Render) << command.error;
        const RenderRequest& r = command.render;
        EXPECT_EQ(r.figure, c.expected.figure);
        EXPECT_EQ(r.output, c.expected.output);
        EXPECT_EQ(r.points, c.expected.points);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_EQ(r.scale, c.expected.scale);
        EXPECT_EQ(r.frames, c.expected.frames);
        EXPECT_EQ(r.sizeGiven, c.expected.sizeGiven);
    }
}

// --help (or -h) and --version decide the mode wherever they stand, even beside a render request.
TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(parseCommandLine({"--help"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"-h"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--render", "f.par", "--help"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).mode, Mode::Version);
    EXPECT_EQ(parseCommandLine({"--version", "--render", "f.par"}).mode, Mode::Version);
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong) {
    struct Case {
        Args args;
        const char* error;
    };
    // In the last case the size is multiplied by the scale: 2000 x 9 = 18000 and 100 x 9 = 900.
    // 18000 is over 16384, so the pair is refused although each value passes its own range. An
    // extra plain argument after a single --output counts as a second figure, hence "2 figures".
    const Case cases[] = {
        {{"--render", "f.par"}, "--output PICTURE is missing"},
        {{"--output", "f.png"}, "--render FIGURE.PAR is missing"},
        {{"--render"}, "--render needs a value"},
        {{"--render=", "--output", "o.png"}, "--render needs a value"},
        {{"--render", "f.par", "--output", "o.png", "--render", "g.par"},
         "--render is given twice"},
        {{"--draw", "f.par"}, "unknown option --draw"},
        {{"--render", "f.par", "--output", "o.png", "extra"},
         "--output writes one picture; give --output-dir FOLDER for 2 figures"},
        {{"--render", "f.par", "--output", "o.jpg"},
         "the picture's name must end in .png, .bmp or .svg: o.jpg"},
        {{"--render", "f.par", "--output", "png"},
         "the picture's name must end in .png, .bmp or .svg: png"},
        {{"--render", "f.par", "--output", "o.png", "--scale", "0"},
         "--scale takes a whole number from 1 to 16: 0"},
        {{"--render", "f.par", "--output", "o.png", "--scale", "17"},
         "--scale takes a whole number from 1 to 16: 17"},
        {{"--render", "f.par", "--output", "o.png", "--scale", "x"},
         "--scale takes a whole number from 1 to 16: x"},
        {{"--render", "f.par", "--output", "o.png", "--scale", "-2"},
         "--scale takes a whole number from 1 to 16: -2"},
        {{"--render", "f.par", "--output", "o.png", "--scale"}, "--scale needs a value"},
        {{"--render", "f.par", "--output", "o.png", "--size", "2000x100", "--scale", "9"},
         "the picture would be 18000x900 pixels, more than 16384 each way: choose a smaller "
         "--size or --scale"},
    };
    // The mode uses EXPECT rather than ASSERT, so the error text is still compared when the mode
    // is wrong.
    for (const Case& c : cases) {
        const CommandLine command = parseCommandLine(c.args);
        EXPECT_EQ(command.mode, Mode::UsageError) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

// --output-dir chooses a batch; a jobs value of 0 in the table is what the request holds when
// --jobs is not given.
TEST(CommandLine, BatchRequests) {
    struct Case {
        Args args;
        std::vector<std::string> figures;
        std::string folder;
        std::string format;
        int jobs;
        int width, height, scale;
    };
    const Case cases[] = {
        {{"--render", "a.PAR", "b.par", "c.curvana", "--output-dir", "out"},
         {"a.PAR", "b.par", "c.curvana"},
         "out",
         "png",
         0,
         537,
         466,
         1},
        // Figures are taken wherever they stand, in their order; one figure is a batch too.
        {{"--output-dir=o", "x/one.par", "--render", "two.par", "--size", "400x300", "three.par",
          "--jobs", "3", "--format", "svg", "--scale", "2"},
         {"x/one.par", "two.par", "three.par"},
         "o",
         "svg",
         3,
         400,
         300,
         2},
        {{"--render", "only.par", "--output-dir", "o", "--jobs=256", "--format=bmp"},
         {"only.par"},
         "o",
         "bmp",
         256,
         537,
         466,
         1},
    };
    for (const Case& c : cases) {
        const CommandLine command = parseCommandLine(c.args);
        ASSERT_EQ(command.mode, Mode::Batch) << command.error;
        const BatchRequest& b = command.batch;
        EXPECT_EQ(b.figures, c.figures);
        EXPECT_EQ(b.folder, c.folder);
        EXPECT_EQ(b.format, c.format);
        EXPECT_EQ(b.jobs, c.jobs);
        EXPECT_EQ(b.each.width, c.width);
        EXPECT_EQ(b.each.height, c.height);
        EXPECT_EQ(b.each.scale, c.scale);
        // The shared request for each figure keeps figure and output empty; the figure names are
        // held only in figures.
        EXPECT_TRUE(b.each.figure.empty());
        EXPECT_TRUE(b.each.output.empty());
    }
}

TEST(CommandLine, BatchUsageErrorsSayWhatIsWrong) {
    struct Case {
        Args args;
        const char* error;
    };
    // Names collide on the file name with its extension replaced by the format's. a/rose.PAR and
    // b/rose.par both give rose.png whatever their folder or the case of their extension, and the
    // message names just the two that clash, leaving out b.par between them. A figure listed twice
    // collides with itself.
    const Case cases[] = {
        {{"--render", "a.par", "--output", "a.png", "--output-dir", "o"},
         "--output and --output-dir exclude each other: --output writes one picture, "
         "--output-dir one for each figure"},
        {{"--render", "a.par", "b.par"}, "--output-dir FOLDER is missing"},
        {{"--output-dir", "o", "a.par"}, "--render FIGURE.PAR is missing"},
        {{"--render", "a.par", "b.par", "--output", "a.png"},
         "--output writes one picture; give --output-dir FOLDER for 2 figures"},
        {{"--render", "a.par", "--output", "a.png", "--jobs", "2"},
         "--jobs goes with --output-dir"},
        {{"--render", "a.par", "--output", "a.png", "--format", "png"},
         "--format goes with --output-dir"},
        {{"--render", "a.par", "--output-dir", "o", "--frames", "f"},
         "--frames goes with a single picture (--output), not with --output-dir"},
        {{"--render", "a.par", "--output-dir", "o", "--points", "p.csv"},
         "--points goes with a single picture (--output), not with --output-dir"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs", "0"},
         "--jobs takes a whole number from 1 to 256: 0"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs", "257"},
         "--jobs takes a whole number from 1 to 256: 257"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs", "two"},
         "--jobs takes a whole number from 1 to 256: two"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs", "-1"},
         "--jobs takes a whole number from 1 to 256: -1"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs"}, "--jobs needs a value"},
        {{"--render", "a.par", "--output-dir", "o", "--jobs", "2", "--jobs", "3"},
         "--jobs is given twice"},
        {{"--render", "a.par", "--output-dir", "o", "--format", "jpg"},
         "--format takes png, bmp or svg: jpg"},
        {{"--render", "a.par", "--output-dir", "o", "--format", "PNG"},
         "--format takes png, bmp or svg: PNG"},
        {{"--render", "a/rose.PAR", "b.par", "b/rose.par", "--output-dir", "o"},
         "a/rose.PAR and b/rose.par would both be written as rose.png: render them into "
         "different folders"},
        {{"--render", "same.par", "same.par", "--output-dir", "o"},
         "same.par and same.par would both be written as same.png: render them into different "
         "folders"},
        {{"--render", "figs/", "--output-dir", "o"}, "figs/ names no file"},
        {{"--render", "a.par", "--output-dir", "o", "--size", "2000x100", "--scale", "9"},
         "the picture would be 18000x900 pixels, more than 16384 each way: choose a smaller "
         "--size or --scale"},
        {{"--render", "a.par", "--output-dir", "o", "--threads", "2"}, "unknown option --threads"},
    };
    for (const Case& c : cases) {
        const CommandLine command = parseCommandLine(c.args);
        EXPECT_EQ(command.mode, Mode::UsageError) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

// A size must be two whole numbers from 1 to 2184 joined by x, with nothing around them. Each
// refusal must quote the size as given, which the find below checks.
TEST(CommandLine, SizesOutsideTheWindowsReachAreRefused) {
    for (const char* size : {"0x10", "10x0", "2185x10", "10x2185", "10", "x10", "10x", "-5x10",
                             "10x10x10", "1e3x10", "99999x10", " 10x10", "10 x10", "10x10px"}) {
        const CommandLine command =
            parseCommandLine({"--render", "f.par", "--output", "o.png", "--size", size});
        EXPECT_EQ(command.mode, Mode::UsageError) << size;
        EXPECT_NE(command.error.find(size), std::string::npos) << command.error;
    }
}

TEST(CommandLine, HeadlessModesWithoutARenderAnswerAtOnce) {
    // One pair of streams serves all three runs. out is emptied before each later run, while err
    // keeps gathering, so the exact err check at the end also shows that help and version wrote
    // nothing there.
    std::ostringstream out, err;
    const RenderOutput io{out, err};

    EXPECT_EQ(runHeadless(parseCommandLine({"--help"}), io), 0);
    EXPECT_EQ(out.str(), usageText());
    EXPECT_TRUE(err.str().empty());

    out.str("");
    EXPECT_EQ(runHeadless(parseCommandLine({"--version"}), io), 0);
    // The version line is "Curvana " and the three build numbers joined by dots, ending in a
    // newline.
    EXPECT_EQ(out.str(), "Curvana " + std::to_string(CURVANA_VERSION_MAJOR) + "." +
                             std::to_string(CURVANA_VERSION_MINOR) + "." +
                             std::to_string(CURVANA_VERSION_PATCH) + "\n");

    out.str("");
    // A usage error exits with 2 and writes "curvana: ", the error, a blank line and the usage
    // text to err, and nothing to out.
    EXPECT_EQ(runHeadless(parseCommandLine({"--render", "f.par"}), io), 2);
    EXPECT_EQ(err.str(), "curvana: --output PICTURE is missing\n\n" + usageText());
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace curvana::app
