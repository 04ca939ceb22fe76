#include <QApplication>

#include "app/program.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Curvana");
    QApplication::setStyle("Fusion");
    curvana::platform::QtPlatform platform;
    curvana::app::Program program(platform);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    program.Main(arguments);
    return app.exec();
}
