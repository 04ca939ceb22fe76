// The entry of the windows' library: the application object, the desktop platform and the
// program's start-up, run until the program ends.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/windows/program.h"
#include "platform/qt/qt_platform.h"

namespace {

QtMessageHandler g_usualMessages = nullptr;

// While the application object connects to the display, a fatal message means that no display
// could be opened: the program says so after Qt's own words and ends with status 1 rather than
// aborting.
void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (g_usualMessages) g_usualMessages(type, context, text);
        return;
    }
    std::fprintf(stderr,
                 "%s\ncurvana: the windows could not open a display; curvana --render draws "
                 "a figure without one\n",
                 text.toLocal8Bit().constData());
    std::_Exit(1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int curvana_windows_main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    g_usualMessages = qInstallMessageHandler(startMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_usualMessages);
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
