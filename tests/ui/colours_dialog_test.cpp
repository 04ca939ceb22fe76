// The "Colors" dialog through its real widgets, opened from the parameter window's Color button.

#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <fstream>
#include <sstream>

#include "mouse.h"
#include "ui/colours/colours_dialog.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

// Each test starts from windows set up by setUpWindows with the platform's message list emptied,
// so a later check that no message appeared only sees what the test itself caused.
class ColoursDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        setUpWindows();
        platform.messages.clear();
    }
    // Clicks the parameter window's "Command7" button and returns the dialog the window then
    // holds; it throws instead of returning null, so a test stops where no dialog appeared, and
    // the reference is only good until OK, cancel or close, after which coloursDialog() is null.
    ui::ColoursDialog& open() {
        window->button("Command7")->click();
        ui::ColoursDialog* d = window->coloursDialog();
        if (d == nullptr) throw std::runtime_error("no Colors dialog");
        return *d;
    }
    // Sends a key press alone, with no release, straight to the widget, so it needs no focus and
    // its handlers have run when this returns.
    static void pressKey(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    // Whether the pixel of the drawing at a point in twips has the colour.
    QRgb drawingPixel(int x, int y) const {
        // Twips become pixels by integer division by 15, so 4000 twips is pixel 266; the mask
        // drops alpha so the result compares with a plain 0xRRGGBB value.
        return drawing->surface().image().pixel(x / 15, y / 15) & 0xFFFFFF;
    }
};

// The slider holds integers, so the contrast is shown rounded with halves going to the even
// neighbour: 2.5 shows as 2 and -3.5 as -4; the brace lists give the contrast first, the maximum
// third and the effect fourth, as the assertions below read them.
TEST_F(ColoursDialogTest, OpensWithTheSettingsAndTheContrastRounded) {
    state.colour.Red = {2.5f, 10, 200, 1, 30};
    state.colour.Green = {0.4f, 0, 0, 0, 0};
    state.colour.Blue = {-3.5f, 5, 6, 87, 0};
    state.colour.ReverseY = true;
    state.colour.Xstep = 2.5f;
    state.colour.Width = -3;
    ui::ColoursDialog& d = open();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Colors");
    EXPECT_EQ(d.effectList("cboGreenEffect")->count(), 88);
    EXPECT_EQ(d.effectList("cboGreenEffect")->itemText(78), "Two color horisontal");
    EXPECT_EQ(d.effectList("cboBlueEffect")->currentIndex(), 87);
    EXPECT_EQ(d.slider("scrRedMaximum")->value(), 200);
    EXPECT_EQ(d.slider("scrRedContrast")->value(), 2);
    EXPECT_EQ(state.colour.Red.Contrast, 2.0f);    // the slider's reaction wrote it back
    // Green's 0.4 rounds to 0, where the slider already stands, so no change reaction runs and the
    // state keeps 0.4 until OK.
    EXPECT_EQ(state.colour.Green.Contrast, 0.4f);  // the slider did not move
    EXPECT_EQ(state.colour.Blue.Contrast, -4.0f);
    EXPECT_TRUE(d.check("chkReverseY")->isChecked());
    EXPECT_FALSE(d.check("chkReverseX")->isChecked());
    EXPECT_EQ(d.field("txtXstep")->text(), "2.5");
    EXPECT_EQ(d.field("txtWidth")->text(), "-3");
    // The sample was drawn; CurrentColour is the colour of its last dot.
    const QRgb last = d.surface().shown().pixel(5200 / 15, 4400 / 15) & 0xFFFFFF;
    EXPECT_EQ(static_cast<Rgb>(qRed(last) + 256 * qGreen(last) + 65536 * qBlue(last)),
              state.run.CurrentColour);
    // OK takes the contrast from its slider.
    d.button("cmdColorOK")->click();
    // OK overwrote Green's 0.4 with the slider's 0.
    EXPECT_EQ(state.colour.Green.Contrast, 0.0f);
    EXPECT_EQ(window->coloursDialog(), nullptr);
    EXPECT_TRUE(platform.messages.empty());
}

