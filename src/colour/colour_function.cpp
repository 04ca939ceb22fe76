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

struct WorkingPoint {
    float x, y;
};

// A channel's working coordinates: the point ("Self-colored" starts at the centre, so that
// only its jitter moves it), bent by the contrast, jittered, and clamped to -1..1.
// Only the jitter draws random numbers, so preparing the channels one after the other in the
// order red, green, blue draws them in the same order as bending all, then jittering all.
inline WorkingPoint workingPoint(const Channel& channel, float x, float y,
                                 UniformRandom& random) noexcept {
    WorkingPoint w{0.0f, 0.0f};
    if (channel.Effect != 0) w = {x, y};
    if (channel.Contrast != 0) {
        // An exponent that cannot be computed is NaN, and so is every power of it: the
        // channel stays unbent.
        const float p = contrastExponent(channel.Contrast);
        bend(w.x, p);
        bend(w.y, p);
    }
    if (channel.Randomize > 0) {
        jitter(w.x, channel.Randomize, random);
        jitter(w.y, channel.Randomize, random);
    }
    return {clampUnit(w.x), clampUnit(w.y)};
}

// Computes the channel's effect into the shared working value, clamps it to 0..255 and
// returns it.
inline int32_t channelPart(const Channel& channel, WorkingPoint w, int32_t& channelValue,
                           UniformRandom& random) noexcept {
    applyColourEffect(channel, w.x, w.y, channelValue, random);
    channelValue = std::clamp(channelValue, 0, 255);
    return channelValue;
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

    const Channel& redSettings = m_settings.Red;
    const Channel& greenSettings = m_settings.Green;
    const Channel& blueSettings = m_settings.Blue;
    // A channel that reads no coordinates is not jittered either, so skipping it draws no
    // number out of turn.
    WorkingPoint red{}, green{}, blue{};
    if (readsCoordinates(redSettings)) red = workingPoint(redSettings, x, y, m_random);
    if (readsCoordinates(greenSettings)) green = workingPoint(greenSettings, x, y, m_random);
    if (readsCoordinates(blueSettings)) blue = workingPoint(blueSettings, x, y, m_random);

    // The channels share one working value: an effect that computes nothing passes the
    // previous channel's clamped value on. Red, then blue, then green.
    int32_t channelValue = 0;
    Rgb colour = channelPart(redSettings, red, channelValue, m_random);
    colour += 65536 * channelPart(blueSettings, blue, channelValue, m_random);
    colour += 256 * channelPart(greenSettings, green, channelValue, m_random);
    m_run.CurrentColour = colour;
}

}  // namespace curvana::colour
