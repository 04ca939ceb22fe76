#pragma once
// The live sample of the "Colors" dialog: a grid of 34 x 34 dots over which the colour function
// runs from -0.99 to 0.99 in both directions.

#include <cstdint>

#include "base/run_state.h"
#include "colour/colour_function.h"

namespace curvana::colour {

// The grid in twips of the dialog: columns 3220 to 5200, rows 2420 to 4400, 60 apart.
inline constexpr int32_t kSampleLeft = 3220, kSampleRight = 5200;
inline constexpr int32_t kSampleTop = 2420, kSampleBottom = 4400;
inline constexpr int32_t kSampleStep = 60;
inline constexpr int32_t kSampleCentreX = 4210, kSampleCentreY = 3410;

// Calls the colour function for every grid point, column by column, and hands the point
// (x, y in twips) and its colour to dot(x, y, colour). CurrentColour is left at the colour of
// the last point (5200, 4400).
template <class Dot>
void drawColourSample(ColourFunction& colour, const RunState& run, Dot&& dot) {
    for (int32_t x = kSampleLeft; x <= kSampleRight; x += kSampleStep) {
        const float u = static_cast<float>((x - kSampleCentreX) / 1000.0);
        for (int32_t y = kSampleTop; y <= kSampleBottom; y += kSampleStep) {
            colour.SaetFarve(u, static_cast<float>((y - kSampleCentreY) / 1000.0));
            dot(x, y, run.CurrentColour);
        }
    }
}

}  // namespace curvana::colour
