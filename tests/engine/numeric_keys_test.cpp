/*
 * Checks the rules for keys typed into numeric fields: which class each field of the parameter
 * window has, what each class does with a typed character, and how the step keys change a field's
 * text. filterKey decides per class and character to accept, replace, discard, select all or step;
 * for a step it gives the step key that stepText then applies to the field's text with the user's
 * decimal separator. The rule table is looked up by class through numericKeyRule.
 */
#include "engine/numeric_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace curvana::engine {
namespace {

using A = KeyDecision::Action;
using FC = FieldClass;

TEST(NumericKeys, EveryFieldOfTheWindowHasItsClass) {
    struct Case {
        Field field;
        FieldClass cls;
    };
    // Some quantities differ in class between their axes: power 1 X takes "+" as ParameterPlus
    // while power 1 Y is a plain Parameter.
    const Case cases[] = {
        {Field::AmplitudeX, FC::Parameter},      {Field::Power1X, FC::ParameterPlus},
        {Field::Power1Y, FC::Parameter},         {Field::StretchX, FC::ParameterPlus},
        {Field::StretchY, FC::Parameter},        {Field::RadiusY, FC::ParameterPlus},
        {Field::SpiralMoveY, FC::ParameterPlus}, {Field::RotationX, FC::RotationX},
        {Field::RotationY, FC::RotationY},       {Field::CombineY, FC::Parameter},
        {Field::PenSize, FC::PenSize},           {Field::PenStyleValue, FC::PenStyleValue},
        {Field::StepSize, FC::StepSize},         {Field::Times, FC::Times},
    };
    for (const Case& c : cases) EXPECT_EQ(fieldClassOf(c.field), c.cls) << index(c.field);
    // The lookup must return the table entry itself, checked by address, so no two entries share a
    // class.
    for (const NumericKeyRule& r : kNumericKeyRules) {
        EXPECT_EQ(&numericKeyRule(r.fieldClass), &r);
    }
}

TEST(NumericKeys, TypedCharactersAreAcceptedReplacedOrDiscardedByClass) {
    struct Case {
        FieldClass cls;
        char16_t code;
        KeyDecision::Action action;
        char16_t code2 = 0;  // the replacement
    };
    // U, u, d and D are step keys, not letters, and 'e' and 'E' are discarded, so an exponent
    // cannot be typed. The control codes listed are either accepted, give SelectAll or are
    // discarded as shown.
    const Case cases[] = {
        // Common characters and control keys in a plain parameter field.
        {FC::Parameter, u'7', A::Accept},
        {FC::Parameter, u'-', A::Accept},
        {FC::Parameter, u'.', A::Accept},
        {FC::Parameter, u'/', A::Accept},
        {FC::Parameter, u'<', A::Accept},
        {FC::Parameter, 3, A::Accept},
        {FC::Parameter, 8, A::Accept},
        {FC::Parameter, 22, A::Accept},
        {FC::Parameter, 24, A::Accept},
        {FC::Parameter, 26, A::Accept},
        {FC::Parameter, 1, A::SelectAll},
        {FC::Parameter, u',', A::Replace, u'.'},
        {FC::Parameter, u'+', A::Discard},
        {FC::Parameter, u'(', A::Discard},
        {FC::Parameter, u'a', A::Discard},
        {FC::Parameter, u'e', A::Discard},
        {FC::Parameter, u'E', A::Discard},
        {FC::Parameter, u' ', A::Discard},
        {FC::Parameter, 13, A::Discard},
        {FC::Parameter, 27, A::Discard},
        {FC::Parameter, 2, A::Discard},
        {FC::Parameter, u'\u00e6', A::Discard},
        {FC::Parameter, 0x0667, A::Discard},  // an Arabic-Indic digit is no digit here
        {FC::Parameter, u'U', A::Step},
        {FC::Parameter, u'd', A::Step},
        // "+" on one axis only, "(" and ")" in the rotation fields.
        {FC::ParameterPlus, u'+', A::Accept},
        {FC::ParameterPlus, u')', A::Discard},
        {FC::RotationX, u'+', A::Accept},
        {FC::RotationX, u'(', A::Accept},
        {FC::RotationX, u')', A::Accept},
        {FC::RotationY, u'+', A::Discard},
        {FC::RotationY, u'(', A::Accept},
        // Pen size: whole numbers and series only; a comma is no point there.
        {FC::PenSize, u'5', A::Accept},
        {FC::PenSize, u'<', A::Accept},
        {FC::PenSize, u'.', A::Discard},
        {FC::PenSize, u'/', A::Discard},
        {FC::PenSize, u',', A::Discard},
        {FC::PenStyleValue, u'.', A::Accept},
        {FC::PenStyleValue, u'<', A::Discard},
        {FC::PenStyleValue, u',', A::Replace, u'.'},
        {FC::StepSize, u'<', A::Accept},
        {FC::StepSize, u'/', A::Discard},
        // Times takes a range "2-5" but no fraction and no series.
        {FC::Times, u'-', A::Accept},
        {FC::Times, u'/', A::Discard},
        {FC::Times, u'<', A::Discard},
        {FC::Times, u',', A::Replace, u'.'},
        {FC::DialogNumber, u'/', A::Accept},
        {FC::DialogNumber, u'+', A::Discard},
        {FC::DialogNumber, u',', A::Replace, u'.'},
    };
    for (const Case& c : cases) {
        const KeyDecision d = filterKey(c.cls, c.code);
        EXPECT_EQ(d.action, c.action) << int(c.cls) << " code " << int(c.code);
        // The code returned is checked only where it matters: the replacement for Replace and the
        // typed character unchanged for Accept.
        if (c.action == A::Replace) {
            EXPECT_EQ(d.code, c.code2);
        } else if (c.action == A::Accept) {
            EXPECT_EQ(d.code, c.code);
        }
    }
}

// U adds 1, u adds 0.1, d takes 0.1 and D takes 1, starting from 0 for an empty field or one
// without a leading number. Only the leading number is stepped and the rest is dropped. A comma
// directly after a digit reads as a decimal mark here ("2,5" goes to "3.5"), and large results are
// written in exponent form ("1E+15"). A result of nullopt leaves the text as it was: for a number
// outside the double range, and where a class forbids stepping below its limit, such as pen size
// below 1 or step size D at 10 or less.
TEST(NumericKeys, StepKeysStepTheLeadingNumber) {
    const std::string longNumber(10000, '9');
    struct Case {
        FieldClass cls;
        char16_t key;
        const char* text;
        const char* result;  // nullptr: the text stays
        char separator = '.';
    };
    // In the last cases the separator is a comma: Parameter and StepSize write the result with a
    // point, DialogNumber and PenStyleValue with the comma, and a dialog's "2,1" is read back as
    // 2.1.
    const Case cases[] = {
        // An empty field steps from 0.
        {FC::Parameter, u'U', "", "1"},
        {FC::Parameter, u'u', "", "0.1"},
        {FC::Parameter, u'd', "", "-0.1"},
        {FC::Parameter, u'D', "", "-1"},
        // Fractions and series keep only their leading number.
        {FC::Parameter, u'U', "1/2", "2"},
        {FC::ParameterPlus, u'u', "1<5", "1.1"},
        {FC::Parameter, u'U', "2,5", "3.5"},
        {FC::Parameter, u'U', "1,5,5", "2.5"},
        {FC::Parameter, u'u', "abc", "0.1"},
        {FC::Parameter, u'U', "--", "1"},
        {FC::Parameter, u'U', "//", "1"},
        {FC::Parameter, u'U', "<<<", "1"},
        {FC::Parameter, u'u', "1e3", "1000.1"},
        {FC::Parameter, u'U', "1e15", "1E+15"},
        {FC::Parameter, u'u', "0.00001", "0.10001"},
        {FC::Parameter, u'd', "0.1", "0"},
        {FC::Parameter, u'd', "-0.9", "-1"},
        // A number beyond the double range cannot be stepped.
        {FC::Parameter, u'U', "1e999", nullptr},
        {FC::Parameter, u'U', longNumber.c_str(), nullptr},
        // Pen size: D and d only above 1; u adds a whole one.
        {FC::PenSize, u'd', "1", nullptr},
        {FC::PenSize, u'D', "1", nullptr},
        {FC::PenSize, u'd', "3", "2"},
        {FC::PenSize, u'u', "3", "4"},
        {FC::PenSize, u'U', "", "1"},
        {FC::PenSize, u'd', "", nullptr},
        // Step size: D above 10, d above 1.
        {FC::StepSize, u'D', "10", nullptr},
        {FC::StepSize, u'd', "10", "9"},
        {FC::StepSize, u'D', "11", "1"},
        {FC::StepSize, u'd', "1", nullptr},
        {FC::StepSize, u'U', "100", "110"},
        {FC::PenStyleValue, u'D', "5", nullptr},
        {FC::PenStyleValue, u'd', "5", "4"},
        {FC::PenStyleValue, u'U', "5", "15"},
        {FC::Times, u'd', "1", nullptr},
        {FC::Times, u'D', "2-5", "1"},
        {FC::Times, u'u', "1.5", "2.5"},
        // The user's decimal mark: the parameter window turns it back into a point, the
        // dialogs keep it, and the next step reads it again.
        {FC::Parameter, u'u', "2", "2.1", ','},
        {FC::DialogNumber, u'u', "2", "2,1", ','},
        {FC::DialogNumber, u'u', "2,1", "2,2", ','},
        {FC::PenStyleValue, u'u', "5.5", "6,5", ','},
        {FC::StepSize, u'u', "5.5", "6.5", ','},
    };
    for (const Case& c : cases) {
        const KeyDecision d = filterKey(c.cls, c.key);
        // Every case here must be a step key, so a key that filters to any other action stops the
        // case before stepText runs.
        ASSERT_EQ(d.action, A::Step);
        const auto r = stepText(c.cls, d.stepKey, c.text, c.separator);
        // Only the first 20 characters go into failure messages, so the 10000-digit text does not
        // flood them.
        const std::string shown = std::string(c.text).substr(0, 20);
        if (c.result) {
            ASSERT_TRUE(r.has_value()) << shown << " " << char(c.key);
            EXPECT_EQ(*r, c.result) << shown << " " << char(c.key);
        } else {
            EXPECT_FALSE(r.has_value()) << shown << " " << char(c.key) << " gave " << *r;
        }
    }
}

// Tenth steps are written exactly: five steps down from 0.3 pass through "0" to "-0.2", and thirty
// steps up from there give "2.8" with no rounding residue building up in the text.
TEST(NumericKeys, RepeatedTenthStepsStayExactInTheText) {
    std::string text = "0.3";
    for (const char* expected : {"0.2", "0.1", "0", "-0.1", "-0.2"}) {
        text = stepText(FC::Parameter, kStepDownSmall, text, '.').value();
        EXPECT_EQ(text, expected);
    }
    for (int i = 0; i < 30; ++i) text = stepText(FC::Parameter, kStepUpSmall, text, '.').value();
    EXPECT_EQ(text, "2.8");
}

}  // namespace
}  // namespace curvana::engine
