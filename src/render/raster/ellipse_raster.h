#pragma once
// The vector work of circles and ellipses, with the widest instruction set the machine offers:
// the half-widths of many rows at a time, and the rows' pixels. An ellipse's rows above and
// below its centre are mirror images, so each pair of rows cy - k and cy + k is worked out once.

#include <array>
#include <cstdint>

#include "render/raster/raster_target.h"

namespace curvana::render {

// For row offsets k = kFirst, kFirst + 1, ... the half-width of the ellipse whose squared
// half-width is a2 - k²·ratio, into out[k - kFirst], as EllipseHalfWidths::halfWidths gives
// it: kEmpty (-1) beyond lastRow, kClose (-2) where the square lies within `margin` of a whole
// column's. Each lane takes the scalar routine's operations in its order, each exactly
// rounded, so it gives the same value to the bit. Does whole vectors, the last one reaching
// up to `padding` entries past count when they are not all needed, and returns how many rows it
// did; the caller does the rest.
int ellipseHalfWidthsBatch(double a2, double ratio, double margin, int64_t lastRow, int kFirst,
                           int count, int padding, int32_t* out) noexcept;

// One ellipse outline to put down: the pixels inside the outer ellipse and not inside the inner
// one, the inside being the inner one, centred on the centre of pixel (cx, cy). Their rows are
// given by half-widths (outerM[i], innerM[i] for row offset kFirst + i, from EllipseHalfWidths
// of the half-axes below) and drawn where they lie within rows yFirst..yLast of the image.
struct EllipseJob {
    int cx = 0, cy = 0;
    int kFirst = 0, count = 0;
    int yFirst = 0, yLast = -1;
    const int32_t* outerM = nullptr;
    const int32_t* innerM = nullptr;
    double outerA = 0, outerB = 0, innerA = 0, innerB = 0;
    uint32_t pen = 0;
    bool outline = true;  // the outline in the pen (false: only the inside)
    int fillStyle = 1;    // the inside: 0 solid, 1 none, 2..7 hatch
    uint32_t fillPixel = 0;
    std::array<uint8_t, 8> hatch{};  // the hatch cell, for fill styles 2..7
};

// Combines the outline with the pen and the inside with the fill in the draw mode (1..16;
// others draw as copy pen), each pixel once, clipped to the target, and adds what it changed
// to `dirty`.
void drawEllipse(int drawMode, const RasterTarget& t, const EllipseJob& job,
                 DirtyBox& dirty) noexcept;

}  // namespace curvana::render
