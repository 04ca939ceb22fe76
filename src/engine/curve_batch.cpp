// Compiled once per instruction set (SSE2 up to AVX-512); the best one for the machine is
// chosen at run time. Built with floating-point contraction off: a fused multiply-add would
// round differently from the scalar path.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/curve_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/curve_batch.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::engine::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Rounds every lane to single precision. `ok` loses the lanes that leave the single range.
template <class D, class V>
HWY_INLINE V toSingle(D d, V v, hn::Mask<D>& ok) {
    const hn::Rebind<float, D> df;
    const V r = hn::PromoteTo(d, hn::DemoteTo(df, v));
    ok = hn::And(ok, hn::IsFinite(r));
    return r;
}

// SignedPower(p, q) for the exponents the batch handles; p is a single widened.
template <class D, class V>
HWY_INLINE V power(D d, V p, BatchPower e, bool keepsSign, hn::Mask<D>& ok) {
    if (e == BatchPower::One) return p;
    const V a = hn::Abs(p);
    V r;
    switch (e) {
        case BatchPower::Half:
            r = hn::Sqrt(a);
            break;
        case BatchPower::OneAndHalf:
            r = hn::Mul(a, hn::Sqrt(a));
            break;
        case BatchPower::Two:
            r = hn::Mul(a, a);
            break;
        default:
            r = hn::Mul(hn::Mul(a, a), a);
            break;
    }
    // p = ±0 gives +0, as the scalar power does.
    if (keepsSign) r = hn::IfThenElse(hn::Lt(p, hn::Zero(d)), hn::Neg(r), r);
    return toSingle(d, r, ok);
}

bool BatchAxisKernel(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
                     float* coordinate, double* window, int count) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const size_t lanes = hn::Lanes(d);
    const auto inner = hn::Set(d, axis.inner);
    const auto outer = hn::Set(d, axis.outer);
    const auto spiral = hn::Set(d, axis.spiralFixed);
    const auto origin = hn::Set(d, axis.origin);
    const auto scaleMove = hn::Set(d, axis.scaleMove);
    const auto box = hn::Set(d, axis.box);
    bool allOk = true;
    for (size_t k = 0; k < static_cast<size_t>(kCurveBlock); k += lanes) {
        const auto A = hn::LoadU(d, firstTrig + k);
        const auto B = hn::LoadU(d, secondTrig + k);
        auto ok = hn::And(hn::IsFinite(A), hn::IsFinite(B));
        // The two terms' bases are singles.
        const auto a1 = toSingle(d, A, ok);
        const auto b1 = toSingle(d, hn::Mul(inner, B), ok);
        const auto F = power(d, a1, axis.power1, axis.signed1, ok);
        const auto G = power(d, b1, axis.power2, axis.signed2, ok);
        const auto value = axis.productForm ? hn::Mul(hn::Mul(hn::Mul(F, outer), G), spiral)
                                            : hn::Mul(hn::Sub(F, hn::Mul(outer, G)), spiral);
        auto c = toSingle(d, value, ok);
        if (axis.mirror) c = hn::Neg(c);
        const auto w = hn::Add(origin, hn::Mul(scaleMove, hn::Add(box, c)));
        ok = hn::And(ok, hn::IsFinite(w));
        hn::StoreU(hn::DemoteTo(df, c), df, coordinate + k);
        hn::StoreU(w, d, window + k);
        if (k < static_cast<size_t>(count)) {
            // Lanes past `count` do not count.
            const size_t valid = static_cast<size_t>(count) - k;
            const auto used = hn::FirstN(d, valid);
            if (!hn::AllTrue(d, hn::Or(ok, hn::Not(used)))) allOk = false;
        }
    }
    return allOk;
}

}  // namespace curvana::engine::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::engine {

HWY_EXPORT(BatchAxisKernel);

bool batchAxis(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
               float* coordinate, double* window, int count) noexcept {
    return HWY_DYNAMIC_DISPATCH(BatchAxisKernel)(axis, firstTrig, secondTrig, coordinate, window,
                                                 count);
}

}  // namespace curvana::engine
#endif
