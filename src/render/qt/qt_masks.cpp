/*
 * Draws a single shape with QPainter on a small black image and reads the lit pixels back.
 * qtDotMask turns a round-capped point into per-row spans relative to the dot's centre.
 * hatchPattern turns a brush pattern into eight rows of bits.
 */
#include "render/qt/qt_masks.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace curvana::render {

DotMask qtDotMask(int width) {
    // The margin leaves room around the disc, so the half-pixel shift cannot push lit pixels off
    // the image.
    const int margin = 4;
    const int centre = width / 2 + margin;
    const int size = width + 2 * margin;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        QPen pen(Qt::white);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // An aliased one-pixel point lights the pixel at its integer coordinates; a wider one
        // is a disc, centred on the pixel's centre for odd widths.
        const double shift = (width > 1 && width % 2 == 1) ? 0.5 : 0.0;
        p.drawPoint(QPointF(centre + shift, centre + shift));
    }
    DotMask mask;
    mask.width = width;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // Each row keeps only its first and last lit column, giving one span per row.
        int x0 = size, x1 = -1;
        for (int x = 0; x < size; ++x) {
            if (row[x] & 0xFFFFFFu) x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
        // Rows with no lit pixel add no span. Offsets are taken from the centre, so row 0 is the
        // centre row.
        if (x0 <= x1) mask.add({y - centre, x0 - centre, x1 - centre});
    }
    return mask;
}

std::array<uint8_t, 8> hatchPattern(int fillStyle) {
    static constexpr Qt::BrushStyle kStyles[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::BDiagPattern, Qt::FDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
    std::array<uint8_t, 8> cell{};
    // Solid, empty and unknown styles give the all-zero cell.
    if (fillStyle < 2 || fillStyle > 7) return cell;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        // Styles 2..7 index kStyles from 0, so style 2 is HorPattern and style 7 is
        // DiagCrossPattern.
        p.fillRect(image.rect(), QBrush(Qt::white, kStyles[fillStyle - 2]));
    }
    for (int y = 0; y < 8; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < 8; ++x) {
            // Column x sets bit x of row y, the layout ellipseRowsOp reads back with x & 7.
            if (row[x] & 0xFFFFFFu) cell[y] |= uint8_t(1u << x);
        }
    }
    return cell;
}

}  // namespace curvana::render
