// The program as a whole: start-up and ending.

#include <QTimer>

#include "app/windows/program.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

class ProgramTest : public WindowFixture {};

// The hour's delay means the Autorun pause cannot end by itself. The onEvents hook runs at each
// event poll and closes the drawing window only once, and only inside that pause: while drawing,
// with the delay not yet elapsed and Timer1 running. The click can return only because closing the
// window ends the pause and the drawing.
TEST_F(ProgramTest, ClosingAWindowEndsAnAutorunPauseAndTheDrawing) {
    useShippedDefinitions();
    ScriptedPlatform own;
    own.folder = folder();
    // The program gets its own ScriptedPlatform, pointed at the fixture's folder so that the
    // shipped definitions are found.
    app::Program program(own);
    program.Main({});
    EXPECT_EQ(program.drawingWindow().windowTitle(), "Curvana 1.0.0");
    program.state().run.AutorunDelay = 60 * 60 * 1000;  // an hour's pause
    bool closed = false;
    own.onEvents = [&] {
        if (!closed && program.state().run.DelayElapsed == false && program.state().run.IsDrawing &&
            program.parameterWindow().timer1().isActive()) {
            closed = true;
            program.drawingWindow().close();
        }
    };
    program.parameterWindow().button("Command17")->click();  // Autorun
    EXPECT_TRUE(closed);
    EXPECT_TRUE(program.quitting());
    EXPECT_EQ(program.state().run.AutorunMode, 0);
    EXPECT_EQ(program.state().run.IsDrawing, 0);
}

TEST_F(ProgramTest, CommandLineNamesAParameterFileOnlyWithTheParExtension) {
    using app::parameterFileFromCommandLine;
    EXPECT_EQ(parameterFileFromCommandLine({"/figs/rose.par"}), "/figs/rose.par");
    // Surrounding quotes are stripped and the extension is matched without regard to case.
    // Arguments split at a space are joined with one space, and .curvana is accepted too. Any
    // other extension, no arguments or a lone quote give an empty name.
    EXPECT_EQ(parameterFileFromCommandLine({"\"/my figs/rose.PAR\""}), "/my figs/rose.PAR");
    EXPECT_EQ(parameterFileFromCommandLine({"/my", "figs/rose.par"}), "/my figs/rose.par");
    EXPECT_EQ(parameterFileFromCommandLine({"/my figs/garden.curvana"}), "/my figs/garden.curvana");
    EXPECT_EQ(parameterFileFromCommandLine({"rose.txt"}), "");
    EXPECT_EQ(parameterFileFromCommandLine({}), "");
    EXPECT_EQ(parameterFileFromCommandLine({"\""}), "");
}

}  // namespace
}  // namespace curvana::test
