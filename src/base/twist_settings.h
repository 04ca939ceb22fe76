#pragma once

#include <cstdint>

namespace curvana {

// The twisting effect chosen for x and for y, the twist centre and the five factors per axis.
struct TwistSettings {
    int16_t EffectX = 0;  // 0 = "No effect", 1..34 = "Effect 1".."Effect 34"
    int16_t EffectY = 0;
    float XValue = 1, YValue = 1;        // centre, cx and cy
    float XFac[5] = {2, 0.5f, 1, 1, 1};  // a1..a5
    float YFac[5] = {2, 0.5f, 1, 1, 1};  // b1..b5

    bool operator==(const TwistSettings&) const = default;
};

}  // namespace curvana
