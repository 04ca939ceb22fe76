#pragma once
// The curve formula: one value of the loop counter becomes one point of the figure, in curve
// units (x, y) and in window twips (X, Y). Per axis two circular terms, each raised to a
// sign-keeping power, optionally shrunk by spirals, carried along the slow Vorta circle,
// twisted, mixed with the other axis, mirrored and mapped to the window.
//
// Every statement of the per-point computation stores its result only when it is finite; a
// failing statement (a division by zero, an overflow) leaves its target at the value it had,
// which for the angles and terms is the previous point's. The generator keeps that state
// between points and notes that a statement failed.
//
// The per-drawing constants are fixed once, terms that are switched off are skipped, and where
// the counter advances by the loop's step the cosines and sines follow their angles by rotation
// instead of being taken afresh at every point.

#include <cmath>
#include <cstdint>

#include "base/figure_parameters.h"
#include "base/numbers.h"
#include "base/twist_settings.h"
#include "engine/curve_batch.h"
#include "engine/twist_batch.h"
#include "engine/twisting.h"

namespace curvana::engine {

// Counter units of one sweep for fine steps; the spiral factors always measure against it.
inline constexpr int32_t kSweepLength = 6283200;
// The full turn of the Vorta circle over one sweep (this value, not 2π).
inline constexpr double kVortaTurn = 6.2832;

// The per-drawing decisions that the drawing run takes from the option boxes and field texts.
struct CurveSwitches {
    bool AmplitudeAfterPower = false;  // the amplitude multiplies the second term after its power
    bool SpiralFormX = false, SpiralFormY = false;  // the spiral factor also slows the angles
    bool PropellerX = false, PropellerY = false;    // ... but not the second angle
    bool XMirror = false;                           // negates y
    bool YMirror = false;                           // negates x
};

// Values of one drawing that do not live in the figure record.
struct CurveFrame {
    int32_t End = kSweepLength;  // counter length of one sweep for this step size
    int stepSign = 1;            // sign of the step size: -1, 0 or 1
    int32_t step = 0;            // the loop's step; 0 when the counter follows no fixed step
    bool preview = false;
    float previewRadius = 0.12f;  // scales the spiral pace of the preview
    int32_t drawOffsetX = 250, drawOffsetY = 250;
};

// The points of one block of the batched path.
struct CurveBlock {
    int count = 0;
    alignas(64) float x[kCurveBlock];
    alignas(64) float y[kCurveBlock];
    alignas(64) double X[kCurveBlock];
    alignas(64) double Y[kCurveBlock];
};

class CurveGenerator {
public:
    // Fixes everything that stays the same for the whole drawing, from the figure as the
    // drawing run adjusted it, and starts the per-point state afresh: angles, terms and
    // coordinates 0, spiral factors 1.
    void start(const FigureParameters& figure, const TwistSettings& twist,
               const CurveSwitches& switches, const CurveFrame& frame) noexcept;
    // Takes new per-drawing values in the middle of a drawing and keeps the per-point state.
    void retune(const FigureParameters& figure, const TwistSettings& twist,
                const CurveSwitches& switches, const CurveFrame& frame) noexcept;

    // The point for counter value i.
    inline void compute(int32_t i) noexcept;

    // Whether computeBlock may take the next points in one go: the counter follows a fixed
    // step, the angles turn by rotation, and the figure uses no spiral factor, Vorta circle,
    // mixing or twisting effect the batch does not compute.
    bool batchable() const noexcept;
    // The points for counter values first, first + step, ... (count of them, at most
    // kCurveBlock), to the bit as compute() would give them one by one, and with the same
    // state afterwards. The sequential part (angles and their rotation) runs point by point;
    // the terms and positions are computed several points at a time. A block in which any
    // statement fails is taken again by compute(), point by point.
    void computeBlock(int32_t first, int32_t step, int count, CurveBlock& out) noexcept;

    float x() const noexcept { return m_x; }  // after mixing and mirrors
    float y() const noexcept { return m_y; }
    double X() const noexcept { return m_X; }  // window twips
    double Y() const noexcept { return m_Y; }
    double spiralFactorFixedX() const noexcept { return m_ax.spiralFixed; }
    double spiralFactorFixedY() const noexcept { return m_ay.spiralFixed; }
    double spiralFactorMoveX() const noexcept { return m_ax.spiralMove; }
    double spiralFactorMoveY() const noexcept { return m_ay.spiralMove; }

