// The block routines for small square dots: which pens' dots are such squares, and where a
// whole-twip value lands at each pixel scale.

#include "render/raster/raster_dots.h"

#include <gtest/gtest.h>

#include <string>

#include "render/raster/pen_masks.h"
#include "render/raster/pixel_surface.h"
#include "render/raster/raster_geometry.h"

namespace curvana::render {
namespace {

// The dots QPainter draws 1 to 3 pixels wide fill their square, a wider one cuts its corners.
// The square reaches up and left from the centre pixel by half its width, rounded down.
TEST(RasterDots, TheDotsOfOneToThreePixelsAreFullSquares) {
    for (int w = 1; w <= kRoundDotTableLimit; ++w) {
        SCOPED_TRACE("width " + std::to_string(w));
        const SquareDot square = squareDotOf(roundDotMask(w));
        if (w <= kMaxSquareDot) {
            EXPECT_EQ(square.side, w);
            EXPECT_EQ(square.left, -(w / 2));
            EXPECT_EQ(square.top, -(w / 2));
        } else {
            EXPECT_EQ(square.side, 0);
        }
    }
}

TEST(RasterDots, AMaskWithAPixelMissingIsNoSquare) {
    DotMask full;
    full.width = 2;
    full.add({-1, -1, 0});
    full.add({0, -1, 0});
    EXPECT_EQ(squareDotOf(full).side, 2);
    DotMask cut;
    cut.width = 2;
    cut.add({-1, -1, 0});
    cut.add({0, 0, 0});
    EXPECT_EQ(squareDotOf(cut).side, 0);
    DotMask gap;  // two rows with one missing between them
    gap.width = 3;
    gap.add({-1, -1, 1});
    gap.add({1, -1, 1});
    EXPECT_EQ(squareDotOf(gap).side, 0);
    EXPECT_EQ(squareDotOf(circleDotMask(5)).side, 0);
}

// Every 16-bit value at every pixel scale lands in the pixel the surface's own rounding gives
// it, the product in double precision rounded half up.
TEST(RasterDots, EveryWholeTwipValueRoundsAsTheSurfaceDoesAtEveryScale) {
    for (int scale = 1; scale <= PixelSurface::kMaxPixelScale; ++scale) {
        for (int v = -32768; v <= 32767; ++v) {
            ASSERT_EQ(scaledTwipsToPixel(static_cast<int16_t>(v), scale),
                      twipsToPixel(static_cast<double>(v) * scale))
                << "value " << v << " scale " << scale;
        }
    }
    EXPECT_EQ(scaledTwipsToPixel(-32768, 16), -34953);
    EXPECT_EQ(scaledTwipsToPixel(32767, 16), 34951);
}

}  // namespace
}  // namespace curvana::render
