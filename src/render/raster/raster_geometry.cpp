#include "render/raster/raster_geometry.h"

#include <cstdlib>
#include <utility>

#include "render/raster/ellipse_raster.h"

namespace curvana::render {

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

}  // namespace

// QPainter walks an aliased thin line along its major axis (x when |dx| >= |dy|), from the
// lower to the higher coordinate, in 16.16 fixed point: the minor step is the exact ratio
// truncated towards zero, and the walk starts half a step on for rising lines. Doing the same
// arithmetic in 64 bits gives its pixels for any line, and lets the walk start at the first
// visible column without stepping through the invisible ones. Over more than 65536 steps the
// truncated step would drift by a pixel or more, so such long lines walk with 32 fraction bits.
bool thinLineWalk(int x1, int y1, int x2, int y2, int width, int height, LineWalk& walk) {
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
    int64_t m2 = xMajor ? x2 : y2, n2 = xMajor ? y2 : x2;
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    // Coordinates stay within about 2e8 of 0, so with 32 fraction bits every value below stays
    // under 2^62.
    const int shift = m2 - m1 <= 65536 ? 16 : 32;
    const int64_t one = int64_t(1) << shift;
    const int64_t inc = m2 == m1 ? 0 : ((n2 - n1) * one) / (m2 - m1);
    const int64_t acc = n1 * one + (inc > 0 ? inc - (inc >> 1) : 0);

    const int64_t majorLimit = xMajor ? width : height;
    const int64_t minorEnd = int64_t(xMajor ? height : width) * one;  // first value past it
    int64_t lo = std::max<int64_t>(m1, 0), hi = std::min<int64_t>(m2, majorLimit - 1);
    // Keep the minor coordinate inside: 0 <= acc + k * inc < minorEnd for k = m - m1.
    if (inc == 0) {
        if (acc < 0 || acc >= minorEnd) return false;
    } else if (inc > 0) {
        lo = std::max(lo, m1 + ceilDiv(-acc, inc));
        hi = std::min(hi, m1 + floorDiv(minorEnd - 1 - acc, inc));
    } else {
        lo = std::max(lo, m1 + ceilDiv(minorEnd - 1 - acc, inc));
        hi = std::min(hi, m1 + floorDiv(-acc, inc));
    }
    if (lo > hi) return false;
    walk.xMajor = xMajor;
    walk.from = static_cast<int>(lo);
    walk.to = static_cast<int>(hi);
    walk.acc = acc + (lo - m1) * inc;
    walk.inc = inc;
    walk.shift = shift;
    return true;
}

EllipseHalfWidths::EllipseHalfWidths(double a, double b, double cxBound) : m_a(a), m_b(b) {
    if (!(a > 0 && b > 0)) return;
    // (v / b)² grows with |v|, so the rows that meet the ellipse are those up to one |v|, which
    // lies within a row of b.
    constexpr int64_t kFar = int64_t{1} << 40;
    int64_t last = b < double(kFar) ? static_cast<int64_t>(b) : kFar;
    while (last >= 0 && !rowInside(last)) --last;
    while (last < kFar && rowInside(last + 1)) ++last;
    m_lastRow = last;
    m_a2 = a * a;
    m_k = m_a2 / (b * b);
    // ellipseRowColumns's half-width, squared, lies within a few units in the 15th digit of a²
    // of the square taken here, and adding the centre column may round it by a unit in the
    // 16th digit of |cx| + a. A square farther than this from the nearest m² decides alike.
    m_margin = 1e-12 * (a + 1.0) * (a + std::fabs(cxBound) + 1.0);
}

void EllipseHalfWidths::halfWidths(int kFirst, int kLast, int32_t* out) const {
    if (kFirst > kLast) return;
    // A vector of rows at a time, the last one into the padding; one by one where the machine
    // has no vectors.
    const int done = ellipseHalfWidthsBatch(m_a2, m_k, m_margin, m_lastRow, kFirst,
                                            kLast - kFirst + 1, kPadding, out);
    for (int k = kFirst + done; k <= kLast; ++k) {
        int32_t& m = out[k - kFirst];
        if (k > m_lastRow) {
            m = kEmpty;
            continue;
        }
        const double vd = double(k);
        const double q = m_a2 - vd * vd * m_k;  // the half-width squared
        if (!(q > m_margin)) {
            m = kClose;
            continue;
        }
        // The square root lands within a unit of m; a step either way settles it, and a
        // square close to m² or (m + 1)² is left to ellipseRowColumns.
        double r = double(static_cast<int64_t>(std::sqrt(q)));
        if (r * r >= q) r -= 1;
        if ((r + 1) * (r + 1) < q) r += 1;
        const bool clear = r >= 0 && q - r * r > m_margin && (r + 1) * (r + 1) - q > m_margin;
        m = clear ? static_cast<int32_t>(r) : kClose;
    }
}

EllipseBand ellipseBand(int cy, double ry, int penWidth, int height) {
    EllipseBand band;
    const double reach = std::ceil(ry + penWidth / 2.0);
    band.yFirst = std::max(clampToPixel(cy - reach, height), 0);
    band.yLast = std::min(clampToPixel(cy + reach, height), height - 1);
    if (band.empty()) return band;
    // Row offsets from the centre, |y - cy| over the band. The centre lies within about 1e8
    // pixels, so these fit an int.
    band.kFirst = cy < band.yFirst ? band.yFirst - cy : cy > band.yLast ? cy - band.yLast : 0;
    band.kLast = std::max(std::abs(band.yFirst - cy), std::abs(band.yLast - cy));
    return band;
}

DotMask circleDotMask(int width) {
    DotMask mask;
    mask.width = width;
    const double r = width / 2.0;
    // Pixel centres relative to the dot's centre lie at whole offsets for odd widths and at
    // half offsets for even ones.
    const double e = (width % 2 == 1) ? 0.0 : 0.5;
    const int reach = width / 2 + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        const double v = dy + e;
        if (!(v * v < r * r)) continue;
        const double half = std::sqrt(r * r - v * v);
        // Columns dx with |dx + e| < half.
        const int x0 = static_cast<int>(std::floor(-half - e)) + 1;
        const int x1 = static_cast<int>(std::ceil(half - e)) - 1;
        if (x0 <= x1) mask.add({dy, x0, x1});
    }
    return mask;
}

}  // namespace curvana::render
