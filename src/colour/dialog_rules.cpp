/*
 * Rules of the "Colors" dialog: range checks for slider and effect values, end values read and
 * written through a table of member pointers, per-channel copies kept and restored for Cancel, a
 * colour split into its three bytes, and the step and width fields parsed with fallbacks. The
 * functions do not depend on one another; each reads or writes only the settings passed to it.
 */
#include "colour/dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "colour/colour_effects.h"

namespace curvana::colour {

int sliderValueFor(ChannelSlider slider, double value) {
    const int16_t v = CInt(value);
    const SliderRange r = sliderRange(slider);
    if (v < r.minimum || v > r.maximum) throw invalidPropertyValue();
    return v;
}

namespace {

// Where each slider's end value lives in a channel: Contrast's is a single, the others whole.
struct EndValueMember {
    float Channel::*single;
    int16_t Channel::*whole;
};
// Entry i serves the slider whose value is i, and exactly one of its two pointers is set, so
// endValue and storeEndValue test `single` first.
constexpr std::array<EndValueMember, 4> kEndValues = {{
    {nullptr, &Channel::EndMinimum},
    {nullptr, &Channel::EndMaximum},
    {&Channel::EndContrast, nullptr},
    {nullptr, &Channel::EndRandomize},
}};

}  // namespace

double endValue(const Channel& channel, ChannelSlider slider) {
    const EndValueMember& m = kEndValues[static_cast<size_t>(slider)];
    return m.single ? channel.*m.single : channel.*m.whole;
}

void storeEndValue(Channel& channel, ChannelSlider slider, int value) {
    const EndValueMember& m = kEndValues[static_cast<size_t>(slider)];
    const SliderRange r = sliderRange(slider);
    value = std::clamp(value, r.minimum, r.maximum);  // a slider's value, so in 16 bits
    if (m.single) {
        channel.*m.single = static_cast<float>(value);
    } else {
        channel.*m.whole = static_cast<int16_t>(value);
    }
}

int endMarkPosition(ChannelSlider slider, double end) {
    const SliderRange r = sliderRange(slider);
    if (std::isnan(end)) return r.minimum;
    // A NaN end marks the range's minimum; any other end is rounded to the nearest whole number
    // and clamped, so 2.5 gives 2 under the default rounding mode.
    return static_cast<int>(std::clamp(std::nearbyint(end), double(r.minimum), double(r.maximum)));
}

int effectIndexFor(int16_t effect) {
    if (effect < 0 || effect >= kColourEffectCount) throw invalidPropertyValue();
    return effect;
}

namespace {

ChannelCopy copyOf(const Channel& c) {
    // The copy holds Contrast rounded to a whole number, so restoring it brings back a fractional
    // contrast rounded.
    return {CInt(c.Contrast), c.Effect, c.Minimum, c.Maximum, c.Randomize};
}

void restore(const ChannelCopy& copy, Channel& c) {
    c.Contrast = copy.Contrast;
    c.Effect = copy.Effect;
    c.Minimum = copy.Minimum;
    c.Maximum = copy.Maximum;
    c.Randomize = copy.Randomize;
}

}  // namespace

CancelCopies keepCancelCopies(const ColourSettings& settings) {
    return {copyOf(settings.Red), copyOf(settings.Green), copyOf(settings.Blue)};
}

void restoreCancelCopies(const CancelCopies& copies, ColourSettings& settings) {
    restore(copies.Red, settings.Red);
    restore(copies.Green, settings.Green);
    restore(copies.Blue, settings.Blue);
}

ChannelUse controlsUsedBy(int effect) {
    // Effect 0 uses neither control, effect 17 uses only the first, and every other effect uses
    // both.
    return {effect != 0, effect != 0 && effect != 17};
}

ChannelValues splitColour(Rgb colour) {
    // Red is the low byte, green the middle one and blue the high one: 0x123456 gives red 0x56,
    // green 0x34 and blue 0x12.
    if (colour < 0 || colour > 0xFFFFFF) throw overflowError();
    return {static_cast<int16_t>(colour % 256), static_cast<int16_t>((colour / 256) % 256),
            static_cast<int16_t>(colour / 65536)};
}

void readDialogSteps(std::string_view dx, std::string_view dy, std::string_view width,
                     double screenHeightTwips, ColourSettings& settings) {
    settings.Xstep = CSng(Val(dx));
    settings.Ystep = CSng(Val(dy));
    settings.Width = CInt(Val(width));
    // A step whose magnitude is below 1 becomes the screen height over 768, so 11520 twips gives
    // 15. Conversion errors are not caught here, unlike in readBackgroundSteps.
    const float fallback = static_cast<float>(screenHeightTwips / 768.0);
    if (std::fabs(settings.Xstep) < 1) settings.Xstep = fallback;
    if (std::fabs(settings.Ystep) < 1) settings.Ystep = fallback;
    if (settings.Width == 0) settings.Width = 1;
}

namespace {

// Stores the text's number as a single; a number that does not fit leaves the target.
void readStep(std::string_view text, float& target) {
    try {
        target = CSng(Val(text));
    } catch (const RuntimeError&) {
    }
    // The negated test also catches NaN, so a step that is NaN or below 1 in magnitude becomes 15,
    // and so does a target a failed conversion left below 1.
    if (!(std::fabs(target) >= 1)) target = 15;
}

}  // namespace

void readBackgroundSteps(std::string_view dx, std::string_view dy, std::string_view width,
                         ColourSettings& settings) {
    readStep(dx, settings.Xstep);
    readStep(dy, settings.Ystep);
    // A width that fails to convert leaves the previous Width, which the check below still
    // corrects.
    try {
        settings.Width = widthFieldValue(width);
    } catch (const RuntimeError&) {
    }
    // |Width| below 1, or -32768 whose magnitude does not fit 16 bits: 1.
    if (settings.Width == 0 || settings.Width == -32768) settings.Width = 1;
}

int16_t widthFieldValue(std::string_view width) {
    return CInt(Val(width));
}

int16_t recordedWidthField(std::string_view width) {
    // A field that fails to convert is recorded as 1, matching what readBackgroundSteps falls back
    // to.
    try {
        return widthFieldValue(width);
    } catch (const RuntimeError&) {
        return 1;
    }
}

}  // namespace curvana::colour
