// Wide lines of the drawing surface against the pixels their pen's shape covers, worked out
// afresh for each pixel. And lines and boxes against the way they were drawn before their pixels
// were written row by row in one pass per draw mode: wide lines from a list of rows worked out
// first, one-pixel lines pixel by pixel, every dashed line and dashed outline through QPainter.
// Both must agree pixel for pixel over a seeded table of lines and boxes: all sixteen draw
// modes, pen widths 1 to 6 and a few wide ones, every DrawStyle, every FillStyle, the pixel
// scale, AutoRedraw off, ends inside, beside and far outside the picture, zero lengths and
// coordinates up to the int range and beyond.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "every_instruction_set.h"
#include "render/dash_stroke.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pen_masks.h"
#include "render/raster/pixel_surface.h"
#include "render/raster/raster_geometry.h"
#include "render/raster/raster_lines.h"
#include "render/surface_test_util.h"

namespace curvana::render {
namespace {

using namespace testing;

// The surface's properties as it works with them: pen width in image pixels, DrawStyle 0..5,
// FillStyle 0..7.
struct Pen {
    int drawMode = kCopyPen;
    int width = 1;
    int drawStyle = 0;
    int fillStyle = 1;
    uint32_t fill = 0xFF000000u;
};

// ---------------------------------------------------------------------------------------------
// The drawing as it was

// The rows of a wide line as they were worked out: band and end dots for every row anew.
template <class F>
void referenceWideLineRows(int ax, int ay, int bx, int by, const DotMask& dot, int width,
                           int height, F&& f) {
    const double r = dot.width / 2.0;
    const double e = (dot.width % 2 == 1) ? 0.0 : 0.5;
    const double dx = double(bx) - ax, dy = double(by) - ay;
    const double len2 = dx * dx + dy * dy;
    const double rLen = r * std::sqrt(len2);
    constexpr double kFar = 1e18;
    const double alongSlope = dx != 0 ? -dy / dx : 0.0;
    const double alongLo = dx != 0 ? std::min(0.0, len2 / dx) : -kFar;
    const double alongHi = dx != 0 ? std::max(0.0, len2 / dx) : kFar;
    const double acrossSlope = dy != 0 ? dx / dy : 0.0;
    const double acrossHalf = dy != 0 ? std::fabs(rLen / dy) : kFar;
    const int yFirst = std::max(std::min(ay, by) + dot.top, 0);
    const int yLast = std::min(std::max(ay, by) + dot.bottom, height - 1);
    for (int y = yFirst; y <= yLast; ++y) {
        const double v = double(y) - ay + e;
        double lo = std::max(v * alongSlope + alongLo, v * acrossSlope - acrossHalf);
        double hi = std::min(v * alongSlope + alongHi, v * acrossSlope + acrossHalf);
        if (dx == 0 && !(v * dy > 0 && v * dy < len2)) lo = kFar;
        if (dy == 0 && !(std::fabs(v * dx) < rLen)) lo = kFar;
        int x0 = width, x1 = -1;
        if (lo < hi) {
            x0 = firstAbove(lo + ax - e, width);
            x1 = lastBelow(hi + ax - e, width);
        }
        for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const int dyMask = y - cy;
            if (dyMask < dot.top || dyMask > dot.bottom) continue;
            const Span& s = dot.spans[static_cast<std::size_t>(dyMask - dot.top)];
            x0 = std::min(x0, std::max(cx + s.x0, -1));
            x1 = std::max(x1, std::min(cx + s.x1, width));
        }
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width - 1);
        if (x0 <= x1) f(y, x0, x1);
    }
}

constexpr Qt::PenStyle kDashStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};

// The old PixelSurface::Line on a picture, pixel coordinates given.
class OldLines {
public:
    OldLines(QImage& img, const Pen& pen) : m_img(img), m_pen(pen) {
        m_dot = m_pen.width <= kRoundDotTableLimit ? roundDotMask(m_pen.width)
                                                   : circleDotMask(m_pen.width);
        m_hatch = hatchPattern(m_pen.fillStyle);
    }

