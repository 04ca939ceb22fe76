#pragma once
// Small square dots for a block of points, the dot pen's usual case: twips to pixels at the
// surface's pixel scale, the clip to the picture and the draw mode's raster operation in one
// loop, with the mode and the square's side folded in.

#include <cstdint>

#include "render/drawing_surface.h"
#include "render/raster/raster_target.h"

namespace curvana::render {

// Pens whose dot is a full square up to this side take the block routines.
inline constexpr int kMaxSquareDot = 3;

// A dot that covers every pixel of a square: `side` pixels each way, its upper-left pixel at
// (left, top) from the dot's centre pixel. Side 0 when the dot is no such square.
struct SquareDot {
    int side = 0;
    int left = 0;
    int top = 0;
};

// The square a dot mask covers, when it covers all of its bounding box and is 1 to
// kMaxSquareDot pixels wide; side 0 otherwise.
SquareDot squareDotOf(const DotMask& mask);

// Whole twips v at pixel scale `scale` (1 to 16) to the pixel twipsToPixel(v * scale) gives,
// in single precision so that a loop takes several at once: v * scale + 7.5 lies at least 0.5
// from every multiple of 15, so the quotient lies at least 1/30 from every whole number, far
// beyond the rounding of the product (under 1e-2 for every 16-bit v and scale up to 16).
// Shifted by 15 * kPixelShift so that the truncation rounds down; the results run from -34953
// to 34951.
inline constexpr int32_t kPixelShift = 35000;
inline int32_t scaledTwipsToPixel(int16_t v, int32_t scale) {
    constexpr float kShiftedHalf = 7.5f + kTwipsPerPixel * float(kPixelShift);
    return static_cast<int32_t>((static_cast<float>(int32_t{v} * scale) + kShiftedHalf) *
                                (1.0f / kTwipsPerPixel)) -
           kPixelShift;
}

// A block of whole-twip points, (x[k], y[k]) in colours[k] (red + 256 * green + 65536 * blue),
// at pixel scale `scale` (1 to 16).
struct TwipPoints {
    const int16_t* x;
    const int16_t* y;
    const int32_t* colours;
    int count;
    int scale;
};

// Sets the square dot at each point's pixel, in order, each pixel combined with what lies
// beneath (what earlier dots of the block left included) by the draw mode; the parts outside
// the target are skipped. Adds the pixels set to `dirty`.
using TwipDotsFn = void (*)(const RasterTarget& t, const TwipPoints& points, SquareDot dot,
                            DirtyBox& dirty);

// The routine for a draw mode (1..16; other values draw as copy pen) and a square's side
// (1..kMaxSquareDot).
TwipDotsFn twipDotsFor(int drawMode, int side);

}  // namespace curvana::render
