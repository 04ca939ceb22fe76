#pragma once
// The colour changes that autorun makes before every figure, chosen by abs(AutorunMode):
//   2  a random background colour
//   3  per channel (red, green, blue) a random plain colour: Minimum = Maximum = random 256
//   4  as 2, then as 3
//   5  red, green, blue Minimum and Maximum each random 256 (red minimum, red maximum, green
//      minimum, ...), then the red, green and blue Effect each random 17
//   6  as 2, then as 5
// Any other mode changes nothing and draws no random number. "random n" is Int(Rnd · n).

#include <cstdint>

#include "base/colour_settings.h"
#include "base/random.h"
#include "base/run_state.h"

namespace curvana::engine {

void applyAutorunColours(int16_t autorunMode, RunState& run, ColourSettings& colours,
                         UniformRandom& random);

}  // namespace curvana::engine
