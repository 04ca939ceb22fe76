// Compiled once per instruction set (SSE2 up to AVX-512); the best one for the machine is
// chosen at run time. Built with floating-point contraction off: a fused multiply-add would
// round differently from the scalar routine.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "render/raster/ellipse_raster.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "render/drawing_surface.h"
#include "render/raster/ellipse_raster.h"
#include "render/raster/raster_geometry.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::render::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

int HalfWidthsKernel(double a2, double ratio, double margin, int64_t lastRow, int kFirst, int count,
                     int padding, int32_t* out) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<int32_t, decltype(d)> di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto va2 = hn::Set(d, a2);
    const auto vratio = hn::Set(d, ratio);
    const auto vmargin = hn::Set(d, margin);
    const auto last = hn::Set(d, double(lastRow));
    const auto one = hn::Set(d, 1.0);
    const auto zero = hn::Zero(d);
    const auto empty = hn::Set(d, double(EllipseHalfWidths::kEmpty));
    const auto close = hn::Set(d, double(EllipseHalfWidths::kClose));
    const int end = lanes <= padding ? count : count - lanes + 1;
    int i = 0;
    for (; i < end; i += lanes) {
        const auto v = hn::Iota(d, double(kFirst + i));
        const auto q = hn::Sub(va2, hn::Mul(hn::Mul(v, v), vratio));
        // A negative square gives NaN here, which fails every test below.
        auto r = hn::Trunc(hn::Sqrt(q));
        r = hn::IfThenElse(hn::Ge(hn::Mul(r, r), q), hn::Sub(r, one), r);
        const auto up = hn::Add(r, one);
        r = hn::IfThenElse(hn::Lt(hn::Mul(up, up), q), up, r);
        const auto next = hn::Add(r, one);
        const auto clear = hn::And(hn::And(hn::Gt(q, vmargin), hn::Ge(r, zero)),
                                   hn::And(hn::Gt(hn::Sub(q, hn::Mul(r, r)), vmargin),
                                           hn::Gt(hn::Sub(hn::Mul(next, next), q), vmargin)));
        const auto m = hn::IfThenElse(hn::Le(v, last), hn::IfThenElse(clear, r, close), empty);
        hn::StoreU(hn::DemoteTo(di, m), di, out + i);
    }
    return std::min(i, count);
}

// The draw modes on whole vectors of pixels, alpha set.
template <int Mode, class V>
HWY_INLINE V combine(V pen, V dst, V alpha) {
    V r;
    if constexpr (Mode == kBlackness) {
        r = hn::Zero(hn::DFromV<V>());
    } else if constexpr (Mode == kNotMergePen) {
        r = hn::Not(hn::Or(pen, dst));
    } else if constexpr (Mode == kMaskNotPen) {
        r = hn::AndNot(pen, dst);
    } else if constexpr (Mode == kNotCopyPen) {
        r = hn::Not(pen);
    } else if constexpr (Mode == kMaskPenNot) {
        r = hn::AndNot(dst, pen);
    } else if constexpr (Mode == kInvert) {
        r = hn::Not(dst);
    } else if constexpr (Mode == kXorPen) {
        r = hn::Xor(pen, dst);
    } else if constexpr (Mode == kNotMaskPen) {
        r = hn::Not(hn::And(pen, dst));
    } else if constexpr (Mode == kMaskPen) {
        r = hn::And(pen, dst);
    } else if constexpr (Mode == kNotXorPen) {
        r = hn::Not(hn::Xor(pen, dst));
    } else if constexpr (Mode == kNop) {
        r = dst;
    } else if constexpr (Mode == kMergeNotPen) {
        r = hn::Or(hn::Not(pen), dst);
    } else if constexpr (Mode == kMergePenNot) {
        r = hn::Or(pen, hn::Not(dst));
    } else if constexpr (Mode == kMergePen) {
        r = hn::Or(pen, dst);
    } else if constexpr (Mode == kWhiteness) {
        r = hn::Set(hn::DFromV<V>(), 0x00FFFFFFu);
    } else {
        r = pen;
    }
    return hn::Or(r, alpha);
}

template <int Mode>
struct RowWriter {
    explicit RowWriter(int rowWidth) : width(rowWidth) {}

    hn::ScalableTag<uint32_t> d;
    int lanes = static_cast<int>(hn::Lanes(d));
    int width;
    hn::Vec<decltype(d)> alpha = hn::Set(d, 0xFF000000u);
    hn::CappedTag<uint32_t, 4> d4;
    hn::Vec<decltype(d4)> alpha4 = hn::Set(d4, 0xFF000000u);

