#include "engine/curve.h"

namespace curvana::engine {

namespace {

// The values of one axis as the figure record and the switches give them.
struct AxisInput {
    int32_t penStyleValue;
    double frequencyDivisor;
    float rotationRate, rotation, stretchRate, stretch;
    float power1, power2;
    double amplitude;
    double radius;
    bool spiralForm, propeller;
    double spiralFixed, spiralMove;
    float vorta, vortaPower;
    double combine;
    int32_t drawOffset;
    double offset;
    int32_t scale;
    double box;
};

AxisInput xInput(const FigureParameters& f, const CurveSwitches& s, const CurveFrame& frame) {
    return {f.PenStyleValue, f.FrequencyDivisorX, f.RotationRateX,   f.RotationX,   f.StretchRateX,
            f.StretchX,      f.Power1X,           f.Power2X,         f.AmplitudeX,  f.RadiusX,
            s.SpiralFormX,   s.PropellerX,        f.SpiralFixedX,    f.SpiralMoveX, f.VortaX,
            f.VortaPowerX,   f.CombineX,          frame.drawOffsetX, f.OffsetX,     f.ScaleX,
            f.BoxX};
}

AxisInput yInput(const FigureParameters& f, const CurveSwitches& s, const CurveFrame& frame) {
    return {f.PenStyleValueY,
            f.FrequencyDivisorY,
            f.RotationRateY,
            f.RotationY,
            f.StretchRateY,
            f.StretchY,
            f.Power1Y,
            f.Power2Y,
            f.AmplitudeY,
            f.RadiusY,
            s.SpiralFormY,
            s.PropellerY,
            f.SpiralFixedY,
            f.SpiralMoveY,
            f.VortaY,
            f.VortaPowerY,
            f.CombineY,
            frame.drawOffsetY,
            f.OffsetY,
            f.ScaleY,
            f.BoxY};
}

// How much a spiral factor shrinks per counter unit of abs(i): 1 − parameter after one sweep,
// for a radius of 1. The preview's radii are scaled down, so its pace is scaled back by the
// preview radius. NaN (every point fails) for a radius of 0.
double spiralPace(double parameter, double radius, int32_t sweepScale,
                  const CurveFrame& frame) noexcept {
    double pace = pdiv(sweepScale * (1.0 - parameter), std::fabs(radius));
    if (frame.preview) pace *= frame.previewRadius;
    return pace / kSweepLength;
}

}  // namespace

void CurveGenerator::start(const FigureParameters& figure, const TwistSettings& twist,
                           const CurveSwitches& switches, const CurveFrame& frame) noexcept {
    m_ax = Axis{};
    m_ay = Axis{};
    m_x = m_y = 0;
    m_X = m_Y = 0;
    m_ok = true;
    m_firstX = m_firstY = m_secondX = m_secondY = m_vorta = Turn{};
    m_previous = kNoPrevious;
    retune(figure, twist, switches, frame);
}

void CurveGenerator::Turn::setIncrement(double increment, bool linear) noexcept {
    follows = linear && std::isfinite(increment);
    sinAndCos(follows ? increment : 0.0, stepS, stepC);
}

void CurveGenerator::retune(const FigureParameters& figure, const TwistSettings& twist,
                            const CurveSwitches& switches, const CurveFrame& frame) noexcept {
    bool ok = true;
    auto configure = [&](Axis& ax, const AxisInput& in) {
        const double perStyle = pdiv(1.0, in.penStyleValue);
        ax.aScale = pdiv(perStyle, 1000.0);
        ax.bScale = pdiv(perStyle, in.frequencyDivisor);
        ax.rotationRate = in.rotationRate;
        ax.rotation = in.rotation;
        ax.stretchRate = in.stretchRate;
        ax.stretch = in.stretch;
        ax.power1 = in.power1;
        ax.power2 = in.power2;
        ax.power1IsOne = in.power1 == 1.0f;
        ax.power2IsOne = in.power2 == 1.0f;

        // The amplitude goes inside the second power or outside it. An amplitude beyond the
        // single range fails and the placement keeps what it had.
        const float amplitude = psingle(in.amplitude);
        if (std::isnan(amplitude)) {
            ok = false;
        } else if (switches.AmplitudeAfterPower) {
            ax.inner = 1;
            ax.outer = amplitude;
        } else {
            ax.inner = amplitude;
            ax.outer = 1;
        }

        ax.productForm = in.radius < 0;
        ax.spiralForm = in.spiralForm;
        ax.propeller = in.propeller;
        ax.fixedOn = in.spiralFixed != 1.0;
        ax.moveOn = in.spiralMove != 1.0;
        ax.fixedPace = spiralPace(in.spiralFixed, in.radius, figure.SweepScale, frame);
        ax.movePace = spiralPace(in.spiralMove, in.radius, figure.SweepScale, frame);
        ax.vorta = in.vorta;
        ax.vortaPower = in.vortaPower;
        ax.combine = in.combine;
        ax.origin = static_cast<double>(in.drawOffset) + in.offset;
        ax.scale = pchk(in.scale * std::fabs(in.radius));
        ax.box = in.box;
    };
    configure(m_ax, xInput(figure, switches, frame));
    configure(m_ay, yInput(figure, switches, frame));
    const bool standardForms = !m_ax.spiralForm && !m_ay.spiralForm;
    m_sameFirstAngle = standardForms && m_ax.aScale == m_ay.aScale &&
                       m_ax.rotationRate == m_ay.rotationRate && m_ax.rotation == m_ay.rotation;
    m_sameSecondAngle = standardForms && m_ax.bScale == m_ay.bScale &&
                        m_ax.stretchRate == m_ay.stretchRate && m_ax.stretch == m_ay.stretch;

    // The standard form's angles grow by a fixed increment per step; the spiral form's do not.
    m_step = frame.step;
    const double step = frame.step;
    m_firstX.setIncrement(m_ax.rotationRate * step * m_ax.aScale, !m_ax.spiralForm);
    m_firstY.setIncrement(m_ay.rotationRate * step * m_ay.aScale, !m_ay.spiralForm);
    m_secondX.setIncrement(m_ax.stretchRate * step * m_ax.bScale, !m_ax.spiralForm);
    m_secondY.setIncrement(m_ay.stretchRate * step * m_ay.bScale, !m_ay.spiralForm);
    m_sinceExact = kExactEvery;  // take the angles afresh at the next point

    // w = i / End · Times · SweepScale · sign(StepSize) · 6.2832
    m_vortaOn = figure.VortaX != 0 || figure.VortaY != 0;
    m_vortaRate =
        double(figure.Times) * figure.SweepScale * frame.stepSign * kVortaTurn / frame.End;

    m_twistX = twistFormulaX(twist.EffectX);
    m_twistY = twistFormulaY(twist.EffectY);
    m_twistEffectX = m_twistX ? twist.EffectX : 0;
    m_twistEffectY = m_twistY ? twist.EffectY : 0;
    m_twistCentreX = twist.XValue;
    m_twistCentreY = twist.YValue;
    for (int k = 0; k < 5; ++k) {
        m_twistFactorX[k] = twist.XFac[k];
        m_twistFactorY[k] = twist.YFac[k];
    }
    // q = Counter / (Times · End · SweepScale · sign(StepSize))
    m_fractionDenominator = double(figure.Times) * frame.End * figure.SweepScale * frame.stepSign;

    m_combineOn = figure.CombineX != 0 || figure.CombineY != 0;
    m_xMirror = switches.XMirror;
    m_yMirror = switches.YMirror;
    m_ok &= ok;
}

bool figureCentre(int32_t drawOffset, double offset, int32_t scale, double radius, double box,
                  int32_t& out) noexcept {
    return tryCLng(drawOffset + offset + scale * radius * box, out);
}

}  // namespace curvana::engine

