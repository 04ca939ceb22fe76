#include "render/raster/raster_dots.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "render/raster/raster_kernels.h"

namespace curvana::render {

SquareDot squareDotOf(const DotMask& mask) {
    const int side = mask.right - mask.left + 1;
    if (mask.width < 1 || mask.width > kMaxSquareDot || side != mask.width ||
        mask.bottom - mask.top + 1 != side || mask.spans.size() != static_cast<std::size_t>(side)) {
        return {};
    }
    for (std::size_t k = 0; k < mask.spans.size(); ++k) {
        const Span& s = mask.spans[k];
        if (s.dy != mask.top + static_cast<int>(k) || s.x0 != mask.left || s.x1 != mask.right) {
            return {};
        }
    }
    return {side, mask.left, mask.top};
}

namespace {

// Points taken in one go: the first pass works out where each lands, the second sets them.
constexpr int kChunk = 256;

// What the first pass tells of a square that is not wholly inside the target.
constexpr int32_t kOutside = -1;  // no pixel of it inside
constexpr int32_t kPartly = -2;   // cut by the target's edge

// Built also for AVX2 where the compiler can choose by the machine at run time: the loop below
// then takes eight points at a time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CURVANA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CURVANA_VECTOR_CLONES
#endif

// Where the squares land: the offset of the upper-left pixel of each one wholly inside (else
// kOutside or kPartly), its pen, and the box of the squares wholly inside. Written without
// branches, as masks, so that it runs several points at a time.
CURVANA_VECTOR_CLONES void placeSquares(const RasterTarget& t, const int16_t* x, const int16_t* y,
                                        const int32_t* colours, int count, int32_t scale,
                                        SquareDot dot, int32_t* offsets, uint32_t* pens,
                                        DirtyBox& dirty) {
    const int32_t side = dot.side;
    // The last upper-left corner of a square wholly inside (negative when none fits).
    const int32_t lastX = t.width - side, lastY = t.height - side;
    const int32_t width = t.width, height = t.height;
    // Rows hold at most 16384 pixels and a corner lies at most 34954 rows off, so an offset
    // fits 32 bits, as does a product of a row outside and the stride.
    const auto stride = static_cast<int32_t>(t.stride);
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (int k = 0; k < count; ++k) {
        const int32_t px = scaledTwipsToPixel(x[k], scale) + dot.left;
        const int32_t py = scaledTwipsToPixel(y[k], scale) + dot.top;
        // All ones when wholly inside, or when partly inside, 0 otherwise.
        const int32_t in =
            -static_cast<int32_t>((px >= 0) & (px <= lastX) & (py >= 0) & (py <= lastY));
        const int32_t touches =
            -static_cast<int32_t>((px > -side) & (px < width) & (py > -side) & (py < height));
        const int32_t missed = (kPartly & touches) | (kOutside & ~touches);
        offsets[k] = ((py * stride + px) & in) | (missed & ~in);
        x0 = std::min(x0, (px & in) | (INT32_MAX & ~in));
        y0 = std::min(y0, (py & in) | (INT32_MAX & ~in));
        x1 = std::max(x1, (px & in) | (INT32_MIN & ~in));
        y1 = std::max(y1, (py & in) | (INT32_MIN & ~in));
        pens[k] = pixelFromRgb(colours[k]);
    }
    if (x0 <= x1) dirty.addBox(x0, y0, x1 + side - 1, y1 + side - 1);
}

template <int Mode>
inline void combineAt(uint32_t* p, uint32_t pen) {
    *p = 0xFF000000u | rasterOp(Mode, pen, *p);
}

// One row of a square: its pixels read and written at once (one store for copy pen).
template <int Mode, int Side>
inline void combineRow(uint32_t* p, uint32_t pen) {
    std::array<uint32_t, Side> row;
    std::memcpy(row.data(), p, sizeof row);
    for (uint32_t& px : row) px = 0xFF000000u | rasterOp(Mode, pen, px);
    std::memcpy(p, row.data(), sizeof row);
}

// The part inside the target of the square whose upper-left pixel is (px, py).
template <int Mode, int Side>
void partlyInside(const RasterTarget& t, int px, int py, uint32_t pen, DirtyBox& dirty) {
    const int x0 = std::max(px, 0), x1 = std::min(px + Side - 1, t.width - 1);
    const int y0 = std::max(py, 0), y1 = std::min(py + Side - 1, t.height - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) combineAt<Mode>(t.row(y) + x, pen);
    }
    dirty.addBox(x0, y0, x1, y1);
}

template <int Mode, int Side>
void twipSquaresOp(const RasterTarget& t, const TwipPoints& points, SquareDot dot,
                   DirtyBox& dirty) {
    alignas(64) int32_t offsets[kChunk];
    alignas(64) uint32_t pens[kChunk];
    uint32_t* const bits = t.bits;
    const std::ptrdiff_t stride = t.stride;
    for (int from = 0; from < points.count; from += kChunk) {
        const int n = std::min(kChunk, points.count - from);
        placeSquares(t, points.x + from, points.y + from, points.colours + from, n, points.scale,
                     dot, offsets, pens, dirty);
        // In order: a later dot on the same pixel combines with what the earlier one left.
        for (int k = 0; k < n; ++k) {
            const int32_t at = offsets[k];
            // The pen in a local: the pixel stores could change pens[k] as far as the compiler
            // knows.
            const uint32_t pen = pens[k];
            if (at >= 0) {
                uint32_t* p = bits + at;
                for (int r = 0; r < Side; ++r, p += stride) combineRow<Mode, Side>(p, pen);
            } else if (at == kPartly) {
                partlyInside<Mode, Side>(
                    t, scaledTwipsToPixel(points.x[from + k], points.scale) + dot.left,
                    scaledTwipsToPixel(points.y[from + k], points.scale) + dot.top, pen, dirty);
            }
        }
    }
}

// Row s - 1 holds the routines for side s, by draw mode; entry 0 of a row stands for every
// value outside 1..16 and draws as copy pen.
template <int Side, std::size_t... I>
constexpr std::array<TwipDotsFn, sizeof...(I)> twipDotsRow(std::index_sequence<I...>) {
    return {&twipSquaresOp < I == 0 ? int(kCopyPen) : int(I), Side > ...};
}

template <int... S>
constexpr std::array<std::array<TwipDotsFn, 17>, sizeof...(S)> twipDotsTable(
    std::integer_sequence<int, S...>) {
    return {twipDotsRow<S + 1>(std::make_index_sequence<17>{})...};
}

constexpr auto kTwipDots = twipDotsTable(std::make_integer_sequence<int, kMaxSquareDot>{});

}  // namespace

TwipDotsFn twipDotsFor(int drawMode, int side) {
    const auto row = static_cast<std::size_t>(std::clamp(side, 1, kMaxSquareDot) - 1);
    return kTwipDots[row][drawMode >= 1 && drawMode <= 16 ? drawMode : 0];
}

}  // namespace curvana::render