// Slider and effect changes reach the state at once, and cancel restores them, while the mirror
// check, the series end value stored by Space and the unread step field are left as they are.
TEST_F(ColoursDialogTest, CancelPutsTheChannelsBackButKeepsMirrorsAndEndValues) {
    state.colour.Red.Minimum = 20;
    const int16_t greenBefore = state.colour.Green.Maximum;
    ui::ColoursDialog& d = open();
    d.slider("scrRedMinimum")->setValue(100);
    EXPECT_EQ(state.colour.Red.Minimum, 100);  // live
    d.effectList("cboRedEffect")->setCurrentIndex(5);
    d.check("chkReverseX")->setChecked(true);
    d.slider("scrGreenMaximum")->setValue(200);
    // Taken before the cancel, it shows the slider had written 200 live.
    const int16_t greenMaximum = state.colour.Green.Maximum;
    pressKey(d.slider("scrGreenMaximum"), Qt::Key_Space);
    d.field("txtXstep")->setText("40");
    // Escape on a text field reaches the dialog and acts as its cancel button.
    pressKey(d.field("txtXstep"), Qt::Key_Escape);  // the cancel button

    EXPECT_EQ(window->coloursDialog(), nullptr);
    EXPECT_EQ(state.colour.Red.Minimum, 20);
    EXPECT_EQ(state.colour.Red.Effect, 0);
    EXPECT_EQ(state.colour.Green.Maximum, greenBefore);
    EXPECT_EQ(greenMaximum, 200);
    EXPECT_TRUE(state.colour.ReverseX);
    EXPECT_EQ(state.colour.Green.EndMaximum, 200);
    // Still 15: cancel never reads the "40" typed into the step field.
    EXPECT_EQ(state.colour.Xstep, 15.0f);
}

TEST_F(ColoursDialogTest, SpaceOnASliderSetsTheEndValueOnly) {
    ui::ColoursDialog& d = open();
    d.slider("scrGreenMaximum")->setValue(200);
    // Written after the slider moved, so if Space wrote the channel value too, Maximum would no
    // longer be 7.
    state.colour.Green.Maximum = 7;  // shows that Space does not write the value itself
    pressKey(d.slider("scrGreenMaximum"), Qt::Key_Space);
    EXPECT_EQ(state.colour.Green.EndMaximum, 200);
    EXPECT_EQ(state.colour.Green.Maximum, 7);
    d.slider("scrBlueContrast")->setValue(-30);
    pressKey(d.slider("scrBlueContrast"), Qt::Key_Space);
    EXPECT_EQ(state.colour.Blue.EndContrast, -30.0f);
    // Red stays 0: Space touches only the property of the slider it was pressed on.
    EXPECT_EQ(state.colour.Red.EndContrast, 0.0f);
}

// The close box keeps what sliders wrote live but, unlike OK, reads neither the step nor the width
// field, so "99" and "abc" leave Xstep 15 and Width 1.
TEST_F(ColoursDialogTest, TheCloseBoxKeepsTheLiveChangesAndReadsNoSteps) {
    ui::ColoursDialog& d = open();
    d.slider("scrBlueRandomize")->setValue(50);
    d.field("txtXstep")->setText("99");
    d.field("txtWidth")->setText("abc");
    d.close();
    EXPECT_EQ(window->coloursDialog(), nullptr);
    EXPECT_EQ(state.colour.Blue.Randomize, 50);
    EXPECT_EQ(state.colour.Xstep, 15.0f);
    EXPECT_EQ(state.colour.Width, 1);
    // The next opening sets the dialog up anew.
    ui::ColoursDialog& again = open();
    // Reopening reads the state again: the kept randomize value shows, and the field shows 15, not
    // the abandoned 99.
    EXPECT_EQ(again.slider("scrBlueRandomize")->value(), 50);
    EXPECT_EQ(again.field("txtXstep")->text(), "15");
}

