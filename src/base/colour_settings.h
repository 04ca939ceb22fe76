#pragma once

#include <cstdint>

namespace curvana {

struct Channel {
    float Contrast = 0;     // -50..50
    int16_t Minimum = 0;    // 0..255
    int16_t Maximum = 0;    // 0..255, may lie below Minimum
    int16_t Effect = 0;     // index into the colour effect list, 0..87
    int16_t Randomize = 0;  // 0..200
    // End values of a pen size series.
    float EndContrast = 0;
    int16_t EndMinimum = 0, EndMaximum = 0, EndRandomize = 0;
    bool operator==(const Channel&) const = default;
};

// Per channel settings of the colour function, its mirrors and the background painting steps.
struct ColourSettings {
    Channel Red, Green, Blue;
    bool ReverseX = false;  // "X Mirror"
    bool ReverseY = false;  // "Y Mirror"
    bool Rotate = false;    // "X <-> Y"
    float Xstep = 15, Ystep = 15;
    int16_t Width = 1;
    bool operator==(const ColourSettings&) const = default;
};

}  // namespace curvana
