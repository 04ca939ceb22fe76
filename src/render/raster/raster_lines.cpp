#include "render/raster/raster_lines.h"

#include <array>
#include <cstring>
#include <utility>

#include "render/drawing_surface.h"

namespace curvana::render {

WideLineRows::WideLineRows(int ax, int ay, int bx, int by, const DotMask& dot, int width,
                           int height)
    : m_dot(dot), m_ax(ax), m_ay(ay), m_bx(bx), m_by(by), m_width(width) {
    const double r = dot.width / 2.0;
    m_axd = ax;
    m_e = (dot.width % 2 == 1) ? 0.0 : 0.5;
    m_dx = double(bx) - ax, m_dy = double(by) - ay;
    m_len2 = m_dx * m_dx + m_dy * m_dy;
    m_rLen = r * std::sqrt(m_len2);
    // The four quotients two at a time, each lane rounded as a division of its own: every
    // row of the line waits for them.
    using Pair = double __attribute__((vector_size(16)));
    const double dxOr1 = m_dx != 0 ? m_dx : 1.0, dyOr1 = m_dy != 0 ? m_dy : 1.0;
    const Pair byDx = Pair{-m_dy, m_len2} / Pair{dxOr1, dxOr1};
    const Pair byDy = Pair{m_dx, m_rLen} / Pair{dyOr1, dyOr1};
    m_alongSlope = m_dx != 0 ? byDx[0] : 0.0;
    m_alongLo = m_dx != 0 ? std::min(0.0, byDx[1]) : -kFar;
    m_alongHi = m_dx != 0 ? std::max(0.0, byDx[1]) : kFar;
    m_acrossSlope = m_dy != 0 ? byDy[0] : 0.0;
    m_acrossHalf = m_dy != 0 ? std::fabs(byDy[1]) : kFar;
    m_vertical = m_dx == 0;
    m_horizontal = m_dy == 0;
    m_yFirst = std::max(std::min(ay, by) + dot.top, 0);
    m_yLast = std::min(std::max(ay, by) + dot.bottom, height - 1);
    // Rows whose offset from each end's centre is at least half the width and half a row:
    // 2y >= 2 min(ay, by) - 2e + w + 1 and 2y <= 2 max(ay, by) - 2e - w - 1, 2e = 1 - w % 2.
    const int w = dot.width;
    m_middleFirst = std::min(ay, by) + (w + 1) / 2;
    m_middleLast = std::max(ay, by) - (w + 2 - w % 2) / 2;
}

namespace {

template <int Mode>
inline void combineRun(uint32_t* row, int x0, int x1, uint32_t pen) {
    for (uint32_t *p = row + x0, *end = row + x1; p <= end; ++p) {
        *p = 0xFF000000u | rasterOp(Mode, pen, *p);
    }
}

// Lane masks for the first 0..8 pixels of a block of eight.
constexpr auto kBlockMasks = [] {
    std::array<std::array<uint32_t, 8>, 9> m{};
    for (std::size_t n = 0; n <= 8; ++n) {
        for (std::size_t k = 0; k < n; ++k) m[n][k] = ~0u;
    }
    return m;
}();

constexpr int kBlock = 8;

// The first `count` (0..8) pixels of a block of eight combined, the others written back as
// they were, in plain bit operations: a steep line's runs are a pixel longer or shorter from
// row to row, and a loop of that many steps would leave the processor guessing its end on
// every row.
template <int Mode, std::size_t Size>
inline void combineBlock(uint32_t* p, int count, uint32_t pen) {
    const auto& mask = kBlockMasks[static_cast<std::size_t>(count)];
    std::array<uint32_t, Size> was, now;
    std::memcpy(was.data(), p, sizeof was);
    for (std::size_t k = 0; k < Size; ++k) now[k] = 0xFF000000u | rasterOp(Mode, pen, was[k]);
    for (std::size_t k = 0; k < Size; ++k) now[k] = (now[k] & mask[k]) | (was[k] & ~mask[k]);
    std::memcpy(p, now.data(), sizeof now);
}

// Columns x0..x1 of a row `width` pixels long.
template <int Mode>
inline void combineShortOrLong(uint32_t* row, int x0, int x1, int width, uint32_t pen) {
    if (x1 - x0 < kBlock && x0 + kBlock <= width) {
        combineBlock<Mode, 8>(row + x0, x1 - x0 + 1, pen);
    } else {
        combineRun<Mode>(row, x0, x1, pen);
    }
}

// `count` pixels from p, none when count < 1.
template <int Mode>
inline void combineRunOrBlock(uint32_t* p, int count, uint32_t pen) {
    if (count <= 4) {
        if (count > 0) combineBlock<Mode, 4>(p, count, pen);
    } else if (count <= kBlock) {
        combineBlock<Mode, 8>(p, count, pen);
    } else {
        combineRun<Mode>(p, 0, count - 1, pen);
    }
}

// A wide line that is quick(): its rows a chunk at a time, the band's columns of a chunk's
// rows worked out together, joined with the end dots where they reach, then combined, with no
// clamping and in blocks for short runs (the line keeps clear of the sides).
template <int Mode>
void quickWideLine(const RasterTarget& t, const WideLineRows& rows, uint32_t pen) {
    constexpr int kChunk = 64, kFewRows = 8;
    const LineBand band = rows.band();
    if (rows.last() - rows.first() < kFewRows) {
        // A short line's few rows cost less one by one than the vector routine's set-up.
        uint32_t* row = t.row(rows.first());
        double v = rows.rowOffset(rows.first());
        for (int y = rows.first(); y <= rows.last(); ++y, v += 1.0, row += t.stride) {
            int32_t x0, end;
            band.columns(v, t.width, x0, end);
            rows.joinDots(y, x0, end);
            combineRunOrBlock<Mode>(row + x0, end - x0, pen);
        }
        return;
    }
    int32_t x0[kChunk + kBandColumnsPadding], end[kChunk + kBandColumnsPadding];
    for (int from = rows.first(), last = rows.last(); from <= last; from += kChunk) {
        const int to = std::min(from + kChunk - 1, last);
        bandColumns(band, rows.rowOffset(from), to - from + 1, rows.middleFirst() - from,
                    rows.middleLast() - from, t.width, x0, end);
        // The end dots' rows (a row both reach is joined twice, to the same columns).
        for (const int cy : {rows.ay(), rows.by()}) {
            const int y0 = std::max(from, cy + rows.dotTop());
            const int y1 = std::min(to, cy + rows.dotBottom());
            for (int y = y0; y <= y1; ++y) rows.joinDots(y, x0[y - from], end[y - from]);
        }
        uint32_t* row = t.row(from);
        const std::ptrdiff_t stride = t.stride;
        for (int i = 0, n = to - from + 1; i < n; ++i, row += stride) {
            combineRunOrBlock<Mode>(row + x0[i], end[i] - x0[i], pen);
        }
    }
}

template <int Mode>
bool wideLineOp(const RasterTarget& t, int ax, int ay, int bx, int by, const DotMask& dot,
                uint32_t pen, DirtyBox& dirty) {
    const WideLineRows rows(ax, ay, bx, by, dot, t.width, t.height);
    if (rows.first() > rows.last()) return false;
    if (rows.quick(kBlock + 2)) {
        quickWideLine<Mode>(t, rows, pen);
        // Its rows lie within its columns widened by its width.
        dirty.addBox(std::min(ax, bx) - dot.width, rows.first(), std::max(ax, bx) + dot.width,
                     rows.last());
        return true;
    }
    int top = -1, bottom = -1, left = t.width, right = -1;
    for (int y = rows.first(), last = rows.last(); y <= last; ++y) {
        int x0, x1;
        rows.columns(y, x0, x1);
        if (x0 > x1) continue;
        combineShortOrLong<Mode>(t.row(y), x0, x1, t.width, pen);
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x0), right = std::max(right, x1);
    }
    if (top < 0) return false;
    dirty.addBox(left, top, right, bottom);
    return true;
}

template <int Mode>
bool boxOutlineOp(const RasterTarget& t, int x0, int y0, int x1, int y1, int ix0, int iy0, int ix1,
                  int iy1, uint32_t pen, DirtyBox& dirty) {
    const int cx0 = std::max(x0, 0), cx1 = std::min(x1, t.width - 1);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y1, t.height - 1);
    if (cx0 > cx1 || cy0 > cy1) return false;
    const bool inside = ix0 <= ix1 && iy0 <= iy1;
    // Whole rows above and below the inside, and beside it its left and right sides.
    const int sideFirst = inside ? std::max(iy0, cy0) : cy1 + 1;
    const int sideLast = inside ? std::min(iy1, cy1) : cy1;
    const int aboveLast = inside ? std::min(iy0 - 1, cy1) : cy1;
    const int belowFirst = inside ? std::max(iy1 + 1, cy0) : cy1 + 1;
    DirtyBox drawn;
    for (int y = cy0; y <= aboveLast; ++y) combineRun<Mode>(t.row(y), cx0, cx1, pen);
    for (int y = belowFirst; y <= cy1; ++y) combineRun<Mode>(t.row(y), cx0, cx1, pen);
    if (cy0 <= aboveLast) drawn.addBox(cx0, cy0, cx1, aboveLast);
    if (belowFirst <= cy1) drawn.addBox(cx0, belowFirst, cx1, cy1);
    if (sideFirst <= sideLast) {
        const int lx0 = cx0, lx1 = std::min(ix0 - 1, cx1);
        const int rx0 = std::max(ix1 + 1, cx0), rx1 = cx1;
        for (int y = sideFirst; y <= sideLast; ++y) {
            uint32_t* row = t.row(y);
            if (lx0 <= lx1) combineShortOrLong<Mode>(row, lx0, lx1, t.width, pen);
            if (rx0 <= rx1) combineShortOrLong<Mode>(row, rx0, rx1, t.width, pen);
        }
        if (lx0 <= lx1) drawn.addBox(lx0, sideFirst, lx1, sideLast);
        if (rx0 <= rx1) drawn.addBox(rx0, sideFirst, rx1, sideLast);
    }
    if (drawn.empty()) return false;
    dirty.addBox(drawn.x0, drawn.y0, drawn.x1, drawn.y1);
    return true;
}

