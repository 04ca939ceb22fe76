/*
 * Drives DrawCommand against FakeWindow, a host that keeps field texts in memory and records every
 * figure the command asks it to draw. A field text of the form start<step<end turns one Draw press
 * into a series of figures, with the field set to each value in turn and its text restored
 * afterwards. A pen-size series also blends the colours from the end settings to the start
 * settings. The tests cover which field runs, stopping, repeats, failed figures, error messages
 * with colour restoration, Preserve, and planDrawCommand's count of figures made without drawing.
 */
#include "engine/draw_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/runtime_error.h"

namespace curvana::engine {
namespace {

// One drawn figure: the text of the field under test and the colours it was drawn with.
struct Drawn {
    std::string text;
    ColourSettings colours;
};

// Implements DrawCommandHost in memory. texts plays the form's fields, run the stop and preserve
// flags, and colours the colour settings the command may change while drawing.
class FakeWindow : public DrawCommandHost {
public:
    std::string fieldText(Field field) const override { return texts[field]; }
    void setFieldText(Field field, const std::string& text) override { texts[field] = text; }
    // Takes a snapshot of the watched field's text and the colours at the moment the command
    // draws. Its return value tells the command whether the figure was drawn, and the default is
    // true.
    bool TegnFigur() override {
        drawn.push_back({texts[watched], colours});
        // Stop a runaway series so that a fault shows as a failed test, not a hang.
        if (drawn.size() >= 1000) run.stands = true;
        return onDraw ? onDraw(static_cast<int>(drawn.size())) : true;
    }
    void Preserve() override { ++preserves; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    ColourSettings& colourSettings() override { return colours; }
    RunState& runState() override { return run; }

    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> t;
        for (const Drawn& d : drawn) t.push_back(d.text);
        return t;
    }

    FieldTexts texts;
    // Only this field's text is recorded per figure, so tests must point it at the field under
    // test.
    Field watched = Field::AmplitudeX;
    ColourSettings colours;
    RunState run;
    std::vector<Drawn> drawn;
    std::vector<std::string> messages;
    int preserves = 0;
    // Called after each figure with its number (1 for the first); returns whether it was drawn.
    std::function<bool(int)> onDraw;
};

using Texts = std::vector<std::string>;

class DrawCommandTest : public ::testing::Test {
protected:
    // Each call builds a fresh DrawCommand on the same window, so no command state carries from
    // one draw to the next.
    void draw() { DrawCommand(window).Command1_Click(); }

    FakeWindow window;
};

TEST_F(DrawCommandTest, OrdinarySeriesDrawsEachValueAndRestoresTheText) {
    struct Case {
        Field field;
        const char* text;
        Texts values;
    };
    // Comma decimals are accepted, a series whose start lies past its end draws nothing, and an
    // end up to 0.0001 short still counts.
    const Case cases[] = {
        {Field::AmplitudeX, "1<0.5<3", {"1", "1.5", "2", "2.5", "3"}},
        {Field::AmplitudeX, "1<0,5<3", {"1", "1.5", "2", "2.5", "3"}},
        {Field::CombineY, "3<-1<1", {"3", "2", "1"}},
        {Field::StepSize, "0<0.1<0.5", {"0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {Field::RadiusX, "3<1<1", {}},
        {Field::RadiusX, "1<1<0.99995", {"1"}},  // within the 0.0001 beyond the end
    };
    for (const Case& c : cases) {
        // The window is reset for each case, because each draw changes its texts, flags and
        // records.
        window = FakeWindow();
        window.watched = c.field;
        window.texts[c.field] = c.text;
        draw();
        EXPECT_EQ(window.drawnTexts(), c.values) << c.text;
        // After the series, the field shows its original series text again.
        EXPECT_EQ(window.texts[c.field], c.text);
        EXPECT_TRUE(window.messages.empty()) << c.text;
    }
}

TEST_F(DrawCommandTest, OnlyTheFirstSeriesFieldRuns) {
    window.watched = Field::FrequencyX;
    window.texts[Field::FrequencyX] = "2<1<4";
    window.texts[Field::RadiusX] = "1<-0.1<0.5";
    window.texts[Field::PenSize] = "-5";
    // While the frequency series runs, the other series fields and the pen size keep their texts.
    window.onDraw = [&](int) {
        EXPECT_EQ(window.texts[Field::RadiusX], "1<-0.1<0.5");
        EXPECT_EQ(window.texts[Field::PenSize], "-5");
        return true;
    };
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"2", "3", "4"}));

