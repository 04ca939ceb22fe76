// Compiled once per instruction set (SSE2 up to AVX-512); the best one for the machine is
// chosen at run time. Built with floating-point contraction off: a fused multiply-add would
// round differently from LineBand::columns.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "render/raster/band_columns.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"
#include "render/raster/band_columns.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::render::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

void BandColumnsKernel(const LineBand& band, double v0, int count, int middleFirst, int middleLast,
                       int missed, int32_t* x0, int32_t* end) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<int32_t, decltype(d)> di;
    static_assert(HWY_MAX_BYTES / sizeof(double) <= kBandColumnsPadding);
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto alongSlope = hn::Set(d, band.alongSlope), alongLo = hn::Set(d, band.alongLo);
    const auto alongHi = hn::Set(d, band.alongHi), acrossSlope = hn::Set(d, band.acrossSlope);
    const auto acrossHalf = hn::Set(d, band.acrossHalf);
    const auto ax = hn::Set(d, band.ax), e = hn::Set(d, band.e);
    const hn::Vec<decltype(di)> one = hn::Set(di, 1);
    const auto missedFrom = hn::Set(d, double(missed) - 1.0);
    const auto step = hn::Set(d, double(lanes));
    auto v = hn::Iota(d, v0);
    for (int i = 0; i < count; i += lanes, v = hn::Add(v, step)) {
        const auto pc = hn::Mul(v, acrossSlope);
        if (i >= middleFirst && i + lanes - 1 <= middleLast) {
            // Rows between the end dots: the across bounds, never empty.
            const auto from = hn::Sub(hn::Add(hn::Sub(pc, acrossHalf), ax), e);
            const auto to = hn::Sub(hn::Add(hn::Add(pc, acrossHalf), ax), e);
            hn::StoreU(hn::Add(hn::DemoteTo(di, from), one), di, x0 + i);
            hn::StoreU(hn::DemoteTo(di, hn::Ceil(to)), di, end + i);
            continue;
        }
        const auto pa = hn::Mul(v, alongSlope);
        // No NaN comes up, and where the two sides are equal the sign of a zero makes no
        // difference below, so Max and Min give what the scalar comparisons give.
        const auto lo = hn::Max(hn::Add(pa, alongLo), hn::Sub(pc, acrossHalf));
        const auto hi = hn::Min(hn::Add(pa, alongHi), hn::Add(pc, acrossHalf));
        const auto hit = hn::Lt(lo, hi);
        // x0 = trunc(from) + 1, and the last column x1 = trunc(to) - 1 or trunc(to) where it
        // lies below to: ceil(to) - 1 either way, so the end is ceil(to). A missed row's from
        // and to give `missed` and 0.
        const auto from = hn::IfThenElse(hit, hn::Sub(hn::Add(lo, ax), e), missedFrom);
        const auto to = hn::IfThenElseZero(hit, hn::Sub(hn::Add(hi, ax), e));
        hn::StoreU(hn::Add(hn::DemoteTo(di, from), one), di, x0 + i);
        hn::StoreU(hn::DemoteTo(di, hn::Ceil(to)), di, end + i);
    }
}

}  // namespace curvana::render::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::render {

HWY_EXPORT(BandColumnsKernel);

void bandColumns(const LineBand& band, double v0, int count, int middleFirst, int middleLast,
                 int missed, int32_t* x0, int32_t* end) noexcept {
    HWY_DYNAMIC_DISPATCH(BandColumnsKernel)
    (band, v0, count, middleFirst, middleLast, missed, x0, end);
}

}  // namespace curvana::render
#endif
