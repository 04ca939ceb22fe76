// Compiled once per instruction set (SSE2 up to AVX-512); the best one for the machine is
// chosen at run time. Built with floating-point contraction off: a fused multiply-add would
// round differently from the scalar formulas.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/twist_batch.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "base/hwy_wasm_double-inl.h"

#include <cstdint>

#include "base/signed_power_lanes-inl.h"
#include "engine/curve_batch.h"
#include "engine/twist_batch.h"
#include "engine/twisting.h"

HWY_BEFORE_NAMESPACE();
namespace curvana::engine::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using curvana::HWY_NAMESPACE::psingleLanes;
using curvana::HWY_NAMESPACE::signedPowerLanes;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

// Lanes of doubles with the arithmetic of the scalar formulas, so that each formula below reads
// as its scalar twin: every operator is one exactly rounded IEEE operation.
struct L {
    V v;
};
HWY_INLINE L operator+(L a, L b) {
    return {hn::Add(a.v, b.v)};
}
HWY_INLINE L operator-(L a, L b) {
    return {hn::Sub(a.v, b.v)};
}
HWY_INLINE L operator*(L a, L b) {
    return {hn::Mul(a.v, b.v)};
}
HWY_INLINE L fabs(L a) {
    return {hn::Abs(a.v)};
}

// What a formula sees, as TwistPoint and Factors give it: the coordinates and centres are
// singles widened, the factors both widened (a1..a5) and as singles for the exponents (e1..e5).
struct Point {
    L self, other, centre, otherCentre;
    L a1, a2, a3, a4, a5;
    float e1, e2, e4;
    L q;
};

// P(v, e) of the formulas: the argument stored as a single, then the sign-keeping power.
HWY_INLINE L P(L v, float e) {
    const D d;
    return {signedPowerLanes(d, psingleLanes(d, v.v), e)};
}

HWY_INLINE L sq(L v) {
    return v * v;
}

// The formulas, written exactly as in twisting.cpp. A difference of two singles there is taken
// in single precision and only ever fed to P; here it is taken in double precision and rounded
// to single by P, which gives the same single.
HWY_INLINE L formula(TwistShape shape, const Point& p) {
    const L one{hn::Set(D(), 1.0)};
    switch (shape) {
        case TwistShape::CentreSquare:
            return p.a5 * p.self - P(P(sq(p.centre) + p.a4 * p.self * p.other, p.e1), p.e2) * p.a3;
        case TwistShape::OffsetPlusOther:
            return p.a5 * p.self -
                   P(p.a4 * P(p.self - p.centre, p.e1) + P(p.other, p.e1), p.e2) * p.a3;
        case TwistShape::OtherMinusOffset:
            return p.a5 * p.self -
                   P(P(p.other, p.e1) - p.a4 * P(p.self - p.centre, p.e1), p.e2) * p.a3;
        case TwistShape::PowerSum:
            return P(p.a5 * P(p.centre, p.e1) + p.a4 * P(p.self, p.e1), p.e2) * p.a3;
        case TwistShape::PowerDifference:
            return P(p.a5 * P(p.centre, p.e1) - p.a4 * P(p.self, p.e1), p.e2) * p.a3;
        case TwistShape::OffsetsSubtracted:
            return P(p.a5 * P(p.self - p.centre, p.e1) - p.a4 * P(p.other - p.otherCentre, p.e1),
                     p.e2) *
                   p.a3;
        case TwistShape::AddOffsetsSubtracted:
            return p.a5 * p.self +
                   P(P(p.self - p.centre, p.e1) - p.a4 * P(p.other - p.otherCentre, p.e1), p.e2) *
                       p.a3;
        case TwistShape::OffsetsAdded:
            return P(p.a5 * P(p.other - p.otherCentre, p.e1) + p.a4 * P(p.self - p.centre, p.e1),
                     p.e2) *
                   p.a3;
        case TwistShape::AddOffsetsAdded:
            return p.a5 * p.self +
                   P(P(p.other - p.otherCentre, p.e1) + p.a4 * P(p.self - p.centre, p.e1), p.e2) *
                       p.a3;
        case TwistShape::FoldedOffset:
            return p.a5 * p.self - P(one - p.a4 * fabs(P(p.self - p.centre, p.e1)), p.e2) * p.a3;
        case TwistShape::AddPowerSum:
            return p.a5 * p.self + P(P(p.centre, p.e1) + p.a4 * P(p.self, p.e1), p.e2) * p.a3;
        case TwistShape::AddPlainSum:
            return p.a5 * p.self + (P(p.centre, p.e1) + p.a4 * P(p.self, p.e2)) * p.a3;
        case TwistShape::ProductPull:
            return p.a5 * p.self - (p.a4 * fabs(p.self * p.other) + P(sq(p.centre), p.e1)) * p.a3;
        case TwistShape::PlainDifference:
            return (p.a5 * P(p.centre, p.e1) - p.a4 * P(p.self, p.e2)) * p.a3;
        case TwistShape::AddPlainDifference:
            return p.a5 * p.self + (P(p.centre, p.e1) - p.a4 * P(p.self, p.e2)) * p.a3;
        case TwistShape::AddMagnitude:
            return p.a5 * p.self + p.a3 * fabs(P(p.centre, p.e1) + p.a4 * P(p.self, p.e2));
        case TwistShape::AddWeightedSum:
            return p.a5 * p.self + p.a3 * (p.a5 * P(p.centre, p.e1) + p.a4 * P(p.self, p.e2));
        case TwistShape::Drift:
            return p.self + p.a5 * P(p.a3 * p.q, p.e4);
        case TwistShape::Growth:
            return p.a5 * p.self * P(p.a3 * p.q, p.e4);
        case TwistShape::None:
        case TwistShape::Unbatched:
            break;
    }
    return p.self;
}

