// Compiled once per instruction set; the best one for the machine is chosen at run time.
// Built with floating-point contraction off, as a fused multiply-add rounds differently.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "colour/colour_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include <algorithm>
#include <cmath>

#include "base/constant_choice.h"
#include "base/signed_power_lanes-inl.h"
#include "colour/colour_batch.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::colour::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// A ramp of the coordinate t: (t + 1) · slope / 2 + base, or |t| · slope + base for a vee,
// or 0 for none.
enum class RampKind { Line, Vee, Zero };
struct RampLine {
    RampKind kind = RampKind::Zero;
    double slope = 0, base = 0;
};

RampLine rampLine(RampShape shape, const BatchChannel& c) {
    switch (shape) {
        case RampShape::Ramp:
            return {RampKind::Line, c.rise, c.min};
        case RampShape::Vee:
            return {RampKind::Vee, c.rise, c.min};
        case RampShape::FallRamp:
            return {RampKind::Line, c.fall, c.max};
        case RampShape::FallVee:
            return {RampKind::Vee, c.fall, c.max};
        case RampShape::LowRamp:
            return {RampKind::Line, c.fall, c.min};
        case RampShape::LowVee:
            return {RampKind::Vee, c.fall, c.min};
        case RampShape::None:
            break;
    }
    return {};
}

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
constexpr size_t kBlock = kColourBlock;

// The ramp of the block's coordinates t (singles), clamped to -1..1, into out.
void rampBlock(const RampLine& line, const float* t, double* out) {
    const D d;
    const hn::Rebind<float, D> df;
    const V one = hn::Set(d, 1.0), minusOne = hn::Set(d, -1.0), two = hn::Set(d, 2.0);
    const V slope = hn::Set(d, line.slope), base = hn::Set(d, line.base);
    withConstant<RampKind::Line, RampKind::Vee, RampKind::Zero>(line.kind, [&](auto kind) {
        constexpr RampKind kKind = decltype(kind)::value;
        for (size_t k = 0; k < kBlock; k += hn::Lanes(d)) {
            const V v = hn::Min(hn::Max(hn::PromoteTo(d, hn::LoadU(df, t + k)), minusOne), one);
            V r;
            if constexpr (kKind == RampKind::Line) {
                r = hn::Add(hn::Div(hn::Mul(hn::Add(v, one), slope), two), base);
            } else if constexpr (kKind == RampKind::Vee) {
                r = hn::Add(hn::Mul(hn::Abs(v), slope), base);
            } else {
                r = hn::Zero(d);
            }
            hn::Store(r, d, out + k);
        }
    });
}

// The working coordinates v (singles) bent by the contrast exponent q and clamped to -1..1,
// into out; a power that overflows keeps the coordinate. Every result is a single.
void bendBlock(const float* v, float q, float* out) {
    const D d;
    const hn::Rebind<float, D> df;
    const V minusOne = hn::Set(d, -1.0), one = hn::Set(d, 1.0);
    curvana::HWY_NAMESPACE::withPowerWay(q, [&](auto way) {
        constexpr auto kWay = decltype(way)::value;
        for (size_t k = 0; k < kBlock; k += hn::Lanes(d)) {
            const V c = hn::PromoteTo(d, hn::LoadU(df, v + k));
            const V p = curvana::HWY_NAMESPACE::signedPowerLanes<kWay>(d, c, q);
            const V bent = hn::Min(hn::Max(hn::IfThenElse(hn::IsNaN(p), c, p), minusOne), one);
            hn::Store(hn::DemoteTo(df, bent), df, out + k);
        }
    });
}

