/*
 * Draws one-pixel dashed outlines of lines, boxes and ellipses into a list of pixel keys, then
 * reports them as horizontal runs. setup must come first: it builds cumulative dash tables in 26.6
 * fixed point, a clip box widened by a pixel, and an empty join state. Each stroke walks one
 * segment along its major axis, stepping the pattern a pixel at a time. It leaves m_patternOffset,
 * m_lastPixel, m_lastDir and m_lastAxisAligned for the next segment, so that segments continue the
 * pattern and meet without doubled or missing pixels. Closed outlines first prime that state with
 * calculateLastPoint. report then sorts the pixels and empties the list.
 */
#include "render/thin_dash.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "render/arc_curves.h"
#include "render/dash_stroke.h"
#include "render/stroke_geometry.h"

namespace curvana::render {

namespace {

// Truncates toward zero: 1.5 gives 96, -0.5 gives -32.
inline int to26Dot6(double v) {
    return static_cast<int>(v * 64.);
}

// x / y as 16.16 fixed point, widened to 64 bits before the shift: 64 / 128 gives 32768, one half.
inline int64_t fixedDiv(int x, int y) {
    return int64_t{x} * (1 << 16) / y;
}

// 2.5 gives 3 and -2.5 gives -3, because the cast truncates toward zero.
inline int roundHalfAway(double v) {
    return static_cast<int>(v + std::copysign(0.5, v));
}

// Exchanges the two low bits: 1 becomes 2, 2 becomes 1, 3 stays 3. A walk that runs against its
// segment uses this so that its begin cap becomes its end cap.
inline int swapCaps(int caps) {
    return ((caps & 1) << 1) | ((caps & 2) >> 1);
}

}  // namespace

void ThinDash::setup(int drawStyle, int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    const DashPattern pattern = dashPattern(drawStyle);
    m_patternSize = pattern.count;
    const auto at = [&](int i) { return pattern.lengths[static_cast<std::size_t>(i)]; };
    int length = 0;
    for (int i = 0; i < m_patternSize; ++i) {
        // Each entry is the running end of a dash or gap in 1/64 pixel, each length clamped to [1,
        // 65536]. Lengths {3, 1} give {192, 256} here and {64, 256} in the reversed table, with a
        // total of 256. A pattern of no entries leaves the total 0, which every caller checks
        // before drawing.
        length += static_cast<int>(std::clamp(at(i) * 64, 1., 65536.));
        m_pattern[i] = length;
    }
    length = 0;
    for (int i = 0; i < m_patternSize; ++i) {
        length += static_cast<int>(std::clamp(at(m_patternSize - 1 - i) * 64, 1., 65536.));
        m_reverse[i] = length;
    }
    m_patternLength = length;
    m_patternOffset = 0;
    // Segments are cut a pixel outside the picture, the same however they are drawn.
    m_xmin = -1, m_xmax = m_width + 1;
    m_ymin = -1, m_ymax = m_height + 1;
    m_lastDir = kNoDirection;
    // INT_MIN in x marks that there is no previous pixel to join to.
    m_lastPixel = {INT_MIN, INT_MIN};
    m_lastAxisAligned = false;
    m_pixels.clear();
}

// True when the segment lies wholly outside the widened picture.
bool ThinDash::clipLine(double& x1, double& y1, double& x2, double& y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return true;
    }
    // When the end is cut off or the whole segment dropped, the last pixel is forgotten, because
    // the walk then does not end where the next segment begins. A cut start keeps it.
    const auto clipped = [this] {
        m_lastPixel.x = INT_MIN;
        return true;
    };
    if (x1 < m_xmin) {
        if (x2 <= m_xmin) return clipped();
        // Here x1 < m_xmin < x2, so the divisor is not zero; the start slides along the line to
        // the edge.
        y1 += (y2 - y1) / (x2 - x1) * (m_xmin - x1);
        x1 = m_xmin;
    } else if (x1 > m_xmax) {
        if (x2 >= m_xmax) return clipped();
        y1 += (y2 - y1) / (x2 - x1) * (m_xmax - x1);
        x1 = m_xmax;
    }
    if (x2 < m_xmin) {
        m_lastPixel.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (m_xmin - x2);
        x2 = m_xmin;
    } else if (x2 > m_xmax) {
        m_lastPixel.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (m_xmax - x2);
        x2 = m_xmax;
    }
    if (y1 < m_ymin) {
        if (y2 <= m_ymin) return clipped();
        x1 += (x2 - x1) / (y2 - y1) * (m_ymin - y1);
        y1 = m_ymin;
    } else if (y1 > m_ymax) {
        if (y2 >= m_ymax) return clipped();
        x1 += (x2 - x1) / (y2 - y1) * (m_ymax - y1);
        y1 = m_ymax;
    }
    if (y2 < m_ymin) {
        m_lastPixel.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (m_ymin - y2);
        y2 = m_ymin;
    } else if (y2 > m_ymax) {
        m_lastPixel.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (m_ymax - y2);
        y2 = m_ymax;
    }
    return false;
}

