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
