/*
 * Applies the colour changes that autorun makes before a figure, picking a group of random draws
 * by the absolute AutorunMode. Each mode's helpers run in a fixed order, background first and then
 * channels, so a given random sequence always yields the same colours. Any mode other than 2 to 6
 * touches nothing and consumes no random numbers.
 */
#include "engine/autorun_colours.h"

#include <cmath>
#include <cstdlib>

namespace curvana::engine {

namespace {

// Int(Rnd · n): a whole number from 0 to n − 1.
int32_t randomBelow(UniformRandom& random, int32_t n) {
    // Flooring the non-negative product matches Int, so each result is a whole number from 0 up to
    // n − 1.
    return static_cast<int32_t>(std::floor(static_cast<double>(random.next()) * n));
}

void randomBackground(RunState& run, UniformRandom& random) {
    // 16777216 is 2^24, so every colour from 0 to 0xFFFFFF can be drawn.
    run.BackgroundColour = randomBelow(random, 16777216);
}

void randomPlainColours(ColourSettings& colours, UniformRandom& random) {
    for (Channel* c : {&colours.Red, &colours.Green, &colours.Blue}) {
        c->Minimum = static_cast<int16_t>(randomBelow(random, 256));
        // Setting Maximum equal to Minimum leaves the channel a single plain value.
        c->Maximum = c->Minimum;
    }
}

void randomRangesAndEffects(ColourSettings& colours, UniformRandom& random) {
    Channel* const channels[] = {&colours.Red, &colours.Green, &colours.Blue};
    for (Channel* c : channels) {
        c->Minimum = static_cast<int16_t>(randomBelow(random, 256));
        c->Maximum = static_cast<int16_t>(randomBelow(random, 256));
    }
    // All six range draws come before any Effect draw, and Effect stays within 0..16.
    for (Channel* c : channels) c->Effect = static_cast<int16_t>(randomBelow(random, 17));
}

}  // namespace

void applyAutorunColours(int16_t autorunMode, RunState& run, ColourSettings& colours,
                         UniformRandom& random) {
    // A negative mode acts like its positive value.
    switch (std::abs(static_cast<int>(autorunMode))) {
        case 2:
            randomBackground(run, random);
            break;
        case 3:
            randomPlainColours(colours, random);
            break;
        case 4:
            randomBackground(run, random);
            randomPlainColours(colours, random);
            break;
        case 5:
            randomRangesAndEffects(colours, random);
            break;
        case 6:
            randomBackground(run, random);
            randomRangesAndEffects(colours, random);
            break;
        default:
            break;
    }
}

}  // namespace curvana::engine