    void line(int px1, int py1, int px2, int py2, uint32_t pen, LineBox kind) {
        if (m_pen.drawMode == kNop) return;
        switch (kind) {
            case LineBox::None:
                strokeLine(px1, py1, px2, py2, pen);
                break;
            case LineBox::Box:
                box(px1, py1, px2, py2, pen);
                break;
            case LineBox::BoxFill: {
                const int w = m_pen.width, reach = w / 2;
                const int x0 = std::min(px1, px2) - reach, y0 = std::min(py1, py2) - reach;
                const int x1 = std::max(px1, px2) - reach + w - 1;
                const int y1 = std::max(py1, py2) - reach + w - 1;
                for (int y = std::max(y0, 0); y <= std::min(y1, m_img.height() - 1); ++y) {
                    put(y, x0, x1, pen);
                }
                break;
            }
        }
    }

private:
    void put(int y, int x0, int x1, uint32_t pen) {
        auto* row = reinterpret_cast<uint32_t*>(m_img.scanLine(y));
        for (int x = std::max(x0, 0); x <= std::min(x1, m_img.width() - 1); ++x) {
            row[x] = 0xFF000000u | rasterOp(m_pen.drawMode, pen, row[x]);
        }
    }
    void fillInside(int y, int x0, int x1) {
        auto* row = reinterpret_cast<uint32_t*>(m_img.scanLine(y));
        if (m_pen.fillStyle == 1) return;
        for (int x = std::max(x0, 0); x <= std::min(x1, m_img.width() - 1); ++x) {
            if (m_pen.fillStyle == 0 || ((m_hatch[y & 7] >> (x & 7)) & 1)) {
                row[x] = 0xFF000000u | rasterOp(m_pen.drawMode, m_pen.fill, row[x]);
            }
        }
    }

    void strokeLine(int x1, int y1, int x2, int y2, uint32_t pen) {
        if (m_pen.drawStyle == 5) return;
        if (m_pen.drawStyle != 0) {
            paintedLine(x1, y1, x2, y2, pen);
            return;
        }
        if (m_pen.width == 1) {
            LineWalk walk;
            if (!thinLineWalk(x1, y1, x2, y2, m_img.width(), m_img.height(), walk)) return;
            int64_t acc = walk.acc;
            for (int m = walk.from; m <= walk.to; ++m, acc += walk.inc) {
                const int n = static_cast<int>(acc >> walk.shift);
                if (walk.xMajor) {
                    put(n, m, m, pen);
                } else {
                    put(m, n, n, pen);
                }
            }
            return;
        }
        referenceWideLineRows(x1, y1, x2, y2, m_dot, m_img.width(), m_img.height(),
                              [&](int y, int a, int b) { put(y, a, b, pen); });
    }

