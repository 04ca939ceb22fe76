// Dashed lines, boxes and ellipses: the Qt-free spans of render/dash_stroke and
// render/thin_dash written into a 1000 x 1000 picture, against QPainter drawing the same
// shapes there with the pen the drawing surface gives it. Arguments: shape (0 line, 1 box,
// 2 ellipse), pen width, and 1 for QPainter.

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cstdint>

#include "bench_util.h"
#include "render/dash_stroke.h"
#include "render/thin_dash.h"

namespace {

using curvana::render::DashStroke;
using curvana::render::SpanSink;
using curvana::render::ThinDash;

// The picture's side, used both as the clip size passed to the dash calls and as the row stride in
// the sink, which matches an RGB32 row of 1000 32-bit pixels.
constexpr int kSide = 1000;
// Shapes drawn per iteration; setNsPerPoint is given this count, so ns_per_point reads as time per
// shape.
constexpr int kShapes = 64;

void dash_shapes(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const bool painter = state.range(2) != 0;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    // Fills the inclusive span x0..x1 of row y with white, with no bounds check of its own, so
    // every span must lie inside the picture.
    const SpanSink sink = [bits](int y, int x0, int x1) {
        uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * kSide;
        for (int x = x0; x <= x1; ++x) row[x] = 0xFFFFFFFFu;
    };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Boxes get square caps and mitred corners; lines and ellipses get round ones.
    const Qt::PenCapStyle cap = shape == 1 ? Qt::SquareCap : Qt::RoundCap;
    const Qt::PenJoinStyle join = shape == 1 ? Qt::MiterJoin : Qt::RoundJoin;
    p.setPen(QPen(QColor(255, 255, 255), w, Qt::DashDotLine, cap, join));
    p.setBrush(Qt::NoBrush);
    DashStroke dash;
    ThinDash thin;
    // Only odd widths above 1 shift the QPainter shapes by half a pixel: width 3 gives 0.5, widths
    // 1, 8 and 20 give 0.
    const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            // About 300 pixels long, at angles all round.
            const int x1 = 350 + 7 * i, y1 = 300 + 5 * i;
            // The far end lies -120 to +120 pixels across (i % 7 from 0 to 6) and 40 to 280 pixels
            // down (i % 5 from 4 to 0).
            const int x2 = x1 + (i % 7) * 40 - 120, y2 = y1 + 280 - (i % 5) * 60;
            if (shape == 0) {
                if (painter) {
                    p.drawLine(QLineF(x1 + shift, y1 + shift, x2 + shift, y2 + shift));
                } else if (w == 1) {
                    thin.line(x1, y1, x2, y2, 3, kSide, kSide, sink);
                } else {
                    dash.wideLine(x1, y1, x2, y2, w, 3, kSide, kSide, sink);
                }
            } else if (shape == 1) {
                // Corners are ordered so that x0 <= xe and y0 <= ye whichever way the end lies.
                const int x0 = std::min(x1, x2), y0 = std::min(y1, y2);
                const int xe = std::max(x1, x2), ye = std::max(y1, y2);
                if (painter) {
                    p.drawRect(QRectF(x0 + shift, y0 + shift, xe - x0, ye - y0));
                } else if (w == 1) {
                    thin.box(x0, y0, xe, ye, 3, kSide, kSide, sink);
                } else {
                    dash.box(x0, y0, xe, ye, w, 3, kSide, kSide, sink);
                }
            } else {
                // Radii grow from 50 (i = 0) to 176 (i = 63), each ellipse 0.7 times as tall as
                // wide.
                const double r = 50 + 2 * i;
                if (painter) {
                    p.drawEllipse(QPointF(x1 + 0.5, y1 + 0.5), r, r * 0.7);
                } else if (w == 1) {
                    thin.ellipse(x1, y1, r, r * 0.7, 3, kSide, kSide, sink);
                } else {
                    dash.ellipse(x1, y1, r, r * 0.7, w, 3, kSide, kSide, sink);
                }
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    setNsPerPoint(state, kShapes);
}
// Three shapes times four widths times two drawers make 24 cases.
BENCHMARK(dash_shapes)->ArgsProduct({{0, 1, 2}, {1, 3, 8, 20}, {0, 1}});

}  // namespace
