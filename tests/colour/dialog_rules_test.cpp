/*
 * Checks the colour dialog's rules through free functions on ColourSettings and Channel. The rules
 * covered are keeping and restoring the cancel copies, storing and reading one end value per
 * slider, and rounding and range-checking slider values and effect indices. It also covers which
 * controls an effect uses, splitting a colour into its channels, and reading the step texts from
 * the dialog and the background. Each failure is checked by the number carried in the RuntimeError
 * it throws.
 */
#include "colour/dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace curvana::colour {
namespace {

TEST(CancelCopies, PutBackTheFiveChannelValuesOnlyWithTheContrastRounded) {
    ColourSettings s;
    // The first five members of a Channel are filled here: by the assertions below they are
    // Contrast, Minimum, Maximum, Effect and Randomize.
    s.Red = {2.5f, 10, 20, 5, 30};
    s.Green = {-3.5f, 40, 50, 17, 0};
    s.Blue = {0.4f, 70, 80, 87, 200};
    const CancelCopies copies = keepCancelCopies(s);

    // Nine values reach past the five copied ones into the channel's end values, which all become
    // 9 here.
    s.Red = {40, 100, 200, 1, 0, 9, 9, 9, 9};
    s.Green = {-50, 0, 0, 0, 100};
    s.Blue = {10, 1, 2, 3, 4};
    s.ReverseX = true;
    s.Xstep = 99;
    // Only the five values kept per channel come back, so ReverseX and Xstep keep what was set
    // after the copies were taken.
    restoreCancelCopies(copies, s);

    // The kept contrast was rounded when the copies were taken: 2.5 becomes 2, -3.5 becomes -4 and
    // 0.4 becomes 0.
    EXPECT_EQ(s.Red.Contrast, 2.0f);  // halves to even
    EXPECT_EQ(s.Red.Minimum, 10);
    EXPECT_EQ(s.Red.Maximum, 20);
    EXPECT_EQ(s.Red.Effect, 5);
    EXPECT_EQ(s.Red.Randomize, 30);
    EXPECT_EQ(s.Green.Contrast, -4.0f);
    EXPECT_EQ(s.Green.Effect, 17);
    EXPECT_EQ(s.Blue.Contrast, 0.0f);
    EXPECT_EQ(s.Blue.Randomize, 200);
    // Series end values, mirrors and steps are not part of the copies.
    EXPECT_EQ(s.Red.EndContrast, 9.0f);
    EXPECT_EQ(s.Red.EndMaximum, 9);
    EXPECT_TRUE(s.ReverseX);
    EXPECT_EQ(s.Xstep, 99.0f);
}

// The rounding into sixteen bits happens in keepCancelCopies, so a contrast of 1e6 fails before
// anything is restored.
TEST(CancelCopies, AContrastBeyondSixteenBitsIsAnOverflow) {
    ColourSettings s;
    s.Blue.Contrast = 1e6f;
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the error number and then rethrows, so EXPECT_THROW still
                // sees the RuntimeError.
                keepCancelCopies(s);
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), err::kOverflow);
                throw;
            }
        },
        RuntimeError);
}

TEST(EndValues, EachSliderStoresAndReadsItsOwnEndValue) {
    struct Case {
        ChannelSlider slider;
        int value;
    };
    for (const Case& c :
         {Case{ChannelSlider::Minimum, 17}, Case{ChannelSlider::Maximum, 200},
          Case{ChannelSlider::Contrast, -30}, Case{ChannelSlider::Randomize, 150}}) {
        // The four end values 6.5, 7, 8 and 9 all differ from every stored value (17, 200, -30,
        // 150), so a store always makes exactly one end value change.
        Channel ch{1.5f, 2, 3, 4, 5, 6.5f, 7, 8, 9};
        const Channel before = ch;
        storeEndValue(ch, c.slider, c.value);
        EXPECT_EQ(endValue(ch, c.slider), c.value);
        // The slider's own setting and the other end values stay.
        EXPECT_EQ(ch.Contrast, before.Contrast);
        EXPECT_EQ(ch.Minimum, before.Minimum);
        EXPECT_EQ(ch.Maximum, before.Maximum);
        EXPECT_EQ(ch.Randomize, before.Randomize);
        int changed = 0;
        for (ChannelSlider other : {ChannelSlider::Minimum, ChannelSlider::Maximum,
                                    ChannelSlider::Contrast, ChannelSlider::Randomize}) {
            // The bool adds as 0 or 1, which counts the end values that differ from the copy taken
            // before the store.
            changed += endValue(ch, other) != endValue(before, other);
        }
        EXPECT_EQ(changed, 1);
    }
    Channel ch;
    ch.EndContrast = 2.5f;  // from a parameter file: not whole
    // endValue gives the stored end contrast back without rounding it.
    EXPECT_EQ(endValue(ch, ChannelSlider::Contrast), 2.5);
}