    QPen qtPen(uint32_t pen, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const {
        return QPen(QColor::fromRgb(pen), m_pen.width, kDashStyles[m_pen.drawStyle], cap, join);
    }

    void paintedLine(int x1, int y1, int x2, int y2, uint32_t pen) {
        const int w = m_pen.width;
        const double margin = w + 2.0;
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!clipSegment(ax, ay, bx, by, -margin, -margin, m_img.width() + margin,
                         m_img.height() + margin)) {
            return;
        }
        const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
        QPainter p(&m_img);
        p.setCompositionMode(qtComposition());
        p.setPen(qtPen(pen, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QLineF(ax + shift, ay + shift, bx + shift, by + shift));
    }

    QPainter::CompositionMode qtComposition() const { return qtMode(m_pen.drawMode); }

    void box(int x1, int y1, int x2, int y2, uint32_t pen) {
        const int w = m_pen.width, reach = w / 2;
        const int minX = std::min(x1, x2), maxX = std::max(x1, x2);
        const int minY = std::min(y1, y2), maxY = std::max(y1, y2);
        const int ox0 = minX - reach, ox1 = maxX - reach + w - 1;
        const int oy0 = minY - reach, oy1 = maxY - reach + w - 1;
        const int ix0 = ox0 + w, ix1 = maxX - reach - 1;
        const int iy0 = oy0 + w, iy1 = maxY - reach - 1;
        const bool hasInside = ix0 <= ix1 && iy0 <= iy1;
        const bool solidOutline = m_pen.drawStyle == 0;
        for (int y = std::max(oy0, 0), last = std::min(oy1, m_img.height() - 1); y <= last; ++y) {
            if (hasInside && y >= iy0 && y <= iy1) {
                if (solidOutline) {
                    put(y, ox0, ix0 - 1, pen);
                    put(y, ix1 + 1, ox1, pen);
                }
                fillInside(y, ix0, ix1);
            } else if (solidOutline) {
                put(y, ox0, ox1, pen);
            }
        }
        if (solidOutline || m_pen.drawStyle == 5) return;
        const int near = m_img.width() + m_img.height() + 4 * w;
        if (minX > -near && minY > -near && maxX < near && maxY < near) {
            const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
            QPainter p(&m_img);
            p.setCompositionMode(qtComposition());
            p.setPen(qtPen(pen, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(minX + shift, minY + shift, maxX - minX, maxY - minY));
        } else {
            paintedLine(minX, minY, maxX, minY, pen);
            paintedLine(maxX, minY, maxX, maxY, pen);
            paintedLine(maxX, maxY, minX, maxY, pen);
            paintedLine(minX, maxY, minX, minY, pen);
        }
    }

    QImage& m_img;
    Pen m_pen;
    DotMask m_dot;
    std::array<uint8_t, 8> m_hatch{};
};

// ---------------------------------------------------------------------------------------------
// The table

struct Case {
    double x1, y1, x2, y2;  // twips
    Rgb colour;
    LineBox kind;
    int drawMode, drawWidth, drawStyle, fillStyle;
    Rgb fillColour;

    std::string describe() const {
        std::ostringstream s;
        s.precision(17);
        s << "Line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") kind " << int(kind)
          << " mode " << drawMode << " width " << drawWidth << " style " << drawStyle << " fill "
          << fillStyle;
        return s.str();
    }
};

// A coordinate in twips for an image `size` pixels long: mostly in and around it, some on its
// edges, some far outside, some beyond what a pixel coordinate holds.
double randomTwips(std::mt19937& rng, int size, int scale) {
    std::uniform_int_distribution<int> pick(0, 99);
    const int kind = pick(rng);
    const double window = double(size) / scale;  // in window pixels
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng);
    };
    if (kind < 60) return std::round(uniform(-6, window + 6)) * kTw;
    if (kind < 70) return std::round(uniform(-6, window + 6) * kTw);  // between pixels
    if (kind < 75) return (pick(rng) % 2 ? 0.0 : window - 1) * kTw;
    if (kind < 85) return std::round(uniform(-3000, 3000)) * kTw;
    if (kind < 93) return (pick(rng) % 2 ? 1 : -1) * std::round(uniform(1e6, 3e9));
    if (kind < 97) return (pick(rng) % 2 ? 1 : -1) * uniform(1e9, 1e30);
    return kind == 97 ? 2147483647.0 : -2147483648.0;
}

Case randomCase(std::mt19937& rng, int width, int height, int scale) {
    std::uniform_int_distribution<int> pick(0, 99);
    Case c{};
    c.x1 = randomTwips(rng, width, scale);
    c.y1 = randomTwips(rng, height, scale);
    const int shape = pick(rng);
    if (shape < 8) {  // zero length
        c.x2 = c.x1, c.y2 = c.y1;
    } else if (shape < 20) {  // along an axis
        c.x2 = shape < 14 ? c.x1 : randomTwips(rng, width, scale);
        c.y2 = shape < 14 ? randomTwips(rng, height, scale) : c.y1;
    } else if (shape < 28) {  // a diagonal
        const double d = std::round(std::uniform_real_distribution<double>(-40, 40)(rng)) * kTw;
        c.x2 = c.x1 + d, c.y2 = c.y1 + (shape % 2 ? d : -d);
    } else {
        c.x2 = randomTwips(rng, width, scale);
        c.y2 = randomTwips(rng, height, scale);
    }
    c.colour = static_cast<Rgb>(rng() & 0xFFFFFF);
    const int kind = pick(rng);
    c.kind = kind < 60 ? LineBox::None : kind < 85 ? LineBox::Box : LineBox::BoxFill;
    c.drawMode = 1 + pick(rng) % 16;
    const int w = pick(rng);
    c.drawWidth = w < 30   ? 1
                  : w < 70 ? 2 + w % 5
                  : w < 80 ? 0
                  : w < 90 ? 7 + w % 10
                  : w < 97 ? 60 + w % 10
                           : 90;
    const int style = pick(rng);
    c.drawStyle = style < 30 ? 0 : style < 90 ? 1 + style % 4 : style < 95 ? 5 : 6;
    c.fillStyle = pick(rng) % 9 - (pick(rng) == 0 ? 5 : 0);
    c.fillColour = static_cast<Rgb>(rng() & 0xFFFFFF);
    return c;
}

