#pragma once
// The rules of the "Colors" dialog that do not need its window: the slider ranges, the values
// the dialog puts back on Cancel, which controls an effect uses, the Palette's split of a
// colour into channel bounds, and the reading of the dx, dy and Width fields.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/colour_settings.h"
#include "base/run_state.h"
#include "base/runtime_error.h"

namespace curvana::colour {

// The four sliders of a channel frame.
enum class ChannelSlider { Minimum, Maximum, Contrast, Randomize };

struct SliderRange {
    int minimum, maximum, largeStep;
};
inline constexpr std::array<SliderRange, 4> kChannelSliderRanges = {{
    {0, 255, 15},   // Minimum
    {0, 255, 15},   // Maximum
    {-50, 50, 10},  // Contrast
    {0, 200, 10},   // Randomize
}};
inline constexpr SliderRange sliderRange(ChannelSlider s) {
    return kChannelSliderRanges[static_cast<size_t>(s)];
}

// The series end value that Space stores from a slider: the channel's EndMinimum, EndMaximum,
// EndContrast or EndRandomize.
double endValue(const Channel& channel, ChannelSlider slider);
void storeEndValue(Channel& channel, ChannelSlider slider, int value);
// The slider position that marks an end value: the value rounded to a whole number (halves to
// even) and kept inside the slider's range, so one beyond the range is marked at its nearer end.
int endMarkPosition(ChannelSlider slider, double end);

// The error a control raises when it is given a value it cannot show.
inline RuntimeError invalidPropertyValue() {
    return RuntimeError(380, "Invalid property value");
}

// The slider position that shows a setting: the value rounded to a whole number (halves to
// even). Throws Overflow when the value does not fit 16 bits, and "Invalid property value"
// when it lies outside the slider's range.
int sliderValueFor(ChannelSlider slider, double value);
// The same for an effect list: the list position, 0..87.
int effectIndexFor(int16_t effect);

// The channel values that Cancel puts back, kept when the dialog is set up.
struct ChannelCopy {
    int16_t Contrast = 0;  // rounded to a whole number
    int16_t Effect = 0, Minimum = 0, Maximum = 0, Randomize = 0;
};
struct CancelCopies {
    ChannelCopy Red, Green, Blue;
};
// Throws Overflow when a channel's Contrast does not fit 16 bits once rounded.
CancelCopies keepCancelCopies(const ColourSettings& settings);
// Puts the five values of every channel back; mirrors, end values and steps stay.
void restoreCancelCopies(const CancelCopies& copies, ColourSettings& settings);

// Which of a channel's controls the effect uses: "Self-colored" uses neither Maximum nor
// Contrast, "Color effect 17" no Contrast; every other effect uses both.
struct ChannelUse {
    bool maximum = true;
    bool contrast = true;
};
ChannelUse controlsUsedBy(int effect);

// A colour of the colour dialog (red + 256 green + 65536 blue) as the three channel values.
// Throws Overflow for a value outside 0..0xFFFFFF.
struct ChannelValues {
    int16_t red = 0, green = 0, blue = 0;
};
ChannelValues splitColour(Rgb colour);

// OK: Xstep, Ystep and Width from the texts of dx, dy and Width, each the number the text
// begins with ("." is the decimal point; a comma ends the number). A step below 1 in
// magnitude becomes the screen height in twips divided by 768; a Width of 0 becomes 1.
// The values are stored one after the other: a text whose number does not fit its setting
// throws Overflow and leaves that setting and the ones after it unchanged.
void readDialogSteps(std::string_view dx, std::string_view dy, std::string_view width,
                     double screenHeightTwips, ColourSettings& settings);

// "Draw background": the same three readings, but a reading that fails keeps the setting as
// it was, and steps below 1 in magnitude become 15 and a Width below 1 in magnitude 1.
// Never throws.
void readBackgroundSteps(std::string_view dx, std::string_view dy, std::string_view width,
                         ColourSettings& settings);

// The Width field's number rounded to 16 bits (halves to even); throws Overflow when it does
// not fit.
int16_t widthFieldValue(std::string_view width);
// The same as the drawing's record keeps it with a background painting: 1 when it does not fit.
int16_t recordedWidthField(std::string_view width);

// A Width text beginning with "-" paints in the pen mode chosen in the parameter window.
inline bool widthAsksForPenMode(std::string_view width) {
    return !width.empty() && width.front() == '-';
}

}  // namespace curvana::colour
