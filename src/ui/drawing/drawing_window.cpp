#include "ui/drawing/drawing_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace curvana::ui {

namespace {
constexpr double kTwips = 15.0;

int toPixels(double twips) {
    const double p = std::round(twips / kTwips);
    return static_cast<int>(std::clamp(p, 1.0, 16000.0));
}
}  // namespace

DrawingWindow::DrawingWindow(QWidget* parent) : QWidget(parent), m_surface(QSize(537, 466)) {
    setObjectName("frmTegn");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_surface.setBackColor(0);
    m_surface.Cls();
    m_sinceRepaint.start();
    resize(537, 466);
    syncOuterSize();
}

void DrawingWindow::setGeometryTwips(double left, double top, double width, double height) {
    m_wantedLeft = left;
    m_wantedTop = top;
    m_wantedWidth = width;
    m_wantedHeight = height;
    const QSize frameExtra = frameGeometry().size() - size();
    const int w = std::max(1, toPixels(width) - frameExtra.width());
    const int h = std::max(1, toPixels(height) - frameExtra.height());
    const double l = std::clamp(std::round(left / kTwips), -16000.0, 16000.0);
    const double t = std::clamp(std::round(top / kTwips), -16000.0, 16000.0);
    move(static_cast<int>(l), static_cast<int>(t));
    resize(w, h);
    syncOuterSize();
}

double DrawingWindow::leftTwips() const {
    return frameGeometry().x() * kTwips;
}
double DrawingWindow::topTwips() const {
    return frameGeometry().y() * kTwips;
}
double DrawingWindow::widthTwips() const {
    return m_surface.Width();
}
double DrawingWindow::heightTwips() const {
    return m_surface.Height();
}

void waitUntilExposed(QWidget& window) {
    if (!window.isVisible() || window.testAttribute(Qt::WA_DontShowOnScreen)) return;
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

void DrawingWindow::waitUntilFramed() {
    waitUntilExposed(*this);
    if (m_wantedWidth > 0 && m_wantedHeight > 0) {
        setGeometryTwips(m_wantedLeft, m_wantedTop, m_wantedWidth, m_wantedHeight);
    }
}

void DrawingWindow::syncOuterSize() {
    // The program scales figures by the window's outer size; before the window system has
    // framed the window, that is its own size.
    const QSize outer = frameGeometry().size();
    m_surface.setOuterSize(outer.width() * kTwips, outer.height() * kTwips);
    if (m_surface.image().size() != size()) m_surface.resizeImage(size());
}

void DrawingWindow::flushDrawing(bool force) {
    if (!force && m_sinceRepaint.elapsed() < 16) return;
    const QRect dirty = m_surface.takeDirtyRect();
    if (!dirty.isEmpty()) update(dirty);
    m_sinceRepaint.restart();
}

void DrawingWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r.topLeft(), m_surface.image(), r);
}

void DrawingWindow::resizeEvent(QResizeEvent*) {
    syncOuterSize();
}
void DrawingWindow::moveEvent(QMoveEvent*) {
    syncOuterSize();
}

void DrawingWindow::showEvent(QShowEvent*) {
    if (m_wantedWidth > 0 && m_wantedHeight > 0) {
        setGeometryTwips(m_wantedLeft, m_wantedTop, m_wantedWidth, m_wantedHeight);
    }
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClosed) onClosed();
}

}  // namespace curvana::ui