    // Amplitude Y comes before Power 1 X, and Rotation Y before Radius Y.
    window = FakeWindow();
    window.watched = Field::AmplitudeY;
    window.texts[Field::Power1X] = "1<1<2";
    window.texts[Field::AmplitudeY] = "5<1<6";
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"5", "6"}));
    window = FakeWindow();
    window.watched = Field::RotationY;
    window.texts[Field::RadiusY] = "1<1<2";
    window.texts[Field::RotationY] = "0<1<1";
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"0", "1"}));
}

TEST_F(DrawCommandTest, TimesAndPenStyleValueTakeNoSeries) {
    window.watched = Field::Times;
    window.texts[Field::Times] = "1<1<3";
    window.texts[Field::PenStyleValue] = "1<1<3";
    draw();
    // The recorded text is the raw series text, so these fields are drawn once as plain values.
    EXPECT_EQ(window.drawnTexts(), (Texts{"1<1<3"}));  // one plain figure
}

TEST_F(DrawCommandTest, PenSizeSeriesRunsFromThickToThinAndBlendsTheColours) {
    window.watched = Field::PenSize;
    window.texts[Field::PenSize] = "-5";
    Channel& red = window.colours.Red;
    red.Minimum = 10;
    red.EndMinimum = 110;
    red.Maximum = 200;
    red.EndMaximum = 0;
    red.Contrast = 4;
    red.EndContrast = -4;
    red.Randomize = 0;
    red.EndRandomize = 5;  // 2.5 half way: rounds to the even 2
    window.colours.Blue.EndMinimum = 40;
    window.colours.Green.EndMaximum = 255;
    draw();

    // "-5" runs from 5 down to 1 in steps of 2.
    EXPECT_EQ(window.drawnTexts(), (Texts{"5", "3", "1"}));
    ASSERT_EQ(window.drawn.size(), 3u);
    struct Expected {
        int16_t redMin, redMax;
        float redContrast;
        int16_t redRandomize, blueMin, greenMax;
    };
    // The first figure uses the end colours and the last uses the start colours. Half way, red
    // minimum is (10 + 110) / 2 = 60 and contrast is (4 − 4) / 2 = 0.
    const Expected expected[] = {
        {110, 0, -4, 5, 40, 255},  // the end values
        {60, 100, 0, 2, 20, 128},  // half way (127.5 rounds to the even 128)
        {10, 200, 4, 0, 0, 0},     // the colours of the Draw press
    };
    for (size_t i = 0; i < 3; ++i) {
        const ColourSettings& c = window.drawn[i].colours;
        EXPECT_EQ(c.Red.Minimum, expected[i].redMin) << i;
        EXPECT_EQ(c.Red.Maximum, expected[i].redMax) << i;
        EXPECT_FLOAT_EQ(c.Red.Contrast, expected[i].redContrast) << i;
        EXPECT_EQ(c.Red.Randomize, expected[i].redRandomize) << i;
        EXPECT_EQ(c.Blue.Minimum, expected[i].blueMin) << i;
        EXPECT_EQ(c.Green.Maximum, expected[i].greenMax) << i;
    }
    // The pen size keeps its rewritten form "1<2<5", while every colour is put back to its value
    // at the Draw press.
    EXPECT_EQ(window.texts[Field::PenSize], "1<2<5");
    EXPECT_EQ(red.Minimum, 10);
    EXPECT_EQ(red.Maximum, 200);
    EXPECT_FLOAT_EQ(red.Contrast, 4);
    EXPECT_EQ(window.colours.Green.Maximum, 0);
}

// Whatever the order of the texts, the larger number is drawn first and the smaller one last.
TEST_F(DrawCommandTest, PenSizeSeriesExchangesStartAndEnd) {
    struct Case {
        const char* text;
        Texts values;
    };
    const Case cases[] = {
        {"2<1<4", {"4", "3", "2"}},
        {"4<1<2", {"4", "3", "2"}},
        {"1,5<0,5<3", {"3", "2.5", "2"}},  // the new end is CInt(1.5) = 2
        {"5<-2<1", {"5", "3", "1"}},
    };
    for (const Case& c : cases) {
        window = FakeWindow();
        window.watched = Field::PenSize;
        window.texts[Field::PenSize] = c.text;
        draw();
        EXPECT_EQ(window.drawnTexts(), c.values) << c.text;
        EXPECT_EQ(window.texts[Field::PenSize], c.text);
    }
}

