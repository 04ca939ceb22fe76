#include "app/windows/program.h"

#include <QApplication>

#include "base/form_rules.h"
#include "base/numbers.h"
#include "files/composition_file.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::app {

namespace {
constexpr double kTwips = 15;
// The drawing window's designed place on the screen, in twips.
constexpr double kDrawingLeft = 1395, kDrawingTop = 1620;
}  // namespace

Program::Program(platform::Platform& platform) : m_platform(platform) {}

Program::~Program() = default;

std::string Program::caption() const {
    return m_platform.caption();
}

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
    if (text.empty() || !(endsWithNoCase(text, ".PAR") ||
                          endsWithNoCase(text, std::string(files::kCompositionExtension)))) {
        return {};
    }
    return text;
}

void Program::Main(const std::vector<std::string>& arguments) {
    open();
    const std::string file = parameterFileFromCommandLine(arguments);
    if (file.empty()) return;
    m_state.ParameterFileName = file;
    m_parameters->loadParameterFileAndDraw();
}

void Program::open(const OpenOptions& options) {
    giveOpeningValues(m_state);

    // Ending the program also ends whatever waits or draws: the drawing run, a series, an
    // autorun or slide-show pause may be running in a nested event loop, which would otherwise
    // keep the process alive with no window left.
    auto quit = [this] {
        RunState& run = m_state.run;
        run.AutorunMode = 0;
        run.StopRequest = 1;
        run.stands = true;
        run.DelayElapsed = true;
        if (m_parameters) m_parameters->hosts().endPauses();
        m_quitting = true;
        if (m_drawing) m_drawing->hide();
        if (m_parameters) m_parameters->hide();
        QCoreApplication::exit(0);
    };
    m_drawing = std::make_unique<ui::DrawingWindow>();
    m_drawing->setAttribute(Qt::WA_DontShowOnScreen, options.headless);
    // Windows that nobody sees need not paint themselves.
    m_drawing->setUpdatesEnabled(!options.headless);
    m_drawing->setWindowTitle(QString::fromStdString(caption()));
    m_drawing->onClosed = quit;
    m_drawing->showMessage = [this](const std::string& text) { m_platform.message(text); };
    if (options.drawingWidth > 0 && options.drawingHeight > 0) {
        m_drawing->setGeometryTwips(kDrawingLeft, kDrawingTop, kTwips * options.drawingWidth,
                                    kTwips * options.drawingHeight);
    }
    m_drawing->show();

    m_parameters = std::make_unique<ui::ParameterWindow>(m_state, m_platform, *m_drawing);
    m_parameters->setAttribute(Qt::WA_DontShowOnScreen, options.headless);
    m_parameters->setUpdatesEnabled(!options.headless);
    m_parameters->onClosed = quit;
    m_parameters->onQuit = quit;
    // The set-up places the window and shows it.
    m_parameters->setUp({.readDefinitionsFile = options.readDefinitionsFile});
}

}  // namespace curvana::app
