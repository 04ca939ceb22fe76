#pragma once
// The program: its shared state, its two main windows and the start-up that opens them.

#include <memory>
#include <string>
#include <vector>

#include "base/program_state.h"
#include "platform/platform.h"

namespace curvana::ui {
class DrawingWindow;
class ParameterWindow;
}  // namespace curvana::ui

namespace curvana::app {

// How start-up opens the two windows.
struct OpenOptions {
    // Windows that are never put on a screen: they have no frame, so a window's outer size is
    // its own size.
    bool headless = false;
    bool readDefinitionsFile = true;
    // The drawing window's size in pixels, given before the set-up; 0 keeps the designed size.
    int drawingWidth = 0;
    int drawingHeight = 0;
};

class Program {
public:
    explicit Program(platform::Platform& platform);
    ~Program();

    // Start-up: start values, the drawing window, the parameter window with its set-up, and
    // the parameter file named by the command line (the arguments after the program's name).
    void Main(const std::vector<std::string>& arguments);
    // The first steps of Main: start values, the drawing window, the parameter window with its
    // set-up.
    void open(const OpenOptions& options = {});

    ProgramState& state() { return m_state; }
    ui::DrawingWindow& drawingWindow() { return *m_drawing; }
    ui::ParameterWindow& parameterWindow() { return *m_parameters; }

    // The program's caption: "Curvana 1.0.0".
    std::string caption() const;

private:
    platform::Platform& m_platform;
    ProgramState m_state;
    std::unique_ptr<ui::DrawingWindow> m_drawing;
    std::unique_ptr<ui::ParameterWindow> m_parameters;
    bool m_quitting = false;

public:
    // True once Exit was pressed or a main window closed.
    bool quitting() const { return m_quitting; }
};

// The .PAR or composition file named by a command line, or "" when it names none: surrounding
// double quotes are dropped and the name must end in ".PAR" or ".curvana" (a composition; any
// case).
std::string parameterFileFromCommandLine(const std::vector<std::string>& arguments);

}  // namespace curvana::app