// What the surface works with for these properties.
Pen penOf(const Case& c, int scale) {
    Pen p;
    p.drawMode = c.drawMode;
    p.width = std::min(std::clamp(c.drawWidth, 1, PixelSurface::kMaxPenWidth) * scale,
                       PixelSurface::kMaxPenWidth);
    p.drawStyle = (c.drawStyle >= 0 && c.drawStyle <= 5) ? c.drawStyle : 0;
    p.fillStyle = (c.fillStyle >= 0 && c.fillStyle <= 7) ? c.fillStyle : 1;
    p.fill = pixelFromRgb(c.fillColour);
    return p;
}

int toPixel(double twips, int scale) {
    return twipsToPixel(scale == 1 ? twips : twips * scale);
}

bool sameBits(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The bounding box of the pixels that differ (null when none do).
QRect differingBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        int x0 = -1, x1 = -1;
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            if (x0 < 0) x0 = x;
            x1 = x;
        }
        if (x0 >= 0) box |= QRect(x0, y, x1 - x0 + 1, 1);
    }
    return box;
}

// One picture of random size, scale and AutoRedraw setting with `count` random lines and boxes,
// each compared with the old drawing as soon as it is drawn.
void drawAndCompare(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> pick(0, 99);
    const int scale = pick(rng) < 80 ? 1 : 2 + pick(rng) % 2;
    const int w = 1 + pick(rng) % 70 + (pick(rng) < 30 ? 60 : 0);
    const int h = 1 + pick(rng) % 50 + (pick(rng) < 30 ? 50 : 0);
    PixelSurface s({w, h});
    ASSERT_TRUE(s.setPixelScale(scale));
    render::setBackgroundImage(s, noise(s.image().width(), s.image().height(), rng()));
    if (pick(rng) < 25) s.setAutoRedraw(false);
    QImage reference = render::imageOf(s.shown());
    render::toQRect(s.takeDirtyRect());
    for (int i = 0; i < count; ++i) {
        const Case c = randomCase(rng, s.image().width(), s.image().height(), scale);
        s.setDrawMode(c.drawMode);
        s.setDrawWidth(c.drawWidth);
        s.setDrawStyle(c.drawStyle);
        s.setFillStyle(c.fillStyle);
        s.setFillColor(c.fillColour);
        const QImage before = render::imageOf(s.shown());
        s.Line(c.x1, c.y1, c.x2, c.y2, c.colour, c.kind);
        OldLines(reference, penOf(c, scale))
            .line(toPixel(c.x1, scale), toPixel(c.y1, scale), toPixel(c.x2, scale),
                  toPixel(c.y2, scale), pixelFromRgb(c.colour), c.kind);
        ASSERT_TRUE(sameBits(render::imageOf(s.shown()), reference))
            << c.describe() << " scale " << scale << " on " << w << " x " << h << ": "
            << samePixels(render::imageOf(s.shown()), reference).message();
        // What changed lies within the rectangle reported as changed.
        const QRect changed = differingBox(render::imageOf(s.shown()), before);
        const QRect dirty = render::toQRect(s.takeDirtyRect());
        ASSERT_TRUE(changed.isNull() || dirty.contains(changed))
            << c.describe() << ": changed " << changed.x() << "," << changed.y() << " "
            << changed.width() << "x" << changed.height() << " not in dirty " << dirty.x() << ","
            << dirty.y() << " " << dirty.width() << "x" << dirty.height();
    }
}

