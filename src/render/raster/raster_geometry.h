#pragma once
// Which pixels a shape covers, row by row. Coordinates are whole pixels (a pixel's centre lies
// at +0.5 in both directions); the routines clip to the image and never produce a pixel twice.
// Inputs may lie far outside the image (up to about 1e8 pixels away); the work done stays
// proportional to the part of the image a shape can touch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/raster/raster_kernels.h"
#include "render/raster/raster_target.h"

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

// The half-widths of the rows of one ellipse (half-axes a, b), from which its columns follow
// for any centre column cx with |cx| <= cxBound exactly as ellipseRowColumns gives them. For
// row offset k the half-width m is the largest whole number below the exact half-width
// a·sqrt(1 - (k/b)²), taken from the square a² - k²·(a/b)² by a square root. Where that square
// lies so close to m² or (m + 1)² that rounding could decide differently from
// ellipseRowColumns, the row is marked kClose and rowColumns asks ellipseRowColumns itself.
class EllipseHalfWidths {
public:
    static constexpr int32_t kEmpty = -1;  // the row misses the ellipse
    static constexpr int32_t kClose = -2;  // too close to call: ask ellipseRowColumns

    EllipseHalfWidths(double a, double b, double cxBound);

    double a() const { return m_a; }
    double b() const { return m_b; }
    // The largest row offset that meets the ellipse (-1 when none does).
    int64_t lastRow() const { return m_lastRow; }
    // The half-widths of the rows with offsets kFirst..kLast (0 <= kFirst) into out[0..]. The
    // rows are worked out a vector at a time: `out` must have room for kPadding entries more,
    // which may be overwritten.
    static constexpr int kPadding = 16;
    void halfWidths(int kFirst, int kLast, int32_t* out) const;
    // The columns [x0, x1] of row offset k (either sign) with half-width m, for the centre
    // column cx, clamped to [-1, width].
    void rowColumns(int cx, int32_t m, int k, int width, int& x0, int& x1) const {
        if (m >= 0) {
            x0 = static_cast<int>(std::clamp<int64_t>(int64_t{cx} - m, -1, width));
            x1 = static_cast<int>(std::clamp<int64_t>(int64_t{cx} + m, -1, width));
        } else if (m == kEmpty) {
            x0 = width, x1 = -1;
        } else {
            ellipseRowColumns(cx, m_a, m_b, k, width, x0, x1);
        }
    }

private:
    bool rowInside(int64_t v) const {
        const double t = double(v) / m_b;
        return t * t < 1.0;
    }

    double m_a, m_b;
    int64_t m_lastRow = -1;
    double m_a2 = 0, m_k = 0, m_margin = 0;
};

// An ellipse outline `penWidth` pixels wide around the ellipse of half-axes (rx, ry), centred
// on the centre of a pixel of row cy: the pixels inside the ellipse grown by half the pen
// width (the outer one) and not inside the one shrunk by it (the inner one); its inside is the
// inner ellipse. The image rows yFirst..yLast it may touch, and the row offsets from its
// centre, |y - cy|, that they cover: kFirst..kLast.
struct EllipseBand {
    int yFirst = 0, yLast = -1;
    int kFirst = 0, kLast = -1;
    bool empty() const { return yFirst > yLast; }
};
EllipseBand ellipseBand(int cy, double ry, int penWidth, int height);

}  // namespace curvana::render