// The end mark rounds halves to even and then clamps to the slider's range: -1e30 lands on -50 for
// contrast, 300 on 255 for maximum, and -7 on 0 for randomize.
TEST(EndValues, AreMarkedRoundedInsideTheSlidersRange) {
    EXPECT_EQ(endMarkPosition(ChannelSlider::Contrast, 2.5), 2);
    EXPECT_EQ(endMarkPosition(ChannelSlider::Contrast, -3.5), -4);
    EXPECT_EQ(endMarkPosition(ChannelSlider::Contrast, -1e30), -50);
    EXPECT_EQ(endMarkPosition(ChannelSlider::Maximum, 300), 255);
    EXPECT_EQ(endMarkPosition(ChannelSlider::Randomize, -7), 0);
    EXPECT_EQ(endMarkPosition(ChannelSlider::Randomize, 200), 200);
}

TEST(SliderValues, RoundAndMustLieInTheSlidersRange) {
    EXPECT_EQ(sliderValueFor(ChannelSlider::Contrast, 2.5), 2);
    EXPECT_EQ(sliderValueFor(ChannelSlider::Contrast, 0.4), 0);
    EXPECT_EQ(sliderValueFor(ChannelSlider::Contrast, -50), -50);
    EXPECT_EQ(sliderValueFor(ChannelSlider::Minimum, 255), 255);
    EXPECT_EQ(sliderValueFor(ChannelSlider::Randomize, 200), 200);
    struct Bad {
        ChannelSlider slider;
        double value;
        int error;
    };
    for (const Bad& b :
         {Bad{ChannelSlider::Minimum, 256, 380}, Bad{ChannelSlider::Maximum, -1, 380},
          Bad{ChannelSlider::Contrast, 50.6, 380}, Bad{ChannelSlider::Randomize, 201, 380},
          Bad{ChannelSlider::Contrast, 1e9, err::kOverflow}}) {
        try {
            sliderValueFor(b.slider, b.value);
            ADD_FAILURE() << b.value << " was accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), b.error) << b.value;
        }
    }
    // Effect indices run from 0 to 87, and anything outside that throws.
    EXPECT_EQ(effectIndexFor(87), 87);
    EXPECT_THROW(effectIndexFor(88), RuntimeError);
    EXPECT_THROW(effectIndexFor(-1), RuntimeError);
}

// Effect 0 uses neither the maximum nor the contrast, and effect 17 uses the maximum without the
// contrast. Every other effect listed uses both.
TEST(ChannelUse, SelfColouredUsesNeitherMaximumNorContrastEffect17NoContrast) {
    struct Case {
        int effect;
        bool maximum, contrast;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, true}, Case{16, true, true}, Case{17, true, false},
          Case{18, true, true}, Case{61, true, true}, Case{87, true, true}}) {
        const ChannelUse use = controlsUsedBy(c.effect);
        EXPECT_EQ(use.maximum, c.maximum) << c.effect;
        EXPECT_EQ(use.contrast, c.contrast) << c.effect;
    }
}

// The colour's low byte is red and its third byte is blue: 0x123456 splits into red 0x56, green
// 0x34 and blue 0x12.
TEST(SplitColour, PureColoursGoToTheirChannel) {
    struct Case {
        Rgb colour;
        int red, green, blue;
    };
    for (const Case& c :
         {Case{0xFF0000, 0, 0, 255}, Case{0x00FF00, 0, 255, 0}, Case{0x0000FF, 255, 0, 0},
          Case{0x123456, 0x56, 0x34, 0x12}, Case{0, 0, 0, 0}, Case{0xFFFFFF, 255, 255, 255}}) {
        const ChannelValues v = splitColour(c.colour);
        EXPECT_EQ(v.red, c.red) << c.colour;
        EXPECT_EQ(v.green, c.green) << c.colour;
        EXPECT_EQ(v.blue, c.blue) << c.colour;
    }
    // Only values from 0 to 0xFFFFFF are colours, so one past the top and -1 both throw.
    EXPECT_THROW(splitColour(0x1000000), RuntimeError);
    EXPECT_THROW(splitColour(-1), RuntimeError);
}

