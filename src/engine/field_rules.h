#pragma once
// The text rules by which figure preparation reads the parameter window's fields. Each rule
// takes a field's text as the user typed it and returns the prepared value; reading, rounding
// and writing numbers go through engine/numbers.h.
//
// A rule that meets a run-time error (a division by zero in a fraction, a number beyond the
// range of its type) throws RuntimeError; figure preparation then ends without drawing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace curvana::engine {

// a / b for the field rules. A zero divisor is a run-time error: Division by zero (11), or
// Overflow (6) for 0 / 0; a quotient beyond the double range is an Overflow too.
double checkedQuotient(double a, double b);

// Fraction: Val(before the first "/") / Val(after it) when the text holds a "/", else Val.
double fractionValue(std::string_view text);

// Tidy, the normalising half: trims blanks, writes a leading "." as "0." and a leading "-." as
// "-0.", and turns the first "," into ".".
std::string tidyText(std::string_view text);
// Tidy: the tidied text's Val when it is a number as a whole; `fallback` (the field's default)
// when it is no number and holds no "/"; otherwise the fraction rule.
double tidyValue(std::string_view text, double fallback);

// The frequency text as the divisor reads it: first comma; with Flower a frequency f becomes
// "(f+1)/f"; then a leading "/" before n becomes "(n+1)/n". Written numbers use ".".
// "2" with Flower gives "3/2", "/4" gives "5/4".
std::string frequencyText(std::string_view text, bool flower);
// The frequency divisor -1000 / frequency: 0 for a frequency of 0 written without "/", and
// -1000 / Val(before) * Val(after) for a fraction.
double frequencyDivisor(std::string_view text, bool flower);

// A power: first comma; "/n" is 1/n (0 when n is 0); anything else by the fraction rule.
// Rounded to single.
float powerValue(std::string_view text);

// The Rotation and Stretch rule. The angle is the text in turns as radians, always positive
// (a fraction a/b gives |a/b| turns, a text that starts with "/" gives 0). A text that starts
// with "-" (after an optional leading "/") is a rate instead: "-250" is the rate 2.5, "/-250"
// the rate 1/250. When `isRate` is set the caller zeroes the first angle's phase.
struct AngleRule {
    float angle = 0;  // radians
    float rate = 1;   // multiplier of the angle; 1 when the text is no rate
    bool isRate = false;
    std::string rest;  // the text after the first comma and without a leading "/"
};
AngleRule angleRule(std::string_view text, bool forceRate = false);

// The Stretch rule: the angle rule, with Ribbon reading every text as a rate. With Ribbon an
// empty text (blanks and a lone "/" count as empty) keeps the rate 1, so the second angle
// still turns; the same holds for both axes.
AngleRule stretchRule(std::string_view text, bool ribbon);

// The "+" rule of Rotation X: a Rotation X text of exactly "+" with a Frequency X that reads
// as a number other than 0 becomes "0.5/" and that number (a quarter turn for a frequency of
// 2: "0.5/2"). Returns the new Rotation X text, or nothing when the rule does not apply.
std::optional<std::string> rotationPlusText(std::string_view rotationText,
                                            std::string_view frequencyText);

// The Times rule. Every "," of the text becomes "." (the caller writes the text back into the
// field). Empty: 1 sweep from 0. "a-b" (a "-" after the first character): from a to b sweeps.
// Otherwise from 0 to Val(text); a leading "-" gives a negative Times (a drawing that does not
// yield to the window).
struct TimesRange {
    float from = 0;
    float times = 1;
};
TimesRange timesRule(std::string& text);

// Pen size as the drawing window's DrawWidth: CInt(Val(text)), 1 for 0 and for a negative
// value (a width below one pixel cannot be drawn).
int16_t drawWidthValue(std::string_view text);

// Step size: CLng(Val(text)), 100 for an empty text.
int32_t stepSizeValue(std::string_view text);

// Pen style value: CLng of the tidied text when that is a number as a whole, else nothing.
std::optional<int32_t> penStyleValue(std::string_view text);

}  // namespace curvana::engine
