/*
 * Tests DrawingMouse, which turns presses, drags, releases, double-clicks and the twist key on the
 * drawing window into changes of the shared run state, the twist settings and the drawing surface.
 * Each test builds a DrawingWorld, a ScriptedMouseHost that records what the mouse asks of the
 * windows, and a DrawingMouse wired to both. The tests drive the mouse the way the window's events
 * would, mostly as press then release. They then read the run fields, the recorded dots and the
 * host's logs. Every expected position is worked out from the 8055 by 6990 twip window that the
 * fixture sets.
 */
#include "engine/drawing_mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "drawing_run_support.h"

namespace curvana::engine {
namespace {

using testing::DrawingWorld;

// Stands in for the windows. It hands out a fixed pen, collects messages and marks, and counts
// dialog openings, with an optional failure while opening.
class ScriptedMouseHost : public MouseHost {
public:
    // The painting test shows what the pen's values do: the second one reaches FillStyle and the
    // text sets the draw width, with "0" giving width 1.
    MousePen mousePen() const override { return pen; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void openTwistDialog() override {
        ++dialogs;
        // The mouse reports this failure to the user as "Error: " followed by the text, through
        // showMessage.
        if (failOpening) throw RuntimeError(5, "Invalid procedure call");
    }

    // Takes the count of drawn items through drawnBefore at the moment of the call. A mark test
    // can then check that the count has not yet grown, which means the mark came before the paint.
    void markPressed(int button, int keys, float x, float y) override {
        // Nothing of the press has reached the picture yet.
        marks.push_back({button, keys, x, y, drawnBefore ? drawnBefore() : 0});
    }

    struct Mark {
        int button, keys;
        float x, y;
        int drawn;
    };
    MousePen pen{-1, 1, "1"};
    std::vector<std::string> messages;
    std::vector<Mark> marks;
    // Left empty unless a test sets it; in that case each mark stores 0 as its drawn count.
    std::function<int()> drawnBefore;
    int dialogs = 0;
    bool failOpening = false;
};

// A drawing window of 8055 by 6990 twips.
class DrawingMouseTest : public ::testing::Test {
protected:
    // Every position, centre and twist value that the tests expect is worked out from this size.
    DrawingMouseTest() { world.drawing.setOuterSize(8055, 6990); }

    // There is no move between the two calls, so the release lands where the press did. That makes
    // it a click, not a drag.
    void click(int button, int keys, float x, float y) {
        mouse.press(button, keys, x, y);
        mouse.release(x, y);
    }

