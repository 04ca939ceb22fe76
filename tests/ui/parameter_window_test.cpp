/*
 * Tests the parameter window that WindowFixture builds: the controls and states it starts with,
 * the message when the definitions file is missing, the layout on a small screen, and the controls
 * that enable or disable one another. Each test that calls useShippedDefinitions does so before
 * setUpWindows, because the definitions are read as the windows are set up. The test that skips
 * that call gets the not-found message and the default settings instead.
 */
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

class ParameterWindowTest : public WindowFixture {};

TEST_F(ParameterWindowTest, StartsWithTheDesignedControlsAndStates) {
    useShippedDefinitions();
    setUpWindows();
    EXPECT_EQ(window->windowTitle(), "Parameters");
    // The expected positions are twips divided by 15 twips to a pixel, in integer division: 1020 /
    // 15 = 68 across and 360 / 15 = 24 down.
    EXPECT_EQ(window->field(Field::AmplitudeX)->geometry(), QRect(1020 / 15, 360 / 15, 53, 19));
    EXPECT_EQ(window->field(Field::CombineY)->geometry().topLeft(), QPoint(1920 / 15, 4680 / 15));
    EXPECT_EQ(window->button("Command1")->text(), "Dra&w");
    EXPECT_EQ(window->button("Command1")->geometry().topLeft(), QPoint(1860 / 15, 7080 / 15));
    // Unlike the other positions, this one is already in pixels.
    EXPECT_EQ(window->button("Command11")->geometry().topLeft(), QPoint(0, 600));
    EXPECT_FALSE(window->button("Command3")->isEnabled());  // Auto Clean is on
    EXPECT_TRUE(window->check("chkAutoClean")->isChecked());
    for (const char* q : {"Check1", "Check2", "Check3", "Check4"}) {
        EXPECT_TRUE(window->check(q)->isChecked()) << q;
    }
    EXPECT_EQ(window->fieldText(Field::StepSize), "100");
    EXPECT_EQ(window->fieldText(Field::Times), "1");
    EXPECT_EQ(window->list("lstPenMode")->count(), 13);
    EXPECT_EQ(window->list("lstPenstyle")->count(), 111);
    EXPECT_EQ(window->list("lstPattern")->count(), 8);
    EXPECT_EQ(window->list("lstPenMode")->currentText(), "Copy Pen");
    EXPECT_EQ(window->list("lstPenstyle")->currentText(), "Dot");
    // "Dot" leaves pattern and ink without effect.
    EXPECT_FALSE(window->list("lstPattern")->isEnabled());
    EXPECT_FALSE(window->button("cmdInk")->isEnabled());
    // Only fields that have a slider are checked, since slider() gives null for the rest; every
    // slider must start hidden.
    for (size_t i = 0; i < kFieldCount; ++i) {
        if (window->slider(static_cast<Field>(i))) {
            EXPECT_TRUE(window->slider(static_cast<Field>(i))->isHidden());
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ParameterWindowTest, MissingDefinitionsFileIsReportedOnceAndTheDefaultsApply) {
    setUpWindows();
    // The ASSERT stops the test before messages[0] is read if there is not exactly one message.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "The file 'vortadef.txt' was not found, so the default settings will be used.");
    // A square window as high as the screen, at the upper left corner.
    EXPECT_DOUBLE_EQ(drawing->heightTwips(), 768 * 15.0);
    // The default window is 768 pixels high at 15 twips each, and square, so both sides are 11520
    // twips.
    EXPECT_DOUBLE_EQ(drawing->widthTwips(), 768 * 15.0);
    EXPECT_FLOAT_EQ(state.run.PreviewRadius, 0.12f);
    EXPECT_EQ(state.run.CurrentColour, 0xFFFFFF);
}

TEST_F(ParameterWindowTest, SmallScreenMovesDrawAndCleanAndRenamesExitAndAutorun) {
    platform.width = 640;
    platform.height = 480;
    useShippedDefinitions();
    setUpWindows();
    ASSERT_FALSE(platform.messages.empty());
    // rfind with start 0 returns 0 only when the text begins with the phrase, so this is a
    // starts-with test.
    EXPECT_EQ(platform.messages[0].text.rfind("The screen resolution is 640 x 480", 0), 0u);
    EXPECT_EQ(window->button("Command1")->geometry().topLeft(), QPoint(40 / 15, 40 / 15));
    EXPECT_EQ(window->button("Command3")->geometry().topLeft(), QPoint(710 / 15, 40 / 15));
    // The button's 855 twips are shrunk by 1.4 and then turned into pixels: 855 / 1.4 / 15 is
    // about 40.71, and int() truncates it to 40.
    EXPECT_EQ(window->button("Command1")->width(), int(855 / 1.4 / 15));
    EXPECT_EQ(window->button("Command2")->text(), "&Quit");
    EXPECT_EQ(window->button("Command17")->text(), "&Go");
    EXPECT_EQ(state.run.PreviewRadius, 0.0f);  // no preview on a 480-pixel screen
}

TEST_F(ParameterWindowTest, PenStyleChoiceEnablesPatternAndInkForClosedShapes) {
    useShippedDefinitions();
    setUpWindows();
    QComboBox* styles = window->list("lstPenstyle");
    styles->setCurrentIndex(styles->findText("Rectangle Fill"));
    EXPECT_TRUE(window->list("lstPattern")->isEnabled());
    EXPECT_TRUE(window->button("cmdInk")->isEnabled());
    window->list("lstPattern")->setCurrentIndex(3);
    styles->setCurrentIndex(styles->findText("Radiate from centre"));
    EXPECT_FALSE(window->list("lstPattern")->isEnabled());
    EXPECT_FALSE(window->button("cmdInk")->isEnabled());
    EXPECT_EQ(window->list("lstPattern")->currentIndex(), 3);  // keeps its selection
}

TEST_F(ParameterWindowTest, AutoCleanBoxEnablesCleanWhenCleared) {
    useShippedDefinitions();
    setUpWindows();
    window->check("chkAutoClean")->setChecked(false);
    EXPECT_TRUE(window->button("Command3")->isEnabled());
    // Clearing the box sets the run setting to 0, and checking it again sets it back to 1, in step
    // with the Clean button.
    EXPECT_EQ(state.run.AutoCleanSetting, 0);
    window->check("chkAutoClean")->setChecked(true);
    EXPECT_FALSE(window->button("Command3")->isEnabled());
    EXPECT_EQ(state.run.AutoCleanSetting, 1);
}

}  // namespace
}  // namespace curvana::test
