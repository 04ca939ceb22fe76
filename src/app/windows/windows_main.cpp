// The entry of the windows' library: the application object, the desktop platform and the
// program's start-up, run until the program ends.

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "app/windows/program.h"
#include "platform/qt/qt_platform.h"

extern "C" __attribute__((visibility("default"))) int curvana_windows_main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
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
