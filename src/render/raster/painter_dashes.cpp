// Dashed outlines through QPainter on a scratch image of the picture's size (the clip decides
// where a cut line's dashes fall), read back as runs.

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <functional>

#include "render/raster/dashed_shapes.h"

namespace curvana::render {

namespace {

// Indexed by penOf's style, which is clamped to 0..4, so a style below 0 draws solid and one above
// 4 draws dash-dot-dot.
constexpr Qt::PenStyle kStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                     Qt::DashDotDotLine};

// Paints with `paint` on a black scratch image of the picture's size, then appends to `out` each
// run of non-black pixels found within the box [x0, x1] x [y0, y1], clamped to the image; `out` is
// not cleared first.
void paintSpans(int width, int height, double x0, double y0, double x1, double y1,
                const std::function<void(QPainter&)>& paint, std::vector<RowSpan>& out) {
    // Kept between calls and made again only when the picture's size changes; each call fills it
    // black, so earlier drawings never show through.
    static QImage scratch;
    if (scratch.width() != width || scratch.height() != height) {
        scratch = QImage(width, height, QImage::Format_RGB32);
    }
    scratch.fill(Qt::black);
    {
        // The painter ends with this scope, which finishes painting before the pixels are read
        // back.
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        paint(p);
    }
    // The box is widened to whole pixels and clamped to the image: x0 = -5.3 floors to -6 and
    // clamps to 0.
    const int bx0 = std::clamp(static_cast<int>(std::floor(x0)), 0, width - 1);
    const int bx1 = std::clamp(static_cast<int>(std::ceil(x1)), 0, width - 1);
    const int by0 = std::clamp(static_cast<int>(std::floor(y0)), 0, height - 1);
    const int by1 = std::clamp(static_cast<int>(std::ceil(y1)), 0, height - 1);
    for (int y = by0; y <= by1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
        int x = bx0;
        while (x <= bx1) {
            // The alpha byte is masked off, so only the colour tells painted from unpainted.
            if (!(row[x] & 0xFFFFFF)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x <= bx1 && (row[x] & 0xFFFFFF)) ++x;
            // Runs are inclusive at both ends, hence x - 1.
            out.push_back({y, start, x - 1});
        }
    }
}

QPen penOf(int w, int style, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    return QPen(Qt::white, w, kStyles[std::clamp(style, 0, 4)], cap, join);
}

}  // namespace

void dashedLineSpans(double ax, double ay, double bx, double by, int penWidth, int style,
                     int width, int height, std::vector<RowSpan>& out) {
    // The margin covers round caps reaching half the pen's width past each end, plus room for
    // rounding.
    const double m = penWidth + 2;
    paintSpans(
        width, height, std::min(ax, bx) - m, std::min(ay, by) - m, std::max(ax, bx) + m,
        std::max(ay, by) + m,
        [&](QPainter& p) {
            p.setPen(penOf(penWidth, style, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QLineF(ax, ay, bx, by));
        },
        out);
}

void dashedRectSpans(double x, double y, double w, double h, int penWidth, int style, int width,
                     int height, std::vector<RowSpan>& out) {
    // Square caps and mitred corners reach further out than round caps, so the margin is twice the
    // pen's width plus 2: a pen of width 3 gives 8 pixels.
    const double m = 2.0 * penWidth + 2;
    paintSpans(
        width, height, x - m, y - m, x + w + m, y + h + m,
        [&](QPainter& p) {
            p.setPen(penOf(penWidth, style, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(x, y, w, h));
        },
        out);
}

void dashedEllipseSpans(double cx, double cy, double rx, double ry, int penWidth, int style,
                        int width, int height, std::vector<RowSpan>& out) {
    const double m = penWidth + 1.0;
    paintSpans(
        width, height, cx - rx - m, cy - ry - m, cx + rx + m, cy + ry + m,
        [&](QPainter& p) {
            p.setPen(penOf(penWidth, style, Qt::RoundCap, Qt::RoundJoin));
            p.drawEllipse(QPointF(cx, cy), rx, ry);
        },
        out);
}

}  // namespace curvana::render
