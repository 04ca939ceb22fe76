/*
 * Checks FigurePreparer::TegnFigur against a fake window that logs every call it receives as one
 * text line, so each test can compare the exact order of window actions. The fixture wires one
 * FakeWindow, one FigureParameters, one RunState and a UniformRandom seeded with 3 into the
 * preparer. Tests set field texts, the pen selection and RunState flags, then read back the log,
 * the figure and the run state. The hooks onTegn and onChange run inside the drawing call and
 * inside field write-backs, so a test can edit fields, press Stop or start a nested preparation at
 * the moment the preparer hands control to the window.
 */
#include "engine/tegn_figur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace curvana::engine {
namespace {

// A parameter window that records what preparation asks of it.
class FakeWindow : public PreparationHost {
public:
    // Fills five fields with readable numbers so that a preparation succeeds with no further
    // setup; tests override single fields to provoke replacements or failures.
    FakeWindow() {
        texts[Field::AmplitudeX] = "2";
        texts[Field::FrequencyX] = "3";
        texts[Field::StepSize] = "100";
        texts[Field::Times] = "1";
        texts[Field::PenSize] = "1";
    }

    FieldTexts fieldTexts() const override { return texts; }
    // Records each write-back as "text <field name> <text>" and only then runs onChange, so a
    // nested reaction sees the new text already stored.
    void setFieldText(Field field, const std::string& text) override {
        texts[field] = text;
        log.push_back("text " + std::string(kFieldNames[index(field)]) + " " + text);
        if (onChange) onChange();
    }
    OptionBoxes optionBoxes() const override { return options; }
    PenSelection penSelection() const override { return pens; }
    WindowSizes windowSizes() const override { return {6528, 4896, 9000}; }
    void applySurface(const SurfaceSettings& s) override {
        log.push_back("surface " + std::to_string(s.DrawMode) + " " + std::to_string(s.FillStyle) +
                      " " + std::to_string(s.DrawWidth));
    }
    void showBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
    void setDrawEnabled(bool enabled) override {
        log.push_back(enabled ? "draw enabled" : "draw disabled");
    }
    void Clean() override { log.push_back("clean"); }
    void eraseProgressLine() override { log.push_back("erase"); }
    // Counts every drawing and runs onTegn inside the call; that is where tests act as if the user
    // edited fields or pressed Stop while the figure was being drawn.
    void Tegn(bool isPreview) override {
        log.push_back(isPreview ? "Tegn preview" : "Tegn");
        ++tegnCalls;
        if (onTegn) onTegn();
    }
    void showMessage(const std::string& text) override { log.push_back("message " + text); }

    FieldTexts texts;
    OptionBoxes options;
    // Default pen selection; with it, the failing-preparation test expects the surface line
    // "surface 13 1 1".
    PenSelection pens{13, -1, 1};
    std::vector<std::string> log;
    int tegnCalls = 0;
    std::function<void()> onTegn;
    std::function<void()> onChange;
};

class TegnFigurTest : public ::testing::Test {
protected:
    FakeWindow window;
    FigureParameters figure;
    RunState run;
    UniformRandom random{3};
    // Declared last because members are built in declaration order, so window, figure, run and
    // random already exist when the preparer is constructed from them.
    FigurePreparer preparer{window, figure, run, random};
};

TEST_F(TegnFigurTest, AFullDrawingRunsTheWindowActionsInOrder) {
    // RotationX "+" is replaced with "0.5/3" before the busy state starts, while the Times text
    // "1,5" is written back as "1.5" after it, with the comma read as a decimal point. The
    // StopRequest set here is cleared by the run. With pens {-4, 20, 2}, the expected surface line
    // is 13 2 1 and PenModeSpecial ends as 4.
    window.texts[Field::RotationX] = "+";
    window.texts[Field::Times] = "1,5";
    window.pens = {-4, 20, 2};
    run.StopRequest = 1;
    EXPECT_TRUE(preparer.TegnFigur(false));
    const std::vector<std::string> expected = {
        "text txtRotationX 0.5/3",
        "busy",
        "text txtTimes 1.5",
        "surface 13 2 1",
        "draw disabled",
        "clean",
        "erase",
        "Tegn",
        "idle",
        "draw enabled",
    };
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.texts[Field::RotationX], "0.5/3");  // the replacement stays
    EXPECT_EQ(run.IsDrawing, 0);
    EXPECT_EQ(run.StopRequest, 0);
    EXPECT_DOUBLE_EQ(figure.AmplitudeX, 2);
    EXPECT_FLOAT_EQ(figure.Times, 1.5f);
    EXPECT_EQ(figure.PenModeSpecial, 4);
}

TEST_F(TegnFigurTest, IsDrawingIsSetWhileTheFigureIsDrawn) {
    int16_t during = 0;
    // Captures IsDrawing from inside the drawing call, the only point at which the flag can be
    // seen set.
    window.onTegn = [&] { during = run.IsDrawing; };
    preparer.TegnFigur(false);
    EXPECT_EQ(during, 1);
    EXPECT_EQ(run.IsDrawing, 0);
}

