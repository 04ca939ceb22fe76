#pragma once
// The round dots of small pen widths and the hatch patterns, as tables: the pixels the
// windows' drawing library puts down for them, so that our pixel routines give the same
// pictures (the tests check the tables against it).

#include <array>
#include <cstdint>

#include "render/raster/raster_target.h"

namespace curvana::render {

// Widths up to this take their dot from the table; wider dots use circleDotMask.
inline constexpr int kRoundDotTableLimit = 64;

// The dot of a round-capped pen of this width (1..kRoundDotTableLimit), placed like
// circleDotMask's centre, one span per row, top to bottom.
DotMask roundDotMask(int width);

// The 8 x 8 cell of a hatch FillStyle (2..7): bit x of row y is set where the pattern paints
// pixel (x mod 8, y mod 8). All zero for other styles.
std::array<uint8_t, 8> hatchPattern(int fillStyle);

}  // namespace curvana::render
