#pragma once
// Lines straight into the pixels, one routine per draw mode: each works out a row (or a step
// of a thin line) and combines its pixels at once, with no list of rows in between and no call
// per row.
//
// A wide line is the band of its width around the segment between the two dot centres, ended
// by the dots of its width (see WideLineRows). A dashed one-pixel line has the pixels and the
// dash rhythm QPainter gives an aliased one-pixel pen of Qt's dash styles (see
// DashedThinLine).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/raster/band_columns.h"
#include "render/raster/raster_geometry.h"
#include "render/raster/raster_kernels.h"
#include "render/raster/raster_target.h"

namespace curvana::render {

// The columns of each row of a line `dot.width` pixels wide from pixel a to pixel b: every
// pixel whose centre lies closer than half the width to the segment between the two dot
// centres, joined with the dots at both ends. Coordinates lie within about 1e8 pixels of the
// image; the results are clipped to [0, width - 1].
class WideLineRows {
public:
    WideLineRows(int ax, int ay, int bx, int by, const DotMask& dot, int width, int height);

    // The rows the line may touch, clipped to the image (none when first() > last()).
    int first() const { return m_yFirst; }
    int last() const { return m_yLast; }

    // Columns x0..x1 of row y (first() <= y <= last()); x0 > x1 when the row misses the line.
    void columns(int y, int& x0, int& x1) const {
        // Pixel centres relative to the centre of dot a: u = x - ax + e, v = y - ay + e.
        // Along the segment, 0 < u * dx + v * dy < len2, and across it,
        // |u * dy - v * dx| < r * len: for each row the band is lo < u < hi with lo and hi
        // linear in v (unbounded when dx or dy is 0, where the row lies wholly inside or
        // outside).
        const double v = rowOffset(y);
        double lo, hi;
        band().bounds(v, lo, hi);
        if (m_vertical && !(v * m_dy > 0 && v * m_dy < m_len2)) lo = kFar;
        if (m_horizontal && !(std::fabs(v * m_dx) < m_rLen)) lo = kFar;
        x0 = m_width, x1 = -1;
        if (lo < hi) {
            // Columns whose centre u lies strictly inside (lo, hi).
            x0 = firstAbove(lo + m_ax - m_e, m_width);
            x1 = lastBelow(hi + m_ax - m_e, m_width);
        }
        addDots(y, x0, x1);
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_width - 1);
    }

    // The rows clear of both ends by half the width and half a row (none when
    // middleFirst() > middleLast()).
    int middleFirst() const { return m_middleFirst; }
    int middleLast() const { return m_middleLast; }
    // v of row y, exact; the next row's is one more, also exact.
    double rowOffset(int y) const { return double(y) - m_ay + m_e; }

    // Whether the quick rows below apply: the line runs along neither axis and keeps `margin`
    // pixels from the image's left and right sides (its rows lie within its columns widened
    // by half its width), so that no column needs clamping.
    bool quick(int margin) const {
        return !m_vertical && !m_horizontal && std::min(m_ax, m_bx) - m_dot.width - margin >= 0 &&
               std::max(m_ax, m_bx) + m_dot.width + margin < m_width;
    }
    // The constants of columns(), for a line that is quick(): there u is positive, and
    // truncation rounds it down.
    LineBand band() const {
        return {m_alongSlope, m_alongLo, m_alongHi, m_acrossSlope, m_acrossHalf, m_axd, m_e};
    }
    // The rows the dot at a reaches, ay + dotTop()..ay + dotBottom(), and likewise at b.
    int dotTop() const { return m_dot.top; }
    int dotBottom() const { return m_dot.bottom; }
    int ay() const { return m_ay; }
    int by() const { return m_by; }
    // Joins the columns of the end dots that reach row y to columns x0..end - 1 of a quick()
    // line, where the dots' columns need no clamping.
    [[gnu::always_inline]] void joinDots(int y, int& x0, int& end) const {
        if (y - m_ay >= m_dot.top && y - m_ay <= m_dot.bottom) addDotIn(m_ax, y - m_ay, x0, end);
        if (y - m_by >= m_dot.top && y - m_by <= m_dot.bottom) addDotIn(m_bx, y - m_by, x0, end);
    }

private:
    static constexpr double kFar = 1e18;