template <int Mode>
void dashedThinLineOp(const RasterTarget& t, const LineWalk& w, DashRhythm rhythm, int first,
                      bool backward, uint32_t pen) {
    // The walk's values in locals, which the pixel stores cannot change.
    int64_t acc = w.acc;
    const int64_t inc = w.inc;
    const int shift = w.shift, to = w.to;
    const bool xMajor = w.xMajor;
    int j = first;
    const int top = rhythm.period - 1;
    for (int m = w.from; m <= to; ++m, acc += inc) {
        if ((rhythm.on >> j) & 1u) {
            const int n = static_cast<int>(acc >> shift);
            uint32_t* p = xMajor ? t.row(n) + m : t.row(m) + n;
            *p = 0xFF000000u | rasterOp(Mode, pen, *p);
        }
        if (backward) {
            j = j == 0 ? top : j - 1;
        } else {
            j = j == top ? 0 : j + 1;
        }
    }
}

// Pixels p, p + step, ... (count of them) with rhythm indices from `first` on.
template <int Mode>
inline void dashedRun(uint32_t* p, std::ptrdiff_t step, int count, DashRhythm rhythm, int first,
                      uint32_t pen) {
    int j = first % rhythm.period;
    for (int k = 0; k < count; ++k, p += step) {
        if ((rhythm.on >> j) & 1u) *p = 0xFF000000u | rasterOp(Mode, pen, *p);
        j = j + 1 == rhythm.period ? 0 : j + 1;
    }
}

