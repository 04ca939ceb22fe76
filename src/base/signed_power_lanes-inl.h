// The sign-keeping power and the rounding to single of numbers.h, several lanes at a time, for
// the batched paths (compiled once per instruction set: include this after
// <hwy/foreach_target.h> and <hwy/highway.h>, in a file that links Highway).
//
// Every lane gives exactly what SignedPower gives. The exponents 1, 0.5, 1.5, 2, 3 and 0 are
// computed by exactly rounded operations in the scalar order. Other exponents go through the
// vector logarithm and exponential, which may differ from the C library's in the last bits of
// a double; since the power is rounded to a single, the vector result is kept only where no
// such difference can move it across a single's rounding boundary, and the rare other lanes
// are taken by the scalar SignedPower.

#if defined(CURVANA_BASE_SIGNED_POWER_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef CURVANA_BASE_SIGNED_POWER_LANES_INL_H_
#undef CURVANA_BASE_SIGNED_POWER_LANES_INL_H_
#else
#define CURVANA_BASE_SIGNED_POWER_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"
// After the double lanes of WebAssembly, which its double forms use.
#include <hwy/contrib/math/math-inl.h>

#include <cmath>
#include <cstddef>

#include "base/constant_choice.h"
#include "base/numbers.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// The lanes that round to a finite single (not NaN). Decided on the double, since some
// instruction sets clamp what they cannot convert.
template <class D, class V = hn::Vec<D>>
HWY_INLINE hn::Mask<D> fitsSingle(D d, V v) {
    return hn::Lt(hn::Abs(v), hn::Set(d, kSingleOverflow));
}

// psingle of every lane: rounded to single and widened again; NaN where the value leaves the
// single range.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V psingleLanes(D d, V v) {
    const hn::Rebind<float, D> df;
    const V r = hn::PromoteTo(d, hn::DemoteTo(df, v));
    return hn::IfThenElse(fitsSingle(d, v), r, hn::Set(d, kFail));
}

// How far the vector exp(ln(a)·e) may lie from the C library's, relative to the result, for
// t = ln(a)·e: the vector logarithm is within 4 units in the last place, the library's within
// one, so the two products t differ by at most 6·2^-52·|t| after their roundings, which exp
// turns into the same relative difference; the two exponentials add at most 2·2^-52. The
// margin (|t| + 1)·2^-44 is more than forty times that bound, and still moves only about one
// lane in a million times (|t| + 1) to the scalar path.
inline constexpr double kPowerMargin = 0x1p-44;
// Below this t every result rounds to a single 0: e^-105 is less than half the smallest
// single. Above the other bound every result overflows the single range.
inline constexpr double kPowerLowest = -105.0, kPowerHighest = 89.0;

// SignedPower(p, q) for lanes p that hold singles (widened) or NaN, with an exponent other
// than 1, 0.5, 1.5, 2, 3 and 0.
template <class D, class V = hn::Vec<D>>
HWY_NOINLINE V generalPowerLanes(D d, V p, float q) {
    const V zero = hn::Zero(d);
    const V a = hn::Abs(p);
    const V t = hn::Mul(hn::Log(d, a), hn::Set(d, std::fabs(static_cast<double>(q))));
    const auto tiny = hn::Lt(t, hn::Set(d, kPowerLowest));
    const auto isZero = hn::Eq(p, zero);
    V r = hn::IfThenZeroElse(hn::Or(tiny, isZero), hn::Exp(d, t));
    if (q > 0.0f) r = hn::IfThenElse(hn::Lt(p, zero), hn::Neg(r), r);
    // Every double within the margin around r rounds to the same single when both ends do,
    // since rounding is monotonic (an end beyond the single range is NaN and fails).
    const V spread = hn::Mul(
        hn::Abs(r), hn::Mul(hn::Add(hn::Abs(t), hn::Set(d, 1.0)), hn::Set(d, kPowerMargin)));
    const V low = psingleLanes(d, hn::Sub(r, spread));
    const V high = psingleLanes(d, hn::Add(r, spread));
    const auto inRange = hn::And(hn::IsFinite(p), hn::Le(t, hn::Set(d, kPowerHighest)));
    const auto sure =
        hn::Or(hn::Or(isZero, hn::And(tiny, hn::IsFinite(p))), hn::And(inRange, hn::Eq(low, high)));
    const V result = psingleLanes(d, r);
    if (HWY_LIKELY(hn::AllTrue(d, sure))) return result;
    constexpr size_t kMaxLanes = hn::MaxLanes(D());
    HWY_ALIGN double base[kMaxLanes], power[kMaxLanes], taken[kMaxLanes];
    hn::Store(p, d, base);
    hn::Store(result, d, power);
    hn::Store(hn::IfThenElseZero(sure, hn::Set(d, 1.0)), d, taken);
    for (size_t k = 0; k < hn::Lanes(d); ++k) {
        if (taken[k] == 0.0) power[k] = SignedPower(static_cast<float>(base[k]), q);
    }
    return hn::Load(d, power);
}