namespace curvana::engine {

void CurveGenerator::Axis::batch(bool mirror, BatchAxis& out) const noexcept {
    out.power1 = power1;
    out.power2 = power2;
    out.inner = inner;
    out.outer = outer;
    out.productForm = productForm;
    out.spiralFixed = spiralFixed;
    out.mirror = mirror;
    out.origin = origin;
    out.scaleMove = scale * spiralMove;
    out.box = box;
}

bool CurveGenerator::batchable() const noexcept {
    return m_step != 0 && m_firstX.follows && m_secondX.follows && m_firstY.follows &&
           m_secondY.follows && !m_ax.fixedOn && !m_ax.moveOn && !m_ay.fixedOn && !m_ay.moveOn &&
           !m_vortaOn && twistBatchableX(m_twistEffectX) && twistBatchableY(m_twistEffectY) &&
           !m_combineOn;
}

void CurveGenerator::computeBlock(int32_t first, int32_t step, int count,
                                  CurveBlock& out) noexcept {
    out.count = count;
    const CurveGenerator before = *this;
    BatchAxis axisX, axisY;
    bool ok = batchable() && step == m_step && count > 0 && count <= kCurveBlock;
    m_ax.batch(m_yMirror, axisX);
    m_ay.batch(m_xMirror, axisY);
    if (ok) {
        // The angles and their rotation, point by point exactly as compute() takes them.
        alignas(64) double cosFirst[kCurveBlock], cosSecond[kCurveBlock];
        alignas(64) double sinFirst[kCurveBlock], sinSecond[kCurveBlock];
        // The lanes past the block's end take finite values.
        for (int k = count; k < kCurveBlock; ++k) {
            cosFirst[k] = cosSecond[k] = sinFirst[k] = sinSecond[k] = 0;
        }
        // The angle bases grow linearly with the counter, so they are finite over the block
        // when they are at both of its ends; the angles themselves are needed only where the
        // turns are taken afresh, and the bases keep the last point's values.
        const int32_t lastCounter = static_cast<int32_t>(first + int64_t{step} * (count - 1));
        double unusedFirst, unusedSecond;
        ok &= m_ax.angles(first, unusedFirst, unusedSecond);
        ok &= m_ay.angles(first, unusedFirst, unusedSecond);
        // The points where the turns are taken afresh: the first when it does not follow the
        // previous point by one step or the turns have rotated kExactEvery times since, then
        // every kExactEvery + 1 points. The chains of rotations that start there do not
        // depend on each other and run side by side.
        constexpr int kMaxChains = kCurveBlock / (kExactEvery + 1) + 2;
        int start[kMaxChains], length[kMaxChains];
        double angleFirstX[kMaxChains], angleSecondX[kMaxChains];
        double angleFirstY[kMaxChains], angleSecondY[kMaxChains];
        const bool followsFirst = m_sinceExact < kExactEvery && first - m_previous == m_step;
        const int since = followsFirst ? m_sinceExact + 1 : 0;
        int chains = 1;
        start[0] = 0;
        for (int k = kExactEvery + 1 - since; k < count; k += kExactEvery + 1) start[chains++] = k;
        for (int c = 0; c < chains; ++c) {
            length[c] = (c + 1 < chains ? start[c + 1] : count) - start[c];
            if (c == 0 && followsFirst) continue;
            const int32_t i = static_cast<int32_t>(first + int64_t{step} * start[c]);
            ok &= m_ax.angles(i, angleFirstX[c], angleSecondX[c]);
            ok &= m_ay.angles(i, angleFirstY[c], angleSecondY[c]);
        }
        m_sinceExact = (chains == 1 ? since : 0) + length[chains - 1] - 1;
        m_previous = lastCounter;

        alignas(64) double unusedTrig[kCurveBlock];
        // Two turns through the block side by side, in the two lanes of a pair: their cosines
        // and sines, each lane exactly as Turn::take gives them (every lane operation is the
        // scalar one).
        using Pair = double __attribute__((vector_size(16)));
        struct Follow {
            Turn* turn;
            const double* angle;
            double* cosOut;
            double* sinOut;
        };
        const auto followTwo = [&](const Follow& a, const Follow& b) {
            Pair c[kMaxChains], s[kMaxChains];
            const Pair stepC = {a.turn->stepC, b.turn->stepC};
            const Pair stepS = {a.turn->stepS, b.turn->stepS};
            const auto put = [&](int ch, int at) {
                a.cosOut[at] = c[ch][0];
                b.cosOut[at] = c[ch][1];
                a.sinOut[at] = s[ch][0];
                b.sinOut[at] = s[ch][1];
            };
            int longest = 0;
            for (int ch = 0; ch < chains; ++ch) {
                if (ch == 0 && followsFirst) {
                    const Pair c0 = {a.turn->c, b.turn->c}, s0 = {a.turn->s, b.turn->s};
                    c[0] = c0 * stepC - s0 * stepS;
                    s[0] = s0 * stepC + c0 * stepS;
                } else {
                    double sa, ca, sb, cb;
                    sinAndCos(a.angle[ch], sa, ca);
                    sinAndCos(b.angle[ch], sb, cb);
                    c[ch] = Pair{ca, cb};
                    s[ch] = Pair{sa, sb};
                }
                put(ch, start[ch]);
                if (length[ch] > longest) longest = length[ch];
            }
            for (int t = 1; t < longest; ++t) {
                for (int ch = 0; ch < chains; ++ch) {
                    if (t >= length[ch]) continue;
                    const Pair next = c[ch] * stepC - s[ch] * stepS;
                    s[ch] = s[ch] * stepC + c[ch] * stepS;
                    c[ch] = next;
                    put(ch, start[ch] + t);
                }
            }
            a.turn->c = c[chains - 1][0];
            b.turn->c = c[chains - 1][1];
            a.turn->s = s[chains - 1][0];
            b.turn->s = s[chains - 1][1];
        };
        // x takes the cosines, y the sines; y takes the x turn's sine where they turn alike. A
        // y turn of its own alone goes beside a copy of itself, whose results are dropped.
        followTwo(
            {&m_firstX, angleFirstX, cosFirst, m_sameFirstAngle ? sinFirst : unusedTrig},
            {&m_secondX, angleSecondX, cosSecond, m_sameSecondAngle ? sinSecond : unusedTrig});
        const Follow firstY = {&m_firstY, angleFirstY, unusedTrig, sinFirst};
        const Follow secondY = {&m_secondY, angleSecondY, unusedTrig, sinSecond};
        Turn copy = m_sameFirstAngle ? m_secondY : m_firstY;
        const Follow dropped = {&copy, m_sameFirstAngle ? angleSecondY : angleFirstY, unusedTrig,
                                unusedTrig};
        if (!m_sameFirstAngle && !m_sameSecondAngle) {
            followTwo(firstY, secondY);
        } else if (!m_sameFirstAngle) {
            followTwo(firstY, dropped);
        } else if (!m_sameSecondAngle) {
            followTwo(secondY, dropped);
        }
        ok &= m_ax.angles(lastCounter, unusedFirst, unusedSecond);
        ok &= m_ay.angles(lastCounter, unusedFirst, unusedSecond);
        // The twisting comes between the coordinates and their mirrors and window positions.
        const bool twisted = m_twistEffectX != 0 || m_twistEffectY != 0;
        axisX.place = axisY.place = !twisted;
        ok = ok && batchAxis(axisX, cosFirst, cosSecond, out.x, out.X, count) &&
             batchAxis(axisY, sinFirst, sinSecond, out.y, out.Y, count);
        if (twisted && ok) {
            BatchTwist twist;
            twist.effectX = m_twistEffectX;
            twist.effectY = m_twistEffectY;
            twist.centreX = m_twistCentreX;
            twist.centreY = m_twistCentreY;
            for (int k = 0; k < 5; ++k) {
                twist.factorX[k] = m_twistFactorX[k];
                twist.factorY[k] = m_twistFactorY[k];
            }
            twist.fractionDenominator = m_fractionDenominator;
            ok = batchTwist(twist, out.x, out.y, first, step, count) &&
                 batchPlace(axisX, out.x, out.X, count) && batchPlace(axisY, out.y, out.Y, count);
        }
        if (ok) {
            const int last = count - 1;
            m_ax.A = cosFirst[last];
            m_ax.B = cosSecond[last];
            m_ay.A = sinFirst[last];
            m_ay.B = sinSecond[last];
            m_x = out.x[last];
            m_y = out.y[last];
            m_X = out.X[last];
            m_Y = out.Y[last];
            return;
        }
    }
    // Some statement failed: its target keeps the previous point's value, which only the
    // point-by-point path follows.
    *this = before;
    int64_t counter = first;
    for (int k = 0; k < count; ++k, counter += step) {
        compute(static_cast<int32_t>(counter));
        out.x[k] = m_x;
        out.y[k] = m_y;
        out.X[k] = m_X;
        out.Y[k] = m_Y;
    }
}

}  // namespace curvana::engine