    // True when a statement failed since start() or the last clearFailed().
    bool failed() const noexcept { return !m_ok; }
    void clearFailed() noexcept { m_ok = true; }

private:
    // The cosine and sine of an angle. Where the angle grows by a fixed increment from one
    // point to the next, they follow it by a rotation through the increment, and are taken
    // afresh every kExactEvery points and whenever the counter jumps; elsewhere they are
    // taken afresh every time. The rotation's rounding stays far below a single's precision.
    struct Turn {
        double c = 1, s = 0;          // of the current angle
        double stepC = 1, stepS = 0;  // of the increment
        bool follows = false;

        void setIncrement(double increment, bool linear) noexcept;
        inline void take(double angle, bool advance) noexcept;
    };
    static constexpr int kExactEvery = 64;
    static constexpr int64_t kNoPrevious = INT64_MIN / 2;  // no counter is a step away

    // Constants and running state of one axis. x uses the cosine, y the sine.
    struct Axis {
        // Constants.
        double aScale = 0;  // i · aScale = i / PenStyleValue / 1000
        double bScale = 0;  // i · bScale = (i / PenStyleValue) / FrequencyDivisor
        double rotationRate = 1, rotation = 0, stretchRate = 1, stretch = 0;
        float power1 = 1, power2 = 1;
        bool power1IsOne = true, power2IsOne = true;
        float inner = 1;   // amplitude before the second power
        double outer = 1;  // amplitude after it
        bool productForm = false;
        bool spiralForm = false, propeller = false;
        bool fixedOn = false, moveOn = false;  // the spiral parameter is not exactly 1
        double fixedPace = 0, movePace = 0;    // shrink per counter unit of abs(i)
        float vorta = 0, vortaPower = 1;
        double combine = 0;
        double origin = 0;  // DrawOffset + Offset
        double scale = 0;   // Scale · abs(Radius)
        double box = 0;
        // Per-point state.
        double a = 0, b = 0;  // angle bases
        double A = 0, B = 0;  // cosine (x) or sine (y) of the two angles
        double spiralFixed = 1, spiralMove = 1;

        // The spiral factors, the angle bases and the two angles for counter value i.
        bool angles(int32_t i, double& first, double& second) noexcept;
        // The terms from the cosines or sines of the angles, and the coordinate.
        bool coordinate(double firstTrig, double secondTrig, float& out) noexcept;
        // The constants of the vector half.
        void batch(bool mirror, BatchAxis& out) const noexcept;
    };

    Axis m_ax, m_ay;
    // Where both axes turn through the same angle, y takes the sine of the x turn.
    bool m_sameFirstAngle = false, m_sameSecondAngle = false;
    Turn m_firstX, m_firstY, m_secondX, m_secondY;
    int64_t m_step = 0;
    int64_t m_previous = kNoPrevious;  // the previous point's counter
    int m_sinceExact = kExactEvery;    // points since the turns were taken afresh
    bool m_vortaOn = false;
    double m_vortaRate = 0;  // w = i · m_vortaRate
    Turn m_vorta;
    TwistFormula m_twistX = nullptr, m_twistY = nullptr;
    int m_twistEffectX = 0, m_twistEffectY = 0;  // 0 where the formula is null
    float m_twistCentreX = 1, m_twistCentreY = 1;
    float m_twistFactorX[5] = {}, m_twistFactorY[5] = {};
    double m_fractionDenominator = 1;  // q = i / this
    bool m_combineOn = false;
    bool m_xMirror = false, m_yMirror = false;

