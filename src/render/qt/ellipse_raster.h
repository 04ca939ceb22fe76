#pragma once
// The pixel work of circles and ellipses. An ellipse's rows above and below its centre are
// mirror images, so each pair of rows cy - k and cy + k is worked out once, as clipped runs:
// the outline's left and right run and the inside between them. One routine per draw mode
// then combines them with the pixels of both rows.

#include <array>
#include <cstdint>

#include "render/qt/raster_geometry.h"
#include "render/qt/raster_target.h"

namespace curvana::render {

// The clipped runs of the rows cy - k and cy + k: the outline's a0..a1 and b0..b1 and the
// inside's f0..f1, each empty when its start lies past its end. The three do not overlap.
struct EllipseRuns {
    int a0, a1;
    int b0, b1;
    int f0, f1;
};

// Works out the runs of row offsets kFirst .. kFirst + count - 1 of the outline between the
// outer and the inner ellipse, from their half-widths (outerM[i] and innerM[i] for offset
// kFirst + i), centred on column cx, clipped to columns 0..width-1. The outline's runs are
// left empty unless `outline`, the inside's unless `inside`. Widens [left, right] to the
// columns the runs cover.
void ellipseRuns(const EllipseHalfWidths& outer, const int32_t* outerM,
                 const EllipseHalfWidths& inner, const int32_t* innerM, int cx, int width,
                 bool outline, bool inside, int kFirst, int count, EllipseRuns* out, int& left,
                 int& right);

// One ellipse to put down: the runs of row offsets kFirst .. kFirst + count - 1 from the
// centre row cy, drawn where their rows lie within yFirst..yLast (inside the image).
struct EllipseJob {
    int cy = 0;
    int kFirst = 0, count = 0;
    int yFirst = 0, yLast = -1;
    const EllipseRuns* runs = nullptr;
    uint32_t pen = 0;
    int fillStyle = 1;  // the inside: 0 solid, 1 none, 2..7 hatch
    uint32_t fillPixel = 0;
    const std::array<uint8_t, 8>* hatch = nullptr;  // the hatch cell, for fill styles 2..7
};

// Combines the outline's runs with the pen and the inside's with the fill, each pixel once.
// Returns the first and last row it changed in `top` and `bottom` (top > bottom when none).
using EllipseRowsFn = void (*)(const RasterTarget& t, const EllipseJob& job, int& top, int& bottom);

// The routine for a draw mode (1..16); other values draw as copy pen.
EllipseRowsFn ellipseRowsFor(int drawMode);

}  // namespace curvana::render
