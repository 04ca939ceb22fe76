#include "render/raster/raster_kernels.h"

#include <algorithm>
#include <array>
#include <utility>

#include "render/drawing_surface.h"

namespace curvana::render {

namespace {

// The draw mode is a template argument so that the raster operation folds to one or two
// machine instructions inside each loop.
template <int Mode>
inline uint32_t combine(uint32_t pen, uint32_t dst) {
    return 0xFF000000u | rasterOp(Mode, pen, dst);
}

template <int Mode>
void spanOp(uint32_t* row, int x0, int x1, uint32_t pen) {
    for (uint32_t *p = row + x0, *end = row + x1; p <= end; ++p) *p = combine<Mode>(pen, *p);
}

template <int Mode>
void patternSpanOp(uint32_t* row, int x0, int x1, uint32_t pen, uint8_t bits) {
    for (int x = x0; x <= x1; ++x) {
        if ((bits >> (x & 7)) & 1u) row[x] = combine<Mode>(pen, row[x]);
    }
}

template <int Mode>
bool dotOp(const RasterTarget& t, int cx, int cy, const DotMask& mask, uint32_t pen,
           DirtyBox& dirty) {
    const int bx0 = std::max(cx + mask.left, 0);
    const int bx1 = std::min(cx + mask.right, t.width - 1);
    const int by0 = std::max(cy + mask.top, 0);
    const int by1 = std::min(cy + mask.bottom, t.height - 1);
    if (bx0 > bx1 || by0 > by1) return false;
    for (const Span& s : mask.spans) {
        const int y = cy + s.dy;
        if (y < by0 || y > by1) continue;
        const int x0 = std::max(cx + s.x0, bx0);
        const int x1 = std::min(cx + s.x1, bx1);
        if (x0 <= x1) spanOp<Mode>(t.row(y), x0, x1, pen);
    }
    dirty.addBox(bx0, by0, bx1, by1);
    return true;
}

template <int Mode, int Shift>
void thinLineWalkOp(const RasterTarget& t, const LineWalk& w, uint32_t pen) {
    // The walk's values in locals: the pixel stores could otherwise change them as far as the
    // compiler knows, and it would read them again after every pixel.
    int64_t acc = w.acc;
    const int64_t inc = w.inc;
    const int to = w.to;
    uint32_t* const bits = t.bits;
    const std::ptrdiff_t stride = t.stride;
    if (w.xMajor) {
        for (int x = w.from; x <= to; ++x, acc += inc) {
            uint32_t* p = bits + stride * static_cast<int>(acc >> Shift) + x;
            *p = combine<Mode>(pen, *p);
        }
    } else {
        uint32_t* row = t.row(w.from);
        for (int y = w.from; y <= to; ++y, acc += inc, row += stride) {
            uint32_t* p = row + static_cast<int>(acc >> Shift);
            *p = combine<Mode>(pen, *p);
        }
    }
}

template <int Mode>
void thinLineOp(const RasterTarget& t, const LineWalk& w, uint32_t pen) {
    // A walk has 16 fraction bits, or 32 over very long lines.
    if (w.shift == 16) {
        thinLineWalkOp<Mode, 16>(t, w, pen);
    } else {
        thinLineWalkOp<Mode, 32>(t, w, pen);
    }
}

template <int Mode>
constexpr RasterKernels kernelsOf() {
    return {&spanOp<Mode>, &patternSpanOp<Mode>, &dotOp<Mode>, &thinLineOp<Mode>};
}

template <std::size_t... I>
constexpr std::array<RasterKernels, sizeof...(I)> kernelTable(std::index_sequence<I...>) {
    // Entry 0 stands for every value outside 1..16 and draws as copy pen.
    return {kernelsOf < I == 0 ? int(kCopyPen) : int(I) > ()...};
}

constexpr auto kKernels = kernelTable(std::make_index_sequence<17>{});

}  // namespace

const RasterKernels& kernelsFor(int drawMode) {
    return kKernels[drawMode >= 1 && drawMode <= 16 ? drawMode : 0];
}

}  // namespace curvana::render
