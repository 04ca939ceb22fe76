/*
 * Keeps an RGB32 image cleared to black, plots twip coordinates as single pixels, and accumulates
 * the changed area until takeDirtyRect collects it.
 */
#pragma once
// Temporary stand-in; replaced by the real surface.
#include <QImage>
#include <QRect>

#include "render/drawing_surface.h"

namespace curvana::render {

class QImageSurface : public DrawingSurface {
public:
    explicit QImageSurface(QSize pixels) : m_image(pixels, QImage::Format_RGB32) { m_image.fill(Qt::black); }
    const QImage& image() const { return m_image; }
    void resizeImage(QSize pixels) {
        QImage n(pixels, QImage::Format_RGB32);
        n.fill(Qt::black);
        m_image = n;
    }
    // Hands over the accumulated area and resets it to empty.
    QRect takeDirtyRect() { QRect r = m_dirty; m_dirty = {}; return r; }
    void PSet(double x, double y, Rgb c) override {
        const int px = twipsToPixel(x), py = twipsToPixel(y);
        if (m_image.rect().contains(px, py)) {
            // Rgb keeps red in its low byte, while QImage wants 0xAARRGGBB. Red 0x0000FF becomes
            // 0xFFFF0000.
            m_image.setPixel(px, py, 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
            m_dirty |= QRect(px, py, 1, 1);
        }
    }
    void Line(double, double, double, double, Rgb, LineBox) override {}
    void Circle(double, double, double, Rgb, bool, double) override {}
    void Cls() override { m_image.fill(Qt::black); m_dirty = m_image.rect(); }

private:
    QImage m_image;
    QRect m_dirty;
};

}  // namespace curvana::render
