// Double lanes for Highway's WebAssembly target, which (in the Highway of Debian 12, 1.0.3)
// has none: the web page's batched kernels take two doubles at a time with these, where they
// would else fall back to Highway's scalar target. Only the operations that the kernels and
// Highway's logarithm and exponential use are here. Every other target is left as it is, so
// the native program never sees them.
//
// Include this after <hwy/highway.h> and before <hwy/contrib/math/math-inl.h>, in a file
// compiled once per instruction set (after <hwy/foreach_target.h>).
//
// Each operation gives what Highway's x86 targets give, which the native program runs:
// - add, subtract, multiply, divide and square root are exactly rounded IEEE operations;
//   a multiply-add is a multiplication and an addition, each rounded (no fused form);
// - Round rounds halves to even, Trunc toward zero, Floor and Ceil as named;
// - Min(a, b) is a < b ? a : b and Max(a, b) is a > b ? a : b, so a NaN in either gives b,
//   as the x86 instructions do (the WebAssembly min and max would give NaN);
// - comparisons are false for NaN, except "not equal";
// - a double narrowed to a single rounds to nearest, halves to even (beyond the single range
//   it is infinite); a single widened is exact;
// - a 64-bit integer converted to double rounds to nearest, halves to even.

#if defined(CURVANA_BASE_HWY_WASM_DOUBLE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef CURVANA_BASE_HWY_WASM_DOUBLE_INL_H_
#undef CURVANA_BASE_HWY_WASM_DOUBLE_INL_H_
#else
#define CURVANA_BASE_HWY_WASM_DOUBLE_INL_H_
#endif

#include <hwy/highway.h>

#if HWY_TARGET == HWY_WASM

#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace hwy::HWY_NAMESPACE {

template <size_t N, HWY_IF_LE128(double, N)>
HWY_API Vec128<double, N> Set(Simd<double, N, 0> /* tag */, const double t) {
    return Vec128<double, N>{wasm_f64x2_splat(t)};
}

// ------------------------------ Arithmetic

template <size_t N>
HWY_API Vec128<double, N> operator+(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_add(a.raw, b.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> operator-(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_sub(a.raw, b.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> operator*(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_mul(a.raw, b.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> operator/(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_div(a.raw, b.raw)};
}

template <size_t N>
HWY_API Vec128<double, N> Abs(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_abs(v.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> Sqrt(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_sqrt(v.raw)};
}

// mul * x + add, and the other signs, without fusing.
template <size_t N>
HWY_API Vec128<double, N> MulAdd(const Vec128<double, N> mul, const Vec128<double, N> x,
                                 const Vec128<double, N> add) {
    return mul * x + add;
}
template <size_t N>
HWY_API Vec128<double, N> NegMulAdd(const Vec128<double, N> mul, const Vec128<double, N> x,
                                    const Vec128<double, N> add) {
    return add - mul * x;
}
template <size_t N>
HWY_API Vec128<double, N> MulSub(const Vec128<double, N> mul, const Vec128<double, N> x,
                                 const Vec128<double, N> sub) {
    return mul * x - sub;
}
template <size_t N>
HWY_API Vec128<double, N> NegMulSub(const Vec128<double, N> mul, const Vec128<double, N> x,
                                    const Vec128<double, N> sub) {
    return Neg(mul) * x - sub;
}

// The pseudo-minimum pmin(p, q) is q < p ? q : p, so pmin(b, a) is a < b ? a : b.
template <size_t N>
HWY_API Vec128<double, N> Min(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_pmin(b.raw, a.raw)};
}
// pmax(p, q) is p < q ? q : p, so pmax(b, a) is b < a ? a : b.
template <size_t N>
HWY_API Vec128<double, N> Max(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Vec128<double, N>{wasm_f64x2_pmax(b.raw, a.raw)};
}

// ------------------------------ Rounding

template <size_t N>
HWY_API Vec128<double, N> Round(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_nearest(v.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> Trunc(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_trunc(v.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> Floor(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_floor(v.raw)};
}
template <size_t N>
HWY_API Vec128<double, N> Ceil(const Vec128<double, N> v) {
    return Vec128<double, N>{wasm_f64x2_ceil(v.raw)};
}

// ------------------------------ Comparisons

template <size_t N>
HWY_API Mask128<double, N> operator==(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_eq(a.raw, b.raw)};
}
template <size_t N>
HWY_API Mask128<double, N> operator!=(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_ne(a.raw, b.raw)};
}
template <size_t N>
HWY_API Mask128<double, N> operator<(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_lt(a.raw, b.raw)};
}
template <size_t N>
HWY_API Mask128<double, N> operator>(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_gt(a.raw, b.raw)};
}
template <size_t N>
HWY_API Mask128<double, N> operator<=(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_le(a.raw, b.raw)};
}
template <size_t N>
HWY_API Mask128<double, N> operator>=(const Vec128<double, N> a, const Vec128<double, N> b) {
    return Mask128<double, N>{wasm_f64x2_ge(a.raw, b.raw)};
}

// Finite: below infinity in magnitude (NaN is not); shorter than Highway's test of the bits.
template <size_t N>
HWY_API Mask128<double, N> IsFinite(const Vec128<double, N> v) {
    return Mask128<double, N>{
        wasm_f64x2_lt(wasm_f64x2_abs(v.raw), wasm_f64x2_splat(__builtin_inf()))};
}

// ------------------------------ Conversions

template <size_t N, HWY_IF_LE128(double, N)>
HWY_API Vec128<double, N> PromoteTo(Simd<double, N, 0> /* tag */, const Vec128<float, N> v) {
    return Vec128<double, N>{wasm_f64x2_promote_low_f32x4(v.raw)};
}

// The compiler (clang 14) turns a narrowing followed by a widening into a narrowing and a
// widening of each lane alone, several times slower; the empty statement between them, which
// the compiler cannot see through, keeps the two vector instructions.
template <size_t N, HWY_IF_LE128(double, N)>
HWY_API Vec128<float, N> DemoteTo(Simd<float, N, 0> /* tag */, const Vec128<double, N> v) {
    v128_t narrowed = wasm_f32x4_demote_f64x2_zero(v.raw);
    __asm__("" : "+r"(narrowed));
    return Vec128<float, N>{narrowed};
}

// WebAssembly has no conversion of 64-bit integer lanes: each lane is converted alone.
template <size_t N, HWY_IF_LE128(double, N)>
HWY_API Vec128<double, N> ConvertTo(Simd<double, N, 0> /* tag */, const Vec128<int64_t, N> v) {
    return Vec128<double, N>{
        wasm_f64x2_make(static_cast<double>(wasm_i64x2_extract_lane(v.raw, 0)),
                        static_cast<double>(wasm_i64x2_extract_lane(v.raw, 1)))};
}

}  // namespace hwy::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

// The target has double lanes now: Highway's logarithm and exponential compile their double
// forms for it.
#undef HWY_HAVE_FLOAT64
#define HWY_HAVE_FLOAT64 1

#endif  // HWY_TARGET == HWY_WASM

#endif  // CURVANA_BASE_HWY_WASM_DOUBLE_INL_H_
