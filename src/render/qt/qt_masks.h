#pragma once
// Shapes read back from QPainter once, so that the fast pixel routines put down exactly the
// pixels QPainter would: round dots of small widths and the hatch brush patterns.

#include <array>
#include <cstdint>

#include "render/qt/raster_target.h"

namespace curvana::render {

// Widths up to this take their dot from QPainter; wider dots use circleDotMask.
inline constexpr int kQtDotMaskLimit = 64;

// The dot QPainter draws with a round-capped pen of this width (1..kQtDotMaskLimit) at a point
// placed like circleDotMask's centre, one span per row, top to bottom.
DotMask qtDotMask(int width);

// The 8 x 8 cell of a hatch FillStyle (2..7) as Qt's brush pattern lays it on the image: bit x
// of row y is set where the pattern paints pixel (x mod 8, y mod 8). All zero for other styles.
std::array<uint8_t, 8> hatchPattern(int fillStyle);

}  // namespace curvana::render
