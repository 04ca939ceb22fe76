/*
 * Applies one row of kNumericKeyRules, found by field class, to a typed character or a step key.
 * filterKey tries, in turn, Ctrl+A, the control keys, the row's accepted characters, the comma and
 * the step letters, and discards anything else. stepText checks the key's guard against the text,
 * adds the step to the text's leading number and formats the sum.
 */
#include "engine/numeric_keys.h"

#include <cmath>

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana::engine {

namespace {

// Ctrl+C, Backspace, Ctrl+V, Ctrl+X and Ctrl+Z reach every field unchanged.
constexpr char16_t kControlKeys[] = {3, 8, 22, 24, 26};
constexpr char16_t kSelectAll = 1;
constexpr char16_t kComma = u',';
constexpr char16_t kPoint = u'.';

struct StepLetter {
    char16_t code;
    StepKey key;
};
constexpr StepLetter kStepLetters[] = {
    {u'U', kStepUp}, {u'u', kStepUpSmall}, {u'D', kStepDown}, {u'd', kStepDownSmall}};

// Codes of 128 and above never match, since casting them to char would fold a wider code onto an
// ASCII byte, such as 0x12B onto 0x2B, a "+".
bool contains(std::string_view set, char16_t code) {
    return code < 128 && set.find(static_cast<char>(code)) != std::string_view::npos;
}

}  // namespace

const NumericKeyRule& numericKeyRule(FieldClass fieldClass) {
    for (const NumericKeyRule& r : kNumericKeyRules) {
        if (r.fieldClass == fieldClass) return r;
    }
    return kNumericKeyRules[0];
}

FieldClass fieldClassOf(Field field) {
    switch (field) {
        case Field::Power1X:
        case Field::StretchX:
        case Field::RadiusX:
        case Field::RadiusY:
        case Field::SpiralFixedX:
        case Field::SpiralFixedY:
        case Field::SpiralMoveX:
        case Field::SpiralMoveY:
            return FieldClass::ParameterPlus;
        case Field::RotationX:
            return FieldClass::RotationX;
        case Field::RotationY:
            return FieldClass::RotationY;
        case Field::PenSize:
            return FieldClass::PenSize;
        case Field::PenStyleValue:
            return FieldClass::PenStyleValue;
        case Field::StepSize:
            return FieldClass::StepSize;
        case Field::Times:
            return FieldClass::Times;
        default:
            return FieldClass::Parameter;
    }
}

KeyDecision filterKey(FieldClass fieldClass, char16_t code) {
    const NumericKeyRule& rule = numericKeyRule(fieldClass);
    if (code == kSelectAll) return {KeyDecision::SelectAll};
    // Control keys pass in every class, before the class's own set is consulted.
    for (char16_t c : kControlKeys) {
        if (code == c) return {KeyDecision::Accept, code};
    }
    if (contains(rule.accepted, code)) return {KeyDecision::Accept, code};
    // No row's set holds the comma, so every typed comma ends here: PenSize discards it, and the
    // other classes type a point.
    if (code == kComma) {
        return rule.commaToPoint ? KeyDecision{KeyDecision::Replace, kPoint}
                                 : KeyDecision{KeyDecision::Discard};
    }
    // No set holds these letters, so in every class they step the number instead of typing.
    for (const StepLetter& s : kStepLetters) {
        if (code == s.code) return {KeyDecision::Step, 0, s.key};
    }
    return {KeyDecision::Discard};
}

std::optional<std::string> stepText(FieldClass fieldClass, StepKey key, std::string_view text,
                                    char separator) {
    const NumericKeyRule& rule = numericKeyRule(fieldClass);
    try {
        // The guard reads the text as it stands. For example, in PenSize, D on "1" is refused
        // because 1 is not greater than 1, so D cannot take the size below 1; D on "3" gives "2".
        if (const auto& guard = rule.guards[key]; guard && !(Val(text) > *guard)) {
            return std::nullopt;
        }
        std::string t(text);
        firstCommaToPoint(t);
        const double v = Val(t) + rule.steps[key];
        // A sum that overflows to infinity leaves the text as it is.
        if (!std::isfinite(v)) return std::nullopt;
        std::string result = formatDouble(v, separator);
        // For example, with separator ',' and U on "0.5", the sum is "1,5"; the Parameter class
        // turns it into "1.5" and DialogNumber keeps it.
        if (rule.pointResult) CommaToPoint(result);
        return result;
    } catch (const RuntimeError&) {
        // A number beyond the double range cannot be stepped; the text stays as it is.
        return std::nullopt;
    }
}

}  // namespace curvana::engine
