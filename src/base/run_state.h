#pragma once
// The run-time state that several parts of the program share while figures are drawn.
// One instance for the program.

#include <cstdint>
#include <string>

namespace curvana {

using Rgb = int32_t;  // red + 256 * green + 65536 * blue

struct RunState {
    bool DrawGuard = false;    // a drawing run is under way; a nested one returns at once
    int16_t IsDrawing = 0;     // a figure or a series is being prepared and drawn
    int16_t StopRequest = 0;   // end the drawing under way at its next progress check
    bool stands = false;       // stop a running series (the Stop button)
    int16_t AutorunMode = 0;   // 0 none, 1 autorun, 2..6 autorun with colour changes
    int32_t AutorunDelay = 0;  // milliseconds
    bool DelayElapsed = false;
    bool PreviewActive = false;
    float PreviewRadius = 0.12f;
    int32_t PreviewStepSize = 7003;
    int16_t PreviewTimes = 2;
    bool SwapXY = false;
    bool NoYield = false;
    Rgb CurrentColour = 0;
    Rgb BackgroundColour = 0;
    int32_t LastPointX = -999, LastPointY = -999;
    int32_t FigureCentreX = 0, FigureCentreY = 0;
    double SpiralFactorFixedX = 1, SpiralFactorFixedY = 1;
    double SpiralFactorMoveX = 1, SpiralFactorMoveY = 1;
    int32_t Counter = 0;
    int32_t DrawOffsetX = 250, DrawOffsetY = 250;
    float DrawPartX = 1, DrawPartY = 1;
    int16_t RadiateFromX = -1, RadiateFromY = -1;
    // 1 while the quadrant box is cleared.
    int16_t QuadrantOff1 = 0, QuadrantOff2 = 0, QuadrantOff3 = 0, QuadrantOff4 = 0;
    std::string AutoRedrawSetting = "0";
    int32_t AutoCleanSetting = 1;
    bool AutoPreserve = false;
};

}  // namespace curvana
