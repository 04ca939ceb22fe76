#include "ui/drawing/drawing_window.h"
#include "render/qt/qimage_pictures.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "engine/drawing_mouse.h"

namespace curvana::ui {

namespace {
constexpr double kTwips = 15.0;

int toPixels(double twips) {
    const double p = std::round(twips / kTwips);
    return static_cast<int>(std::clamp(p, 1.0, 16000.0));
}

// The button as the mouse reactions number it: 1 left, 2 right, 4 any other.
int buttonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return engine::kLeftButton;
        case Qt::RightButton:
            return engine::kRightButton;
        default:
            return engine::kMiddleButton;
    }
}

// The modifier keys held, summed: 1 Shift, 2 Ctrl, 4 Alt.
int keysCode(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ShiftModifier) ? engine::kShiftKey : 0) |
           (m.testFlag(Qt::ControlModifier) ? engine::kCtrlKey : 0) |
           (m.testFlag(Qt::AltModifier) ? engine::kAltKey : 0);
}

float twipsOf(double pixels) {
    return static_cast<float>(pixels * kTwips);
}

// The mouse gestures and the key of the window, shown when the pointer rests on it.
constexpr const char* kGestures =
    "Shift+click: paint a mark\n"
    "Alt+click or Shift+right click: erase a mark\n"
    "Ctrl+click: start the next line there\n"
    "Right click, then double-click, or the T key: twisting effects\n"
    "Drag: the part of the window the next figures fill\n"
    "Ctrl+Z: a step back; Ctrl+Shift+Z or Ctrl+Y: a step forward\n"
    "H: the history of the steps";

// The pointer's hint stays only while the pointer stays within this many pixels.
constexpr int kGestureHintReach = 6;
}  // namespace

DrawingWindow::DrawingWindow(QWidget* parent) : QWidget(parent), m_surface({537, 466}) {
    setObjectName("frmTegn");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_surface.setBackColor(0);
    m_surface.Cls();
    m_sinceRepaint.start();
    resize(537, 466);
    syncOuterSize();
    setToolTip(QString::fromLatin1(kGestures));
    // Whatever changed the picture, the screen shows it before the program waits for input.
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance()) {
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { flushDrawing(true); });
    }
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
    if (isVisible()) {
        m_placed = true;
        // Placed before the window system has framed the window: the size included no frame,
        // so it is applied once more when the frame is known.
        m_refitOnFrame = frameExtra.isEmpty();
    }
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
    if (m_surface.resizeImage(render::pixelSizeOf(size()))) {
        m_reported = false;
    } else {
        reportNoMemory(render::toQSize(render::PixelSurface::pictureSize(
            render::pixelSizeOf(size()), m_surface.pixelScale())));
    }
}

void DrawingWindow::followScreenRatio() {
    // A window never shown on a screen keeps the scale it was given.
    if (testAttribute(Qt::WA_DontShowOnScreen)) return;
    const int ratio = static_cast<int>(std::clamp(std::lround(devicePixelRatioF()), 1L,
                                                  long{render::PixelSurface::kMaxPixelScale}));
    if (ratio == m_surface.pixelScale()) return;
    if (m_surface.setPixelScale(ratio)) {
        m_reported = false;
        update();
    } else {
        reportNoMemory(
            render::toQSize(render::PixelSurface::pictureSize(render::pixelSizeOf(size()), ratio)));
    }
}

// The message box comes once the event that failed has been handled: a resize is not the
// moment for a modal dialog.
void DrawingWindow::reportNoMemory(QSize picture) {
    m_failedSize = picture;
    if (m_reported) return;
    m_reported = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QSize kept = render::toQSize(m_surface.image().size());
            if (showMessage) {
                showMessage("Out of memory for a picture of " +
                            render::pictureSizeText(render::pixelSizeOf(m_failedSize)) +
                            "\r\nThe drawing keeps its picture of " + std::to_string(kept.width()) +
                            " x " + std::to_string(kept.height()) + " pixels.");
            }
        },
        Qt::QueuedConnection);
}

void DrawingWindow::flushDrawing(bool force) {
    if (!force && m_sinceRepaint.elapsed() < 16) return;
    const QRect dirty = render::toQRect(m_surface.takeDirtyRect());
    if (!dirty.isEmpty()) {
        // Pixels of the picture to pixels of the window, rounded outwards.
        const int s = m_surface.pixelScale();
        update(QRect(QPoint(dirty.left() / s, dirty.top() / s),
                     QPoint(dirty.right() / s, dirty.bottom() / s)));
    }
    m_sinceRepaint.restart();
}

void DrawingWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    const QImage picture = render::viewOf(m_surface.shown());
    const int s = m_surface.pixelScale();
    // The picture's pixels lie `s` to a pixel of the window: on a screen of that device pixel
    // ratio each is one device pixel. Beyond the picture (a size it could not follow), BackColor.
    const QRect shown =
        r & QRect(0, 0, (picture.width() + s - 1) / s, (picture.height() + s - 1) / s);
    if (!shown.isEmpty()) {
        painter.drawImage(
            QRectF(shown), picture,
            QRectF(shown.x() * s, shown.y() * s, shown.width() * s, shown.height() * s));
    }
    if (shown != r) {
        const render::Rgb back = m_surface.props().BackColor;
        const QColor colour(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
        for (const QRect& part : QRegion(r).subtracted(shown)) painter.fillRect(part, colour);
    }
    if (!m_band.isEmpty()) {
        // The dragged area, over the picture on the screen only: the picture stays as it is.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(m_band);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(m_band);
    }
}

void DrawingWindow::setBand(const QRect& band) {
    if (band == m_band) return;
    // The pen is drawn on the rectangle's outline, one pixel beyond its right and lower edges.
    update(m_band.adjusted(-1, -1, 2, 2));
    m_band = band;
    update(m_band.adjusted(-1, -1, 2, 2));
}

void DrawingWindow::mousePressEvent(QMouseEvent* event) {
    if (!m_mouse) return;
    const QPointF p = event->position();
    m_mouse->press(buttonCode(event->button()), keysCode(event->modifiers()), twipsOf(p.x()),
                   twipsOf(p.y()));
    // A painted or erased mark shows at once.
    flushDrawing(true);
    if (onGestureDone) onGestureDone();
}

void DrawingWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_mouse) return;
    const QPointF p = event->position();
    if (!m_mouse->move(twipsOf(p.x()), twipsOf(p.y()))) {
        setBand(QRect());
        return;
    }
    const RunState& run = m_mouse->run();
    const QPoint anchor(static_cast<int>(std::lround(run.DrawOffsetX / kTwips)),
                        static_cast<int>(std::lround(run.DrawOffsetY / kTwips)));
    const QPoint at = p.toPoint();
    setBand(QRect(QPoint(std::min(anchor.x(), at.x()), std::min(anchor.y(), at.y())),
                  QPoint(std::max(anchor.x(), at.x()), std::max(anchor.y(), at.y()))));
}

void DrawingWindow::mouseReleaseEvent(QMouseEvent* event) {
    setBand(QRect());
    if (!m_mouse) return;
    const QPointF p = event->position();
    m_mouse->release(twipsOf(p.x()), twipsOf(p.y()));
}

void DrawingWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is the double-click only, as it has no press of its
    // own.
    if (!m_mouse) return;
    const QPointF p = event->position();
    m_mouse->doubleClick(buttonCode(event->button()), keysCode(event->modifiers()), twipsOf(p.x()),
                         twipsOf(p.y()));
    flushDrawing(true);
    if (onGestureDone) onGestureDone();
}

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
    if (onKey && onKey(*event)) return;
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (!m_mouse || event->key() != Qt::Key_T || !plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The pointer's place, kept inside the window when it lies beyond.
    const QPoint at = mapFromGlobal(QCursor::pos());
    const int x = std::clamp(at.x(), 0, std::max(0, width() - 1));
    const int y = std::clamp(at.y(), 0, std::max(0, height() - 1));
    m_mouse->twistKey(twipsOf(x), twipsOf(y));
}

bool DrawingWindow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // The hint of the gestures, while the pointer rests on an idle window; it goes as soon as
    // the pointer moves on or a button is pressed, so it never stands in the way of drawing.
    const auto* help = static_cast<QHelpEvent*>(event);
    const bool idle = !(m_mouse && (m_mouse->run().IsDrawing != 0 || m_mouse->areaDragging())) &&
                      QGuiApplication::mouseButtons() == Qt::NoButton;
    if (!idle) {
        QToolTip::hideText();
        return true;
    }
    const QPoint reach(kGestureHintReach, kGestureHintReach);
    QToolTip::showText(help->globalPos(), toolTip(), this,
                       QRect(help->pos() - reach, help->pos() + reach));
    return true;
}

void DrawingWindow::refitOnFrame() {
    if (!m_refitOnFrame || frameGeometry().size() == size()) return;
    m_refitOnFrame = false;
    setGeometryTwips(m_wantedLeft, m_wantedTop, m_wantedWidth, m_wantedHeight);
}

void DrawingWindow::resizeEvent(QResizeEvent*) {
    syncOuterSize();
    m_surface.forgetScreenDrawing();
    refitOnFrame();
}
void DrawingWindow::moveEvent(QMoveEvent*) {
    syncOuterSize();
    refitOnFrame();
}

void DrawingWindow::showEvent(QShowEvent*) {
    // Once framed, the window is given the wanted outer size. Only the first time: a later
    // show (after the drawing run hid it, or a restore) keeps where the user put it.
    if (!m_placed && m_wantedWidth > 0 && m_wantedHeight > 0) {
        setGeometryTwips(m_wantedLeft, m_wantedTop, m_wantedWidth, m_wantedHeight);
    }
    m_placed = true;
    // A window shown again is repainted: what was drawn to the screen only is gone.
    m_surface.forgetScreenDrawing();
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClosed) onClosed();
}

}  // namespace curvana::ui