TEST_F(ColoursDialogTest, EffectsEnableTheControlsTheyUse) {
    ui::ColoursDialog& d = open();
    struct Case {
        int effect;
        bool maximum, contrast;
    };
    // Effect 0 uses neither control, 17 only the maximum, 1 and 87 both; each row checks the
    // slider, its caption and its value label together.
    for (const Case& c : {Case{1, true, true}, Case{0, false, false}, Case{17, true, false},
                          Case{87, true, true}}) {
        d.effectList("cboBlueEffect")->setCurrentIndex(c.effect);
        EXPECT_EQ(state.colour.Blue.Effect, c.effect);
        EXPECT_EQ(d.slider("scrBlueMaximum")->isEnabled(), c.maximum) << c.effect;
        EXPECT_EQ(d.label("lblBlueMaximum")->isEnabled(), c.maximum) << c.effect;
        EXPECT_EQ(d.slider("scrBlueContrast")->isEnabled(), c.contrast) << c.effect;
        EXPECT_EQ(d.label("lblBlueContrast")->isEnabled(), c.contrast) << c.effect;
        EXPECT_EQ(d.label("lblBlueMaximumValue")->isEnabled(), c.maximum) << c.effect;
        EXPECT_EQ(d.label("lblBlueContrastValue")->isEnabled(), c.contrast) << c.effect;
        // The other channels keep theirs.
        EXPECT_FALSE(d.slider("scrRedMaximum")->isEnabled());
    }
}

TEST_F(ColoursDialogTest, PaletteSetsTheBoundsOfEveryChannel) {
    ui::ColoursDialog& d = open();
    // The platform answers colour picks from this queue: first 0xFF0000, which in red + 256 *
    // green + 65536 * blue packing is pure blue, then nothing, as when the picker is cancelled.
    platform.colours = {0xFF0000, std::nullopt};  // pure blue, then cancelled
    d.button("cmdPalette")->click();
    EXPECT_EQ(state.colour.Red.Minimum, 0);
    EXPECT_EQ(state.colour.Red.Maximum, 0);
    EXPECT_EQ(state.colour.Green.Maximum, 0);
    EXPECT_EQ(state.colour.Blue.Minimum, 255);
    EXPECT_EQ(state.colour.Blue.Maximum, 255);
    EXPECT_EQ(d.slider("scrBlueMaximum")->value(), 255);
    EXPECT_EQ(state.run.CurrentColour, 0xFF0000);  // the sample is blue now
    // The cancelled pick changes no bound and shows no message.
    d.button("cmdPalette")->click();
    EXPECT_EQ(state.colour.Blue.Minimum, 255);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ColoursDialogTest, OkReadsTheStepsAndAFailedReadingKeepsTheDialogOpen) {
    platform.height = 480;
    struct Case {
        const char *dx, *dy, *width;
        float xstep, ystep;
        int w;
    };
    // "2,5" reads as 2, reading stopping at the comma; "0.5", "-", "" and "abc" give 9.375 at this
    // platform height (15 at the fixture's default, as a later test shows); width "0" becomes 1,
    // "-7" is kept and "2.5" becomes 2.
    for (const Case& c :
         {Case{"0.5", "2,5", "0", 9.375f, 2, 1}, Case{"-", "", "-7", 9.375f, 9.375f, -7},
          Case{"30", "abc", "2.5", 30, 9.375f, 2}}) {
        ui::ColoursDialog& d = open();
        d.field("txtXstep")->setText(c.dx);
        d.field("txtYstep")->setText(c.dy);
        d.field("txtWidth")->setText(c.width);
        // Return on the width field presses the default button, OK.
        pressKey(d.field("txtWidth"), Qt::Key_Return);  // the default button
        EXPECT_EQ(window->coloursDialog(), nullptr) << c.dx;
        EXPECT_EQ(state.colour.Xstep, c.xstep) << c.dx;
        EXPECT_EQ(state.colour.Ystep, c.ystep) << c.dy;
        EXPECT_EQ(state.colour.Width, c.w) << c.width;
    }
    // Each width is too large to store, 40000 included; OK then shows one overflow message and
    // leaves the dialog open, and cancel closes it so the next pass opens it afresh.
    for (const std::string& bad :
         {std::string("1e999"), std::string(10000, '9'), std::string("40000")}) {
        ui::ColoursDialog& d = open();
        d.field("txtWidth")->setText(QString::fromStdString(bad));
        d.button("cmdColorOK")->click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages.back().text, "ColorClick: Overflow");
        EXPECT_EQ(window->coloursDialog(), &d);  // still open
        platform.messages.clear();
        d.button("cmdColorAnnuller")->click();
    }
}

