#pragma once
// What the "Twisting effect" dialog does with the twisting record, without its widgets: the
// list's entries, which fields a choice enables, the texts the fields open with, trying a
// choice in the preview, and taking the fields' texts on OK.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/twist_settings.h"

namespace curvana::engine {

// "No effect", then "Effect 1" to "Effect 34"; the list index is the effect number.
inline constexpr int kTwistEntryCount = 35;
std::string twistEntryText(int index);

// Every effect enables the twelve fields; "No effect" disables them.
inline bool twistFieldsEnabled(int index) {
    return index != 0;
}

// The twelve field texts: centre x and y, then the five factors of each axis.
struct TwistTexts {
    std::string centreX, centreY;
    std::array<std::string, 5> factorX, factorY;
};

// A centre value cut down to two decimals (towards minus infinity), as the fields show it:
// 0.456 gives 0.45, -0.456 gives -0.46, and a stored 0.29 (a little below 0.29) gives 0.28.
float cutToTwoDecimals(float value);

// The texts the dialog opens with: the centre cut to two decimals, the factors as they are,
// each written as a single with the user's decimal separator.
TwistTexts twistTexts(const TwistSettings& twist, char decimalSeparator);

// Sets the effect of the chosen list index: x always, y unless keepY.
void chooseTwistEffect(TwistSettings& twist, int index, bool keepY);

// A list click: draws the preview with the chosen effect, then puts the record's effects back.
// The preview's failures are the caller's (a list click ignores them); the record is restored
// in every case.
void previewTwistChoice(TwistSettings& twist, int index, bool keepY,
                        const std::function<void()>& preview);

// One field's text as OK stores it: blank gives 1; otherwise every "," becomes "." and the
// leading number is read. Throws RuntimeError 6 (Overflow) for a number beyond the single range.
float readTwistField(const std::string& text);

// OK: the record with the chosen effect and the twelve fields taken, read in the dialog's
// order (x, y, then XFac1, YFac1, XFac2, YFac2, ...). Throws like readTwistField, leaving the
// caller's record untouched.
TwistSettings takeTwistTexts(const TwistSettings& twist, const TwistTexts& texts, int index,
                             bool keepY);

}  // namespace curvana::engine