// The constant part of a formula's view for one axis.
HWY_INLINE Point axisPoint(float centre, float otherCentre, const float* factor) {
    const D d;
    auto lanes = [d](double v) { return L{hn::Set(d, v)}; };
    Point p;
    p.centre = lanes(centre);
    p.otherCentre = lanes(otherCentre);
    p.a1 = lanes(factor[0]);
    p.a2 = lanes(factor[1]);
    p.a3 = lanes(factor[2]);
    p.a4 = lanes(factor[3]);
    p.a5 = lanes(factor[4]);
    p.e1 = factor[0];
    p.e2 = factor[1];
    p.e4 = factor[3];
    p.self = p.other = p.q = lanes(0);
    return p;
}

bool BatchTwistKernel(const BatchTwist& twist, float* x, float* y, int32_t first, int32_t step,
                      int count) {
    const D d;
    const hn::Rebind<float, D> df;
    const size_t lanes = hn::Lanes(d);
    const TwistShape shapeX = twistShapeX(twist.effectX);
    const TwistShape shapeY = twistShapeY(twist.effectY);
    Point px = axisPoint(twist.centreX, twist.centreY, twist.factorX);
    Point py = axisPoint(twist.centreY, twist.centreX, twist.factorY);
    // q = counter / denominator, as pdiv takes it: NaN for a denominator of 0 or an overflow.
    const bool readsFraction = shapeX == TwistShape::Drift || shapeX == TwistShape::Growth ||
                               shapeY == TwistShape::Drift || shapeY == TwistShape::Growth;
    const V denominator = hn::Set(d, twist.fractionDenominator);
    const V fail = hn::Set(d, kFail);
    bool allOk = true;
    for (size_t k = 0; k < static_cast<size_t>(kCurveBlock); k += lanes) {
        const V sx = hn::PromoteTo(d, hn::LoadU(df, x + k));
        V sy = hn::PromoteTo(d, hn::LoadU(df, y + k));
        auto ok = hn::And(hn::IsFinite(sx), hn::IsFinite(sy));
        if (readsFraction) {
            // The counters are whole numbers well within a double's exact range.
            const V counter = hn::Add(hn::Set(d, static_cast<double>(first)),
                                      hn::Mul(hn::Iota(d, static_cast<double>(k)),
                                              hn::Set(d, static_cast<double>(step))));
            V q = hn::Div(counter, denominator);
            q = hn::IfThenElse(hn::IsFinite(q), q, fail);
            if (twist.fractionDenominator == 0.0) q = fail;
            px.q = py.q = L{q};
        }
        V nx = sx;
        if (shapeX != TwistShape::None) {
            px.self = L{sx};
            px.other = L{sy};
            nx = psingleLanes(d, formula(shapeX, px).v);
            // A failing statement keeps the old x; the block is then redone point by point.
            ok = hn::And(ok, hn::Not(hn::IsNaN(nx)));
        }
        V ny = sy;
        if (shapeY != TwistShape::None) {
            py.self = L{sy};
            py.other = L{nx};
            ny = psingleLanes(d, formula(shapeY, py).v);
            ok = hn::And(ok, hn::Not(hn::IsNaN(ny)));
        }
        hn::StoreU(hn::DemoteTo(df, nx), df, x + k);
        hn::StoreU(hn::DemoteTo(df, ny), df, y + k);
        if (k < static_cast<size_t>(count)) {
            const auto used = hn::FirstN(d, static_cast<size_t>(count) - k);
            if (!hn::AllTrue(d, hn::Or(ok, hn::Not(used)))) allOk = false;
        }
    }
    return allOk;
}

}  // namespace curvana::engine::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace curvana::engine {

HWY_EXPORT(BatchTwistKernel);

bool twistBatchableX(int effect) noexcept {
    return twistShapeX(effect) != TwistShape::Unbatched;
}
bool twistBatchableY(int effect) noexcept {
    return twistShapeY(effect) != TwistShape::Unbatched;
}

bool batchTwist(const BatchTwist& twist, float* x, float* y, int32_t first, int32_t step,
                int count) noexcept {
    return HWY_DYNAMIC_DISPATCH(BatchTwistKernel)(twist, x, y, first, step, count);
}

}  // namespace curvana::engine
#endif
