#include "render/qt/raster_dots.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "render/drawing_surface.h"
#include "render/qt/raster_kernels.h"

namespace curvana::render {

namespace {

// Points taken in one go: the first pass works out where each lands, the second sets them.
constexpr int kChunk = 256;

// wholeTwipsToPixel of a 16-bit value, floor((v + 7) / 15), in single precision: v + 7.5 lies
// at least 0.5 from every multiple of 15, so the quotient lies at least 1/30 from every whole
// number, far beyond the rounding of the product (under 1e-3 for every 16-bit v). Shifted by
// 15 * 2185 so that the truncation rounds down; the results run from -2185 to 2184.
constexpr float kShiftedHalf = 7.5f + kTwipsPerPixel * 2185.0f;
inline int32_t pixelOf(int16_t v) {
    return static_cast<int32_t>((static_cast<float>(v) + kShiftedHalf) * (1.0f / kTwipsPerPixel)) -
           2185;
}

// Built also for AVX2 where the compiler can choose by the machine at run time: the loop below
// then takes eight points at a time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CURVANA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CURVANA_VECTOR_CLONES
#endif

// Where the points land: the offset of each one's pixel in the buffer (-1 outside), its pen,
// and the box of the pixels inside. Written without branches, as masks, so that it runs
// several points at a time.
CURVANA_VECTOR_CLONES void placeDots(const RasterTarget& t, const int16_t* x, const int16_t* y,
                                     const int32_t* colours, int count, int32_t* offsets,
                                     uint32_t* pens, DirtyBox& dirty) {
    const auto width = static_cast<uint32_t>(t.width);
    const auto height = static_cast<uint32_t>(t.height);
    // Rows hold at most 16384 pixels, so an offset fits 32 bits, as does a product of a
    // pixel outside (at most 2185 rows off) and the stride.
    const auto stride = static_cast<int32_t>(t.stride);
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int k = 0; k < count; ++k) {
        const int32_t px = pixelOf(x[k]);
        const int32_t py = pixelOf(y[k]);
        // All ones inside the picture, 0 outside.
        const int32_t in = -static_cast<int32_t>((static_cast<uint32_t>(px) < width) &
                                                 (static_cast<uint32_t>(py) < height));
        offsets[k] = ((py * stride + px) & in) | ~in;
        x0 = std::min(x0, (px & in) | (INT32_MAX & ~in));
        y0 = std::min(y0, (py & in) | (INT32_MAX & ~in));
        x1 = std::max(x1, px | ~in);
        y1 = std::max(y1, py | ~in);
        pens[k] = pixelFromRgb(colours[k]);
    }
    if (x0 <= x1) dirty.addBox(x0, y0, x1, y1);
}

template <int Mode>
void twipDotsOp(const RasterTarget& t, const int16_t* x, const int16_t* y, const int32_t* colours,
                int count, DirtyBox& dirty) {
    alignas(64) int32_t offsets[kChunk];
    alignas(64) uint32_t pens[kChunk];
    uint32_t* const bits = t.bits;
    for (int from = 0; from < count; from += kChunk) {
        const int n = std::min(kChunk, count - from);
        placeDots(t, x + from, y + from, colours + from, n, offsets, pens, dirty);
        // In order: a later dot on the same pixel combines with what the earlier one left.
        for (int k = 0; k < n; ++k) {
            if (offsets[k] < 0) continue;
            uint32_t* p = bits + offsets[k];
            *p = 0xFF000000u | rasterOp(Mode, pens[k], *p);
        }
    }
}

template <std::size_t... I>
constexpr std::array<TwipDotsFn, sizeof...(I)> twipDotsTable(std::index_sequence<I...>) {
    // Entry 0 stands for every value outside 1..16 and draws as copy pen.
    return {&twipDotsOp < I == 0 ? int(kCopyPen) : int(I) > ...};
}

constexpr auto kTwipDots = twipDotsTable(std::make_index_sequence<17>{});

}  // namespace

TwipDotsFn twipDotsFor(int drawMode) {
    return kTwipDots[drawMode >= 1 && drawMode <= 16 ? drawMode : 0];
}

}  // namespace curvana::render