TEST_F(ColoursDialogTest, ASettingTheSlidersCannotShowEndsTheSetUpWithAMessage) {
    // 300 lies beyond what the blue sliders accept, so setting them up fails.
    state.colour.Blue.Minimum = 300;  // from a damaged parameter file
    ui::ColoursDialog& d = open();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Ops\u00E6t form: Invalid property value");
    EXPECT_TRUE(d.isVisible());
    // Red was set before blue; green after it was not.
    EXPECT_EQ(d.effectList("cboRedEffect")->currentIndex(), 0);
    EXPECT_EQ(d.effectList("cboGreenEffect")->currentIndex(), -1);
}

TEST_F(ColoursDialogTest, CtrlClickSwitchesTheSampleOffAndAltClickOn) {
    state.colour.Red = {0, 0, 255, 1, 0};
    ui::ColoursDialog& d = open();
    // The argument is the modifier mask of the later press test: 2 (Ctrl) switches the sample off,
    // leaving its pen width 1, 4 (Alt) on with width 5, and 1 (Shift) toggles persistent drawing.
    d.backgroundGesture(2);
    EXPECT_EQ(d.samplePenWidth(), 1);
    state.run.CurrentColour = 42;
    d.slider("scrRedMaximum")->setValue(100);
    // While the sample is off, a slider change draws nothing, so CurrentColour keeps the 42
    // written just before.
    EXPECT_EQ(state.run.CurrentColour, 42);  // no sample drawn
    d.backgroundGesture(4);
    EXPECT_EQ(d.samplePenWidth(), 5);
    EXPECT_NE(state.run.CurrentColour, 42);
    const bool persistent = d.persistentDrawing();
    d.backgroundGesture(1);
    EXPECT_NE(d.persistentDrawing(), persistent);
}

// Presses of any button on the dialog itself, where the sample is, are its background
// presses; a double click is one press; labels, frames and boxes keep theirs.
TEST_F(ColoursDialogTest, OnlyPressesOnTheDialogItselfAreBackgroundPresses) {
    ui::ColoursDialog& d = open();
    // 4210, 3410 twips is pixel (280, 227), on the dialog where the sample lies.
    const QPoint sample(4210 / 15, 3410 / 15);
    const bool persistent = d.persistentDrawing();
    // A double click counts as one press: Shift toggles persistent drawing once, so the flag
    // differs from before.
    mouseDoubleClick(&d, Qt::LeftButton, Qt::ShiftModifier, sample);
    EXPECT_NE(d.persistentDrawing(), persistent);

    // A disabled slider is included to show that a control which takes no input still does not
    // pass its presses on to the dialog.
    d.effectList("cboBlueEffect")->setCurrentIndex(0);  // disables the blue Maximum slider
    ASSERT_FALSE(d.slider("scrBlueMaximum")->isEnabled());
    std::vector<QWidget*> notBackground = {d.findChild<QGroupBox*>("fraRed"),
                                           d.slider("scrBlueMaximum")};
    for (const char* name : {"lblXstep", "lblYstep", "lblWidth", "lblRedMinimum",
                             "lblGreenContrastValue", "lblBlueMaximum"}) {
        notBackground.push_back(d.label(name));
    }
    for (QWidget* w : notBackground) {
        ASSERT_NE(w, nullptr);
        // Were any of these a background press, Ctrl would switch the sample off and the Shift
        // double click would toggle persistent drawing back.
        mouseClick(w, Qt::LeftButton, Qt::ControlModifier);
        mouseDoubleClick(w, Qt::RightButton, Qt::ShiftModifier);
    }
    QCheckBox* box = d.check("chkRotate");  // beside its caption
    // This press lands inside the check box's own widget, beside its caption; it neither checks
    // the box nor counts as a press on the dialog.
    mouseClick(box, Qt::LeftButton, Qt::ControlModifier, QPoint(box->width() - 1, 5));
    EXPECT_EQ(d.samplePenWidth(), 5) << "Ctrl on a control switched the sample off";
    EXPECT_NE(d.persistentDrawing(), persistent) << "Shift on a control switched it back";
    EXPECT_FALSE(box->isChecked());

    // Any button counts on the dialog itself: Ctrl with the right button switches the sample off,
    // Alt with the middle button at (3, 3) on again.
    mouseClick(&d, Qt::RightButton, Qt::ControlModifier, sample);
    EXPECT_EQ(d.samplePenWidth(), 1);
    mouseClick(&d, Qt::MiddleButton, Qt::AltModifier, QPoint(3, 3));
    EXPECT_EQ(d.samplePenWidth(), 5);
}