TEST(RasterLines, LinesAndBoxesDrawAsBefore) {
    std::mt19937 rng(12);
    for (int picture = 0; picture < 400; ++picture) {
        ASSERT_NO_FATAL_FAILURE(drawAndCompare(rng, 40)) << "picture " << picture;
    }
}

// Lines on a 300 x 300 picture with one pen, compared after each: `count` of them, every
// other one short (ends up to 12 pixels apart), their ends `margin` pixels or more inside.
void compareInside(std::mt19937& rng, const Pen& pen, int count, int margin) {
    PixelSurface s({300, 300});
    render::setBackgroundImage(s, noise(300, 300, 3));
    s.setDrawMode(pen.drawMode);
    s.setDrawWidth(pen.width);
    s.setDrawStyle(pen.drawStyle);
    QImage reference = render::imageOf(s.image());
    std::uniform_int_distribution<int> coord(margin, 299 - margin), shortStep(-12, 12);
    for (int i = 0; i < count; ++i) {
        const int x1 = coord(rng), y1 = coord(rng);
        const bool near = i % 2 == 0;
        const int x2 = std::clamp(near ? x1 + shortStep(rng) : coord(rng), margin, 299 - margin);
        const int y2 = std::clamp(near ? y1 + shortStep(rng) : coord(rng), margin, 299 - margin);
        const Rgb colour = static_cast<Rgb>(rng() & 0xFFFFFF);
        s.Line(x1 * kTw, y1 * kTw, x2 * kTw, y2 * kTw, colour);
        OldLines(reference, pen).line(x1, y1, x2, y2, pixelFromRgb(colour), LineBox::None);
        ASSERT_TRUE(sameBits(render::imageOf(s.image()), reference))
            << "width " << pen.width << " style " << pen.drawStyle << " mode " << pen.drawMode
            << " (" << x1 << "," << y1 << ")-(" << x2 << "," << y2
            << "): " << samePixels(render::imageOf(s.image()), reference).message();
    }
}

// Long thin dashed lines in every direction inside a larger picture: the rhythm must hold
// over hundreds of pixels, whichever end the line starts from.
TEST(RasterLines, LongDashedLinesKeepTheirRhythm) {
    std::mt19937 rng(5);
    for (int style = 1; style <= 4; ++style) {
        for (int mode : {kCopyPen, kXorPen, kNotMergePen}) {
            Pen pen;
            pen.drawMode = mode;
            pen.drawStyle = style;
            ASSERT_NO_FATAL_FAILURE(compareInside(rng, pen, 60, 0));
        }
    }
}

