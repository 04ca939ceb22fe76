#pragma once
// The colour effects: the rules that turn one channel's working coordinates into that
// channel's value. The families, by index: 0 self-coloured, 1..40 gradients, 41..54 quotients,
// 55..60 powers of the distance, 61..86 two colours, 87 random.

#include <cstdint>
#include <limits>

#include "base/colour_settings.h"
#include "base/random.h"

namespace curvana::colour {

inline constexpr int kColourEffectCount = 88;

// False for "Self-colored" without jitter, which is its Minimum wherever the point lies.
// Most channels of most figures are that, so the colour function skips their coordinates
// and the effect is decided without a call.
inline bool readsCoordinates(const Channel& channel) noexcept {
    return channel.Effect != 0 || channel.Randomize != 0;
}

// a - b in 16-bit arithmetic (the ramps' rise and fall): NaN when the difference leaves
// -32768..32767, so that every step that needs it fails and is abandoned.
inline double difference16(int16_t a, int16_t b) noexcept {
    const int d = a - b;
    return (d >= -32768 && d <= 32767) ? d : std::numeric_limits<double>::quiet_NaN();
}

// The ramps of one coordinate t, from t = -1 through 0 to 1:
//   Ramp      Min     -> (Min + Max) / 2   -> Max
//   Vee       Max     -> Min               -> Max
//   FallRamp  Max     -> (Min + Max) / 2   -> Min
//   FallVee   Min     -> Max               -> Min
//   LowRamp   Min     -> (3 Min - Max) / 2 -> 2 Min - Max
//   LowVee    2 Min - Max -> Min           -> 2 Min - Max
enum class RampShape : uint8_t { None, Ramp, Vee, FallRamp, FallVee, LowRamp, LowVee };
// A gradient is round(P), round((P + Q) / 2) or round(P * Q / 256) of two ramps.
enum class RampMix : uint8_t { Alone, Mean, Product };

// The form of a gradient effect (1..40), for code that computes many points at once.
struct GradientForm {
    RampShape p = RampShape::None, q = RampShape::None;
    bool pOnY = false, qOnY = false;  // the ramp follows y, not x
    RampMix mix = RampMix::Alone;
};
// False for an effect that is not a gradient.
bool gradientForm(int effect, GradientForm& out) noexcept;

namespace detail {
// The table of the 88 effects; applyColourEffect's contract, with the value passed and
// returned.
int32_t applyTabledEffect(const Channel& channel, float x, float y, int32_t value,
                          UniformRandom& random) noexcept;
}  // namespace detail

// Applies the channel's Effect at the working coordinates (x, y) to the working value, which
// carries the previous channel's value in and this channel's unclamped value out.
// A step that overflows or divides by zero (a zero divisor, a 16-bit Maximum - Minimum that
// does not fit, a result beyond 32 bits) leaves the value as that step found it; an Effect
// outside 0..87 changes nothing. "Random" draws one number from `random`, whatever the
// settings, so the generator advances the same way for every point.
inline void applyColourEffect(const Channel& channel, float x, float y, int32_t& value,
                              UniformRandom& random) noexcept {
    if (!readsCoordinates(channel)) {
        value = channel.Minimum;
        return;
    }
    value = detail::applyTabledEffect(channel, x, y, value, random);
}

}  // namespace curvana::colour
