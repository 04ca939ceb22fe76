#include "colour/colour_function.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "colour/colour_effects.h"
#include "engine/numbers.h"

namespace curvana::colour {

namespace {

// The contrast exponent 10^(c / 100), between about 0.316 and 3.162 for c in -50..50.
// NaN when it cannot be computed (a contrast far outside its range).
float contrastExponent(float contrast) noexcept {
    if (contrast > 0) return SignedPower(10.0f, psingle(contrast / 100.0));
    return psingle(pdiv(1.0, SignedPower(10.0f, psingle(std::fabs(contrast) / 100.0))));
}

// coordinate = SignedPower(coordinate, p), kept when the power overflows.
void bend(float& coordinate, float p) noexcept {
    const float bent = SignedPower(coordinate, p);
    if (!std::isnan(bent)) coordinate = bent;
}

// Adds a uniform jitter in [-R/200, R/200) to the coordinate, kept when the sum overflows.
void jitter(float& coordinate, int16_t randomize, UniformRandom& random) noexcept {
    const double u = random.next();
    storeSingle(coordinate, coordinate + u * randomize / 100.0 - randomize / 200.0);
}

// Clamps to -1..1; NaN stays NaN, and every effect step that meets it is abandoned.
float clampUnit(float v) noexcept {
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

void ColourFunction::SaetFarve(float x, float y) {
    if (m_settings.ReverseX) x = -x;
    if (m_settings.ReverseY) y = -y;
    if (m_settings.Rotate) std::swap(x, y);

    if (m_run.PreviewRadius < 0 && m_run.PreviewActive) {
        m_run.CurrentColour = m_frameForeColour;
        return;
    }

    // The working coordinates of red, green and blue; "Self-colored" starts at the centre so
    // that only its jitter moves it.
    const Channel* const channels[3] = {&m_settings.Red, &m_settings.Green, &m_settings.Blue};
    float channelX[3];
    float channelY[3];
    for (int i = 0; i < 3; ++i) {
        const bool centred = channels[i]->Effect == 0;
        channelX[i] = centred ? 0.0f : x;
        channelY[i] = centred ? 0.0f : y;
    }

    for (int i = 0; i < 3; ++i) {
        const float contrast = channels[i]->Contrast;
        if (contrast == 0) continue;
        // An exponent that cannot be computed is NaN, and so is every power of it: the
        // channel stays unbent.
        const float p = contrastExponent(contrast);
        bend(channelX[i], p);
        bend(channelY[i], p);
    }

    for (int i = 0; i < 3; ++i) {
        const int16_t randomize = channels[i]->Randomize;
        if (randomize <= 0) continue;
        jitter(channelX[i], randomize, m_random);
        jitter(channelY[i], randomize, m_random);
    }

    for (int i = 0; i < 3; ++i) {
        channelX[i] = clampUnit(channelX[i]);
        channelY[i] = clampUnit(channelY[i]);
    }

    // The channels share one working value: an effect that computes nothing passes the
    // previous channel's clamped value on. Red, then blue, then green.
    constexpr int kRed = 0, kGreen = 1, kBlue = 2;
    constexpr struct {
        int channel;
        Rgb weight;
    } kOrder[3] = {{kRed, 1}, {kBlue, 65536}, {kGreen, 256}};

    int32_t channelValue = 0;
    Rgb colour = 0;
    for (const auto& step : kOrder) {
        const int i = step.channel;
        applyColourEffect(*channels[i], channelX[i], channelY[i], channelValue, m_random);
        channelValue = std::clamp(channelValue, 0, 255);
        colour += step.weight * channelValue;
    }
    m_run.CurrentColour = colour;
}

}  // namespace curvana::colour
