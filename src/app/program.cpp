#include "app/program.h"

#include <QApplication>

#include "engine/numbers.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"

namespace curvana::app {

Program::Program(platform::Platform& platform) : m_platform(platform) {}

Program::~Program() = default;

std::string Program::caption() const { return m_platform.caption(); }

std::string parameterFileFromCommandLine(const std::vector<std::string>& arguments) {
    // The whole command line as one text, so a path with blanks works whether the shell passed
    // it as one argument or split it.
    std::string text;
    for (const std::string& a : arguments) {
        if (!text.empty()) text += ' ';
        text += a;
    }
    if (!text.empty() && text.back() == '"') {
        text.pop_back();
        if (!text.empty() && text.front() == '"') text.erase(0, 1);
    }
    if (text.empty() || !endsWithNoCase(text, ".PAR")) return {};
    return text;
}

void Program::Main(const std::vector<std::string>& arguments) {
    m_state.run.PreviewActive = false;
    m_state.run.DelayElapsed = false;
    m_state.colour.Xstep = 15;
    m_state.colour.Ystep = 15;
    m_state.colour.Width = 1;

    // Ending the program also ends whatever waits or draws: the drawing run, a series, an
    // autorun or slide-show pause may be running in a nested event loop, which would otherwise
    // keep the process alive with no window left.
    auto quit = [this] {
        engine::RunState& run = m_state.run;
        run.AutorunMode = 0;
        run.StopRequest = 1;
        run.stands = true;
        run.DelayElapsed = true;
        m_quitting = true;
        if (m_drawing) m_drawing->hide();
        if (m_parameters) m_parameters->hide();
        QCoreApplication::exit(0);
    };
    m_drawing = std::make_unique<ui::DrawingWindow>();
    m_drawing->setWindowTitle(QString::fromStdString(caption()));
    m_drawing->onClosed = quit;
    m_drawing->show();

    m_parameters = std::make_unique<ui::ParameterWindow>(m_state, m_platform, *m_drawing);
    m_parameters->onClosed = quit;
    m_parameters->onQuit = quit;
    m_parameters->show();
    m_parameters->setUp();

    const std::string file = parameterFileFromCommandLine(arguments);
    if (file.empty()) return;
    m_state.ParameterFileName = file;
    m_parameters->loadParameterFileAndDraw();
}

}  // namespace curvana::app