// How SignedPower takes an exponent: one of the exactly rounded forms, or the general one.
enum class PowerWay { Same, Square, Root, RootTimes, Cube, One, General };

inline PowerWay powerWay(float q) {
    if (q == 1.0f) return PowerWay::Same;
    const double e = std::fabs(static_cast<double>(q));
    if (e == 2.0) return PowerWay::Square;
    if (e == 0.5) return PowerWay::Root;
    if (e == 1.5) return PowerWay::RootTimes;
    if (e == 3.0) return PowerWay::Cube;
    if (q == 0.0f) return PowerWay::One;
    return PowerWay::General;
}

// SignedPower(p, q) of every lane, for q taken the way W; p holds singles (widened) or NaN.
template <PowerWay W, class D, class V = hn::Vec<D>>
HWY_INLINE V signedPowerLanes(D d, V p, float q) {
    if constexpr (W == PowerWay::Same) {
        return p;
    } else if constexpr (W == PowerWay::General) {
        return generalPowerLanes(d, p, q);
    } else {
        const V a = hn::Abs(p);
        V r;
        if constexpr (W == PowerWay::Square) {
            r = hn::Mul(a, a);
        } else if constexpr (W == PowerWay::Root) {
            r = hn::Sqrt(a);
        } else if constexpr (W == PowerWay::RootTimes) {
            r = hn::Mul(a, hn::Sqrt(a));
        } else if constexpr (W == PowerWay::Cube) {
            r = hn::Mul(hn::Mul(a, a), a);
        } else {
            r = hn::Set(d, 1.0);
        }
        const V zero = hn::Zero(d);
        // p = ±0 gives +0.
        r = hn::IfThenZeroElse(hn::Eq(p, zero), r);
        if (q > 0.0f) r = hn::IfThenElse(hn::Lt(p, zero), hn::Neg(r), r);
        return psingleLanes(d, r);
    }
}

// Calls body(way) with q's way as a compile-time constant (std::integral_constant).
template <class Body>
HWY_INLINE void withPowerWay(float q, const Body& body) {
    withConstant<PowerWay::Same, PowerWay::Square, PowerWay::Root, PowerWay::RootTimes,
                 PowerWay::Cube, PowerWay::One, PowerWay::General>(powerWay(q), body);
}

// SignedPower(p, q) of every lane; p holds singles (widened) or NaN. The exponent is tested
// for every call: a loop over many lanes with one exponent takes withPowerWay outside it.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V signedPowerLanes(D d, V p, float q) {
    switch (powerWay(q)) {
        case PowerWay::Same:
            return signedPowerLanes<PowerWay::Same>(d, p, q);
        case PowerWay::Square:
            return signedPowerLanes<PowerWay::Square>(d, p, q);
        case PowerWay::Root:
            return signedPowerLanes<PowerWay::Root>(d, p, q);
        case PowerWay::RootTimes:
            return signedPowerLanes<PowerWay::RootTimes>(d, p, q);
        case PowerWay::Cube:
            return signedPowerLanes<PowerWay::Cube>(d, p, q);
        case PowerWay::One:
            return signedPowerLanes<PowerWay::One>(d, p, q);
        case PowerWay::General:
            break;
    }
    return signedPowerLanes<PowerWay::General>(d, p, q);
}

// SignedPower(values[k], q) in place for `count` singles, a multiple of the lanes of d.
template <class D>
HWY_INLINE void signedPowerSingles(D d, float* values, size_t count, float q) {
    const hn::Rebind<float, D> df;
    withPowerWay(q, [&](auto way) {
        constexpr PowerWay kWay = decltype(way)::value;
        if constexpr (kWay != PowerWay::Same) {
            for (size_t k = 0; k < count; k += hn::Lanes(d)) {
                const auto p = hn::PromoteTo(d, hn::LoadU(df, values + k));
                hn::StoreU(hn::DemoteTo(df, signedPowerLanes<kWay>(d, p, q)), df, values + k);
            }
        }
    });
}

}  // namespace curvana::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // CURVANA_BASE_SIGNED_POWER_LANES_INL_H_