TEST_F(ColoursDialogTest, SlidersShowTheirValuesAndTheirSeriesEndValues) {
    state.colour.Red.Minimum = 10;
    state.colour.Green.EndMaximum = 255;
    ui::ColoursDialog& d = open();
    EXPECT_EQ(d.label("lblRedMinimumValue")->text(), "10");
    d.slider("scrBlueContrast")->setValue(-30);
    EXPECT_EQ(d.label("lblBlueContrastValue")->text(), "-30");

    // The cast is safe only if the dialog builds its channel sliders as ChannelSliderBar, which
    // the end-mark checks below need.
    auto* bar = static_cast<ui::ChannelSliderBar*>(d.slider("scrGreenMaximum"));
    bar->setValue(200);
    EXPECT_EQ(d.label("lblGreenMaximumValue")->text(), "200");
    // The mark stands for Green's EndMaximum, 255 from before opening; Space then stores the shown
    // 200 and the mark moves left.
    const int at255 = bar->endMarkX();
    pressKey(bar, Qt::Key_Space);
    const int at200 = bar->endMarkX();
    EXPECT_LT(at200, at255);
    // A column counts as marked when its top and bottom pixels in the grabbed picture both have
    // the mark colour.
    auto marked = [bar](int x) {
        const QImage picture = bar->grab().toImage();
        return (picture.pixel(x, 0) & 0xFFFFFF) == ui::ChannelSliderBar::kEndMarkColour &&
               (picture.pixel(x, bar->height() - 1) & 0xFFFFFF) ==
                   ui::ChannelSliderBar::kEndMarkColour;
    };
    EXPECT_TRUE(marked(at200));
    EXPECT_FALSE(marked(at255));
    // The tooltip text is built when the ToolTip event arrives, naming the stored end value.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(bar, &tip);
    EXPECT_EQ(bar->toolTip(), "Series end: 200 (Space stores the value shown)");
    QToolTip::hideText();
    // The mark follows an end value that changed elsewhere (a loaded parameter file).
    state.colour.Green.EndMaximum = 0;
    EXPECT_LT(bar->endMarkX(), at200);
    EXPECT_TRUE(marked(bar->endMarkX()));
}

