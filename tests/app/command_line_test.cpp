#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/render_mode.h"

namespace curvana::app {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, WithoutAnOptionTheWindowsOpen) {
    for (const Args& args : {Args{}, Args{"rose.par"}, Args{"\"C:\\my", "figs\\rose.PAR\""},
                             Args{"rose.txt", "--render"}}) {
        EXPECT_EQ(parseCommandLine(args).mode, Mode::Windows) << args.size();
    }
}

TEST(CommandLine, RenderRequests) {
    struct Case {
        Args args;
        RenderRequest expected;
    };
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
    const Case cases[] = {
        {{"--render", "f.par"}, "--output PICTURE is missing"},
        {{"--output", "f.png"}, "--render FIGURE.PAR is missing"},
        {{"--render"}, "--render needs a value"},
        {{"--render=", "--output", "o.png"}, "--render needs a value"},
        {{"--render", "f.par", "--output", "o.png", "--render", "g.par"},
         "--render is given twice"},
        {{"--draw", "f.par"}, "unknown option --draw"},
        {{"--render", "f.par", "--output", "o.png", "extra"}, "unexpected argument extra"},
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
    for (const Case& c : cases) {
        const CommandLine command = parseCommandLine(c.args);
        EXPECT_EQ(command.mode, Mode::UsageError) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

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
    std::ostringstream out, err;
    const RenderOutput io{out, err};

    EXPECT_EQ(runHeadless(parseCommandLine({"--help"}), io), 0);
    EXPECT_EQ(out.str(), usageText());
    EXPECT_TRUE(err.str().empty());

    out.str("");
    EXPECT_EQ(runHeadless(parseCommandLine({"--version"}), io), 0);
    EXPECT_EQ(out.str(), "Curvana " + std::to_string(CURVANA_VERSION_MAJOR) + "." +
                             std::to_string(CURVANA_VERSION_MINOR) + "." +
                             std::to_string(CURVANA_VERSION_PATCH) + "\n");

    out.str("");
    EXPECT_EQ(runHeadless(parseCommandLine({"--render", "f.par"}), io), 2);
    EXPECT_EQ(err.str(), "curvana: --output PICTURE is missing\n\n" + usageText());
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace curvana::app