    // Columns x0..x1 of the row (inside it; none when x0 > x1) combined with the colour. Short
    // runs as four pixels, longer ones in whole vectors, the last one blended; a run that ends
    // within a vector of the row's end goes one by one.
    HWY_INLINE void span(uint32_t* row, int x0, int x1, hn::Vec<decltype(d)> colour,
                         uint32_t scalarColour) const {
        int x = x0;
        if (hn::MaxLanes(d4) == 4 && static_cast<unsigned>(x1 - x0) < 4u && x0 + 4 <= width) {
            // Short runs, the usual ones of an outline: four pixels, those beyond the run
            // written back as they were, so that no jump depends on the run's length.
            const auto old = hn::LoadU(d4, row + x0);
            const auto mask = hn::FirstN(d4, static_cast<size_t>(x1 - x0 + 1));
            hn::StoreU(
                hn::IfThenElse(mask, combine<Mode>(hn::Set(d4, scalarColour), old, alpha4), old),
                d4, row + x0);
            return;
        }
        for (; x + lanes - 1 <= x1; x += lanes) {
            hn::StoreU(combine<Mode>(colour, hn::LoadU(d, row + x), alpha), d, row + x);
        }
        if (x > x1) return;
        if (x + lanes <= width) {
            const auto old = hn::LoadU(d, row + x);
            const auto mask = hn::FirstN(d, static_cast<size_t>(x1 - x + 1));
            hn::StoreU(hn::IfThenElse(mask, combine<Mode>(colour, old, alpha), old), d, row + x);
            return;
        }
        for (; x <= x1; ++x) row[x] = 0xFF000000u | rasterOp(Mode, scalarColour, row[x]);
    }
};

// The usual case: an outline without fill, wholly inside the image, every row's half-widths
// settled. Its widest rows are those of the centre, and all its rows are shown.
bool wholeOutline(const RasterTarget& t, const EllipseJob& job) {
    if (!job.outline || job.fillStyle != 1 || job.kFirst != 0 || job.count < 1) return false;
    const int64_t reach = job.count - 1;
    if (job.cy - reach < job.yFirst || job.cy + reach > job.yLast) return false;
    const int32_t widest = job.outerM[0];
    if (widest < 0 || job.cx - int64_t{widest} < 0 || job.cx + int64_t{widest} > t.width - 1) {
        return false;
    }
    bool settled = true;
    for (int i = 0; i < job.count; ++i) {
        settled &= (job.outerM[i] >= 0) & (job.outerM[i] <= widest) &
                   (job.innerM[i] != EllipseHalfWidths::kClose);
    }
    return settled;
}

template <int Mode>
void drawWholeOutline(const RasterTarget& t, const EllipseJob& job, DirtyBox& dirty) {
    const RowWriter<Mode> w(t.width);
    const auto pen = hn::Set(w.d, job.pen);
    const int cx = job.cx, cy = job.cy;
    uint32_t* up = t.row(cy);
    uint32_t* down = up;
    const auto pen4 = hn::Set(w.d4, job.pen);
    // Four pixels from p, those where `mask` is set combined with the pen.
    auto quad = [&](uint32_t* p, auto mask) {
        const auto old = hn::LoadU(w.d4, p);
        hn::StoreU(hn::IfThenElse(mask, combine<Mode>(pen4, old, w.alpha4), old), w.d4, p);
    };
    for (int i = 0; i < job.count; ++i) {
        const int32_t mo = job.outerM[i], mi = job.innerM[i];
        if (mi >= 0) {
            // The left run cx - mo .. cx - mi - 1 and its mirror cx + mi + 1 .. cx + mo: most
            // often a few pixels, one mask for all four runs of the two rows.
            const int length = mo - mi, left = cx - mo, right = cx + mi + 1;
            if (hn::MaxLanes(w.d4) == 4 && length <= 4 && right + 4 <= t.width) {
                const auto mask = hn::FirstN(w.d4, static_cast<size_t>(std::max(length, 0)));
                quad(up + left, mask);
                quad(up + right, mask);
                if (i != 0) {
                    quad(down + left, mask);
                    quad(down + right, mask);
                }
            } else {
                w.span(up, left, cx - mi - 1, pen, job.pen);
                w.span(up, right, cx + mo, pen, job.pen);
                if (i != 0) {
                    w.span(down, left, cx - mi - 1, pen, job.pen);
                    w.span(down, right, cx + mo, pen, job.pen);
                }
            }
        } else if (hn::MaxLanes(w.d4) == 4 && mo <= 1 && cx - mo + 4 <= t.width) {
            // A row across a thin ellipse: one to three pixels about the centre.
            const auto mask = hn::FirstN(w.d4, static_cast<size_t>(2 * mo + 1));
            quad(up + cx - mo, mask);
            if (i != 0) quad(down + cx - mo, mask);
        } else {
            w.span(up, cx - mo, cx + mo, pen, job.pen);
            if (i != 0) w.span(down, cx - mo, cx + mo, pen, job.pen);
        }
        up -= t.stride, down += t.stride;
    }
    dirty.addBox(cx - job.outerM[0], cy - (job.count - 1), cx + job.outerM[0], cy + job.count - 1);
}

