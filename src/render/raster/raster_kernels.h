#pragma once
// The per-pixel work of the drawing surface, one set of routines per draw mode, chosen once
// when the draw mode changes. Every routine combines the pen with each pixel it touches
// exactly once and keeps the alpha byte at 0xFF.

#include <cstdint>

#include "render/raster/raster_target.h"

namespace curvana::render {

// A thin (one pixel wide) line, already clipped: the major coordinate runs from `from` to `to`
// (inclusive); at major coordinate m the minor one is (acc + (m - from) * inc) >> shift.
struct LineWalk {
    bool xMajor = true;
    int from = 0;
    int to = -1;
    int64_t acc = 0;
    int64_t inc = 0;
    int shift = 16;
};

struct RasterKernels {
    // Columns x0..x1 of one row (x0 <= x1, both inside the row).
    void (*span)(uint32_t* row, int x0, int x1, uint32_t pen);
    // Columns x0..x1 of one row where bit (x & 7) of `bits` is set.
    void (*patternSpan)(uint32_t* row, int x0, int x1, uint32_t pen, uint8_t bits);
    // A dot centred on (cx, cy), clipped to the target; returns false when nothing was inside.
    bool (*dot)(const RasterTarget& t, int cx, int cy, const DotMask& mask, uint32_t pen,
                DirtyBox& dirty);
    // A clipped thin line.
    void (*thinLine)(const RasterTarget& t, const LineWalk& walk, uint32_t pen);
};

// The routines for a draw mode (1..16); other values draw as copy pen.
const RasterKernels& kernelsFor(int drawMode);

// A colour value red + 256 * green + 65536 * blue as an opaque 0xAARRGGBB pixel. Bits above
// the 24 colour bits are ignored.
inline uint32_t pixelFromRgb(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return 0xFF000000u | ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
}
// The reverse: a pixel as red + 256 * green + 65536 * blue.
inline int32_t rgbFromPixel(uint32_t px) {
    return static_cast<int32_t>(((px >> 16) & 0xFFu) | (px & 0xFF00u) | ((px & 0xFFu) << 16));
}

}  // namespace curvana::render
