#pragma once
// The number rules of the whole program, in one place: reading a number from text, rounding
// reals to 16- and 32-bit integers, writing numbers as text, the sign-keeping power, and the
// checked arithmetic of the per-point computations.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace curvana {

// ---------------------------------------------------------------------------------------------
// Reading

// Reads the number at the start of a text: blanks, tabs and line feeds are passed over wherever
// they stand, then an optional sign, digits with at most one ".", and an optional exponent
// ("E" or "D", optional sign, digits). Reading stops at the first character that does not fit;
// a text without a number gives 0 ("3/4" reads 3, "/4" and "" read 0).
// Throws RuntimeError 6 (Overflow) when the number lies beyond the range of a double.
double Val(std::string_view text);

// True when the whole text, blanks around it allowed, is one number: an optional sign, digits
// with at most one decimal point (at least one digit), and an optional exponent.
bool isNumericText(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Rounding

// Round to the nearest whole number, halves to the even neighbour. A value outside the target
// type's range (or NaN) throws RuntimeError 6 (Overflow).
int16_t CInt(double value);
int32_t CLng(double value);
// The same without an exception: false when the value does not fit.
// Rounds to the nearest whole number, halves to the even neighbour, without a library call:
// adding and subtracting 1.5 * 2^52 leaves exactly the rounded value in the default rounding
// mode for magnitudes below 2^51; the rare larger ones go to the library. NaN stays NaN.
inline double roundHalfEven(double value) noexcept {
    constexpr double kShift = 6755399441055744.0;
    if (!(std::fabs(value) < 2251799813685248.0)) return std::nearbyint(value);
    return (value + kShift) - kShift;
}
// Inline: they run once or twice per point of a figure.
inline bool tryCInt(double value, int16_t& out) noexcept {
    const double r = roundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) return false;
    out = static_cast<int16_t>(r);
    return true;
}
inline bool tryCLng(double value, int32_t& out) noexcept {
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    out = static_cast<int32_t>(r);
    return true;
}

// A double rounded to a single; throws Overflow beyond the single range or for NaN.
float CSng(double value);

inline int sgn(double v) noexcept {
    return (v > 0) - (v < 0);
}

// ---------------------------------------------------------------------------------------------
// Writing

// General number format: at most `digits` significant digits, no trailing zeros, exponent form
// ("1E+15", "1.5E-05") only for very large or very small magnitudes, `separator` as the
// decimal mark. 15 digits for doubles, 7 for singles.
std::string formatGeneral(double value, int digits, char separator = '.');
inline std::string formatDouble(double value, char separator = '.') {
    return formatGeneral(value, 15, separator);
}
inline std::string formatSingle(float value, char separator = '.') {
    return formatGeneral(value, 7, separator);
}

// The "spaced" form of the parameter file: one leading blank for zero and positive values,
// "-" for negative ones, "." as decimal point without a "0" before it (" .5", "-.25", " 15").
std::string formatSpaced(float value);
std::string formatSpaced(int64_t value);

// ---------------------------------------------------------------------------------------------
// Text helpers

// Replaces every "," of the text by "." and returns the text (the argument holds it too).
std::string& CommaToPoint(std::string& text);
// Replaces only the first ",", if any, by ".".
void firstCommaToPoint(std::string& text);
// Removes blanks (spaces only) on both sides.
std::string trimBlanks(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix) noexcept;
bool endsWithNoCase(std::string_view text, std::string_view suffix) noexcept;

// ---------------------------------------------------------------------------------------------
// Per-point arithmetic
//
// In the drawing run and the colour function a statement that would fail (a division by zero,
// an overflow, the logarithm of 0) is skipped and its target keeps its previous value. Those
// computations carry a failed intermediate as NaN, which every later operation keeps, and a
// statement stores its result only when the result is finite (storeSingle, storeDouble). The
// helpers below turn each failing operation into NaN instead of an infinity.

inline constexpr double kFail = std::numeric_limits<double>::quiet_NaN();

// a / b, NaN when b is 0 or the quotient overflows.
inline double pdiv(double a, double b) noexcept {
    if (b == 0.0) return kFail;
    const double q = a / b;
    return std::isinf(q) ? kFail : q;
}
// e^v, NaN on overflow (and for a NaN argument).
inline double pexp(double v) noexcept {
    const double r = std::exp(v);
    return std::isinf(r) ? kFail : r;
}
// Natural logarithm, NaN for arguments of 0 or below.
inline double plog(double v) noexcept {
    return v > 0.0 ? std::log(v) : kFail;
}
// A product or sum that overflowed becomes NaN.
inline double pchk(double v) noexcept {
    return std::isinf(v) ? kFail : v;
}
// The magnitude from which a double rounds to a single infinity: the largest single and half
// its last place.
inline constexpr double kSingleOverflow = 3.4028235677973366e38;
// A double rounded to single, NaN when it is out of the single range.
inline float psingle(double v) noexcept {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        // Values that round down to the largest single still fit.
        if (std::fabs(v) < kSingleOverflow) return static_cast<float>(v);
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(v);
}
inline bool storeSingle(float& target, double v) noexcept {
    const float f = psingle(v);
    if (std::isnan(f)) return false;
    target = f;
    return true;
}
inline bool storeDouble(double& target, double v) noexcept {
    if (!std::isfinite(v)) return false;
    target = v;
    return true;
}

// The sign-keeping power used by every curve term, twisting effect and contrast:
//   q exactly 1 -> p;  p = 0 -> 0;  q > 0 -> sign(p) * |p|^q;  q <= 0 -> |p|^|q|
// (so q = -2 gives p², never p^-2, and q = 0 gives 1). Rounded to single; NaN when the result
// overflows the single range or an argument is NaN.
// Inline: it runs several times per point of most figures.
inline float SignedPower(float p, float q) noexcept {
    if (q == 1.0f) return p;
    if (p == 0.0f) return 0.0f;
    const double a = std::fabs(static_cast<double>(p));
    // |p|^|q| for the exponents figures use most, exactly where exp(ln|p| * |q|) is only close;
    // other exponents through the logarithm.
    const double e = std::fabs(static_cast<double>(q));
    double r;
    if (e == 2.0) {
        r = a * a;
    } else if (e == 0.5) {
        r = std::sqrt(a);
    } else if (e == 1.5) {
        r = a * std::sqrt(a);
    } else if (e == 3.0) {
        r = a * a * a;
    } else if (q == 0.0f) {
        r = 1.0;
    } else {
        r = std::exp(std::log(a) * e);
    }
    if (q > 0.0f && p < 0) r = -r;
    return psingle(r);
}

}  // namespace curvana
