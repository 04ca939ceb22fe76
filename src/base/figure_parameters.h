#pragma once
// The prepared figure: the numbers that figure preparation reads from the parameter fields and
// that the curve generator, the drawing run and the plotter consume. One instance, refilled
// before every drawing.

#include <cstdint>

namespace curvana {

struct FigureParameters {
    // Per-axis parameters.
    double AmplitudeX = 0, AmplitudeY = 0;
    double FrequencyDivisorX = 0;  // -1000 / frequency
    float FrequencyDivisorY = 0;
    float Power1X = 1, Power1Y = 1, Power2X = 1, Power2Y = 1;
    float RotationX = 0, RotationY = 0;  // radians
    float StretchX = 0, StretchY = 0;    // radians
    double RadiusX = 1, RadiusY = 1;
    double OffsetX = 0, OffsetY = 0;  // twips after preparation
    double SpiralFixedX = 1, SpiralFixedY = 1;
    double SpiralMoveX = 1, SpiralMoveY = 1;
    float VortaX = 0, VortaY = 0;
    float VortaPowerX = 1, VortaPowerY = 1;
    double CombineX = 0, CombineY = 0;

    // Pen and repetition.
    int16_t PenSize = 1;
    int32_t PenStyleValue = 1;   // divides the counter in the x angles; its sign picks shapes
    int32_t PenStyleValueY = 1;  // the same for the y angles
    int32_t StepSize = 100;
    float Times = 1;
    float TimesFrom = 0;
    int32_t PenMode = 13;   // item code of the pen mode list
    int16_t Penstyle = -1;  // item code of the pen style list
    int32_t Pattern = 1;    // item code of the pattern list

    // Derived by preparation.
    double BoxX = 1;
    float BoxY = 1;
    int32_t ScaleX = 0, ScaleY = 0;
    int32_t SweepScale = 1;
    float RotationRateX = 1, RotationRateY = 1;
    float StretchRateX = 1, StretchRateY = 1;
    int16_t PenModeSpecial = 0;
    int32_t ShapeDivisorLarge = 50, ShapeDivisorMedium = 100, ShapeDivisorSmall = 200;

    bool operator==(const FigureParameters&) const = default;
};

}  // namespace curvana