// Each step below runs over the whole block for one channel, so that the channel's settings
// are tested once per block and not for every lane.
void BatchColoursKernel(const BatchChannel (&channels)[3], const float* x, const float* y,
                        int32_t* colours) {
    const D d;
    const hn::Rebind<int32_t, D> di;
    const size_t lanes = hn::Lanes(d);
    const V lowest = hn::Set(d, -2147483648.0), highest = hn::Set(d, 2147483647.0);
    const V zero = hn::Zero(d), top = hn::Set(d, 255.0);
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
    // The working coordinates bent by each contrast (and clamped) where some channel reads
    // them so; all of them singles. The ramps clamp the others.
    HWY_ALIGN float bentX[3][kBlock], bentY[3][kBlock];
    for (int ch = 0; ch < 3; ++ch) {
        if (!bends[ch] || sameAs[ch] != ch) continue;
        if (bendX[ch]) bendBlock(x, channels[ch].exponent, bentX[ch]);
        if (bendY[ch]) bendBlock(y, channels[ch].exponent, bentY[ch]);
    }
    // Every value is a whole number from 0 to 255, so every product and sum below is exact and
    // the colour does not depend on their order: the fixed channels are added up first.
    double fixedColour = 0;
    bool gradients = false;
    for (int ch = 0; ch < 3; ++ch) {
        const BatchChannel& c = channels[ch];
        gradients |= c.gradient;
        if (!c.gradient)
            fixedColour += std::clamp(static_cast<double>(c.fixed), 0.0, 255.0) * weights[ch];
    }
    if (!gradients) {
        std::fill_n(colours, kBlock, static_cast<int32_t>(fixedColour));
        return;
    }
    // The colour so far, and the value a gradient channel passes on to the next.
    HWY_ALIGN double colour[kBlock], value[kBlock], p[kBlock], q[kBlock];
    for (size_t k = 0; k < kBlock; k += lanes) hn::Store(hn::Set(d, fixedColour), d, colour + k);
    for (int ch = 0; ch < 3; ++ch) {
        const BatchChannel& c = channels[ch];
        if (!c.gradient) continue;
        const int from = sameAs[ch];
        const float* wx = bends[ch] && bendX[from] ? bentX[from] : x;
        const float* wy = bends[ch] && bendY[from] ? bentY[from] : y;
        const V weight = hn::Set(d, weights[ch]);
        // The value this channel finds: none for the first, a fixed channel's, or the
        // gradient's before it.
        const bool valueBefore = ch > 0 && channels[ch - 1].gradient;
        const V fixedBefore =
            ch > 0 ? hn::Set(d, std::clamp(static_cast<double>(channels[ch - 1].fixed), 0.0, 255.0))
                   : zero;
        rampBlock(rampLine(c.form.p, c), c.form.pOnY ? wy : wx, p);
        if (c.form.mix != RampMix::Alone) {
            rampBlock(rampLine(c.form.q, c), c.form.qOnY ? wy : wx, q);
        }
        withConstant<RampMix::Alone, RampMix::Mean, RampMix::Product>(c.form.mix, [&](auto mix) {
            constexpr RampMix kMix = decltype(mix)::value;
            for (size_t k = 0; k < kBlock; k += lanes) {
                V v = hn::Load(d, p + k);
                if constexpr (kMix == RampMix::Mean) {
                    v = hn::Div(hn::Add(v, hn::Load(d, q + k)), hn::Set(d, 2.0));
                } else if constexpr (kMix == RampMix::Product) {
                    v = hn::Div(hn::Mul(v, hn::Load(d, q + k)), hn::Set(d, 256.0));
                }
                // Rounded halves to even; a NaN or a value beyond 32 bits keeps the value.
                const V r = hn::Round(v);
                const auto fits = hn::And(hn::Ge(r, lowest), hn::Le(r, highest));
                const V before = valueBefore ? hn::Load(d, value + k) : fixedBefore;
                const V kept = hn::Min(hn::Max(hn::IfThenElse(fits, r, before), zero), top);
                hn::Store(kept, d, value + k);
                hn::Store(hn::Add(hn::Load(d, colour + k), hn::Mul(kept, weight)), d, colour + k);
            }
        });
    }
    for (size_t k = 0; k < kBlock; k += lanes) {
        hn::StoreU(hn::DemoteTo(di, hn::Load(d, colour + k)), di, colours + k);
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
