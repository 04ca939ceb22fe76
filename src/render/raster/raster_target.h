#pragma once
// Plain views used by the pixel routines of the drawing surface: the pixel buffer, the
// rectangle of pixels changed so far, and the shape of a dot as horizontal runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace curvana::render {

// A 32-bit pixel buffer (0xAARRGGBB, alpha always 0xFF), rows `stride` pixels apart.
struct RasterTarget {
    uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    uint32_t* row(int y) const { return bits + stride * y; }
};

// The bounding box of the pixels changed since it was last taken; empty when x0 > x1.
struct DirtyBox {
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max();
    int x1 = std::numeric_limits<int>::min(), y1 = std::numeric_limits<int>::min();

    bool empty() const { return x0 > x1; }
    void addPixel(int x, int y) { addBox(x, y, x, y); }
    // Adds the box with these inclusive corners (x0 <= x1, y0 <= y1).
    void addBox(int bx0, int by0, int bx1, int by1) {
        x0 = std::min(x0, bx0);
        y0 = std::min(y0, by0);
        x1 = std::max(x1, bx1);
        y1 = std::max(y1, by1);
    }
};

// One horizontal run of pixels, relative to a centre pixel: row dy, columns x0..x1.
struct Span {
    int dy;
    int x0;
    int x1;
};

// The pixels of a dot of one width, as runs relative to the dot's centre pixel, with their
// bounding box. A dot of width w covers w rows and w columns.
struct DotMask {
    int width = 0;
    std::vector<Span> spans;
    int left = 0, top = 0, right = 0, bottom = 0;

    void add(Span s) {
        if (spans.empty()) {
            left = s.x0, right = s.x1, top = bottom = s.dy;
        } else {
            left = std::min(left, s.x0);
            right = std::max(right, s.x1);
            top = std::min(top, s.dy);
            bottom = std::max(bottom, s.dy);
        }
        spans.push_back(s);
    }
};

}  // namespace curvana::render
