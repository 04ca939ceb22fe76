#pragma once
// One-pixel dots for a block of points, the dot pen's usual case: twips to pixels, the clip to
// the picture and the draw mode's raster operation in one loop, with the mode folded in.

#include <cstdint>

#include "render/qt/raster_target.h"

namespace curvana::render {

// Sets a one-pixel dot at each whole-twip point (x[k], y[k]) (15 twips a pixel) in colours[k]
// (red + 256 * green + 65536 * blue), in order, each combined with the pixel beneath by the
// draw mode; points outside the target are skipped. Adds the pixels set to `dirty`.
using TwipDotsFn = void (*)(const RasterTarget& t, const int16_t* x, const int16_t* y,
                            const int32_t* colours, int count, DirtyBox& dirty);

// The routine for a draw mode (1..16); other values draw as copy pen.
TwipDotsFn twipDotsFor(int drawMode);

}  // namespace curvana::render