    // Joins the end dots' columns in row y to x0..x1, clamped to [-1, width].
    void addDots(int y, int& x0, int& x1) const {
        addDot(y, m_ax, m_ay, x0, x1);
        addDot(y, m_bx, m_by, x0, x1);
    }

    // Joins the dot centred in column cx, in its row dy, to x0..end - 1, unclamped.
    [[gnu::always_inline]] void addDotIn(int cx, int dy, int& x0, int& end) const {
        const Span& s = m_dot.spans[static_cast<std::size_t>(dy - m_dot.top)];
        x0 = std::min(x0, cx + s.x0);
        end = std::max(end, cx + s.x1 + 1);
    }

    void addDot(int y, int cx, int cy, int& x0, int& x1) const {
        const int dyMask = y - cy;
        if (dyMask < m_dot.top || dyMask > m_dot.bottom) return;
        const Span& s = m_dot.spans[static_cast<std::size_t>(dyMask - m_dot.top)];
        x0 = std::min(x0, std::max(cx + s.x0, -1));
        x1 = std::max(x1, std::min(cx + s.x1, m_width));
    }

    const DotMask& m_dot;
    int m_ax, m_ay, m_bx, m_by;
    int m_width;
    double m_axd, m_e, m_dx, m_dy, m_len2, m_rLen;
    double m_alongSlope, m_alongLo, m_alongHi, m_acrossSlope, m_acrossHalf;
    bool m_vertical, m_horizontal;
    int m_yFirst, m_yLast;
    int m_middleFirst, m_middleLast;
};

// Which pixels of a dashed one-pixel line are drawn: pixel j of the line, counted from its
// start point along the line's major axis, is drawn when bit (j mod period) of `on` is set.
struct DashRhythm {
    uint32_t on = 1;
    int period = 1;
};

// The rhythm of DrawStyle 1..4 (dash, dot, dash-dot, dash-dot-dot) as QPainter draws Qt's dash
// styles with an aliased one-pixel pen: the pattern is laid along the line from its start, a
// pixel being drawn when the pattern is in a dash half a pixel after the pixel's start. Other
// styles draw every pixel.
DashRhythm dashRhythm(int drawStyle);

struct LineKernels {
    // The wide line from pixel a to pixel b with the pen's dot; false when nothing of it lies
    // inside the target.
    bool (*wideLine)(const RasterTarget& t, int ax, int ay, int bx, int by, const DotMask& dot,
                     uint32_t pen, DirtyBox& dirty);
    // The solid outline of a box: rows y0..y1 of columns x0..x1 without the inside, columns
    // ix0..ix1 of rows iy0..iy1 (none when ix0 > ix1 or iy0 > iy1), which lies within the
    // box. Clipped here; false when nothing of it lies inside the target.
    bool (*boxOutline)(const RasterTarget& t, int x0, int y0, int x1, int y1, int ix0, int iy0,
                       int ix1, int iy1, uint32_t pen, DirtyBox& dirty);
    // A clipped thin line with gaps: `first` is the rhythm's index of the walk's first pixel;
    // the index counts down along the walk when `backward` (the line starts at its far end).
    void (*dashedThinLine)(const RasterTarget& t, const LineWalk& walk, DashRhythm rhythm,
                           int first, bool backward, uint32_t pen);
    // The dashed one-pixel outline of the rectangle with corners (x0, y0) and (x1, y1), both
    // inside the target, at least two pixels apart each way, as QPainter strokes it: along
    // the top from the upper-left corner, down the right side, back along the bottom and up
    // the left side, the rhythm running on round the corners.
    void (*dashedThinBox)(const RasterTarget& t, int x0, int y0, int x1, int y1, DashRhythm rhythm,
                          uint32_t pen);
};

// The routines for a draw mode (1..16); other values draw as copy pen.
const LineKernels& lineKernelsFor(int drawMode);

}  // namespace curvana::render
