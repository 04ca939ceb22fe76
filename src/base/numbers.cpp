/*
 * Implements the number rules that every reader, rounder and writer of numbers in the program goes
 * through. Reading first rebuilds loose user text into a plain number text, which strtod then
 * converts. The throwing converters wrap the non-throwing inline rounders and turn a misfit into
 * RuntimeError 6. Writing builds on printf's %g form and then reshapes its text.
 */
#include "base/numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/runtime_error.h"

namespace curvana {

namespace {

bool isIgnoredBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double Val(std::string_view text) {
    // Gather the accepted characters into a plain number text for strtod.
    std::string number;
    number.reserve(text.size());
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && isIgnoredBlank(text[i])) ++i;
    };
    // Blanks are skipped before and after the sign, so "- 3" reads -3.
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
        skip();
    }
    bool digits = false;
    bool point = false;
    // Blanks between digits are dropped, so "1 2.5" reads 12.5. A second "." ends the number, so
    // "1.2.3" reads 1.2.
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else if (!isIgnoredBlank(c)) {
            break;
        }
        ++i;
    }
    // A sign or a point without any digit, such as "-" or ".", reads 0.
    if (!digits) return 0.0;
    // Both E and D become "e" for strtod. When no exponent digit follows, the exponent is left
    // out, so "3E" and "3E+" read 3.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        while (j < text.size() && isIgnoredBlank(text[j])) ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool expDigits = false;
        while (j < text.size() && (isDigit(text[j]) || isIgnoredBlank(text[j]))) {
            if (isDigit(text[j])) {
                // Leading zeros say nothing; absurdly long exponents are capped, since anything
                // past this overflows or underflows anyway.
                const bool leadingZero =
                    text[j] == '0' && exponent.find_first_of("123456789") == std::string::npos;
                // Leading zeros are skipped, so "1E007" becomes "1e7". The exponent text stops
                // growing at 12 characters, counting the "e" and the sign.
                if (!leadingZero && exponent.size() < 12) exponent += text[j];
                expDigits = true;
            }
            ++j;
        }
        if (expDigits) number += exponent;
    }
    errno = 0;
    const double v = std::strtod(number.c_str(), nullptr);
    // An overflow shows as infinity, so "1E400" throws. An underflow also sets ERANGE but keeps a
    // magnitude of at most 1, so "1E-400" reads as a tiny value or 0 instead of throwing.
    if (std::isinf(v) || (errno == ERANGE && std::fabs(v) > 1.0)) throw overflowError();
    return v;
}

bool isNumericText(std::string_view text) {
    size_t i = 0;
    size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && isDigit(text[i])) {
            ++i;
            expDigits = true;
        }
        // "3E" is false here, although Val reads it as 3.
        if (!expDigits) return false;
    }
    // Any text left after the number, as in "3/4", makes the result false.
    return i == n;
}

int16_t CInt(double value) {
    int16_t r;
    if (!tryCInt(value, r)) throw overflowError();
    return r;
}

int32_t CLng(double value) {
    int32_t r;
    if (!tryCLng(value, r)) throw overflowError();
    return r;
}

float CSng(double value) {
    const float f = psingle(value);
    // psingle gives NaN beyond the single range, and it keeps a NaN argument as NaN, so both cases
    // throw.
    if (std::isnan(f)) throw overflowError();
    return f;
}

std::string formatGeneral(double value, int digits, char separator) {
    // Zero, including -0, and NaN both give "0". Infinities are written as the largest round
    // double.
    if (value == 0.0 || std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "1E+308" : "-1E+308";
    char buf[64];
    // %g switches to the exponent form when the exponent is below -4 or at least `digits`. With 15
    // digits, 1e15 gives "1e+15" and then "1E+15", and 0.00015 stays "0.00015".
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    std::string s(buf);
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        // "1.5e-05" -> "1.5E-05"; %g already drops trailing zeros of the mantissa.
        s[e] = 'E';
    }
    if (separator != '.') {
        const size_t p = s.find('.');
        if (p != std::string::npos) s[p] = separator;
    }
    return s;
}

std::string formatSpaced(float value) {
    // formatGeneral never returns an empty text, so s[0] below always exists. For example, 0.5
    // gives "0.5", then ".5", then " .5", and -0.25 gives "-.25".
    std::string s = formatGeneral(value, 7, '.');
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string formatSpaced(int64_t value) {
    std::string s = std::to_string(value);
    // 61 gives " 61" and -3 gives "-3".
    if (value >= 0) s.insert(s.begin(), ' ');
    return s;
}

std::string& CommaToPoint(std::string& text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

void firstCommaToPoint(std::string& text) {
    const size_t p = text.find(',');
    if (p != std::string::npos) text[p] = '.';
}

std::string trimBlanks(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

bool startsWith(std::string_view text, std::string_view prefix) noexcept {
    // substr shortens itself at the text's end, so a text shorter than the prefix compares false.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) noexcept {
    if (text.size() < suffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        // Only the ASCII letters A to Z are folded to lower case.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(tail[i]) != lower(suffix[i])) return false;
    }
    return true;
}

}  // namespace curvana
