#include "colour/colour_function.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "colour/colour_effects.h"

namespace curvana::colour {

namespace {

// The contrast exponent 10^(c / 100), between about 0.316 and 3.162 for c in -50..50.
// NaN when it cannot be computed (a contrast far outside its range).
float contrastExponent(float contrast) noexcept {
    if (contrast > 0) return SignedPower(10.0f, psingle(contrast / 100.0));
    return psingle(pdiv(1.0, SignedPower(10.0f, psingle(std::fabs(contrast) / 100.0))));
}

}  // namespace

float ContrastExponents::of(float contrast) noexcept {
    for (int i = 0; i < m_count; ++i) {
        if (m_contrast[i] == contrast) return m_exponent[i];
    }
    const float p = contrastExponent(contrast);
    const int slot = m_count < 3 ? m_count++ : 0;
    m_contrast[slot] = contrast;
    m_exponent[slot] = p;
    return p;
}

namespace {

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

// The bent point of the channels that read the coordinates: channels with the same contrast
// bend the same point the same way, so the powers are computed once per contrast and call.
class BentPoints {
public:
    BentPoints(float x, float y, ContrastExponents& exponents)
        : m_x(x), m_y(y), m_exponents(exponents) {}

    WorkingPoint origin() const noexcept { return {m_x, m_y}; }

    WorkingPoint bent(float contrast) noexcept {
        for (int i = 0; i < m_count; ++i) {
            if (m_contrast[i] == contrast) return m_point[i];
        }
        // An exponent that cannot be computed is NaN, and so is every power of it: the
        // channel stays unbent.
        const float p = m_exponents.of(contrast);
        WorkingPoint w{m_x, m_y};
        bend(w.x, p);
        bend(w.y, p);
        if (m_count < 3) {
            m_contrast[m_count] = contrast;
            m_point[m_count++] = w;
        }
        return w;
    }

private:
    float m_x, m_y;
    ContrastExponents& m_exponents;
    int m_count = 0;
    float m_contrast[3] = {};
    WorkingPoint m_point[3] = {};
};

// A channel's working coordinates: the point ("Self-colored" starts at the centre, so that
// only its jitter moves it), bent by the contrast, jittered, and clamped to -1..1.
// Only the jitter draws random numbers, so preparing the channels one after the other in the
// order red, green, blue draws them in the same order as bending all, then jittering all.
inline WorkingPoint workingPoint(const Channel& channel, BentPoints& points,
                                 UniformRandom& random) noexcept {
    WorkingPoint w{0.0f, 0.0f};
    if (channel.Contrast != 0) {
        // The centre stays the centre under any power.
        if (channel.Effect != 0) w = points.bent(channel.Contrast);
    } else if (channel.Effect != 0) {
        w = points.origin();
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
    BentPoints points(x, y, m_exponents);
    if (readsCoordinates(redSettings)) red = workingPoint(redSettings, points, m_random);
    if (readsCoordinates(greenSettings)) green = workingPoint(greenSettings, points, m_random);
    if (readsCoordinates(blueSettings)) blue = workingPoint(blueSettings, points, m_random);

    // The channels share one working value: an effect that computes nothing passes the
    // previous channel's clamped value on. Red, then blue, then green.
    int32_t channelValue = 0;
    Rgb colour = channelPart(redSettings, red, channelValue, m_random);
    colour += 65536 * channelPart(blueSettings, blue, channelValue, m_random);
    colour += 256 * channelPart(greenSettings, green, channelValue, m_random);
    m_run.CurrentColour = colour;
}

namespace {

// A channel as the batch computes it; false when it cannot.
bool batchChannel(const Channel& channel, BatchChannel& out) noexcept {
    if (channel.Randomize != 0) return false;
    if (channel.Effect == 0) {
        out.gradient = false;
        out.fixed = channel.Minimum;
        return true;
    }
    if (!gradientForm(channel.Effect, out.form)) return false;
    out.gradient = true;
    out.exponent = channel.Contrast != 0 ? contrastExponent(channel.Contrast) : 1.0f;
    out.min = channel.Minimum;
    out.max = channel.Maximum;
    out.rise = difference16(channel.Maximum, channel.Minimum);
    out.fall = difference16(channel.Minimum, channel.Maximum);
    return true;
}

}  // namespace

bool ColourFunction::batchable() const noexcept {
    if (m_run.PreviewRadius < 0 && m_run.PreviewActive) return false;
    BatchChannel unused;
    return batchChannel(m_settings.Red, unused) && batchChannel(m_settings.Green, unused) &&
           batchChannel(m_settings.Blue, unused);
}

void ColourFunction::SaetFarveBlock(const float* x, const float* y, Rgb* colours) const noexcept {
    BatchChannel channels[3];
    batchChannel(m_settings.Red, channels[0]);
    batchChannel(m_settings.Blue, channels[1]);
    batchChannel(m_settings.Green, channels[2]);
    alignas(64) float wx[kColourBlock], wy[kColourBlock];
    const float sx = m_settings.ReverseX ? -1.0f : 1.0f;
    const float sy = m_settings.ReverseY ? -1.0f : 1.0f;
    for (int k = 0; k < kColourBlock; ++k) {
        wx[k] = sx * x[k];
        wy[k] = sy * y[k];
    }
    if (m_settings.Rotate) {
        batchColours(channels, wy, wx, colours);
    } else {
        batchColours(channels, wx, wy, colours);
    }
}

}  // namespace curvana::colour
