#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <iostream>

#include "app/program.h"
#include "app/render_mode.h"
#include "platform/qt/qt_platform.h"

namespace {

// A render reports in its own words; Qt's notes about the desktop it runs without (no
// runtime folder, no session) are left out. Critical messages still come through.
void renderMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    using curvana::app::Mode;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const curvana::app::CommandLine command = curvana::app::parseCommandLine(arguments);
    const curvana::app::RenderOutput output{std::cout, std::cerr, isatty(STDERR_FILENO) != 0,
                                            /*exitWhenWritten=*/true};
    if (command.mode == Mode::Render) {
        // The windows of a render are never shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(renderMessages);
        QApplication app(argc, argv);
        QApplication::setApplicationName("Curvana");
        return curvana::app::runHeadless(command, output);
    }
    if (command.mode != Mode::Windows) return curvana::app::runHeadless(command, output);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Curvana");
    QApplication::setStyle("Fusion");
    curvana::platform::QtPlatform platform;
    curvana::app::Program program(platform);
    // Start-up runs inside the event loop: an autorun or the drawing of a file named on the
    // command line may go on for ever, and Exit or closing a window during it must end the
    // loop, which only a running loop can be told.
    QTimer::singleShot(0, &app, [&] { program.Main(arguments); });
    return app.exec();
}
