// Compiled once per instruction set (SSE2 up to AVX-512); the best one for the machine is
// chosen at run time. Built with floating-point contraction off: a fused multiply-add would
// round differently from the scalar path.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/curve_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include <algorithm>

#include "base/signed_power_lanes-inl.h"
#include "engine/curve_batch.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::engine::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Rounds every lane to single precision. `ok` loses the lanes that leave the single range.
template <class D, class V>
HWY_INLINE V toSingle(D d, V v, hn::Mask<D>& ok) {
    const hn::Rebind<float, D> df;
    ok = hn::And(ok, curvana::HWY_NAMESPACE::fitsSingle(d, v));
    return hn::PromoteTo(d, hn::DemoteTo(df, v));
}

// The mirror and the window position of coordinates c; returns the mirrored coordinates.
template <class D, class V>
HWY_INLINE V place(D d, const BatchAxis& axis, V c, double* window, hn::Mask<D>& ok) {
    if (axis.mirror) c = hn::Neg(c);
    const auto w = hn::Add(hn::Set(d, axis.origin),
                           hn::Mul(hn::Set(d, axis.scaleMove), hn::Add(hn::Set(d, axis.box), c)));
    ok = hn::And(ok, hn::IsFinite(w));
    hn::StoreU(w, d, window);
    return c;
}

// Whether the lanes from k on that lie before `count` all passed; later lanes do not count.
template <class D>
HWY_INLINE bool counts(D d, hn::Mask<D> ok, size_t k, int count) {
    if (k >= static_cast<size_t>(count)) return true;
    const auto used = hn::FirstN(d, static_cast<size_t>(count) - k);
    return hn::AllTrue(d, hn::Or(ok, hn::Not(used)));
}

bool BatchAxisKernel(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
                     float* coordinate, double* window, int count) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const size_t lanes = hn::Lanes(d);
    constexpr size_t kBlock = kCurveBlock;
    const auto inner = hn::Set(d, axis.inner);
    const auto outer = hn::Set(d, axis.outer);
    const auto spiral = hn::Set(d, axis.spiralFixed);
    bool allOk = true;
    // The two terms' bases, as singles, then their powers: each power over the whole block, so
    // that its exponent is tested once and not for every lane.
    HWY_ALIGN float F[kBlock], G[kBlock];
    for (size_t k = 0; k < kBlock; k += lanes) {
        const auto A = hn::LoadU(d, firstTrig + k);
        const auto B = hn::Mul(inner, hn::LoadU(d, secondTrig + k));
        // A non-finite value leaves the single range too.
        const auto ok = hn::And(curvana::HWY_NAMESPACE::fitsSingle(d, A),
                                curvana::HWY_NAMESPACE::fitsSingle(d, B));
        hn::Store(hn::DemoteTo(df, A), df, F + k);
        hn::Store(hn::DemoteTo(df, B), df, G + k);
        if (!counts(d, ok, k, count)) allOk = false;
    }
    // A power that overflows is NaN, and so is the coordinate then.
    curvana::HWY_NAMESPACE::signedPowerSingles(d, F, kBlock, axis.power1);
    curvana::HWY_NAMESPACE::signedPowerSingles(d, G, kBlock, axis.power2);
    for (size_t k = 0; k < kBlock; k += lanes) {
        const auto f = hn::PromoteTo(d, hn::Load(df, F + k));
        const auto g = hn::PromoteTo(d, hn::Load(df, G + k));
        const auto value = axis.productForm ? hn::Mul(hn::Mul(hn::Mul(f, outer), g), spiral)
                                            : hn::Mul(hn::Sub(f, hn::Mul(outer, g)), spiral);
        auto ok = hn::FirstN(d, lanes);
        auto c = toSingle(d, value, ok);
        if (axis.place) c = place(d, axis, c, window + k, ok);
        hn::StoreU(hn::DemoteTo(df, c), df, coordinate + k);
        if (!counts(d, ok, k, count)) allOk = false;
    }
    return allOk;
}

bool BatchPlaceKernel(const BatchAxis& axis, float* coordinate, double* window, int count) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    bool allOk = true;
    for (size_t k = 0; k < static_cast<size_t>(kCurveBlock); k += hn::Lanes(d)) {
        auto ok = hn::FirstN(d, hn::Lanes(d));
        const auto c =
            place(d, axis, hn::PromoteTo(d, hn::LoadU(df, coordinate + k)), window + k, ok);
        hn::StoreU(hn::DemoteTo(df, c), df, coordinate + k);
        if (!counts(d, ok, k, count)) allOk = false;
    }
    return allOk;
}

void BatchSignedPowerKernel(const float* p, float q, float* out) {
    const hn::ScalableTag<double> d;
    std::copy_n(p, kCurveBlock, out);
    curvana::HWY_NAMESPACE::signedPowerSingles(d, out, kCurveBlock, q);
}

}  // namespace curvana::engine::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::engine {

HWY_EXPORT(BatchAxisKernel);
HWY_EXPORT(BatchPlaceKernel);
HWY_EXPORT(BatchSignedPowerKernel);

bool batchAxis(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
               float* coordinate, double* window, int count) noexcept {
    return HWY_DYNAMIC_DISPATCH(BatchAxisKernel)(axis, firstTrig, secondTrig, coordinate, window,
                                                 count);
}

void batchSignedPower(const float* p, float q, float* out) noexcept {
    HWY_DYNAMIC_DISPATCH(BatchSignedPowerKernel)(p, q, out);
}

bool batchPlace(const BatchAxis& axis, float* coordinate, double* window, int count) noexcept {
    return HWY_DYNAMIC_DISPATCH(BatchPlaceKernel)(axis, coordinate, window, count);
}

}  // namespace curvana::engine
#endif