    float m_x = 0, m_y = 0;
    double m_X = 0, m_Y = 0;
    bool m_ok = true;
};

// One coordinate of the figure centre, which the radiating pen styles use: the window mapping
// of the curve origin with the signed radius and no spiral. False when it does not fit
// 32 bits; `out` is then unchanged.
bool figureCentre(int32_t drawOffset, double offset, int32_t scale, double radius, double box,
                  int32_t& out) noexcept;

// ---------------------------------------------------------------------------------------------

// The sine and cosine of one angle in one call where the compiler offers it.
inline void sinAndCos(double v, double& s, double& c) noexcept {
#if defined(__GNUC__) && !defined(__clang__)
    __builtin_sincos(v, &s, &c);
#else
    s = std::sin(v);
    c = std::cos(v);
#endif
}

inline void CurveGenerator::Turn::take(double angle, bool advance) noexcept {
    if (advance && follows) {
        const double next = c * stepC - s * stepS;
        s = s * stepC + c * stepS;
        c = next;
    } else {
        sinAndCos(angle, s, c);
    }
}

inline bool CurveGenerator::Axis::angles(int32_t i, double& first, double& second) noexcept {
    bool ok = true;
    const double di = i;
    if (fixedOn) ok &= storeDouble(spiralFixed, 1.0 - std::fabs(di) * fixedPace);
    if (moveOn) ok &= storeDouble(spiralMove, 1.0 - std::fabs(di) * movePace);
    ok &= storeDouble(a, di * aScale);
    ok &= storeDouble(b, di * bScale);
    if (spiralForm) {
        const double s = spiralFixed;
        first = rotationRate * (a * s + rotation);
        second = stretchRate * (stretch + (propeller ? b : s * b));
    } else {
        first = rotationRate * (a + rotation);
        second = stretchRate * (stretch + b);
    }
    return ok;
}

inline bool CurveGenerator::Axis::coordinate(double firstTrig, double secondTrig,
                                             float& out) noexcept {
    bool ok = storeDouble(A, firstTrig);
    ok &= storeDouble(B, secondTrig);
    // |A|, |B| <= 1 and inner is a single, so both arguments fit a single.
    const float a1 = static_cast<float>(A);
    const float b1 = static_cast<float>(inner * B);
    const double F = power1IsOne ? a1 : SignedPower(a1, power1);
    const double G = power2IsOne ? b1 : SignedPower(b1, power2);
    const double s = spiralFixed;
    ok &= storeSingle(out, productForm ? F * outer * G * s : (F - outer * G) * s);
    return ok;
}

[[gnu::always_inline]] inline void CurveGenerator::compute(int32_t i) noexcept {
    double firstX, secondX, firstY, secondY;
    bool ok = m_ax.angles(i, firstX, secondX);
    ok &= m_ay.angles(i, firstY, secondY);
    const bool advance = m_sinceExact < kExactEvery && i - m_previous == m_step;
    m_sinceExact = advance ? m_sinceExact + 1 : 0;
    m_previous = i;
    m_firstX.take(firstX, advance);
    m_secondX.take(secondX, advance);
    if (!m_sameFirstAngle) m_firstY.take(firstY, advance);
    if (!m_sameSecondAngle) m_secondY.take(secondY, advance);
    const Turn& firstOfY = m_sameFirstAngle ? m_firstX : m_firstY;
    const Turn& secondOfY = m_sameSecondAngle ? m_secondX : m_secondY;
    // x takes the cosines, y the sines.
    const double cosFirst = m_firstX.c, cosSecond = m_secondX.c;
    const double sinFirst = firstOfY.s, sinSecond = secondOfY.s;
    ok &= m_ax.coordinate(cosFirst, cosSecond, m_x);
    ok &= m_ay.coordinate(sinFirst, sinSecond, m_y);

    if (m_vortaOn) {
        m_vorta.take(i * m_vortaRate, advance);
        if (m_ax.vorta != 0) {
            ok &= storeSingle(
                m_x, m_x + double(SignedPower(static_cast<float>(m_vorta.c), m_ax.vortaPower)) *
                               m_ax.vorta);
        }
        if (m_ay.vorta != 0) {
            ok &= storeSingle(
                m_y, m_y + double(SignedPower(static_cast<float>(m_vorta.s), m_ay.vortaPower)) *
                               m_ay.vorta);
        }
    }

    if (m_twistX || m_twistY) {
        const double q = pdiv(i, m_fractionDenominator);
        if (m_twistX) {
            ok &= storeSingle(
                m_x, m_twistX({m_x, m_y, m_twistCentreX, m_twistCentreY, m_twistFactorX, q}));
        }
        if (m_twistY) {
            ok &= storeSingle(
                m_y, m_twistY({m_y, m_x, m_twistCentreY, m_twistCentreX, m_twistFactorY, q}));
        }
    }

    if (m_combineOn) {
        const float x0 = m_x;
        if (m_ax.combine != 0) ok &= storeSingle(m_x, m_x - m_ax.combine * m_y);
        if (m_ay.combine != 0) ok &= storeSingle(m_y, m_y - m_ay.combine * x0);
    }

    if (m_yMirror) m_x = -m_x;
    if (m_xMirror) m_y = -m_y;

    ok &= storeDouble(m_X, m_ax.origin + m_ax.scale * m_ax.spiralMove * (m_ax.box + m_x));
    ok &= storeDouble(m_Y, m_ay.origin + m_ay.scale * m_ay.spiralMove * (m_ay.box + m_y));
    m_ok &= ok;
}

}  // namespace curvana::engine
