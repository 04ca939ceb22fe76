#pragma once
// Which pixels a shape covers, row by row. Coordinates are whole pixels (a pixel's centre lies
// at +0.5 in both directions); the routines clip to the image and never produce a pixel twice.
// Inputs may lie far outside the image (up to about 1e8 pixels away); the work done stays
// proportional to the part of the image a shape can touch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/qt/raster_kernels.h"
#include "render/qt/raster_target.h"

namespace curvana::render {

// The thin line from (x1, y1) to (x2, y2), both ends included, as QPainter rasterises an
// aliased one-pixel pen with round caps on a canvas large enough to hold the whole line: the
// same pixels wherever the line lies, however it is clipped. False when nothing is visible.
bool thinLineWalk(int x1, int y1, int x2, int y2, int width, int height, LineWalk& walk);

// The mask of a dot of diameter `width`: centred on the pixel's centre for odd widths and on
// its upper-left corner for even ones, so that it spans exactly `width` rows and columns. The
// pixels inside the circle through the dot's edge, one span per row, top to bottom.
DotMask circleDotMask(int width);

// Clamps a real column or row to [-1, limit] and converts it (NaN gives -1).
inline int clampToPixel(double v, int limit) {
    if (!(v > -1.0)) return -1;
    if (v > limit) return limit;
    return static_cast<int>(v);
}

// The first whole number above v and the last one below v, clamped to [-1, limit] (NaN gives
// -1): the pixels whose centres lie inside an open interval. Rounded by hand because floor and
// ceil are library calls on baseline x86-64 and these run for every row of every shape.
inline int firstAbove(double v, int limit) {
    if (!(v > -2.0)) return -1;
    if (v >= limit) return limit;
    const int t = static_cast<int>(v);  // towards zero, so v >= -1 gives t >= -1
    return t - (t > v) + 1;
}
inline int lastBelow(double v, int limit) {
    if (!(v > -1.0)) return -1;
    if (v > limit + 1.0) return limit;
    const int t = static_cast<int>(v);
    return std::min(t + (t < v) - 1, limit);
}

// The columns of one image row inside an ellipse of half-axes (a, b) centred on the centre of
// pixel (cx, cy), as [x0, x1] clamped to [-1, width]; x0 > x1 when the row misses it.
inline void ellipseRowColumns(int cx, double a, double b, int v, int width, int& x0, int& x1) {
    x0 = width, x1 = -1;
    if (!(a > 0 && b > 0)) return;
    const double t = v / b;
    if (!(t * t < 1.0)) return;
    const double half = a * std::sqrt(1.0 - t * t);
    x0 = firstAbove(cx - half, width);
    x1 = lastBelow(cx + half, width);
}

// The columns of the rows of one ellipse (half-axes a, b, centred on the centre of pixel
// (cx, 0)), exactly as ellipseRowColumns gives them, for rows visited one after another.
// Instead of a division and a square root per row it follows the last column inside,
// m = the largest whole number below the half-width, from row to row: the squared half-width
// a² - v²·(a/b)² changes little between neighbouring rows, so m moves by a step or two. Where
// that square lies so close to m² or (m + 1)² that rounding could decide differently from
// ellipseRowColumns, that row asks ellipseRowColumns itself.
class EllipseColumns {
public:
    EllipseColumns(int cx, double a, double b, int width);
    // Row offset v from the centre (any sign, any order; neighbours are quickest).
    void columns(int v, int& x0, int& x1) {
        const int64_t row = v < 0 ? -int64_t{v} : int64_t{v};
        if (!m_valid || row > m_lastRow) {
            x0 = m_width, x1 = -1;
            return;
        }
        const double vd = double(row);
        const double q = m_a2 - vd * vd * m_k;  // the half-width squared
        double m = m_m;
        // The usual case: the column stays or moves by one.
        if (m >= 0 && q > m_margin) {
            if (m * m >= q) m -= 1;
            if ((m + 1) * (m + 1) < q) m += 1;
            if (m >= 0 && q - m * m > m_margin && (m + 1) * (m + 1) - q > m_margin) {
                m_m = m;
                const double c = m_cx, limit = m_width;
                x0 = static_cast<int>(std::clamp(c - m, -1.0, limit));
                x1 = static_cast<int>(std::clamp(c + m, -1.0, limit));
                return;
            }
        }
        columnsAfar(v, q, x0, x1);
    }

private:
    void columnsAfar(int v, double q, int& x0, int& x1);
    bool rowInside(int64_t v) const {
        const double t = double(v) / m_b;
        return t * t < 1.0;
    }

    int m_cx;
    double m_a, m_b;
    int m_width;
    bool m_valid;
    int64_t m_lastRow = -1;  // the largest |v| whose row meets the ellipse
    double m_a2 = 0, m_k = 0, m_margin = 0;
    double m_m = -1;  // the column offset followed from row to row
};

// An ellipse outline `penWidth` pixels wide around the ellipse of half-axes (rx, ry), centred
// on the centre of pixel (cx, cy): the pixels inside the ellipse grown by half the pen width
// and not inside the one shrunk by it. Calls f(y, outerX0, outerX1, innerX0, innerX1) for each
// image row the grown ellipse touches; the outline is outer minus inner, the inside is inner
// (empty when innerX0 > innerX1). Columns are clamped to [-1, width], not clipped.
template <class F>
void forEachEllipseRow(int cx, int cy, double rx, double ry, int penWidth, int width, int height,
                       F&& f) {
    const double h = penWidth / 2.0;
    const double reach = std::ceil(ry + h);
    const int yFirst = std::max(clampToPixel(cy - reach, height), 0);
    const int yLast = std::min(clampToPixel(cy + reach, height), height - 1);
    if (yFirst > yLast) return;
    EllipseColumns outer(cx, rx + h, ry + h, width);
    EllipseColumns inner(cx, rx - h, ry - h, width);
    for (int y = yFirst; y <= yLast; ++y) {
        int o0, o1, i0, i1;
        outer.columns(y - cy, o0, o1);
        if (o0 > o1) continue;
        inner.columns(y - cy, i0, i1);
        f(y, o0, o1, i0, i1);
    }
}

}  // namespace curvana::render