// The drawing window of the fixture is 8055 x 6990 twips: grid columns lie one pixel apart.
TEST_F(ColoursDialogTest, DrawBackgroundPaintsTheWindowAndStopsAfterAColumn) {
    // Each channel's minimum and maximum are 255 with effect 0, so the painted colour is white,
    // which XOR on the black window also turns white.
    state.colour.Red = {0, 255, 255, 0, 0};
    state.colour.Green = {0, 255, 255, 0, 0};
    state.colour.Blue = {0, 255, 255, 0, 0};
    window->list("lstPenMode")->setCurrentIndex(7);  // "XOR Pen"
    const int penMode = window->list("lstPenMode")->currentData().toInt();
    drawing->surface().setDrawWidth(4);
    ui::ColoursDialog& d = open();
    QPushButton* command = d.button("cmdColorBackground");
    d.field("txtWidth")->setText("-1");

    int columns = 0;
    int modeWhilePainting = 0;
    QString captionWhilePainting;
    // The platform calls this once per painted column; on the third it presses the same button,
    // captioned "&Stop drawing" while painting, which ends the run.
    platform.onEvents = [&] {
        if (++columns != 3) return;
        modeWhilePainting = drawing->surface().props().DrawMode;
        captionWhilePainting = command->text();
        command->click();  // "&Stop drawing"
    };
    command->click();
    platform.onEvents = nullptr;

    EXPECT_EQ(captionWhilePainting, "&Stop drawing");
    EXPECT_EQ(modeWhilePainting, penMode);
    EXPECT_EQ(command->text(), "Draw &background");
    // The drawing width of 4 set before is put back after painting, while the width field's -1
    // goes to both Penstyle and the colour settings.
    EXPECT_EQ(drawing->surface().props().DrawWidth, 4);  // put back
    EXPECT_EQ(state.figure.Penstyle, -1);
    EXPECT_EQ(state.colour.Width, -1);
    // Columns at 0, 15 and 30 twips are painted white (XOR on black), the rest not.
    for (int y : {0, 3000, 6975}) {
        for (int x : {0, 15, 30}) EXPECT_EQ(drawingPixel(x, y), 0xFFFFFFu) << x << "," << y;
        EXPECT_EQ(drawingPixel(45, y), 0u) << y;
        EXPECT_EQ(drawingPixel(4000, y), 0u) << y;
    }

    // Painting again covers the whole window, from the left edge, in "Copy Pen".
    d.field("txtWidth")->setText("1");
    // With the fixture's default platform height, "0.5" falls back to a 15-twip step.
    d.field("txtXstep")->setText("0.5");  // 15
    state.colour.Red.Minimum = 0;
    d.slider("scrRedMinimum")->setValue(0);
    command->click();
    // onEvents is null now, so the count stays 3 however many columns this run paints.
    EXPECT_EQ(columns, 3);
    // Red minimum 0 makes the colour cyan; at x 0 XOR over the earlier white would give red, so
    // cyan there shows the pixels were copied.
    for (int x : {0, 30, 4000, 8040}) EXPECT_EQ(drawingPixel(x, 3000), 0x00FFFFu) << x;
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ColoursDialogTest, ClosingWhilePaintingStopsThePaintingFirst) {
    const int16_t redMinimum = state.colour.Red.Minimum;
    ui::ColoursDialog& d = open();
    d.slider("scrRedMinimum")->setValue(90);
    int columns = 0;
    platform.onEvents = [&] {
        // Cancelling from inside the second column's event call closes the dialog and ends
        // painting, so no third call comes.
        if (++columns == 2) d.button("cmdColorAnnuller")->click();
    };
    d.button("cmdColorBackground")->click();
    platform.onEvents = nullptr;
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(window->coloursDialog(), nullptr);
    // The 90 written live by the slider is undone by the cancel.
    EXPECT_EQ(state.colour.Red.Minimum, redMinimum);  // cancelled
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ColoursDialogTest, TheDefinitionsFileCanCreateTheDialogHidden) {
    std::ifstream in(shippedDefinitionsPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The shipped definitions contain this line; turning its leading 2 into -2 asks for the dialog
    // to be created hidden at start-up.
    const std::string line40 = "2 ' preview number of times drawn";
    const size_t at = content.find(line40);
    ASSERT_NE(at, std::string::npos);
    // Replaces only the first character, so the line reads "-2 ' preview ...".
    content.replace(at, 1, "-2");
    writeFolderFile("vortadef.txt", content);
    setUpWindows();
    ui::ColoursDialog* hidden = window->coloursDialog();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->samplePenWidth(), 1);
    // The stored preview count is 2, the sign only choosing the hidden start with the sample off
    // (pen width 1).
    EXPECT_EQ(state.run.PreviewTimes, 2);
    // The colour of the channel minima, not of the sample.
    EXPECT_EQ(state.run.CurrentColour, state.colour.Red.Minimum + 256 * state.colour.Green.Minimum +
                                           65536 * state.colour.Blue.Minimum);
    // Showing it does not set it up again.
    state.colour.Red.Minimum = 17;
    window->button("Command7")->click();
    EXPECT_EQ(window->coloursDialog(), hidden);
    EXPECT_TRUE(hidden->isVisible());
    // Showing the hidden dialog does not set it up again, so the slider ignores the 17 written to
    // the state beforehand.
    EXPECT_NE(hidden->slider("scrRedMinimum")->value(), 17);
    hidden->button("cmdColorAnnuller")->click();
    ui::ColoursDialog& fresh = open();
    // After cancel, a new dialog is built and set up normally, sample on with pen width 5.
    EXPECT_EQ(fresh.samplePenWidth(), 5);
}

}  // namespace
}  // namespace curvana::test
