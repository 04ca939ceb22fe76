#pragma once
// The colour of every point: each channel from its own effect, bounds, contrast and jitter.

#include "base/colour_settings.h"
#include "base/random.h"
#include "base/run_state.h"
#include "colour/colour_batch.h"

namespace curvana::colour {

using curvana::Rgb;

// The contrast exponents 10^(c / 100) of the last few contrasts: the same settings hold for
// every point of a figure, so the power is computed once instead of per point.
class ContrastExponents {
public:
    float of(float contrast) noexcept;

private:
    int m_count = 0;
    float m_contrast[3] = {};
    float m_exponent[3] = {};
};

class ColourFunction {
public:
    ColourFunction(ColourSettings& settings, RunState& run, UniformRandom& random)
        : m_settings(settings), m_run(run), m_random(random) {}

    // The parameter window's frame foreground colour, used for every preview point while
    // PreviewRadius is negative.
    void setFrameForeColour(Rgb colour) { m_frameForeColour = colour; }

    // SætFarve: x and y are the point's place scaled to -1..1 over the drawing window
    // (values outside are allowed). Leaves the colour in RunState::CurrentColour.
    // Draws from the random generator two numbers per jittered channel (red, green, blue,
    // x before y), then one per "Random" channel (red, blue, green).
    // Never fails: a step that would overflow keeps its previous value.
    void SaetFarve(float x, float y);

    // Whether SaetFarveBlock gives the colours of the present settings: every channel a
    // gradient (with or without contrast) or a fixed value, no jitter, no random draw.
    bool batchable() const noexcept;
    // The colours SaetFarve would give the kColourBlock points (x[k], y[k]), none of them NaN,
    // several points at a time. Only while batchable(); leaves CurrentColour alone.
    void SaetFarveBlock(const float* x, const float* y, Rgb* colours) const noexcept;

private:
    ColourSettings& m_settings;
    RunState& m_run;
    UniformRandom& m_random;
    Rgb m_frameForeColour = 0xFFFFFF;
    ContrastExponents m_exponents;
};

}  // namespace curvana::colour