TEST_F(DrawCommandTest, StopEndsTheSeriesAfterTheFigureUnderWay) {
    window.texts[Field::AmplitudeX] = "1<1<10";
    window.run.stands = true;  // an old stop request does not count
    window.onDraw = [&](int n) {
        if (n == 3) window.run.stands = true;
        return true;
    };
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"1", "2", "3"}));
    // The stop request is cleared once the series ends, so it cannot stop the next Draw press.
    EXPECT_FALSE(window.run.stands);
    EXPECT_EQ(window.texts[Field::AmplitudeX], "1<1<10");
}

TEST_F(DrawCommandTest, AStepThatCannotMoveRepeatsUntilStop) {
    // A step of 0, or a step of 1 added to 1e20 where the double cannot change, repeats the same
    // value until the seventh figure sets stop.
    for (const char* text : {"1<0<5", "1e20<1<2e20", "-1e20<-1<-2e20"}) {
        window = FakeWindow();
        window.texts[Field::AmplitudeX] = text;
        window.onDraw = [&](int n) {
            if (n == 7) window.run.stands = true;
            return true;
        };
        draw();
        ASSERT_EQ(window.drawn.size(), 7u) << text;
        EXPECT_EQ(window.drawn.front().text, window.drawn.back().text) << text;
        EXPECT_EQ(window.texts[Field::AmplitudeX], text);
    }
}

TEST_F(DrawCommandTest, AFailedFigureEndsARepeatButNotAMovingSeries) {
    window.texts[Field::AmplitudeX] = "1<0<5";
    // A repeat ends at its first failed figure, while the moving series below carries on past
    // figure 2.
    window.onDraw = [](int) { return false; };
    draw();
    EXPECT_EQ(window.drawn.size(), 1u);

    window = FakeWindow();
    window.texts[Field::AmplitudeX] = "1<1<3";
    window.onDraw = [](int n) { return n != 2; };
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"1", "2", "3"}));
}

TEST_F(DrawCommandTest, CommandErrorsRestoreColoursAndTexts) {
    struct Case {
        Field field;
        const char* text;
        const char* textAfter;
        size_t figures;
        const char* message;
    };
    // Each case fails before drawing, except the last, which draws once before failing.
    const Case cases[] = {
        {Field::AmplitudeX, "1,5<2", "1,5<2", 0, "Invalid procedure call or argument"},
        {Field::OffsetY, "1<1<1e400", "1<1<1e400", 0, "Overflow"},
        {Field::PenSize, "-1", "1<2<1", 0, "Overflow"},  // start and end equal: 0 / 0
        {Field::PenSize, "3<1<3", "3<1<3", 0, "Overflow"},
        {Field::PenSize, "1e10<1<1e11", "1e10<1<1e11", 0, "Overflow"},
        // The second value lies just below the end: blending runs past the end colour and
        // overflows after one figure has been drawn with the end colours.
        {Field::PenSize, "3<2.00005<1", "3<2.00005<1", 1, "Overflow"},
    };
    for (const Case& c : cases) {
        window = FakeWindow();
        window.watched = c.field;
        window.texts[c.field] = c.text;
        // These colour values must read the same after every error as before it.
        window.colours.Red.Minimum = 32767;
        window.colours.Red.EndMinimum = -32768;
        window.colours.Blue.Contrast = 7;
        window.colours.Blue.EndContrast = -7;
        draw();
        EXPECT_EQ(window.drawn.size(), c.figures) << c.text;
        EXPECT_EQ(window.texts[c.field], c.textAfter) << c.text;
        EXPECT_EQ(window.colours.Red.Minimum, 32767) << c.text;
        EXPECT_FLOAT_EQ(window.colours.Blue.Contrast, 7) << c.text;
        // Every error produces exactly one message, with the error text on the second line.
        EXPECT_EQ(window.messages, (Texts{std::string("An error has occurred\r\n") + c.message}))
            << c.text;
    }
    // The last case did draw with the end colours before failing.
    EXPECT_EQ(window.drawn.at(0).colours.Red.Minimum, -32768);
}