template <int Mode>
void dashedThinBoxOp(const RasterTarget& t, int x0, int y0, int x1, int y1, DashRhythm rhythm,
                     uint32_t pen) {
    // Each side's pixels and the rhythm index of its first one. The top side leaves its first
    // pixel to the left side, which ends there; the bottom side takes both its corners.
    const int w = x1 - x0, h = y1 - y0;
    dashedRun<Mode>(t.row(y0) + x0 + 1, 1, w - 1, rhythm, 0, pen);
    dashedRun<Mode>(t.row(y0) + x1, t.stride, h, rhythm, w - 1, pen);
    dashedRun<Mode>(t.row(y1) + x1, -1, w + 1, rhythm, w + h - 1, pen);
    dashedRun<Mode>(t.row(y1 - 1) + x0, -t.stride, h, rhythm, 2 * w + h, pen);
}

template <int Mode>
constexpr LineKernels lineKernelsOf() {
    return {&wideLineOp<Mode>, &boxOutlineOp<Mode>, &dashedThinLineOp<Mode>,
            &dashedThinBoxOp<Mode>};
}

template <std::size_t... I>
constexpr std::array<LineKernels, sizeof...(I)> lineKernelTable(std::index_sequence<I...>) {
    // Entry 0 stands for every value outside 1..16 and draws as copy pen.
    return {lineKernelsOf < I == 0 ? int(kCopyPen) : int(I) > ()...};
}

constexpr auto kLineKernels = lineKernelTable(std::make_index_sequence<17>{});

}  // namespace

namespace {

// The dash patterns of DrawStyle 1..4 (dash, dot, dash-dot, dash-dot-dot) in pen widths, the
// dashes at the even places: the patterns of the windows' drawing library.
struct DashPattern {
    int count;
    std::array<int, 6> lengths;
};
constexpr std::array<DashPattern, 4> kDashPatterns = {{
    {2, {4, 2}},
    {2, {1, 2}},
    {4, {4, 2, 1, 2}},
    {6, {4, 2, 1, 2, 1, 2}},
}};

// The rhythm of a one-pixel pen: pixel j of the period is on when its centre lies in a dash.
constexpr DashRhythm rhythmOf(const DashPattern& pattern) {
    std::array<int, 6> ends{};
    int length = 0;
    for (int i = 0; i < pattern.count; ++i) {
        length += pattern.lengths[static_cast<std::size_t>(i)];
        ends[static_cast<std::size_t>(i)] = 2 * length;
    }
    DashRhythm r;
    r.on = 0;
    r.period = length;
    for (int j = 0; j < r.period; ++j) {
        const int at = 2 * j + 1;  // the pixel's centre, in half pixels
        int i = 0;
        while (at >= ends[static_cast<std::size_t>(i)]) ++i;
        if (i % 2 == 0) r.on |= 1u << j;
    }
    return r;
}

}  // namespace

DashRhythm dashRhythm(int drawStyle) {
    static constexpr std::array<DashRhythm, 4> kRhythms = {
        rhythmOf(kDashPatterns[0]), rhythmOf(kDashPatterns[1]), rhythmOf(kDashPatterns[2]),
        rhythmOf(kDashPatterns[3])};
    if (drawStyle < 1 || drawStyle > 4) return {};
    return kRhythms[static_cast<std::size_t>(drawStyle - 1)];
}

const LineKernels& lineKernelsFor(int drawMode) {
    return kLineKernels[drawMode >= 1 && drawMode <= 16 ? drawMode : 0];
}

}  // namespace curvana::render
