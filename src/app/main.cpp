#include <QApplication>

#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    curvana::ui::DrawingWindow drawing;
    curvana::ui::ParameterWindow parameters;
    drawing.show();
    parameters.show();
    return app.exec();
}