TEST_F(DrawCommandTest, PlainFigureAndPreserve) {
    window.texts[Field::AmplitudeX] = "2";
    draw();
    EXPECT_EQ(window.drawnTexts(), (Texts{"2"}));
    EXPECT_EQ(window.preserves, 0);

    // The window is not reset, so preserves still counts from 0 and only the series press
    // preserves.
    window.run.AutoPreserve = true;
    window.onDraw = [&](int) {
        EXPECT_EQ(window.preserves, 1);  // preserved before the first figure
        return true;
    };
    window.texts[Field::AmplitudeX] = "1<1<2";
    draw();
    EXPECT_EQ(window.preserves, 1);
}

// The plan counts what the command draws, without drawing.
TEST_F(DrawCommandTest, PlanCountsTheFiguresTheCommandDraws) {
    struct Case {
        Field field;
        const char* text;
        std::optional<Field> seriesField;
        int64_t figures;
    };
    const Case cases[] = {
        {Field::AmplitudeX, "2", std::nullopt, 1},
        {Field::AmplitudeX, "1<0.5<3", Field::AmplitudeX, 5},
        {Field::FrequencyY, "1<0,5<3", Field::FrequencyY, 5},
        {Field::StepSize, "0<0.1<0.5", Field::StepSize, 6},
        {Field::CombineY, "3<-1<1", Field::CombineY, 3},
        {Field::RadiusX, "3<1<1", Field::RadiusX, 0},
        {Field::PenSize, "-5", Field::PenSize, 3},
        {Field::PenSize, "2<1<4", Field::PenSize, 3},
        {Field::PenSize, "3<1<3", Field::PenSize, 0},  // refused: start equals end
        {Field::PenSize, "5<0<1", Field::PenSize, 0},  // a step of -0 stays short of the end
        {Field::PenSize, "4", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        window = FakeWindow();
        window.texts[c.field] = c.text;
        // A limit of 10000 is far above every case here, so none is cut short.
        const DrawPlan plan = planDrawCommand(window.texts, 10000);
        EXPECT_EQ(plan.seriesField, c.seriesField) << c.text;
        EXPECT_EQ(plan.figures, c.figures) << c.text;
        EXPECT_FALSE(plan.endless) << c.text;
        draw();
        // The plan must count exactly the figures the command then draws.
        EXPECT_EQ(static_cast<int64_t>(window.drawn.size()), plan.figures) << c.text;
    }

    // The first series field in the command's order wins, as in the command.
    FieldTexts texts;
    // FrequencyX wins over RadiusX and PenSize, whatever the order in which the texts are set.
    texts[Field::RadiusX] = "1<-0.1<0.5";
    texts[Field::FrequencyX] = "2<1<4";
    texts[Field::PenSize] = "-9";
    EXPECT_EQ(planDrawCommand(texts, 10000).seriesField, Field::FrequencyX);
}

TEST_F(DrawCommandTest, PlanFindsEndlessAndOverlongSeries) {
    struct Case {
        Field field;
        const char* text;
        bool endless;
        int64_t figures;  // counted up to the limit + 1
    };
    // With a limit of 10, counting stops at 11. A step that cannot move the value is reported as
    // endless with a count of 1.
    const Case cases[] = {
        {Field::AmplitudeX, "1<0<3", true, 1},
        {Field::AmplitudeX, "1e17<1<2e17", true, 1},  // a step too small to move the value
        {Field::AmplitudeX, "1<1<10", false, 10},
        {Field::AmplitudeX, "1<1<11", false, 11},
        {Field::AmplitudeX, "1<1<1e9", false, 11},
    };
    for (const Case& c : cases) {
        FieldTexts texts;
        texts[c.field] = c.text;
        const DrawPlan plan = planDrawCommand(texts, 10);
        EXPECT_EQ(plan.endless, c.endless) << c.text;
        EXPECT_EQ(plan.figures, c.figures) << c.text;
    }
    FieldTexts malformed;
    malformed[Field::OffsetX] = "1<2";
    // A two-part text is malformed, so the plan throws RuntimeError instead of returning.
    EXPECT_THROW(planDrawCommand(malformed, 10), RuntimeError);
}

}  // namespace
}  // namespace curvana::engine
