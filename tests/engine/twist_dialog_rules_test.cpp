/*
 * Tests the rules behind the twist dialog: the list entry texts and which entries enable the
 * fields, formatting TwistSettings into field texts with a chosen decimal separator, reading field
 * texts back into floats, previewing a list choice without keeping it, and taking the dialog's
 * texts on OK. Reading errors surface as RuntimeError, which the tests expect for values beyond
 * the float range.
 */
#include "engine/twist_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "base/runtime_error.h"

namespace curvana::engine {
namespace {

TEST(TwistDialogRules, ListHasNoEffectThenThirtyFourEffects) {
    EXPECT_EQ(kTwistEntryCount, 35);
    EXPECT_EQ(twistEntryText(0), "No effect");
    EXPECT_EQ(twistEntryText(1), "Effect 1");
    EXPECT_EQ(twistEntryText(34), "Effect 34");
    EXPECT_FALSE(twistFieldsEnabled(0));
    for (int i = 1; i < kTwistEntryCount; ++i) EXPECT_TRUE(twistFieldsEnabled(i)) << i;
}

TEST(TwistDialogRules, CentreOpensCutToTwoDecimalsFactorsUncut) {
    struct Case {
        float value;
        char separator;
        const char* text;
    };
    // Centre values are cut, not rounded, to two decimals, and the cut goes downward: 0.456 gives
    // 0.45 and -0.456 gives -0.46. 0.29 gives 0.28 because the nearest float to 0.29 lies just
    // below it. Whole values drop the fraction, and 3e38 is shown in exponent form.
    const Case cases[] = {
        {-0.456f, '.', "-0.46"}, {0.456f, '.', "0.45"}, {0.29f, '.', "0.28"},  {1.0f, '.', "1"},
        {-1.0f, '.', "-1"},      {0.5f, ',', "0,5"},    {3e38f, '.', "3E+38"},
    };
    for (const Case& c : cases) {
        TwistSettings t;
        t.XValue = t.YValue = c.value;
        const TwistTexts texts = twistTexts(t, c.separator);
        EXPECT_EQ(texts.centreX, c.text) << c.value;
        EXPECT_EQ(texts.centreY, c.text) << c.value;
    }
    TwistSettings t;
    t.XFac[1] = 0.456f;
    t.YFac[4] = -2.5f;
    const TwistTexts texts = twistTexts(t, ',');
    // An untouched factor keeps its default, 2 for the first one; factors are written in full with
    // the requested separator, so 0.456 stays "0,456".
    EXPECT_EQ(texts.factorX[0], "2");
    EXPECT_EQ(texts.factorX[1], "0,456");
    EXPECT_EQ(texts.factorY[4], "-2,5");
}

TEST(TwistDialogRules, FieldReading) {
    struct Case {
        std::string text;
        float value;
    };
    // Empty or blank text reads as 1, and a comma or a dot both serve as the decimal point.
    // Reading stops at the first character that cannot continue a number, so "2/3" gives 2 and
    // "1<5" gives 1. Text with no leading number reads as 0, however long it is.
    const Case cases[] = {
        {"", 1.0f},         {"   ", 1.0f},
        {"1,5", 1.5f},      {" 2.25", 2.25f},
        {"abc", 0.0f},      {"-", 0.0f},
        {"2/3", 2.0f},      {"1<5", 1.0f},
        {"-0,25x", -0.25f}, {std::string(10000, 'a'), 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(readTwistField(c.text), c.value) << c.text;
    // Values past the float maximum throw rather than becoming infinity; 1e39 and -4e38 are
    // already beyond it, as is a run of ten thousand nines.
    for (const std::string& big : {std::string("1e999"), std::string("1e39"), std::string("-4e38"),
                                   std::string(10000, '9')}) {
        EXPECT_THROW(readTwistField(big), RuntimeError) << big.substr(0, 10);
    }
}

TEST(TwistDialogRules, ListClickPreviewsTheChoiceAndLeavesTheRecord) {
    // The chosen effect holds only while the callback runs. X always takes the choice, Y takes it
    // unless keepY is set, and afterwards the record equals its earlier state.
    for (bool keepY : {false, true}) {
        TwistSettings t;
        t.EffectX = 3;
        t.EffectY = 5;
        const TwistSettings before = t;
        int16_t seenX = -1, seenY = -1;
        previewTwistChoice(t, 12, keepY, [&] {
            seenX = t.EffectX;
            seenY = t.EffectY;
        });
        EXPECT_EQ(seenX, 12);
        EXPECT_EQ(seenY, keepY ? 5 : 12);
        EXPECT_EQ(t, before);
    }
    // A failing preview leaves the record as it was too.
    TwistSettings t;
    EXPECT_THROW(previewTwistChoice(t, 7, false, [] { throw RuntimeError(6, "Overflow"); }),
                 RuntimeError);
    EXPECT_EQ(t, TwistSettings{});
}

TEST(TwistDialogRules, OkTakesEffectAndFields) {
    TwistSettings t;
    t.EffectY = 9;
    TwistTexts texts = twistTexts(t, '.');
    texts.centreX = "0,5";
    texts.centreY = "";
    texts.factorX[2] = "1,5";
    texts.factorY[0] = " ";
    texts.factorY[4] = "-3";

    // The OK path reads every text by the field rules, so the blank centreY and factorY[0] become
    // 1, and factorX[1] keeps the 0.5 that twistTexts wrote out. The result is a new record; t is
    // left as passed in.
    const TwistSettings both = takeTwistTexts(t, texts, 4, false);
    EXPECT_EQ(both.EffectX, 4);
    EXPECT_EQ(both.EffectY, 4);
    EXPECT_FLOAT_EQ(both.XValue, 0.5f);
    EXPECT_FLOAT_EQ(both.YValue, 1.0f);
    EXPECT_FLOAT_EQ(both.XFac[2], 1.5f);
    EXPECT_FLOAT_EQ(both.YFac[0], 1.0f);
    EXPECT_FLOAT_EQ(both.YFac[4], -3.0f);
    EXPECT_FLOAT_EQ(both.XFac[1], 0.5f);

    // keepY leaves EffectY at the record's 9 while EffectX takes the chosen 4.
    const TwistSettings keep = takeTwistTexts(t, texts, 4, true);
    EXPECT_EQ(keep.EffectX, 4);
    EXPECT_EQ(keep.EffectY, 9);

    // A single factor out of range makes the whole take throw.
    texts.factorY[3] = "1e999";
    EXPECT_THROW(takeTwistTexts(t, texts, 4, false), RuntimeError);
}

}  // namespace
}  // namespace curvana::engine