// OK reads dx, dy and Width; on a 768-pixel screen a step below 1 becomes 11520 / 768 = 15.
TEST(DialogSteps, OkReadsTheLeadingNumbers) {
    struct Case {
        const char *dx, *dy, *width;
        float xstep, ystep;
        int w;
    };
    // This long text is not used by any case below.
    const std::string longText(10000, '7');
    // A step is the leading number of its text, so "2,5" is 2, "  12x" is 12 and "1.5e1" is 15. A
    // step whose size is below 1, including 0, -0.99 or unreadable text, becomes the screen
    // fallback of 15. A width rounds halves to even ("2.5" gives 2), and 0 or unreadable text
    // gives 1.
    for (const Case& c :
         {Case{"0.5", "30", "0", 15, 30, 1}, Case{"2,5", "-4.5", "-3", 2, -4.5f, -3},
          Case{"abc", "", "-", 15, 15, 1}, Case{"  12x", "1.5e1", "2.5", 12, 15, 2},
          Case{"-0.99", "1", "32767", 15, 1, 32767}}) {
        ColourSettings s;
        readDialogSteps(c.dx, c.dy, c.width, 768 * 15, s);
        EXPECT_EQ(s.Xstep, c.xstep) << c.dx;
        EXPECT_EQ(s.Ystep, c.ystep) << c.dy;
        EXPECT_EQ(s.Width, c.w) << c.width;
    }
    // The fallback follows the screen height.
    ColourSettings s;
    // 480 · 15 = 7200 twips, and 7200 / 768 = 9.375.
    readDialogSteps("0", "0", "1", 480 * 15, s);
    EXPECT_EQ(s.Xstep, 9.375f);
}

// The texts are read in order dx, dy, width, and each value is stored before the next text is
// read. An overflow therefore leaves the later settings at their earlier values: a dy of 1e39
// leaves Xstep at 5 and Ystep at its default of 15.
TEST(DialogSteps, ANumberThatDoesNotFitIsAnOverflowAndStopsTheReading) {
    struct Case {
        std::string dx, dy, width;
        float xstep, ystep;  // as left behind
    };
    const std::string huge(10000, '9');
    for (const Case& c : {Case{"1e999", "3", "3", 15, 15}, Case{"5", "1e39", "3", 5, 15},
                          Case{"5", "6", "32768", 5, 6}, Case{"5", "6", huge, 5, 6},
                          Case{huge, "6", "1", 15, 15}}) {
        ColourSettings s;
        // A width of 4 set beforehand shows that every failing case leaves Width untouched.
        s.Width = 4;
        try {
            readDialogSteps(c.dx, c.dy, c.width, 768 * 15, s);
            ADD_FAILURE() << "no error for " << c.dx << " " << c.dy;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::kOverflow);
        }
        EXPECT_EQ(s.Xstep, c.xstep);
        EXPECT_EQ(s.Ystep, c.ystep);
        EXPECT_EQ(s.Width, 4);
    }
}

// Unlike the dialog, the background reading never throws: an unreadable or overflowing step
// becomes 15 and a bad width becomes 1. -32768 counts as bad, while -32767 is kept.
TEST(BackgroundSteps, BadTextsFallBackToFifteenAndOne) {
    struct Case {
        const char *dx, *dy, *width;
        float xstep, ystep;
        int w;
    };
    for (const Case& c :
         {Case{"0.5", "abc", "3", 15, 15, 3}, Case{"30", "-20", "-3", 30, -20, -3},
          Case{"1e999", "1e39", "1e999", 15, 15, 1}, Case{"", "-", "0.4", 15, 15, 1},
          Case{"7", "8", "-32768", 7, 8, 1}, Case{"7", "8", "-32767", 7, 8, -32767}}) {
        ColourSettings s;
        // Starting from a width of 0 shows that an invalid earlier value is not kept; the width
        // falls back to 1 instead.
        s.Width = 0;
        readBackgroundSteps(c.dx, c.dy, c.width, s);
        EXPECT_EQ(s.Xstep, c.xstep) << c.dx;
        EXPECT_EQ(s.Ystep, c.ystep) << c.dy;
        EXPECT_EQ(s.Width, c.w) << c.width;
    }
    // A reading that fails keeps the earlier value when that value is a valid step.
    ColourSettings s;
    s.Xstep = 40;
    s.Width = 6;
    // 1e999 overflows and 99999 does not fit sixteen bits, yet the valid earlier 40 and 6 stay.
    readBackgroundSteps("1e999", "20", "99999", s);
    EXPECT_EQ(s.Xstep, 40.0f);
    EXPECT_EQ(s.Width, 6);
    EXPECT_TRUE(widthAsksForPenMode("-3"));
    // A leading space makes the text not ask for pen mode, and so does an empty text.
    EXPECT_FALSE(widthAsksForPenMode(" -3"));
    EXPECT_FALSE(widthAsksForPenMode(""));
}

}  // namespace
}  // namespace curvana::colour
