/*
 * Reads the parameter window's field texts as numbers, fractions, rates and ranges for figure
 * preparation. Every division goes through checkedQuotient and every result that could be infinite
 * goes through finiteOrOverflow, so a bad field ends in a RuntimeError instead of a bad value.
 * Texts that get rewritten first have their first comma turned into a point, and numbers written
 * back into a text use "." as their decimal point. The rules share no state, so they can be called
 * in any order.
 */
#include "engine/field_rules.h"

#include <cmath>

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana::engine {

namespace {

// Turns are written into radians with this value of pi, as stored figures expect.
constexpr double kPi = 3.1415926536;

// Turns an infinite or NaN result into the Overflow run-time error instead of letting it reach the
// figure.
double finiteOrOverflow(double v) {
    if (!std::isfinite(v)) throw overflowError();
    return v;
}

// Only the first comma becomes a point; any later comma stays for Val to meet.
std::string withFirstComma(std::string_view text) {
    std::string t(text);
    firstCommaToPoint(t);
    return t;
}

// A number written into a field text: general format, "." as decimal point.
std::string numberText(double v) {
    std::string s = formatDouble(v);
    return CommaToPoint(s);
}

}  // namespace

double checkedQuotient(double a, double b) {
    if (b == 0.0) throw a == 0.0 ? overflowError() : divisionByZeroError();
    return finiteOrOverflow(a / b);
}

double fractionValue(std::string_view text) {
    const size_t slash = text.find('/');
    // Only the first slash splits: the divisor text runs to the end, later slashes included.
    if (slash == std::string_view::npos) return Val(text);
    return checkedQuotient(Val(text.substr(0, slash)), Val(text.substr(slash + 1)));
}

std::string tidyText(std::string_view text) {
    std::string t = trimBlanks(text);
    if (startsWith(t, ".")) {
        t = "0" + t;
    } else if (startsWith(t, "-.")) {
        t = "-0" + t.substr(1);
    }
    firstCommaToPoint(t);
    return t;
}

double tidyValue(std::string_view text, double fallback) {
    const std::string t = tidyText(text);
    if (isNumericText(t)) return Val(t);
    if (t.find('/') == std::string::npos) return fallback;
    return fractionValue(t);
}

std::string frequencyText(std::string_view text, bool flower) {
    std::string t = withFirstComma(text);
    if (flower) t = numberText(Val(t) + 1) + "/" + t;
    // After the Flower rewrite the text begins with a number, so the two rewrites never both
    // apply.
    if (startsWith(t, "/")) {
        const std::string rest = t.substr(1);
        t = numberText(Val(rest) + 1) + "/" + rest;
    }
    return t;
}

double frequencyDivisor(std::string_view text, bool flower) {
    const std::string t = frequencyText(text, flower);
    const size_t slash = t.find('/');
    if (slash == std::string::npos) {
        const double f = Val(t);
        // "4" gives -250; a zero without a slash returns 0 instead of throwing.
        return f == 0.0 ? 0.0 : checkedQuotient(-1000.0, f);
    }
    const double before = Val(std::string_view(t).substr(0, slash));
    const double after = Val(std::string_view(t).substr(slash + 1));
    // "3/2" gives -1000 / 3 · 2 ≈ -666.67; a zero before the slash throws Division by zero.
    return finiteOrOverflow(checkedQuotient(-1000.0, before) * after);
}

float powerValue(std::string_view text) {
    const std::string t = withFirstComma(text);
    if (startsWith(t, "/")) {
        const double n = Val(std::string_view(t).substr(1));
        // "/4" gives 0.25; "/0" gives 0 instead of throwing.
        return n == 0.0 ? 0.0f : CSng(checkedQuotient(1.0, n));
    }
    return CSng(fractionValue(t));
}

AngleRule angleRule(std::string_view text, bool forceRate) {
    AngleRule r;
    std::string t = withFirstComma(text);
    const size_t slash = t.find('/');
    // A slash at position 0 is no fraction: the whole text, slash included, goes to Val.
    const double turns = (slash == std::string::npos || slash == 0)
                             ? Val(t)
                             : checkedQuotient(Val(std::string_view(t).substr(0, slash)),
                                               Val(std::string_view(t).substr(slash + 1)));
    // "1/4" gives 0.25 · 2 · kPi ≈ 1.5708; fabs gives "-1/4" the same angle.
    r.angle = CSng(std::fabs(finiteOrOverflow(turns * kPi * 2)));

    const bool slashPrefix = slash == 0;
    // The slash is removed before the "-" test, so "/-250" still counts as a rate.
    if (slashPrefix) t.erase(0, 1);
    if (startsWith(t, "-") || forceRate) {
        r.isRate = true;
        r.rate = CSng(std::fabs(Val(t)) / 100);
        // "/-250" gives the rate 2.5, then 0.01 / 2.5 = 0.004; a zero rate stays 0 and is never
        // divided by.
        if (r.rate != 0 && slashPrefix) r.rate = CSng(0.01 / r.rate);
    }
    r.rest = std::move(t);
    return r;
}

AngleRule stretchRule(std::string_view text, bool ribbon) {
    AngleRule r = angleRule(text, ribbon);
    // Ribbon forces a rate even for an empty text, so the computed rate is replaced by 1 there.
    if (ribbon && trimBlanks(r.rest).empty()) r.rate = 1;
    return r;
}

std::optional<std::string> rotationPlusText(std::string_view rotationText,
                                            std::string_view frequencyText) {
    // The comparison is exact: " +" or "+ " leave Rotation X unchanged.
    if (rotationText != "+") return std::nullopt;
    const double f = Val(frequencyText);
    if (f == 0.0) return std::nullopt;
    return "0.5/" + numberText(f);
}

TimesRange timesRule(std::string& text) {
    CommaToPoint(text);
    TimesRange r;
    if (text.empty()) return r;
    // A "-" after the first character separates the range; a leading one is the sign.
    const size_t first = text.find_first_not_of(" \t");
    // Searching from one past the first non-blank keeps a leading "-" as the sign: "-3" is Times
    // -3 from 0, while "-2-5" splits at its second dash. An all-blank text finds no dash and takes
    // the else branch.
    const size_t dash = first == std::string::npos ? first : text.find('-', first + 1);
    if (dash != std::string::npos) {
        r.from = CSng(Val(text));
        r.times = CSng(Val(std::string_view(text).substr(dash + 1)));
    } else {
        r.from = 0;
        r.times = CSng(Val(text));
    }
    return r;
}

int16_t drawWidthValue(std::string_view text) {
    const int16_t w = CInt(Val(text));
    return w < 1 ? int16_t{1} : w;
}

int32_t stepSizeValue(std::string_view text) {
    // Only a truly empty text gets 100; a text of blanks goes to Val.
    if (text.empty()) return 100;
    return CLng(Val(text));
}

std::optional<int32_t> penStyleValue(std::string_view text) {
    const std::string t = tidyText(text);
    if (!isNumericText(t)) return std::nullopt;
    return CLng(Val(t));
}

}  // namespace curvana::engine