template <int Mode>
void drawRows(const RasterTarget& t, const EllipseJob& job, DirtyBox& dirty) {
    if (wholeOutline(t, job)) {
        drawWholeOutline<Mode>(t, job, dirty);
        return;
    }
    const RowWriter<Mode> w(t.width);
    const auto pen = hn::Set(w.d, job.pen);
    const auto fill = hn::Set(w.d, job.fillPixel);
    const int width = t.width, last = t.width - 1;
    const bool inside = job.fillStyle != 1;
    int left = std::numeric_limits<int>::max(), right = -1, top = t.height, bottom = -1;
    for (int i = 0; i < job.count; ++i) {
        const int k = job.kFirst + i;
        const int32_t mo = job.outerM[i], mi = job.innerM[i];
        // The columns of both ellipses, clamped to [-1, width].
        int o0, o1, i0, i1;
        if (mo >= 0) {
            o0 = static_cast<int>(std::max<int64_t>(int64_t{job.cx} - mo, -1));
            o1 = static_cast<int>(std::min<int64_t>(int64_t{job.cx} + mo, width));
        } else if (mo == EllipseHalfWidths::kEmpty) {
            continue;
        } else {
            ellipseRowColumns(job.cx, job.outerA, job.outerB, k, width, o0, o1);
        }
        if (mi >= 0) {
            i0 = static_cast<int>(std::max<int64_t>(int64_t{job.cx} - mi, -1));
            i1 = static_cast<int>(std::min<int64_t>(int64_t{job.cx} + mi, width));
        } else if (mi == EllipseHalfWidths::kEmpty) {
            i0 = width, i1 = -1;
        } else {
            ellipseRowColumns(job.cx, job.innerA, job.innerB, k, width, i0, i1);
        }
        if (o0 > o1) continue;
        // The outline's runs a and b and the inside f, clipped.
        const bool hasInner = i0 <= i1;
        int a0 = std::max(o0, 0), a1 = std::min(hasInner ? i0 - 1 : o1, last);
        int b0 = std::max(i1 + 1, 0), b1 = hasInner ? std::min(o1, last) : -1;
        int f0 = std::max(i0, 0), f1 = hasInner && inside ? std::min(i1, last) : -1;
        if (!job.outline) a1 = b1 = -1;
        const bool hasA = a0 <= a1, hasB = b0 <= b1, hasF = f0 <= f1;
        if (!(hasA || hasB || hasF)) continue;
        const int64_t up = int64_t{job.cy} - k, down = int64_t{job.cy} + k;
        const bool upShown = up >= job.yFirst && up <= job.yLast;
        const bool downShown = k != 0 && down >= job.yFirst && down <= job.yLast;
        if (!(upShown || downShown)) continue;
        auto paint = [&](int y) {
            uint32_t* row = t.row(y);
            if (hasA) w.span(row, a0, a1, pen, job.pen);
            if (hasB) w.span(row, b0, b1, pen, job.pen);
            if (!hasF) return;
            if (job.fillStyle == 0) {
                w.span(row, f0, f1, fill, job.fillPixel);
                return;
            }
            const uint8_t bits = job.hatch[static_cast<std::size_t>(y & 7)];
            for (int x = f0; x <= f1; ++x) {
                if ((bits >> (x & 7)) & 1u) {
                    row[x] = 0xFF000000u | rasterOp(Mode, job.fillPixel, row[x]);
                }
            }
        };
        if (upShown) paint(static_cast<int>(up));
        if (downShown) paint(static_cast<int>(down));
        left = std::min({left, hasA ? a0 : width, hasF ? f0 : width, hasB ? b0 : width});
        right = std::max({right, hasB ? b1 : -1, hasF ? f1 : -1, hasA ? a1 : -1});
        top = std::min(top, static_cast<int>(upShown ? up : down));
        bottom = std::max(bottom, static_cast<int>(downShown ? down : up));
    }
    if (top <= bottom) dirty.addBox(left, top, right, bottom);
}

template <int... Modes>
void drawIn(int mode, const RasterTarget& t, const EllipseJob& job, DirtyBox& dirty,
            std::integer_sequence<int, Modes...>) {
    // Modes outside 1..16 draw as copy pen.
    if (mode < 1 || mode > 16) mode = kCopyPen;
    ((mode == Modes ? drawRows<Modes>(t, job, dirty) : void()), ...);
}

void DrawEllipseKernel(int drawMode, const RasterTarget& t, const EllipseJob& job,
                       DirtyBox& dirty) {
    drawIn(drawMode, t, job, dirty,
           std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16>{});
}

}  // namespace curvana::render::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::render {

HWY_EXPORT(HalfWidthsKernel);
HWY_EXPORT(DrawEllipseKernel);

int ellipseHalfWidthsBatch(double a2, double ratio, double margin, int64_t lastRow, int kFirst,
                           int count, int padding, int32_t* out) noexcept {
    return HWY_DYNAMIC_DISPATCH(HalfWidthsKernel)(a2, ratio, margin, lastRow, kFirst, count,
                                                  padding, out);
}

void drawEllipse(int drawMode, const RasterTarget& t, const EllipseJob& job,
                 DirtyBox& dirty) noexcept {
    HWY_DYNAMIC_DISPATCH(DrawEllipseKernel)(drawMode, t, job, dirty);
}

}  // namespace curvana::render
#endif
