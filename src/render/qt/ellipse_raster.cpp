/*
 * Works out the clipped runs of ellipse rows and paints them with a routine picked by draw mode.
 * ellipseRuns fills one EllipseRuns per row offset from the outer and inner half-widths, and
 * ellipseRowsOp applies each entry to both mirrored rows cy - k and cy + k. The 17 painting
 * routines are built at compile time into kEllipseRows, and ellipseRowsFor picks one from it.
 */
#include "render/qt/ellipse_raster.h"

#include <algorithm>
#include <utility>

#include "render/drawing_surface.h"

namespace curvana::render {

void ellipseRuns(const EllipseHalfWidths& outer, const int32_t* outerM,
                 const EllipseHalfWidths& inner, const int32_t* innerM, int cx, int width,
                 bool outline, bool inside, int kFirst, int count, EllipseRuns* out, int& left,
                 int& right) {
    const int last = width - 1;
    for (int i = 0; i < count; ++i) {
        const int k = kFirst + i;
        EllipseRuns& e = out[i];
        int o0, o1, i0, i1;
        outer.rowColumns(cx, outerM[i], k, width, o0, o1);
        // Every run starts empty, so a row that misses the outer ellipse contributes nothing.
        e = {0, -1, 0, -1, 0, -1};
        if (o0 > o1) continue;
        inner.rowColumns(cx, innerM[i], k, width, i0, i1);
        // When the row meets the inner ellipse, the outline is two runs on either side of it.
        // Otherwise the whole outer span is outline.
        if (i0 <= i1) {
            if (outline) {
                // rowColumns may give -1 or width, so each run is clamped to 0..last. For example,
                // o0 = -1 becomes 0.
                e.a0 = std::max(o0, 0), e.a1 = std::min(i0 - 1, last);
                e.b0 = std::max(i1 + 1, 0), e.b1 = std::min(o1, last);
            }
            if (inside) e.f0 = std::max(i0, 0), e.f1 = std::min(i1, last);
        } else if (outline) {
            e.a0 = std::max(o0, 0), e.a1 = std::min(o1, last);
        }
        // left and right are only widened, never reset, so the caller must seed them. Empty runs
        // leave them alone.
        if (e.a0 <= e.a1) left = std::min(left, e.a0), right = std::max(right, e.a1);
        if (e.b0 <= e.b1) left = std::min(left, e.b0), right = std::max(right, e.b1);
        if (e.f0 <= e.f1) left = std::min(left, e.f0), right = std::max(right, e.f1);
    }
}

namespace {

template <int Mode>
inline uint32_t combine(uint32_t pen, uint32_t dst) {
    return 0xFF000000u | rasterOp(Mode, pen, dst);
}

template <int Mode>
inline void spanOf(uint32_t* row, int x0, int x1, uint32_t pen) {
    // Both ends are included. For an empty run x0 > x1, the pointer starts past end and the loop
    // does nothing.
    for (uint32_t *p = row + x0, *end = row + x1; p <= end; ++p) *p = combine<Mode>(pen, *p);
}

// The draw mode is a template argument, so each routine's raster operation folds to an
// instruction or two inside its loops.
template <int Mode>
void ellipseRowsOp(const RasterTarget& t, const EllipseJob& job, int& top, int& bottom) {
    top = t.height, bottom = -1;
    auto paint = [&](const EllipseRuns& e, int y) {
        uint32_t* row = t.row(y);
        spanOf<Mode>(row, e.a0, e.a1, job.pen);
        spanOf<Mode>(row, e.b0, e.b1, job.pen);
        // Fill style 1 leaves the inside untouched.
        if (job.fillStyle == 0) {
            spanOf<Mode>(row, e.f0, e.f1, job.fillPixel);
        } else if (job.fillStyle != 1) {
            // The hatch bit is chosen by image coordinates (y & 7, x & 7), so neighbouring shapes
            // line up on the same pattern.
            const uint8_t bits = (*job.hatch)[static_cast<std::size_t>(y & 7)];
            for (int x = e.f0; x <= e.f1; ++x) {
                if ((bits >> (x & 7)) & 1u) row[x] = combine<Mode>(job.fillPixel, row[x]);
            }
        }
        top = std::min(top, y), bottom = std::max(bottom, y);
    };
    for (int i = 0; i < job.count; ++i) {
        const EllipseRuns& e = job.runs[i];
        if (e.a0 > e.a1 && e.b0 > e.b1 && e.f0 > e.f1) continue;
        const int k = job.kFirst + i;
        // Done in 64 bits so cy ± k cannot overflow int before the range test.
        const int64_t up = int64_t{job.cy} - k, down = int64_t{job.cy} + k;
        if (up >= job.yFirst && up <= job.yLast) paint(e, static_cast<int>(up));
        // At k = 0 both rows are the centre row. Painting it twice would apply the raster
        // operation twice; XOR, for instance, would undo itself.
        if (k != 0 && down >= job.yFirst && down <= job.yLast) paint(e, static_cast<int>(down));
    }
}

template <std::size_t... I>
constexpr std::array<EllipseRowsFn, sizeof...(I)> ellipseTable(std::index_sequence<I...>) {
    // Entry 0 stands for every value outside 1..16 and draws as copy pen.
    return {&ellipseRowsOp < I == 0 ? int(kCopyPen) : int(I) > ...};
}

constexpr auto kEllipseRows = ellipseTable(std::make_index_sequence<17>{});

}  // namespace

EllipseRowsFn ellipseRowsFor(int drawMode) {
    // Any mode outside 1..16 maps to entry 0.
    return kEllipseRows[drawMode >= 1 && drawMode <= 16 ? drawMode : 0];
}

}  // namespace curvana::render
