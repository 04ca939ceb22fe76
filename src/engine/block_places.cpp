// Compiled once per instruction set; the best one for the machine is chosen at run time.
// Built with floating-point contraction off, as a fused multiply-add rounds differently.

#undef HWY_TARGET_INCLUDE
// foreach_target re-includes this file once per instruction set, so everything up to HWY_ONCE is
// compiled several times.
#define HWY_TARGET_INCLUDE "engine/block_places.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include "base/numbers.h"
#include "engine/block_places.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::engine::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Doubles of this magnitude or more, and NaN, are NaN as singles (psingle).
constexpr double kBeyondSingles = 3.4028235677973366e38;

bool ColourPlacesKernel(const double* X, const double* Y, int count, double inverseWidth,
                        double inverseHeight, float* cx, float* cy) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const size_t lanes = hn::Lanes(d);
    // A negative count is treated as zero, so no point is read or written.
    const size_t n = static_cast<size_t>(count > 0 ? count : 0);
    const auto iw = hn::Set(d, inverseWidth), ih = hn::Set(d, inverseHeight);
    const auto two = hn::Set(d, 2.0), one = hn::Set(d, 1.0), beyond = hn::Set(d, kBeyondSingles);
    // The flag starts all true in every lane and is cleared lane by lane.
    auto ok = hn::Eq(one, one);
    size_t k = 0;
    for (; k + lanes <= n; k += lanes) {
        // The multiply order matches the scalar X · inverseWidth · 2 − 1, so each lane rounds
        // exactly as psingle's input does.
        const auto u = hn::Sub(hn::Mul(hn::Mul(hn::LoadU(d, X + k), iw), two), one);
        const auto v = hn::Sub(hn::Mul(hn::Mul(hn::LoadU(d, Y + k), ih), two), one);
        const auto fu = hn::Lt(hn::Abs(u), beyond);
        const auto fv = hn::Lt(hn::Abs(v), beyond);
        ok = hn::And(ok, hn::And(fu, fv));
        // Lanes outside the single range are zeroed before demotion, which keeps the conversion
        // defined. Those lanes have already cleared ok, so the call reports false.
        hn::StoreU(hn::DemoteTo(df, hn::IfThenElseZero(fu, u)), df, cx + k);
        hn::StoreU(hn::DemoteTo(df, hn::IfThenElseZero(fv, v)), df, cy + k);
    }
    // The remaining count % lanes points go through the scalar path.
    bool allOk = hn::AllTrue(d, ok);
    for (; k < n; ++k) {
        cx[k] = psingle(X[k] * inverseWidth * 2 - 1);
        cy[k] = psingle(Y[k] * inverseHeight * 2 - 1);
        allOk &= !std::isnan(cx[k]) && !std::isnan(cy[k]);
    }
    return allOk;
}

bool WholeTwipsKernel(const double* X, const double* Y, int count, int16_t* x, int16_t* y) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<int32_t, decltype(d)> d32;
    const hn::Rebind<int16_t, decltype(d)> d16;
    const size_t lanes = hn::Lanes(d);
    const size_t n = static_cast<size_t>(count > 0 ? count : 0);
    const auto low = hn::Set(d, -32768.0), high = hn::Set(d, 32767.0);
    // The flag starts all true.
    auto ok = hn::Eq(low, low);
    // Rounded halves to even; NaN fails both comparisons.
    const auto whole = [&](const double* from, int16_t* to) {
        const auto r = hn::Round(hn::LoadU(d, from));
        const auto fits = hn::And(hn::Ge(r, low), hn::Le(r, high));
        ok = hn::And(ok, fits);
        // The value goes from double to int32 and then to int16. Zeroing lanes that do not fit
        // keeps both narrowings defined.
        hn::StoreU(hn::DemoteTo(d16, hn::DemoteTo(d32, hn::IfThenElseZero(fits, r))), d16, to);
    };
    size_t k = 0;
    for (; k + lanes <= n; k += lanes) {
        whole(X + k, x + k);
        whole(Y + k, y + k);
    }
    bool allOk = hn::AllTrue(d, ok);
    // tryCInt gives the same halves-to-even rounding and range test as the vector lanes.
    for (; k < n; ++k) allOk &= tryCInt(X[k], x[k]) && tryCInt(Y[k], y[k]);
    return allOk;
}

}  // namespace curvana::engine::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::engine {

// HWY_EXPORT builds the table of per-target kernels that HWY_DYNAMIC_DISPATCH chooses from.
HWY_EXPORT(ColourPlacesKernel);
HWY_EXPORT(WholeTwipsKernel);

bool colourPlaces(const double* X, const double* Y, int count, double inverseWidth,
                  double inverseHeight, float* cx, float* cy) noexcept {
    return HWY_DYNAMIC_DISPATCH(ColourPlacesKernel)(X, Y, count, inverseWidth, inverseHeight, cx,
                                                    cy);
}

bool wholeTwips(const double* X, const double* Y, int count, int16_t* x, int16_t* y) noexcept {
    return HWY_DYNAMIC_DISPATCH(WholeTwipsKernel)(X, Y, count, x, y);
}

}  // namespace curvana::engine
#endif
