// Compiled once per instruction set; the best one for the machine is chosen at run time.
// Built with floating-point contraction off, as a fused multiply-add rounds differently.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "colour/colour_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include <cmath>

#include "base/signed_power_lanes-inl.h"
#include "colour/colour_batch.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::colour::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

template <class D, class V>
HWY_INLINE V ramp(D d, RampShape shape, V t, const BatchChannel& c) {
    const V one = hn::Set(d, 1.0);
    const V two = hn::Set(d, 2.0);
    switch (shape) {
        case RampShape::Ramp:
            return hn::Add(hn::Div(hn::Mul(hn::Add(t, one), hn::Set(d, c.rise)), two),
                           hn::Set(d, c.min));
        case RampShape::Vee:
            return hn::Add(hn::Mul(hn::Abs(t), hn::Set(d, c.rise)), hn::Set(d, c.min));
        case RampShape::FallRamp:
            return hn::Add(hn::Div(hn::Mul(hn::Add(t, one), hn::Set(d, c.fall)), two),
                           hn::Set(d, c.max));
        case RampShape::FallVee:
            return hn::Add(hn::Mul(hn::Abs(t), hn::Set(d, c.fall)), hn::Set(d, c.max));
        case RampShape::LowRamp:
            return hn::Add(hn::Div(hn::Mul(hn::Add(t, one), hn::Set(d, c.fall)), two),
                           hn::Set(d, c.min));
        case RampShape::LowVee:
            return hn::Add(hn::Mul(hn::Abs(t), hn::Set(d, c.fall)), hn::Set(d, c.min));
        case RampShape::None:
            break;
    }
    return hn::Zero(d);
}

void BatchColoursKernel(const BatchChannel (&channels)[3], const float* x, const float* y,
                        int32_t* colours) {
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const hn::Rebind<int32_t, decltype(d)> di;
    const size_t lanes = hn::Lanes(d);
    const auto lowest = hn::Set(d, -2147483648.0), highest = hn::Set(d, 2147483647.0);
    const auto zero = hn::Zero(d), top = hn::Set(d, 255.0);
    const auto minusOne = hn::Set(d, -1.0), one = hn::Set(d, 1.0);
    const double weights[3] = {1, 65536, 256};
    // The channels that bend the coordinates, and for each the earlier channel that bends them
    // alike (itself where none does): the powers are taken once per exponent, and only of the
    // coordinates that some channel of that exponent reads.
    bool bends[3], bendX[3] = {}, bendY[3] = {};
    int sameAs[3];
    for (int ch = 0; ch < 3; ++ch) {
        const BatchChannel& c = channels[ch];
        bends[ch] = c.gradient && c.exponent != 1.0f && !std::isnan(c.exponent);
        sameAs[ch] = ch;
        for (int before = 0; before < ch; ++before) {
            if (bends[before] && bends[ch] && channels[before].exponent == c.exponent) {
                sameAs[ch] = before;
                break;
            }
        }
        if (!bends[ch]) continue;
        const bool second = c.form.mix != RampMix::Alone;
        bendX[sameAs[ch]] |= !c.form.pOnY || (second && !c.form.qOnY);
        bendY[sameAs[ch]] |= c.form.pOnY || (second && c.form.qOnY);
    }
    const auto clamp = [&](hn::Vec<decltype(d)> v) { return hn::Min(hn::Max(v, minusOne), one); };
    for (size_t k = 0; k < static_cast<size_t>(kColourBlock); k += lanes) {
        // The working coordinates, bent by the contrast and clamped to -1..1.
        const auto rx = hn::PromoteTo(d, hn::LoadU(df, x + k));
        const auto ry = hn::PromoteTo(d, hn::LoadU(df, y + k));
        const auto cx = clamp(rx), cy = clamp(ry);
        hn::Vec<decltype(d)> bentX[3] = {cx, cx, cx}, bentY[3] = {cy, cy, cy};
        for (int ch = 0; ch < 3; ++ch) {
            if (!bends[ch]) continue;
            if (sameAs[ch] != ch) {
                bentX[ch] = bentX[sameAs[ch]];
                bentY[ch] = bentY[sameAs[ch]];
                continue;
            }
            // A power that overflows keeps the coordinate.
            const auto bend = [&](const hn::Vec<decltype(d)> v) {
                const auto p =
                    curvana::HWY_NAMESPACE::signedPowerLanes(d, v, channels[ch].exponent);
                return clamp(hn::IfThenElse(hn::IsNaN(p), v, p));
            };
            bentX[ch] = bendX[ch] ? bend(rx) : cx;
            bentY[ch] = bendY[ch] ? bend(ry) : cy;
        }
        auto value = zero;
        auto colour = zero;
        for (int ch = 0; ch < 3; ++ch) {
            const BatchChannel& c = channels[ch];
            const auto wx = bends[ch] ? bentX[ch] : cx;
            const auto wy = bends[ch] ? bentY[ch] : cy;
            if (c.gradient) {
                const auto p = ramp(d, c.form.p, c.form.pOnY ? wy : wx, c);
                auto v = p;
                if (c.form.mix == RampMix::Mean) {
                    v = hn::Div(hn::Add(p, ramp(d, c.form.q, c.form.qOnY ? wy : wx, c)),
                                hn::Set(d, 2.0));
                } else if (c.form.mix == RampMix::Product) {
                    v = hn::Div(hn::Mul(p, ramp(d, c.form.q, c.form.qOnY ? wy : wx, c)),
                                hn::Set(d, 256.0));
                }
                // Rounded halves to even; a NaN or a value beyond 32 bits keeps the value.
                const auto r = hn::Round(v);
                const auto fits = hn::And(hn::Ge(r, lowest), hn::Le(r, highest));
                value = hn::IfThenElse(fits, r, value);
            } else {
                value = hn::Set(d, static_cast<double>(c.fixed));
            }
            value = hn::Min(hn::Max(value, zero), top);
            colour = hn::Add(colour, hn::Mul(value, hn::Set(d, weights[ch])));
        }
        hn::StoreU(hn::DemoteTo(di, colour), di, colours + k);
    }
}

}  // namespace curvana::colour::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::colour {

HWY_EXPORT(BatchColoursKernel);

void batchColours(const BatchChannel (&channels)[3], const float* x, const float* y,
                  int32_t* colours) noexcept {
    HWY_DYNAMIC_DISPATCH(BatchColoursKernel)(channels, x, y, colours);
}

}  // namespace curvana::colour
#endif