// Many wide lines well inside a larger picture, where rows are worked out in vectors and short
// runs combined as blocks: every direction, short and long, in every draw mode.
TEST(RasterLines, WideLinesWellInsideDrawAsBefore) {
    std::mt19937 rng(9);
    for (int width = 2; width <= 9; ++width) {
        for (int mode = 1; mode <= 16; ++mode) {
            Pen pen;
            pen.drawMode = mode;
            pen.width = width;
            ASSERT_NO_FATAL_FAILURE(compareInside(rng, pen, 40, 20));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Wide lines against the pen's shape

// Whether the pen covers the pixel at (x, y): a wide line is its round dot swept along the
// segment between the dots at its ends, so a pixel is covered when its centre lies closer than
// half the width to that segment. Dots are centred on a pixel's centre for odd widths and on
// its upper-left corner for even ones, as QPainter places a round-capped point of that width.
// Worked out in half pixels, where every centre has whole coordinates, so it is exact. No pixel
// centre lies exactly on the shape's edge (the two sides of each equality differ in their
// factors of two), so no tie needs a rule.
bool penCovers(int x, int y, int ax, int ay, int bx, int by, int width) {
    const int64_t odd = width % 2;
    const int64_t px = 2 * int64_t{x} + 1, py = 2 * int64_t{y} + 1;
    const int64_t cax = 2 * int64_t{ax} + odd, cay = 2 * int64_t{ay} + odd;
    const int64_t dx = 2 * (int64_t{bx} - ax), dy = 2 * (int64_t{by} - ay);
    const int64_t ux = px - cax, uy = py - cay;
    const int64_t r2 = int64_t{width} * width;  // the half width, squared, in half pixels
    const int64_t len2 = dx * dx + dy * dy, along = ux * dx + uy * dy;
    if (len2 == 0 || along <= 0) return ux * ux + uy * uy < r2;
    if (along >= len2) {
        const int64_t vx = ux - dx, vy = uy - dy;
        return vx * vx + vy * vy < r2;
    }
    const int64_t across = ux * dy - uy * dx;
    return across * across < r2 * len2;
}

// The pixel that holds a point in twips: the nearest, halves up. Twips in halves, as whole
// numbers of half twips.
int pixelOfHalfTwips(int64_t halfTwips) {
    const int64_t n = halfTwips + 15, d = 30;  // twips / 15 + 1/2 = (2 twips + 15) / 30
    return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
}

// A wide line from (hx1, hy1) to (hx2, hy2) in half twips, XOR-drawn in white on black on a
// picture of that size, so that a pixel combined twice shows as missing: the pixels that differ
// from what the pen sweeps, named (empty when none), and how many the pen covers.
std::string sweptWrongly(int pictureWidth, int pictureHeight, int64_t hx1, int64_t hy1, int64_t hx2,
                         int64_t hy2, int width, int& covered) {
    PixelSurface s({pictureWidth, pictureHeight});
    s.setBackColor(0);
    s.Cls();
    s.setDrawMode(kXorPen);
    s.setDrawWidth(width);
    s.Line(hx1 / 2.0, hy1 / 2.0, hx2 / 2.0, hy2 / 2.0, 0xFFFFFF);

    const int ax = pixelOfHalfTwips(hx1), ay = pixelOfHalfTwips(hy1);
    const int bx = pixelOfHalfTwips(hx2), by = pixelOfHalfTwips(hy2);
    const QImage drawn = render::imageOf(s.shown());
    std::string wrong;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const bool want = penCovers(x, y, ax, ay, bx, by, width);
            const QRgb got = drawn.pixel(x, y) & 0xFFFFFFu;
            covered += want;
            if (got == (want ? 0xFFFFFFu : 0u)) continue;
            if (wrong.size() < 200) {
                wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")" +
                         (want ? " missing" : " extra");
            }
        }
    }
    if (wrong.empty()) return wrong;
    return "width " + std::to_string(width) + " from pixel (" + std::to_string(ax) + "," +
           std::to_string(ay) + ") to (" + std::to_string(bx) + "," + std::to_string(by) +
           "):" + wrong;
}

// A seeded table of small lines on a small picture: every width from 2 to 8, all eight
// octants and both axes, zero and short lengths, ends between pixels (at half twips, halfway
// points included), on the picture's edges and outside it, so that the picture cuts the line.
// Half of them keep well inside, where rows are worked out in vectors. On every instruction
// set.
TEST(RasterLines, WideLinesCoverWhatThePenSweeps) {
    curvana::testing::onEveryInstructionSet([] {
        constexpr int kWidth = 60, kHeight = 36;
        std::mt19937 rng(17);
        std::uniform_int_distribution<int> pick(0, 99);
        // A point's half twips: mostly inside, some on the edges, some outside, any half
        // twip. Inside: clear of the picture's sides by more than the reach of a line's rows.
        auto halfTwips = [&](int size, int margin, bool inside) {
            const int64_t offset = std::uniform_int_distribution<int>(-15, 14)(rng);
            int pixel;
            if (inside) {
                pixel = std::uniform_int_distribution<int>(margin, size - 1 - margin)(rng);
            } else {
                const int kind = pick(rng);
                pixel = kind < 50   ? std::uniform_int_distribution<int>(0, size - 1)(rng)
                        : kind < 75 ? (kind % 2 ? 0 : size - 1)
                                    : (kind % 2 ? -1 - kind % 9 : size + kind % 9);
            }
            return int64_t{pixel} * 30 + offset;
        };
        int lines = 0, covered = 0;
        for (int width = 2; width <= 8; ++width) {
            for (int i = 0; i < 320; ++i) {
                const bool inside = i % 2 == 0;
                const int64_t hx1 = halfTwips(kWidth, 18, inside);
                const int64_t hy1 = halfTwips(kHeight, 4, inside);
                // The octant and the length: zero, a pixel or two, or up to 15 pixels.
                const int octant = (i / 2) % 10;
                const int length = i % 7 == 0 ? 0 : i % 7 < 3 ? 1 + pick(rng) % 2 : pick(rng) % 16;
                const int minor = length == 0 ? 0 : pick(rng) % (length + 1);
                int dx, dy;
                if (octant == 8) {
                    dx = 0, dy = (i % 4 < 2 ? length : -length);  // along an axis
                } else if (octant == 9) {
                    dx = (i % 4 < 2 ? length : -length), dy = 0;
                } else {
                    const int major = octant % 2 == 0 ? length : minor;
                    const int other = octant % 2 == 0 ? minor : length;
                    dx = (octant & 2) ? -major : major;
                    dy = (octant & 4) ? -other : other;
                }
                const int64_t hx2 =
                    hx1 + 30 * int64_t{dx} + (pick(rng) < 30 ? pick(rng) % 29 - 14 : 0);
                const int64_t hy2 =
                    hy1 + 30 * int64_t{dy} + (pick(rng) < 30 ? pick(rng) % 29 - 14 : 0);
                const std::string wrong =
                    sweptWrongly(kWidth, kHeight, hx1, hy1, hx2, hy2, width, covered);
                ++lines;
                ASSERT_TRUE(wrong.empty()) << wrong;
            }
        }
        // The table reaches the picture: not a table of lines that all miss it.
        EXPECT_GT(covered, lines * 10);
    });
}

// Long lines, steep ones through the picture's height and past its top or bottom, and shallow
// ones across its width: a hundred rows or more, worked out in several chunks of vectors,
// most of them clear of both ends, where only the bounds across the line are taken; runs of
// one to a dozen pixels. On every instruction set.
TEST(RasterLines, LongWideLinesCoverWhatThePenSweeps) {
    curvana::testing::onEveryInstructionSet([] {
        constexpr int kWidth = 400, kHeight = 320;
        std::mt19937 rng(23);
        auto pixel = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(rng);
        };
        int lines = 0, covered = 0;
        for (int width = 2; width <= 8; ++width) {
            for (int i = 0; i < 6; ++i) {
                // Columns clear of the sides.
                int x1, y1, x2, y2;
                if (i % 2 == 0) {
                    x1 = pixel(20, 379), x2 = std::clamp(x1 + pixel(-60, 60), 20, 379);
                    y1 = pixel(-150, 100), y2 = y1 + pixel(100, 400);
                } else {
                    x1 = pixel(20, 80), x2 = pixel(300, 379);
                    y1 = pixel(20, 150), y2 = y1 + pixel(30, 150);
                }
                if (i % 3 == 1) std::swap(x1, x2), std::swap(y1, y2);  // drawn from below
                const auto half = [&](int p) { return int64_t{p} * 30 + pixel(-15, 14); };
                const std::string wrong = sweptWrongly(kWidth, kHeight, half(x1), half(y1),
                                                       half(x2), half(y2), width, covered);
                ++lines;
                ASSERT_TRUE(wrong.empty()) << wrong;
            }
        }
        EXPECT_GT(covered, lines * 200);
    });
}

// The rhythms read from Qt's dash styles.
TEST(RasterLines, DashRhythmsOfTheFourStyles) {
    EXPECT_EQ(dashRhythm(1).period, 6);
    EXPECT_EQ(dashRhythm(1).on, 0b1111u);
    EXPECT_EQ(dashRhythm(2).period, 3);
    EXPECT_EQ(dashRhythm(2).on, 0b1u);
    EXPECT_EQ(dashRhythm(3).period, 9);
    EXPECT_EQ(dashRhythm(3).on, 0b1001111u);
    EXPECT_EQ(dashRhythm(4).period, 12);
    EXPECT_EQ(dashRhythm(4).on, 0b1001001111u);
    EXPECT_EQ(dashRhythm(0).on, 1u);
    EXPECT_EQ(dashRhythm(0).period, 1);
}

}  // namespace
}  // namespace curvana::render