void ThinDash::plot(int x, int y) {
    // Pixels outside the picture are dropped, so every key holds non-negative coordinates and
    // numeric order is row-major.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return;
    // Row and column in one key, which orders pixels row by row.
    m_pixels.push_back(uint64_t{static_cast<uint32_t>(y)} << 32 | static_cast<uint32_t>(x));
}

// Where the last segment of a closed outline ends and which way it runs, so that its first
// segment neither repeats nor misses the pixel they share.
void ThinDash::calculateLastPoint(double rx1, double ry1, double rx2, double ry2) {
    // Repeats stroke's own walk, without caps or drawing, so the primed pixel is the one the
    // closing segment's walk ends on.
    m_lastPixel = {INT_MIN, INT_MIN};
    if (clipLine(rx1, ry1, rx2, ry2)) return;
    int x1 = to26Dot6(rx1), y1 = to26Dot6(ry1);
    int x2 = to26Dot6(rx2), y2 = to26Dot6(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy) {
        bool swapped = false;
        if (y1 > y2) {
            swapped = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        // The minor coordinate becomes 16.16 by shifting 26.6 left by 10. A major coordinate
        // rounds to the nearest pixel with (y + 32) >> 6, so 96 (1.5) gives row 2.
        const int64_t xinc = fixedDiv(x2 - x1, y2 - y1);
        int64_t x = int64_t{x1} * (1 << 10);
        const int y = (y1 + 32) >> 6;
        const int ys = (y2 + 32) >> 6;
        const int round = xinc > 0 ? 32 : 0;
        if (y != ys) {
            x += ((y * (1 << 6)) + round - y1) * xinc >> 6;
            if (swapped) {
                // When walking upward, the segment's own end is the first row walked.
                m_lastPixel = {static_cast<int>(x >> 16), y};
                m_lastDir = kBottomToTop;
            } else {
                m_lastPixel = {static_cast<int>((x + (ys - y - 1) * xinc) >> 16), ys - 1};
                m_lastDir = kTopToBottom;
            }
            // A slope under 1/4 (1 << 14 in 16.16) counts as nearly axis-aligned.
            m_lastAxisAligned = std::abs(xinc) < (1 << 14);
        }
    } else {
        if (!dx) return;
        bool swapped = false;
        if (x1 > x2) {
            swapped = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int64_t yinc = fixedDiv(y2 - y1, x2 - x1);
        int64_t y = int64_t{y1} * (1 << 10);
        const int x = (x1 + 32) >> 6;
        const int xs = (x2 + 32) >> 6;
        const int round = yinc > 0 ? 32 : 0;
        if (x != xs) {
            y += ((x * (1 << 6)) + round - x1) * yinc >> 6;
            if (swapped) {
                m_lastPixel = {x, static_cast<int>(y >> 16)};
                m_lastDir = kRightToLeft;
            } else {
                m_lastPixel = {xs - 1, static_cast<int>((y + (xs - x - 1) * yinc) >> 16)};
                m_lastDir = kLeftToRight;
            }
            m_lastAxisAligned = std::abs(yinc) < (1 << 14);
        }
    }
}

// One segment, walked along its major axis; true unless it was too short to count (so that
// the next one starts from where this one started).
bool ThinDash::stroke(double rx1, double ry1, double rx2, double ry2, int caps) {
    // Under one pixel in x plus y counts as too short, unless the walk below still covers a pixel.
    bool didDraw = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
    if (clipLine(rx1, ry1, rx2, ry2)) return true;
    int x1 = to26Dot6(rx1), y1 = to26Dot6(ry1);
    int x2 = to26Dot6(rx2), y2 = to26Dot6(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    Pixel last = m_lastPixel;
    // Both axes the same way: `major` and `minor` name the walk's axes.
    const bool vertical = dx < dy;
    // A segment of no length draws nothing but still counts as drawn.
    if (!vertical && !dx) return true;
    int& m1 = vertical ? y1 : x1;
    int& m2 = vertical ? y2 : x2;
    int& n1 = vertical ? x1 : y1;
    int& n2 = vertical ? x2 : y2;
    Direction dir = vertical ? kTopToBottom : kLeftToRight;
    bool swapped = false;
    // Walks always go toward increasing major, so a reversed segment swaps its ends, its caps and
    // its direction.
    if (m1 > m2) {
        swapped = true;
        std::swap(m1, m2);
        std::swap(n1, n2);
        caps = swapCaps(caps);
        dir = vertical ? kBottomToTop : kRightToLeft;
    }
    const int64_t inc = fixedDiv(n2 - n1, m2 - m1);
    int64_t n = int64_t{n1} * (1 << 10);
    const int mask = vertical ? kVerticalMask : kHorizontalMask;
    // When the previous walk's direction and this one differ by exactly the axis mask, a cap is
    // added at the segment's start, where it meets the previous one.
    if ((m_lastDir ^ mask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
    // Caps reach half a pixel beyond the ends.
    if (caps & kCapBegin) {
        // Half a pixel is 32 in 26.6, and the minor start moves back half a step to match.
        m1 -= 32;
        n -= inc >> 1;
    }
    if (caps & kCapEnd) m2 += 32;
    int m = (m1 + 32) >> 6;
    int ms = (m2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    const int lastMajor = vertical ? m_lastPixel.y : m_lastPixel.x;
    // If the previous segment ended one step past the capped start, that extra first step is
    // dropped.
    if ((caps & kCapBegin) && lastMajor == m + 1) m++;
    if (m != ms) {
        // Moves the minor coordinate from the start to the first pixel's sample point along the
        // major axis, half a pixel further when the slope is positive.
        n += ((m * (1 << 6)) + round - m1) * inc >> 6;
        const auto at = [vertical](int major, int64_t minor) {
            const int mn = static_cast<int>(minor >> 16);
            return vertical ? Pixel{mn, major} : Pixel{major, mn};
        };
        Pixel first = at(m, n);
        last = at(ms - 1, n + (ms - m - 1) * inc);
        // After the swap, first is where the segment itself starts and last where it ends.
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::abs(inc) < (1 << 14);
        if (m_lastPixel.x > INT_MIN) {
            if (first.x == m_lastPixel.x && first.y == m_lastPixel.y) {
                // The pixel the last segment ended on is not drawn again.
                if (swapped) {
                    --ms;
                } else {
                    ++m;
                    n += inc;
                }
            } else if (m_lastDir != dir &&
                       (((axisAligned && m_lastAxisAligned) && m_lastPixel.x != first.x &&
                         m_lastPixel.y != first.y) ||
                        (std::abs(m_lastPixel.x - first.x) > 1 ||
                         std::abs(m_lastPixel.y - first.y) > 1))) {
                // A pixel missing at the turn is put in.
                if (swapped) {
                    ++ms;
                } else {
                    --m;
                    n -= inc;
                }
            } else if (m_lastDir == dir && std::abs(m_lastPixel.x - first.x) <= 1 &&
                       std::abs(m_lastPixel.y - first.y) > 1) {
                // The direction is the same, x is within one and y more than one apart. n moves
                // half a step and the last pixel's minor coordinate is worked out again from it.
                n += inc >> 1;
                const int mn =
                    static_cast<int>(swapped ? (n >> 16) : ((n + (ms - m - 1) * inc) >> 16));
                if (vertical) {
                    last.x = mn;
                } else {
                    last.y = mn;
                }
            }
        }
        m_lastDir = dir;
        m_lastAxisAligned = axisAligned;
        // The pattern from where the walk starts, backwards when it runs against the segment.
        const int start = m * (1 << 6), stop = ms * (1 << 6);
        const int delta = stop - start;
        const int* pattern;
        int offset, dashOn;
        if (swapped) {
            pattern = m_reverse;
            // start is a whole number of pixels, so (start & 63) - 32 is always -32 and the walk
            // samples the pattern half a pixel in. Backwards, the position is read in the reversed
            // table from the segment's far end: total minus forward offset minus walked length.
            offset = m_patternLength - m_patternOffset - delta - ((start & 63) - 32);
            dashOn = 0;
        } else {
            pattern = m_pattern;
            offset = m_patternOffset - ((start & 63) - 32);
            // In the forward table the dashes are the even entries; in the reversed table they are
            // the odd ones.
            dashOn = 1;
        }
        offset %= m_patternLength;
        if (offset < 0) offset += m_patternLength;
        int dashIndex = 0;
        while (dashIndex < m_patternSize - 1 && offset >= pattern[dashIndex]) ++dashIndex;
        // Advances by the walked length whichever way the walk ran, so the next segment takes up
        // the pattern where this one stops.
        m_patternOffset = (m_patternOffset + delta) % m_patternLength;
        // Trace for {192, 256} from offset 32: pixels at 32, 96 and 160 fall in the dash. 224
        // moves to the gap, and 288 wraps to entry 0 at offset 32, giving three pixels on and one
        // off.
        do {
            if ((dashIndex + dashOn) & 1) {
                const Pixel p = at(m, n);
                plot(p.x, p.y);
            }
            offset += 64;
            if (offset >= pattern[dashIndex]) {
                ++dashIndex;
                dashIndex %= m_patternSize;
            }
            offset %= m_patternLength;
            n += inc;
        } while (++m < ms);
        didDraw = true;
    }
    // This is the previous value, or its clipped reset, when nothing was walked.
    m_lastPixel = last;
    return didDraw;
}

// Holds the curve end first, with room for three more points per subdivision level: 3 × 6 + 4 =
// 22.
void ThinDash::cubic(PointD p1, PointD p2, PointD p3, PointD p4, int caps) {
    constexpr int kMaxSubdivisions = 6;
    PointD points[3 * kMaxSubdivisions + 4];
    points[3] = p1;
    points[2] = p2;
    points[1] = p3;
    points[0] = p4;
    cubicPart(points, kMaxSubdivisions, caps);
}

// Halves the curve (stored end first) until it is flat enough for one segment.
void ThinDash::cubicPart(PointD* points, int level, int caps) {
    if (level) {
        const double dx = points[3].x - points[0].x;
        const double dy = points[3].y - points[0].y;
        const double len = .25 * (std::fabs(dx) + std::fabs(dy));
        // Each cross product is a control point's distance from the chord times the chord's
        // length. Compared with a quarter of the chord's x-plus-y length, the curve splits while a
        // control point lies about a quarter pixel or more off the chord.
        if (std::fabs(dx * (points[0].y - points[2].y) - dy * (points[0].x - points[2].x)) >= len ||
            std::fabs(dx * (points[0].y - points[1].y) - dy * (points[0].x - points[1].x)) >= len) {
            const double half = .5;
            for (int axis = 0; axis < 2; ++axis) {
                const auto v = [&](int i) -> double& {
                    return axis == 0 ? points[i].x : points[i].y;
                };
                // Halves in place by de Casteljau. The half from the old start p1 moves to
                // points[3..6], the half to the end stays in points[0..3], and both are still
                // stored end first.
                v(6) = v(3);
                double c = v(1), d = v(2);
                double a, b;
                v(1) = a = (v(0) + c) * half;
                v(5) = b = (v(3) + d) * half;
                c = (c + d) * half;
                v(2) = a = (a + c) * half;
                v(4) = b = (b + c) * half;
                v(3) = (a + b) * half;
            }
            --level;
            // The half from the start is drawn first with only the begin cap, then the half to the
            // end with only the end cap, so joins and pattern run along the curve in order. Six
            // levels give at most 64 segments.
            cubicPart(points + 3, level, caps & kCapBegin);
            cubicPart(points, level, caps & kCapEnd);
            return;
        }
    }
    // Still end first, so points[3] is where this piece starts.
    stroke(points[3].x, points[3].y, points[0].x, points[0].y, caps);
}

// Orders the pixels row by row and, within a row, by column. A single walk comes in order
// already, or in reverse; an outline of many walks is bucketed by rows first, whose pixels
// then are few or in runs.
void ThinDash::sortPixels() {
    std::vector<uint64_t>& k = m_pixels;
    // An empty list counts as sorted and returns here, before top and bottom are taken.
    if (std::is_sorted(k.begin(), k.end())) return;
    if (std::is_sorted(k.rbegin(), k.rend())) {
        std::reverse(k.begin(), k.end());
        return;
    }
    uint32_t top = UINT32_MAX, bottom = 0;
    for (uint64_t key : k) {
        const auto y = static_cast<uint32_t>(key >> 32);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    // Counting sort by row.
    std::vector<uint32_t>& starts = m_rowStarts;
    // One slot per row plus one. Counts go one slot up, so that after the prefix sum starts[r] is
    // where row r begins.
    starts.assign(bottom - top + 2, 0);
    for (uint64_t key : k) ++starts[static_cast<uint32_t>(key >> 32) - top + 1];
    for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
    m_sorted.resize(k.size());
    // Each placement bumps its slot, leaving starts[r] at the start of row r + 1.
    for (uint64_t key : k) m_sorted[starts[static_cast<uint32_t>(key >> 32) - top]++] = key;
    // starts[r] is now where row r + 1 begins.
    std::size_t from = 0;
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        const auto first = m_sorted.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = m_sorted.begin() + static_cast<std::ptrdiff_t>(starts[r]);
        // Rows keep arrival order, so each is put in column order, by reversal when it is
        // descending.
        if (last - first > 1 && !std::is_sorted(first, last)) {
            if (std::is_sorted(std::make_reverse_iterator(last),
                               std::make_reverse_iterator(first))) {
                std::reverse(first, last);
            } else {
                std::sort(first, last);
            }
        }
        from = starts[r];
    }
    k.swap(m_sorted);
}

void ThinDash::report(const SpanSink& sink) {
    sortPixels();
    const std::vector<uint64_t>& k = m_pixels;
    const auto row = [](uint64_t key) { return static_cast<int>(key >> 32); };
    const auto column = [](uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); };
    std::size_t i = 0;
    while (i < k.size()) {
        const int y = row(k[i]), x0 = column(k[i]);
        int x1 = x0;
        ++i;
        // The next pixel of the run is the next key; a repeat is the same key again.
        if (m_keepRepeats) {
            while (i < k.size() && k[i] == k[i - 1] + 1 && row(k[i]) == y) ++x1, ++i;
        } else {
            while (i < k.size() && k[i] <= k[i - 1] + 1 && row(k[i]) == y) x1 = column(k[i++]);
        }
        sink(y, x0, x1);
    }
    // Emptied so that the next drawing starts with no pixels.
    m_pixels.clear();
}

void ThinDash::line(int x1, int y1, int x2, int y2, int drawStyle, int width, int height,
                    const SpanSink& sink) {
    constexpr double margin = 3.0;
    double ax = x1, ay = y1, bx = x2, by = y2;
    // Clipped to the picture plus a three-pixel margin first; a segment wholly outside draws
    // nothing.
    if (!clipSegment(ax, ay, bx, by, -margin, -margin, width + margin, height + margin)) return;
    setup(drawStyle, width, height);
    if (m_patternLength == 0) return;
    // A segment of no length after clipping plots one pixel, rounded half away from zero.
    if (fuzzyEqual({ax, ay}, {bx, by})) {
        plot(roundHalfAway(ax), roundHalfAway(ay));
    } else {
        stroke(ax, ay, bx, by, kCapBegin | kCapEnd);
    }
    report(sink);
}

void ThinDash::box(int minX, int minY, int maxX, int maxY, int drawStyle, int width, int height,
                   const SpanSink& sink) {
    const int64_t near = int64_t{width} + height + 4;
    // Corners far outside the picture are drawn as four separate lines, each clipped on its own
    // and starting the pattern afresh. Otherwise the box is one closed outline.
    if (!(minX > -near && minY > -near && maxX < near && maxY < near)) {
        line(minX, minY, maxX, minY, drawStyle, width, height, sink);
        line(maxX, minY, maxX, maxY, drawStyle, width, height, sink);
        line(maxX, maxY, minX, maxY, drawStyle, width, height, sink);
        line(minX, maxY, minX, minY, drawStyle, width, height, sink);
        return;
    }
    setup(drawStyle, width, height);
    if (m_patternLength == 0) return;
    const double left = minX, top = minY;
    const double right = left + double(maxX - minX), bottom = top + double(maxY - minY);
    const PointD p[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    // A closed outline: its last side tells the first where it came from (the side before
    // when the last one has no length).
    const PointD before = (p[0].x == p[3].x && p[0].y == p[3].y) ? p[2] : p[3];
    calculateLastPoint(before.x, before.y, p[0].x, p[0].y);
    PointD from = p[0];
    for (int i = 1; i < 4; ++i) {
        const bool moved = stroke(from.x, from.y, p[i].x, p[i].y, kNoCaps);
        // A too-short side keeps the walk's start, except for the first and third sides, whose
        // ends always become the next start.
        if (moved || i == 1 || i == 3) from = p[i];
    }
    // The closing side ends where calculateLastPoint primed the join.
    stroke(from.x, from.y, p[0].x, p[0].y, kNoCaps);
    report(sink);
}

void ThinDash::ellipse(int cx, int cy, double rx, double ry, int drawStyle, int width, int height,
                       const SpanSink& sink) {
    // An ellipse more than a pixel beyond the picture on any side draws nothing.
    if (cx + rx + 1 < 0 || cy + ry + 1 < 0 || cx - rx - 1 > width || cy - ry - 1 > height) return;
    // The bounding box's corner, moved half a pixel so that the ellipse is centred on pixel (cx,
    // cy).
    const double x = (cx + 0.5) - rx, y = (cy + 0.5) - ry;
    const double ew = 2 * rx, eh = 2 * ry;
    if (ew == 0 && eh == 0) return;
    setup(drawStyle, width, height);
    if (m_patternLength == 0) return;
    PointD p[13];
    ellipseCurves(x, y, ew, eh, p);
    // Closed: the last curve's last control point and end give the way in.
    calculateLastPoint(p[11].x, p[11].y, p[12].x, p[12].y);
    // Four cubics that share ends: points 0–3, 3–6, 6–9 and 9–12.
    for (int i = 1; i < 13; i += 3) cubic(p[i - 1], p[i], p[i + 1], p[i + 2], kNoCaps);
    report(sink);
}

}  // namespace curvana::render