TEST_F(TegnFigurTest, OnlyAFullDrawingWithAutoCleanCleans) {
    struct Case {
        bool preview;
        int32_t autoClean;
        bool cleans;
    };
    // One preparer is reused across the cases. Only AutoCleanSetting 1 together with a full
    // drawing cleans, so both 0 and 2 count as off.
    for (const Case c : {Case{false, 1, true}, Case{true, 1, false}, Case{false, 0, false},
                         Case{false, 2, false}}) {
        window.log.clear();
        run.AutoCleanSetting = c.autoClean;
        preparer.TegnFigur(c.preview);
        const bool cleaned =
            std::find(window.log.begin(), window.log.end(), "clean") != window.log.end();
        EXPECT_EQ(cleaned, c.cleans) << c.preview << " " << c.autoClean;
    }
}

TEST_F(TegnFigurTest, AFailureRestoresRotationXAndReportsOnlyForAFullDrawing) {
    // The first call leaves a good figure. The second call fails on "1/0" after RotationX was
    // already written as its replacement. Its log shows the failure path: surface applied, the
    // RotationX text put back to "+", busy cleared, drawing re-enabled, then the message. There is
    // no clean, erase or Tegn, so tegnCalls stays at 1 from the first call.
    preparer.TegnFigur(false);
    const FigureParameters good = figure;
    window.texts[Field::RotationX] = "+";
    window.texts[Field::AmplitudeX] = "1/0";

    window.log.clear();
    EXPECT_FALSE(preparer.TegnFigur(false));
    const std::vector<std::string> expected = {
        "text txtRotationX 0.5/3",
        "busy",
        "surface 13 1 1",
        "text txtRotationX +",
        "idle",
        "draw enabled",
        "message An error has occurred\r\nDivision by zero",
    };
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.tegnCalls, 1);
    EXPECT_EQ(run.IsDrawing, 0);
    EXPECT_DOUBLE_EQ(figure.AmplitudeX, good.AmplitudeX);  // the last good figure stays

    window.log.clear();
    // A failing preview also puts RotationX back and re-enables drawing, but it shows no message.
    EXPECT_FALSE(preparer.TegnFigur(true));
    EXPECT_EQ(window.log.back(), "draw enabled");  // a failing preview is silent
    EXPECT_EQ(window.texts[Field::RotationX], "+");
}

TEST_F(TegnFigurTest, SweepsBeyondTheCounterRangeAreAnOverflowAndDrawNothing) {
    struct Case {
        const char* times;
        const char* step;
        bool fits;
    };
    // One sweep is 6 283 200 counter units at step 100 (6 284 000 above 200); the counter is a
    // 32-bit integer, so 341 sweeps fit and 342 do not.
    const Case cases[] = {
        {"341", "100", true},      {"342", "100", false}, {"-341", "100", true},
        {"-342", "100", false},    {"341", "-100", true}, {"342", "-100", false},
        {"341", "300", true},      {"342", "300", false}, {"0.5-341", "100", true},
        {"342-343", "100", false}, {"1e30", "", false},   {"341", "", true},
    };
    // Worked limit: 341 × 6 284 000 = 2 142 844 000 stays under 2 147 483 647, while 342 × 6 283
    // 200 = 2 148 854 400 exceeds it. Negative Times or step values hit the same limit as positive
    // ones, and an empty step still lets 341 fit. Counters are read before each call so that every
    // case checks only its own effect. A failing case must end on the Overflow message and must
    // not clean.
    for (const Case& c : cases) {
        window.texts[Field::Times] = c.times;
        window.texts[Field::StepSize] = c.step;
        window.log.clear();
        const int tegnBefore = window.tegnCalls;
        const int failedBefore = preparer.failedDrawings();
        EXPECT_EQ(preparer.TegnFigur(false), c.fits) << c.times << " " << c.step;
        EXPECT_EQ(window.tegnCalls - tegnBefore, c.fits ? 1 : 0) << c.times << " " << c.step;
        EXPECT_EQ(preparer.failedDrawings() - failedBefore, c.fits ? 0 : 1) << c.times;
        if (!c.fits) {
            EXPECT_EQ(window.log.back(), "message An error has occurred\r\nOverflow") << c.times;
            EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "clean"), 0) << c.times;
        }
        EXPECT_EQ(run.IsDrawing, 0);
    }
    // The preview draws its own sweeps, whatever Times says.
    window.texts[Field::Times] = "1000";
    // Times 1000 would overflow a full drawing by the limits above, yet the preview succeeds.
    EXPECT_TRUE(preparer.TegnFigur(true));
}

