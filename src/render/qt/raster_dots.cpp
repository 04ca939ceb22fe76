#include "render/qt/raster_dots.h"

#include <array>
#include <cstddef>
#include <utility>

#include "render/drawing_surface.h"
#include "render/qt/raster_kernels.h"

namespace curvana::render {

namespace {

// wholeTwipsToPixel for a 16-bit value, as an unsigned number in which every pixel left of or
// above the picture becomes huge: floor((v + 7) / 15), taken on v + 7 + 15 * 2185, which is
// positive for every 16-bit v.
constexpr int32_t kPixelShift = 2185;
inline uint32_t pixelOf(int16_t v) {
    const auto shifted = static_cast<uint32_t>(int32_t{v} + 7 + kTwipsPerPixel * kPixelShift);
    return shifted / kTwipsPerPixel - kPixelShift;
}

template <int Mode>
void twipDotsOp(const RasterTarget& t, const int16_t* x, const int16_t* y, const int32_t* colours,
                int count, DirtyBox& dirty) {
    // In locals: a pixel written could otherwise be the target's own fields for the compiler.
    uint32_t* const bits = t.bits;
    const std::ptrdiff_t stride = t.stride;
    const auto width = static_cast<uint32_t>(t.width);
    const auto height = static_cast<uint32_t>(t.height);
    // The box of the pixels set, kept as unsigned numbers: all of them lie in the picture.
    uint32_t x0 = UINT32_MAX, y0 = UINT32_MAX, x1 = 0, y1 = 0;
    for (int k = 0; k < count; ++k) {
        const uint32_t px = pixelOf(x[k]);
        const uint32_t py = pixelOf(y[k]);
        if (px >= width || py >= height) continue;
        uint32_t* p = bits + stride * static_cast<std::ptrdiff_t>(py) + px;
        *p = 0xFF000000u | rasterOp(Mode, pixelFromRgb(colours[k]), *p);
        x0 = px < x0 ? px : x0;
        y0 = py < y0 ? py : y0;
        x1 = px > x1 ? px : x1;
        y1 = py > y1 ? py : y1;
    }
    if (x0 <= x1) {
        dirty.addBox(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                     static_cast<int>(y1));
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