    DrawingWorld world;
    ScriptedMouseHost host;
    DrawingMouse mouse{MouseParts{world.figure, world.run, world.twist, world.colourFunction,
                                  world.plotter, world.drawing, host}};
};

// The record hears of exactly the presses that paint or erase, before they change anything.
TEST_F(DrawingMouseTest, MarkPressedTellsThePressesThatPaintOrErase) {
    struct Case {
        int button, keys;
        bool marks;
    };
    // Shift with any button marks a press, and so does Alt with the left button. Plain presses,
    // Ctrl combinations and right with Alt set points or centres, or do nothing, so they must not
    // mark.
    const Case cases[] = {
        {kLeftButton, kShiftKey, true},
        {kMiddleButton, kShiftKey, true},
        {kLeftButton, kAltKey, true},
        {kRightButton, kShiftKey, true},
        {kLeftButton, kNoKeys, false},
        {kRightButton, kNoKeys, false},
        {kRightButton, kAltKey, false},
        {kLeftButton, kCtrlKey, false},
        {kLeftButton, kCtrlKey | kAltKey, false},
        {kLeftButton, kShiftKey | kCtrlKey, false},
    };
    world.run.CurrentColour = 0xFFFFFF;
    // Counts dots, lines and circles together, so that any kind of painting shows up as growth.
    const auto drawn = [this] {
        return int(world.drawing.dots.size()) + world.drawing.lines + world.drawing.circles;
    };
    host.drawnBefore = drawn;
    for (const Case& c : cases) {
        host.marks.clear();
        const int before = drawn();
        click(c.button, c.keys, 1500, 1200);
        // The streamed button and keys name the failing case in the test output.
        ASSERT_EQ(host.marks.size(), c.marks ? 1u : 0u) << c.button << " " << c.keys;
        if (!c.marks) continue;
        EXPECT_EQ(host.marks[0].button, c.button);
        EXPECT_EQ(host.marks[0].keys, c.keys);
        EXPECT_EQ(host.marks[0].x, 1500);
        EXPECT_EQ(host.marks[0].y, 1200);
        // The count taken inside the mark equals the count from before the click, so the mark was
        // sent before anything was painted.
        EXPECT_EQ(host.marks[0].drawn, before);
        EXPECT_GT(drawn(), before);
    }
    // The second press of a quick Shift+right erase is a mark too; other double-clicks are not.
    host.marks.clear();
    // Only the Shift+right double-click is an erase. A Shift+left double-click reaches no painting
    // code, so it must add no mark.
    mouse.doubleClick(kRightButton, kShiftKey, 300, 300);
    mouse.doubleClick(kLeftButton, kShiftKey, 300, 300);
    ASSERT_EQ(host.marks.size(), 1u);
    EXPECT_EQ(host.marks[0].button, kRightButton);
}

TEST_F(DrawingMouseTest, DragChoosesTheDrawingAreaWhicheverWayItGoes) {
    // A plain left press starts an area drag. While the drag lasts, move returns true.
    mouse.press(kLeftButton, kNoKeys, 3000, 2000);
    EXPECT_TRUE(mouse.areaDragging());
    EXPECT_TRUE(mouse.move(2000, 1000));
    mouse.release(1000, 500);
    EXPECT_FALSE(mouse.areaDragging());
    // The chosen area takes its corner from the smaller coordinates, whatever the direction of the
    // drag. Here the corner is 1000,500 and the size 2000 by 1500.
    EXPECT_EQ(world.run.DrawOffsetX, 1000);
    EXPECT_EQ(world.run.DrawOffsetY, 500);
    // The parts divide the drag's size by the window less 2300 twips across and less 300 down:
    // 8055 − 2300 = 5755 and 6990 − 300 = 6690.
    EXPECT_FLOAT_EQ(world.run.DrawPartX, 2000.0f / 5755.0f);
    EXPECT_FLOAT_EQ(world.run.DrawPartY, 1500.0f / 6690.0f);

    // The same rectangle dragged the other way round must give the same offsets and parts.
    mouse.press(kLeftButton, kNoKeys, 1000, 500);
    mouse.release(3000, 2000);
    EXPECT_EQ(world.run.DrawOffsetX, 1000);
    EXPECT_EQ(world.run.DrawOffsetY, 500);
    EXPECT_FLOAT_EQ(world.run.DrawPartX, 2000.0f / 5755.0f);
}

TEST_F(DrawingMouseTest, ClickOrSmallDragRestoresTheWholeWindow) {
    struct Case {
        float dx, dy;
    };
    // In each case the release is less than 10 twips from the press along at least one axis. Every
    // one of them counts as a click, even the 400 and 500 twip moves along the other axis.
    for (const Case c : {Case{0, 0}, Case{9, 9}, Case{-9, 400}, Case{20, 5}, Case{500, 9}}) {
        world.run.DrawPartX = world.run.DrawPartY = 0.5f;
        world.run.DrawOffsetX = world.run.DrawOffsetY = 777;
        mouse.press(kLeftButton, kNoKeys, 3000, 2000);
        mouse.release(3000 + c.dx, 2000 + c.dy);
        // A click restores the whole window: the parts go back to 1 and both offsets to 233.
        EXPECT_EQ(world.run.DrawOffsetX, 233) << c.dx << " " << c.dy;  // 6990 / 30
        EXPECT_EQ(world.run.DrawOffsetY, 233);
        EXPECT_EQ(world.run.DrawPartX, 1.0f);
        EXPECT_EQ(world.run.DrawPartY, 1.0f);
    }
}

TEST_F(DrawingMouseTest, PlainPressesAreIgnoredWhileAFigureIsDrawn) {
    // While a figure is being drawn, plain left and right presses change nothing.
    world.run.IsDrawing = 1;
    world.run.DrawOffsetX = world.run.DrawOffsetY = 250;
    mouse.press(kLeftButton, kNoKeys, 3000, 2000);
    // The refused press started no drag, so move reports false.
    EXPECT_FALSE(mouse.move(100, 100));
    mouse.release(100, 100);
    EXPECT_EQ(world.run.DrawOffsetX, 250);
    EXPECT_EQ(world.run.DrawPartX, 1.0f);
    mouse.press(kRightButton, kNoKeys, 3000, 2000);
    // The right press left the centre at its starting value of 0, where it would otherwise become
    // 3000.
    EXPECT_EQ(mouse.twistCentreX(), 0);
    // Point-setting presses still work.
    mouse.press(kLeftButton, kCtrlKey, 120, 45);
    EXPECT_EQ(world.run.LastPointX, 120);
    EXPECT_EQ(world.run.LastPointY, 45);
}

TEST_F(DrawingMouseTest, RightPressMarksTheCentreAndDoubleClickOpensTheDialog) {
    click(kRightButton, kNoKeys, 2013.5f, 1747.5f);
    // 2013.5 and 1747.5 both end in .5. Rounding half to even gives 2014 and 1748, not 2013 and
    // 1747.
    EXPECT_EQ(mouse.twistCentreX(), 2014);  // halves to even
    EXPECT_EQ(mouse.twistCentreY(), 1748);
    mouse.doubleClick();
    EXPECT_EQ(host.dialogs, 1);
    // The dialog gets the centre mapped to −1..1 across the window: 2014 / 8055 · 2 − 1 ≈ −0.5.
    EXPECT_FLOAT_EQ(world.twist.XValue, 2014.0f / 8055.0f * 2 - 1);
    EXPECT_FLOAT_EQ(world.twist.YValue, 1748.0f / 6990.0f * 2 - 1);

    // A left press clears the centre: its double-click opens nothing.
    click(kLeftButton, kNoKeys, 500, 500);
    mouse.doubleClick();
    EXPECT_EQ(host.dialogs, 1);
    // After a left press the centre is −1, and with that centre a double-click opens no dialog.
    EXPECT_EQ(mouse.twistCentreX(), -1);

    // A failure while opening is reported; the centre stays changed.
    click(kMiddleButton, kNoKeys, 0, 6990);
    host.failOpening = true;
    mouse.doubleClick();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Error: Invalid procedure call"});
    // The twist values were written before the opening failed, and the failure does not undo them.
    EXPECT_FLOAT_EQ(world.twist.XValue, -1.0f);
    EXPECT_FLOAT_EQ(world.twist.YValue, 1.0f);
}

TEST_F(DrawingMouseTest, StartPointsAndCoordinates) {
    // Ctrl+Alt+left stores the point that the figure radiates from.
    mouse.press(kLeftButton, kCtrlKey | kAltKey, 1200, 915);
    EXPECT_EQ(world.run.RadiateFromX, 1200);
    EXPECT_EQ(world.run.RadiateFromY, 915);
    // Shift+Ctrl with the middle button clears the start point to −1,−1.
    mouse.press(kMiddleButton, kShiftKey | kCtrlKey, 10, 10);
    EXPECT_EQ(world.run.RadiateFromX, -1);
    EXPECT_EQ(world.run.RadiateFromY, -1);
    // With all three keys, the left button only reports the position in a message and sets no
    // start point.
    mouse.press(kLeftButton, kShiftKey | kCtrlKey | kAltKey, 1200, 915);
    EXPECT_EQ(host.messages, std::vector<std::string>{"x=1200  y=915"});
    // The right button stops after the centre.
    mouse.press(kRightButton, kCtrlKey | kAltKey, 30, 30);
    EXPECT_EQ(world.run.RadiateFromX, -1);
}

TEST_F(DrawingMouseTest, ShiftPaintsInTheColourOfThePlaceAltInTheBackground) {
    // Red's Effect is set to 0 before painting. The Shift paint takes CurrentColour as computed by
    // the colour function at the pressed place.
    world.colours.Red.Effect = 0;
    world.run.BackgroundColour = 0x123456;
    world.run.CurrentColour = 0x00FF00;
    host.pen = {-1, 3, "0"};
    mouse.press(kLeftButton, kShiftKey, 4027.5f, 3495);
    ASSERT_EQ(world.drawing.dots.size(), 1u);
    EXPECT_EQ(world.drawing.dots[0].x, 4028);
    EXPECT_EQ(world.drawing.dots[0].y, 3495);
    EXPECT_EQ(world.drawing.dots[0].colour, world.run.CurrentColour);
    // The pen text "0" is raised to a width of 1, so the dot is still visible.
    EXPECT_EQ(world.drawing.props().DrawWidth, 1);  // pen size 0 gives 1
    EXPECT_EQ(world.drawing.props().FillStyle, 3);
    // Painting takes its style from the host's pen and leaves the figure's own pen style at −1.
    EXPECT_EQ(world.figure.Penstyle, -1);

    host.pen = {-1, 0, "4"};
    const Rgb painted = world.run.CurrentColour;
    // Alt paints in the background colour. The colour function is not called, so CurrentColour
    // keeps the value it had.
    mouse.press(kMiddleButton, kAltKey, 100, 200);
    ASSERT_EQ(world.drawing.dots.size(), 2u);
    EXPECT_EQ(world.drawing.dots[1].colour, 0x123456);
    EXPECT_EQ(world.run.CurrentColour, painted);  // the colour function is not asked
    EXPECT_EQ(world.drawing.props().DrawWidth, 4);
    // Painting goes to the drawing window and never to the preview surface.
    EXPECT_TRUE(world.preview.dots.empty());
}

TEST_F(DrawingMouseTest, ShiftWithTheRightButtonErasesAndOtherRightGesturesDoNot) {
    world.run.BackgroundColour = 0x123456;
    world.run.CurrentColour = 0x00FF00;
    host.pen = {-1, 0, "5"};
    click(kRightButton, kNoKeys, 600, 700);  // a twist centre, which erasing keeps
    mouse.press(kRightButton, kShiftKey, 1200, 915);
    ASSERT_EQ(world.drawing.dots.size(), 1u);
    EXPECT_EQ(world.drawing.dots[0].x, 1200);
    EXPECT_EQ(world.drawing.dots[0].y, 915);
    EXPECT_EQ(world.drawing.dots[0].colour, 0x123456);
    EXPECT_EQ(world.drawing.props().DrawWidth, 5);
    EXPECT_EQ(world.run.CurrentColour, 0x00FF00u);  // the colour function is not asked
    EXPECT_EQ(mouse.twistCentreX(), 600);

    // A quick second Shift+right press comes as the double-click event: it erases again and
    // opens no dialog; a plain right double-click still opens it.
    mouse.doubleClick(kRightButton, kShiftKey, 1500, 900);
    ASSERT_EQ(world.drawing.dots.size(), 2u);
    EXPECT_EQ(world.drawing.dots[1].x, 1500);
    EXPECT_EQ(host.dialogs, 0);
    mouse.doubleClick(kRightButton, kNoKeys, 600, 700);
    EXPECT_EQ(host.dialogs, 1);

    // Every other modifier with the right button paints nothing.
    for (int keys : {int(kCtrlKey), int(kAltKey), kShiftKey | kCtrlKey, kShiftKey | kAltKey,
                     kCtrlKey | kAltKey, kShiftKey | kCtrlKey | kAltKey}) {
        // Each of these modifier sets is tried both as a press and as a double-click. None of them
        // may paint, erase or show a message.
        mouse.press(kRightButton, keys, 300, 300);
        mouse.doubleClick(kRightButton, keys, 300, 300);
    }
    EXPECT_EQ(world.drawing.dots.size(), 2u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(DrawingMouseTest, TwistKeyOpensTheDialogAtThePointerAsTheRightDoubleClickDoes) {
    // The twist key opens the dialog with the pointer as the centre, and the centre is rounded
    // half to even as a right press rounds it.
    mouse.twistKey(2013.5f, 1747.5f);
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(mouse.twistCentreX(), 2014);
    EXPECT_FLOAT_EQ(world.twist.XValue, 2014.0f / 8055.0f * 2 - 1);
    EXPECT_FLOAT_EQ(world.twist.YValue, 1748.0f / 6990.0f * 2 - 1);
    // Also after a left press cleared the centre.
    click(kLeftButton, kNoKeys, 500, 500);
    mouse.twistKey(0, 6990);
    EXPECT_EQ(host.dialogs, 2);
    EXPECT_FLOAT_EQ(world.twist.XValue, -1.0f);
    EXPECT_FLOAT_EQ(world.twist.YValue, 1.0f);
    // While a figure is drawn the centre stays, as a right press leaves it then.
    world.run.IsDrawing = 1;
    // While drawing, the key still opens the dialog but keeps the earlier centre, so the twist
    // values remain −1 and 1.
    mouse.twistKey(8055, 0);
    EXPECT_EQ(host.dialogs, 3);
    EXPECT_FLOAT_EQ(world.twist.XValue, -1.0f);
    EXPECT_FLOAT_EQ(world.twist.YValue, 1.0f);
    // Nothing is painted on the way.
    EXPECT_TRUE(world.drawing.dots.empty());
}

TEST_F(DrawingMouseTest, PaintingDuringADrawingLeavesItOnTheDrawingWindow) {
    // The painting presses must leave PreviewActive as they found it, whether it was false or
    // true.
    world.run.IsDrawing = 1;
    world.run.PreviewActive = false;
    mouse.press(kLeftButton, kShiftKey, 300, 300);
    EXPECT_FALSE(world.run.PreviewActive);
    world.run.PreviewActive = true;
    mouse.press(kLeftButton, kAltKey, 300, 300);
    EXPECT_TRUE(world.run.PreviewActive);
    EXPECT_EQ(world.drawing.dots.size(), 2u);
}

TEST_F(DrawingMouseTest, PositionsBeyondTheRangesAreSkipped) {
    // Every combination of the three key bits with buttons 1, 2 and 4 is tried at positions far
    // outside the window. The list includes values near the float maximum.
    for (int keys : {0, 1, 2, 3, 4, 5, 6, 7}) {
        for (int button : {1, 2, 4}) {
            for (float p : {1e6f, -1e6f, 3e38f, 40000.0f}) {
                mouse.press(button, keys, p, p);
                mouse.move(p, p);
                mouse.release(p, p);
                mouse.doubleClick();
            }
        }
    }
    // No press at those positions may paint a dot.
    EXPECT_TRUE(world.drawing.dots.empty());
    EXPECT_NE(world.run.RadiateFromX, 0);
    // A window too small for its divisions keeps the last good values.
    world.drawing.setOuterSize(2300, 300);
    mouse.press(kLeftButton, kNoKeys, 10, 10);
    mouse.release(200, 200);
    // The drag must keep finite parts instead of dividing by zero.
    EXPECT_TRUE(std::isfinite(world.run.DrawPartX));
    EXPECT_TRUE(std::isfinite(world.run.DrawPartY));
}

}  // namespace
}  // namespace curvana::engine
