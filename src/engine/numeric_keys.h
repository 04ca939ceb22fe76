#pragma once
// The key rules of every numeric text field of the program: which typed characters a field
// takes, what a comma becomes, and the step keys U, u, D and d that raise or lower the number
// in the field. The fields differ only by their class, and every class is one row of
// kNumericKeyRules. The rules see one character code at a time and keep no state; the window
// side (ui/numeric_field.h) feeds them the keys of a QLineEdit.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fields.h"

namespace curvana::engine {

enum class FieldClass {
    Parameter,      // most X/Y parameter fields
    ParameterPlus,  // X/Y fields that also take "+" (Power 1 X, Stretch X, Radius, Spirals)
    RotationX,      // "+", "(" and ")"
    RotationY,      // "(" and ")", no "+"
    PenSize,
    PenStyleValue,
    StepSize,
    Times,
    // The factor fields of the twisting effect dialog and dx, dy and Width of the colours
    // dialog: the common characters, a stepped result keeps the user's decimal mark.
    DialogNumber,
};

// The step keys, in the order of a rule's steps and guards.
enum StepKey { kStepUp, kStepUpSmall, kStepDown, kStepDownSmall };

struct NumericKeyRule {
    FieldClass fieldClass;
    std::string_view accepted;    // the characters taken as typed, besides the control keys
    bool commaToPoint;            // a typed "," becomes "."; otherwise it is discarded
    std::array<double, 4> steps;  // U, u, D, d
    // A step key with a guard steps only while the field's leading number is greater than it.
    std::array<std::optional<double>, 4> guards;
    bool pointResult;  // every "," of a stepped result becomes "."
};

inline constexpr std::string_view kCommonCharacters = "0123456789-./<";
inline constexpr std::array<double, 4> kTenthSteps = {1, 0.1, -1, -0.1};
inline constexpr std::array<double, 4> kWholeSteps = {1, 1, -1, -1};
inline constexpr std::array<double, 4> kTenSteps = {10, 1, -10, -1};
inline constexpr std::array<std::optional<double>, 4> kNoGuards = {};
inline constexpr std::array<std::optional<double>, 4> kGuardOne = {std::nullopt, std::nullopt, 1.0,
                                                                   1.0};
inline constexpr std::array<std::optional<double>, 4> kGuardTenOne = {std::nullopt, std::nullopt,
                                                                      10.0, 1.0};

inline constexpr NumericKeyRule kNumericKeyRules[] = {
    {FieldClass::Parameter, kCommonCharacters, true, kTenthSteps, kNoGuards, true},
    {FieldClass::ParameterPlus, "0123456789-./<+", true, kTenthSteps, kNoGuards, true},
    {FieldClass::RotationX, "0123456789-./<+()", true, kTenthSteps, kNoGuards, true},
    {FieldClass::RotationY, "0123456789-./<()", true, kTenthSteps, kNoGuards, true},
    {FieldClass::PenSize, "0123456789-<", false, kWholeSteps, kGuardOne, false},
    {FieldClass::PenStyleValue, "0123456789-.", true, kTenSteps, kGuardTenOne, false},
    {FieldClass::StepSize, "0123456789-.<", true, kTenSteps, kGuardTenOne, true},
    {FieldClass::Times, "0123456789-.", true, kWholeSteps, kGuardOne, true},
    {FieldClass::DialogNumber, kCommonCharacters, true, kTenthSteps, kNoGuards, false},
};

const NumericKeyRule& numericKeyRule(FieldClass fieldClass);

// The class of each field of the parameter window.
FieldClass fieldClassOf(Field field);

// What the filter does with one typed character code (control keys arrive as 1 to 26).
struct KeyDecision {
    enum Action {
        Accept,     // the character goes into the field as typed
        Replace,    // `code` goes into the field instead
        Discard,    // nothing goes into the field
        SelectAll,  // Ctrl+A: select the whole text, nothing goes into the field
        Step,       // a step key: stepText with `stepKey`, nothing goes into the field
    };
    Action action = Discard;
    char16_t code = 0;
    StepKey stepKey = kStepUp;
};
KeyDecision filterKey(FieldClass fieldClass, char16_t code);

// The field's text after a step key: the leading number of the text (its first "," read as
// ".") plus the key's step, in general format with at most 15 significant digits and
// `separator` as the decimal mark (then "." where the rule says so). Nothing when the guard
// refuses the step or the text holds a number too large to step; the text then stays.
std::optional<std::string> stepText(FieldClass fieldClass, StepKey key, std::string_view text,
                                    char separator);

}  // namespace curvana::engine