TEST_F(TegnFigurTest, AutorunRepeatsUntilStopWithANewRandomFigureEachRound) {
    // With these two fields empty, the four rounds must record FrequencyDivisorX values that are
    // not all equal. StopRequest set inside a round does not end the autorun; only clearing
    // AutorunMode after the fourth Tegn does.
    window.texts[Field::AmplitudeX] = "";
    window.texts[Field::FrequencyX] = "";
    run.AutorunMode = 6;
    std::vector<double> divisors;
    window.onTegn = [&] {
        divisors.push_back(figure.FrequencyDivisorX);
        run.StopRequest = 1;  // the round starts by clearing it again
        // The user edits a field between rounds; the next round reads it.
        window.texts[Field::RadiusX] = std::to_string(window.tegnCalls);
        if (window.tegnCalls == 4) run.AutorunMode = 0;  // Stop pressed
    };
    EXPECT_TRUE(preparer.TegnFigur(false));
    EXPECT_EQ(window.tegnCalls, 4);
    EXPECT_DOUBLE_EQ(figure.RadiusX, 3);  // read in the fourth round
    // StopRequest stays 1 because no further round starts to clear it.
    EXPECT_EQ(run.StopRequest, 1);
    EXPECT_EQ(run.IsDrawing, 0);
    ASSERT_EQ(divisors.size(), 4u);
    EXPECT_FALSE(divisors[0] == divisors[1] && divisors[1] == divisors[2] &&
                 divisors[2] == divisors[3]);
}

TEST_F(TegnFigurTest, AFailingAutorunRoundEndsTheAutorun) {
    run.AutorunMode = 1;
    // The first round leaves RadiusX unreadable, so the second round's preparation fails. Although
    // AutorunMode is still 1, only one Tegn happens and the failure is reported.
    window.onTegn = [&] { window.texts[Field::RadiusX] = "1/0"; };
    EXPECT_FALSE(preparer.TegnFigur(false));
    EXPECT_EQ(window.tegnCalls, 1);
    EXPECT_EQ(window.log.back(), "message An error has occurred\r\nDivision by zero");
}

TEST_F(TegnFigurTest, APreviewDrawsOnceEvenWhileAutorunModeIsSet) {
    run.AutorunMode = 3;
    EXPECT_TRUE(preparer.TegnFigur(true));
    EXPECT_EQ(window.tegnCalls, 1);
}

TEST_F(TegnFigurTest, APreparationDuringAnotherOneOnlyRefillsTheFigure) {
    // A preview asked for by a field change while an autorun figure is drawn, and while a text
    // that the preparation writes back runs its change reaction.
    int nestedResults = 0;
    // Adds 100 for each nested call that returns true and 1 for each that returns false, so a
    // total of 2 means two nested calls, both false.
    auto nestedPreview = [&] { nestedResults += preparer.TegnFigur(true) ? 100 : 1; };
    // Every field write-back by the outer preparation, here the RotationX replacement, starts a
    // nested preview.
    window.onChange = nestedPreview;
    window.texts[Field::RotationX] = "+";
    run.AutorunMode = 1;
    double amplitudeDuringDrawing = 0;
    window.onTegn = [&] {
        window.texts[Field::AmplitudeX] = "5";
        run.StopRequest = 1;  // Stop pressed in the same yield
        nestedPreview();
        amplitudeDuringDrawing = figure.AmplitudeX;
        EXPECT_EQ(run.StopRequest, 1);
        EXPECT_EQ(run.IsDrawing, 1);
        run.AutorunMode = 0;
    };
    EXPECT_TRUE(preparer.TegnFigur(false));
    EXPECT_EQ(nestedResults, 2);  // neither handed a figure to the drawing run
    EXPECT_DOUBLE_EQ(amplitudeDuringDrawing, 5);
    EXPECT_EQ(window.tegnCalls, 1);  // and the nested one did not repeat as an autorun
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "busy"), 1);
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "idle"), 1);
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "clean"), 1);

    // A drawing run under way: the figure is refilled, the window's state left alone.
    run.DrawGuard = true;
    window.log.clear();
    figure.AmplitudeX = 9;
    // With DrawGuard set, the call returns false but still refills the figure from the fields
    // (AmplitudeX goes from 9 back to 5). It logs at most surface entries and draws nothing.
    EXPECT_FALSE(preparer.TegnFigur(true));
    EXPECT_DOUBLE_EQ(figure.AmplitudeX, 5);
    EXPECT_EQ(window.tegnCalls, 1);
    for (const std::string& entry : window.log) {
        // rfind with position 0 checks that the entry starts with "surface".
        EXPECT_TRUE(entry.rfind("surface", 0) == 0) << entry;
    }
    EXPECT_EQ(run.IsDrawing, 0);

    // A nested figure that fails keeps the last good one; a full drawing reports it.
    window.texts[Field::AmplitudeX] = "1/0";
    EXPECT_FALSE(preparer.TegnFigur(false));
    EXPECT_DOUBLE_EQ(figure.AmplitudeX, 5);
    EXPECT_EQ(window.log.back().rfind("message An error has occurred", 0), 0u);
}

}  // namespace
}  // namespace curvana::engine
