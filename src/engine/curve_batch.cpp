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

// The mirror and the window position of an axis, as lanes.
template <class D>
struct Placing {
    Placing(D d, const BatchAxis& axis)
        : mirrorSign(hn::Set(d, axis.mirror ? -0.0 : 0.0)),
          origin(hn::Set(d, axis.origin)),
          scaleMove(hn::Set(d, axis.scaleMove)),
          box(hn::Set(d, axis.box)) {}

    // The mirrored coordinates c, with their window positions stored to `window`; `ok` loses
    // the lanes whose position is not finite.
    HWY_INLINE hn::Vec<D> operator()(hn::Vec<D> c, double* window, hn::Mask<D>& ok) const {
        c = hn::Xor(c, mirrorSign);  // the sign turned when mirrored
        const auto w = hn::Add(origin, hn::Mul(scaleMove, hn::Add(box, c)));
        ok = hn::And(ok, hn::IsFinite(w));
        hn::StoreU(w, D(), window);
        return c;
    }

    hn::Vec<D> mirrorSign, origin, scaleMove, box;
};

// Runs step(k) for the lanes of a block from k on, k from 0 up in steps of the lanes; step
// returns which lanes passed its checks. True when every lane before `count` passed: the lanes
// from `count` on are computed and not checked.
template <class D, class Step>
HWY_INLINE bool checkedBlock(D d, int count, const Step& step) {
    const size_t lanes = hn::Lanes(d);
    const size_t checked = std::min(static_cast<size_t>(std::max(count, 0)), size_t{kCurveBlock});
    auto passed = hn::FirstN(d, lanes);
    size_t k = 0;
    for (; k + lanes <= checked; k += lanes) passed = hn::And(passed, step(k));
    if (k < checked) {
        passed = hn::And(passed, hn::Or(step(k), hn::Not(hn::FirstN(d, checked - k))));
        k += lanes;
    }
    for (; k < static_cast<size_t>(kCurveBlock); k += lanes) step(k);
    return hn::AllTrue(d, passed);
}

bool BatchAxisKernel(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
                     float* coordinate, double* window, int count) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    constexpr size_t kBlock = kCurveBlock;
    const auto inner = hn::Set(d, axis.inner);
    const auto outer = hn::Set(d, axis.outer);
    const auto spiral = hn::Set(d, axis.spiralFixed);
    const bool productForm = axis.productForm, placed = axis.place;
    const Placing<decltype(d)> placing(d, axis);
    // The coordinates of the lanes from k from the terms' powers f and g; the lanes that leave
    // the single range or the finite window positions fail.
    const auto finish = [&](size_t k, hn::Vec<decltype(d)> f, hn::Vec<decltype(d)> g) {
        const auto value = productForm ? hn::Mul(hn::Mul(hn::Mul(f, outer), g), spiral)
                                       : hn::Mul(hn::Sub(f, hn::Mul(outer, g)), spiral);
        auto ok = curvana::HWY_NAMESPACE::fitsSingle(d, value);
        auto c = hn::PromoteTo(d, hn::DemoteTo(df, value));
        if (placed) c = placing(c, window + k, ok);
        hn::StoreU(hn::DemoteTo(df, c), df, coordinate + k);
        return ok;
    };
    // The two terms' bases; a non-finite value leaves the single range too.
    const auto bases = [&](size_t k, hn::Vec<decltype(d)>& A, hn::Vec<decltype(d)>& B) {
        A = hn::LoadU(d, firstTrig + k);
        B = hn::Mul(inner, hn::LoadU(d, secondTrig + k));
        return hn::And(curvana::HWY_NAMESPACE::fitsSingle(d, A),
                       curvana::HWY_NAMESPACE::fitsSingle(d, B));
    };
    using curvana::HWY_NAMESPACE::PowerWay;
    using curvana::HWY_NAMESPACE::powerWay;
    if (powerWay(axis.power1) == PowerWay::Same && powerWay(axis.power2) == PowerWay::Same) {
        // The powers are the bases rounded to single: one pass.
        return checkedBlock(d, count, [&](size_t k) {
            hn::Vec<decltype(d)> A, B;
            const auto ok = bases(k, A, B);
            return hn::And(ok, finish(k, hn::PromoteTo(d, hn::DemoteTo(df, A)),
                                      hn::PromoteTo(d, hn::DemoteTo(df, B))));
        });
    }
    // The bases as singles, then their powers: each power over the whole block, so that its
    // exponent is tested once and not for every lane; then the coordinates.
    HWY_ALIGN float F[kBlock], G[kBlock];
    const bool basesPassed = checkedBlock(d, count, [&](size_t k) {
        hn::Vec<decltype(d)> A, B;
        const auto ok = bases(k, A, B);
        hn::Store(hn::DemoteTo(df, A), df, F + k);
        hn::Store(hn::DemoteTo(df, B), df, G + k);
        return ok;
    });
    // A power that overflows is NaN, and so is the coordinate then.
    curvana::HWY_NAMESPACE::signedPowerSingles(d, F, kBlock, axis.power1);
    curvana::HWY_NAMESPACE::signedPowerSingles(d, G, kBlock, axis.power2);
    const bool coordinatesPassed = checkedBlock(d, count, [&](size_t k) {
        return finish(k, hn::PromoteTo(d, hn::Load(df, F + k)),
                      hn::PromoteTo(d, hn::Load(df, G + k)));
    });
    return basesPassed && coordinatesPassed;
}

bool BatchPlaceKernel(const BatchAxis& axis, float* coordinate, double* window, int count) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const Placing<decltype(d)> placing(d, axis);
    const auto all = hn::FirstN(d, hn::Lanes(d));
    return checkedBlock(d, count, [&](size_t k) {
        auto ok = all;
        const auto c = placing(hn::PromoteTo(d, hn::LoadU(df, coordinate + k)), window + k, ok);
        hn::StoreU(hn::DemoteTo(df, c), df, coordinate + k);
        return ok;
    });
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
