#pragma once
// The vector half of the colour function's batched path: the colours of a block of points
// whose channels are gradients (with or without contrast) or fixed values, several points at a
// time with the widest instruction set the machine offers. Every step is an exactly rounded
// IEEE operation taken in the scalar order, and the contrast's power gives SignedPower's single
// to the bit, so each lane gives the scalar colour to the bit.

#include <cstdint>

#include "colour/colour_effects.h"

namespace curvana::colour {

// Points per block; a multiple of every vector width.
inline constexpr int kColourBlock = 256;

struct BatchChannel {
    bool gradient = false;  // a gradient of the coordinates; otherwise `fixed`
    GradientForm form;
    double min = 0, max = 0, rise = 0, fall = 0;  // rise and fall NaN when they overflow 16 bits
    int32_t fixed = 0;
    // The contrast exponent a gradient bends the coordinates with (SignedPower); 1 bends
    // nothing, and neither does NaN, an exponent that could not be computed.
    float exponent = 1;
};

// The colours (red + 65536 · blue + 256 · green) of kColourBlock points from their working
// coordinates, which must not be NaN. The channels come in the order red, blue, green, the
// order in which each passes its value on to the next.
void batchColours(const BatchChannel (&channels)[3], const float* x, const float* y,
                  int32_t* colours) noexcept;

}  // namespace curvana::colour
