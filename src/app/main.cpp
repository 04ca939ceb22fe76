#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <iostream>

#include "app/render_mode.h"
#include "app/windows_library.h"

namespace {

// A render reports in its own words; Qt's notes are left out. Critical messages still come
// through.
void renderMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    using curvana::app::Mode;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const curvana::app::CommandLine command = curvana::app::parseCommandLine(arguments);
    if (command.mode == Mode::Windows) return curvana::app::runWindows(argc, argv, std::cerr);
    // A render builds no window and needs no display: no application object either.
    qInstallMessageHandler(renderMessages);
    const curvana::app::RenderOutput output{std::cout, std::cerr, isatty(STDERR_FILENO) != 0,
                                            /*exitWhenWritten=*/true};
    return curvana::app::runHeadless(command, output);
}
