#pragma once
// frmTegn: the drawing window. A black window that shows its persistent picture, the surface
// every figure is drawn on.

#include <QElapsedTimer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "render/raster/pixel_surface.h"

class QKeyEvent;

namespace curvana::platform {
class Platform;
}
namespace curvana::engine {
class DrawingMouse;
}

namespace curvana::ui {

// Lets events run until a shown window is on the screen with its window manager's frame (a second
// at most); returns at once for a window that is hidden or never shown on the screen.
void waitUntilExposed(QWidget& window);

class DrawingWindow : public QWidget {
    Q_OBJECT
public:
    explicit DrawingWindow(QWidget* parent = nullptr);

    render::PixelSurface& surface() { return m_surface; }

    // Outer geometry in twips (frame included where the window system has one).
    void setGeometryTwips(double left, double top, double width, double height);
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;

    // Waits (a second at most) until a shown window has been framed by the window manager,
    // then gives it the outer geometry asked for, now that the frame's size is known.
    void waitUntilFramed();

    // Repaints what was drawn since the last repaint, at most about 60 times a second unless
    // forced. Called by the drawing run at its progress checks and when it ends, after every
    // mouse gesture, and whenever the program waits for events, so that no change of the
    // picture stays off the screen.
    void flushDrawing(bool force);

    // Picture files. Each reports its own failure in a message box and returns whether it
    // succeeded; a failed load leaves the picture as it was.
    // Saves the persistent picture: as PNG when the name ends in ".png", else as a bitmap.
    bool SavePic(const std::string& name, platform::Platform& platform);
    // Saves the picture for the Save button.
    bool GemBillede(const std::string& name, platform::Platform& platform);
    // Loads a picture file (the format is told by its content) as the window's background
    // picture, which replaces what the window shows and which Cls keeps.
    bool LoadPic(const std::string& name, platform::Platform& platform);

    // Called when the window is closed by the user: the program ends.
    std::function<void()> onClosed;
    // Shows a message box; the window reports with it that its picture cannot follow its size
    // or its screen for want of memory.
    std::function<void(const std::string&)> showMessage;

    // Draws the picture from now on at the device pixel ratio of the window's screen (rounded to
    // a whole number), so figures are as sharp as the screen. What was drawn is cleared; Clean
    // calls it. Without memory for the picture at that ratio, reports so and keeps the picture.
    // A window that is never shown on a screen keeps its scale.
    void followScreenRatio();

    // Told after a mouse press or double-click has drawn what it draws (a mark).
    std::function<void()> onGestureDone;
    // Offered every key first; returns whether it took the key (the steps' keys).
    std::function<bool(const QKeyEvent&)> onKey;

    // The mouse's reactions; none until the parameter window has set up drawing.
    void setMouse(engine::DrawingMouse* mouse) { m_mouse = mouse; }
    // The area shown while the mouse drags one, in pixels; empty when none.
    QRect dragBand() const { return m_band; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void syncOuterSize();
    void setBand(const QRect& band);
    void refitOnFrame();
    void reportNoMemory(QSize picture);

    render::PixelSurface m_surface;
    QElapsedTimer m_sinceRepaint;
    // The outer size asked for, applied again once the window system has framed the window.
    double m_wantedLeft = 0, m_wantedTop = 0, m_wantedWidth = 0, m_wantedHeight = 0;
    bool m_placed = false;        // the wanted geometry was applied to the shown window
    bool m_refitOnFrame = false;  // applied before the frame was known: once more then
    engine::DrawingMouse* m_mouse = nullptr;
    QRect m_band;
    // The last picture size that could not be made. It is reported once until the picture can
    // follow the window again.
    QSize m_failedSize;
    bool m_reported = false;
};

}  // namespace curvana::ui
