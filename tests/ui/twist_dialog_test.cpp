// The "Twisting effect" dialog and the drawing window's mouse, through the real widgets.

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include "mouse.h"
#include "render/qt/qimage_pictures.h"
#include "ui/parameters/window_hosts.h"
#include "ui/twist/twist_dialog.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

// The dialog's twelve fields by object name; enabledFields() counts how many are enabled, so a
// test sees either none or all twelve after a choice.
const char* const kFieldNames[12] = {"txtX",   "txtY",   "txtPX1", "txtPX2", "txtPX3", "txtPX4",
                                     "txtPX5", "txtPY1", "txtPY2", "txtPY3", "txtPY4", "txtPY5"};

// Each test gets both windows and an X amplitude of 1 and frequency of 2. The helpers reach the
// dialog through the parameter window's hosts and send every mouse event to the drawing window.
class TwistDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        setUpWindows();
        // Set after setUpWindows(), which creates the parameter window these fields belong to.
        window->setFieldText(Field::AmplitudeX, "1");
        window->setFieldText(Field::FrequencyX, "2");
    }

    ui::TwistDialog& dialog() { return window->hosts().twistDialog(); }
    void openDialog() { dialog().showDialog(); }
    // Only a press is sent, straight to w rather than to whichever widget has focus.
    void typeKey(QWidget* w, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    // setCurrentIndex() alone does not emit QComboBox::activated, which Qt keeps for user choices.
    // Emitting it here makes the dialog react as it would to a pick by the user.
    void chooseEffect(int index) {
        dialog().effectList()->setCurrentIndex(index);
        emit dialog().effectList()->activated(index);
    }
    int enabledFields() {
        int n = 0;
        // Each bool adds 0 or 1.
        for (const char* name : kFieldNames) n += dialog().field(name)->isEnabled();
        return n;
    }
    // The preview is read from the parameter window's surface, so comparing two reads shows
    // whether a choice redrew it.
    QImage previewPicture() const { return render::imageOf(window->surface().image()); }

    // Mouse events on the drawing window at a pixel position.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // All three helpers target the drawing window at a pixel position.
        mouseEvent(drawing.get(), type, button, keys, at);
    }
    void click(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouseClick(drawing.get(), button, keys, at);
    }
    void doubleClick(QPoint at, Qt::MouseButton button,
                     Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouseDoubleClick(drawing.get(), button, keys, at);
    }
};

// What the drawing window shows on the screen: its window system buffer, which only a repaint
// changes (a grab of the widget would paint it afresh).
class DrawingScreenTest : public TwistDialogTest {
protected:
    // The window is shown and its first paints run before the filter goes in, so those paints are
    // never logged. A background of 0 makes an erased pixel read 0.
    void SetUp() override {
        TwistDialogTest::SetUp();
        drawing->show();
        letEventsRun();
        drawing->installEventFilter(&m_paints);
        window->setFieldText(Field::PenSize, "12");
        state.run.BackgroundColour = 0;
    }
    // Lets pending events run without waiting for more: what a repaint asked for is done.
    static void letEventsRun() {
        // Three passes, so events posted while handling one pass still run in the next. No pass
        // blocks.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Converted to RGB32 so pixel() values compare directly with rgbOf().
    QImage onScreen() const {
        return drawing->screen()
            ->grabWindow(drawing->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The mask drops alpha; picturePixel() and rgbOf() mask the same way.
    QRgb screenPixel(QPoint at) const { return onScreen().pixel(at) & 0xFFFFFF; }
    QRgb picturePixel(QPoint at) const {
        return drawing->surface().image().pixel(at.x(), at.y()) & 0xFFFFFF;
    }
    // Rgb keeps red in the low byte and blue in the high byte. For example, 0x0000FF becomes
    // qRgb(255, 0, 0), which is 0xFF0000 after the mask.
    static QRgb rgbOf(Rgb c) {
        return QRgb(qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255)) & 0xFFFFFF;
    }

    // The areas repainted since the last call.
    struct PaintLog : QObject {
        std::vector<QRect> rects;
        // Returning false lets every paint reach the window; the filter only records the rect.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
            return false;
        }
    } m_paints;
    // Hands back the rects logged so far and empties the log, so each call covers only the time
    // since the previous one.
    std::vector<QRect> repainted() { return std::exchange(m_paints.rects, {}); }
};

TEST_F(DrawingScreenTest, PaintingAndErasingShowAtOnceRepaintingTheMarkOnly) {
    struct Case {
        const char* gesture;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool erases;
    };
    const QPoint at(300, 200);
    // The third case paints again over the spot the second erased. That makes the fourth case's
    // erase visible as a change.
    for (const Case& c : {Case{"Shift+click", Qt::LeftButton, Qt::ShiftModifier, false},
                          Case{"Alt+click", Qt::LeftButton, Qt::AltModifier, true},
                          Case{"Shift+click", Qt::LeftButton, Qt::ShiftModifier, false},
                          Case{"Shift+right click", Qt::RightButton, Qt::ShiftModifier, true}}) {
        // Drops paints left from the previous case.
        repainted();
        click(at, c.button, c.keys);
        letEventsRun();
        // An erase gives the background, set to 0 in SetUp.
        const QRgb mark = c.erases ? 0u : rgbOf(state.run.CurrentColour);
        // If the ink were black, painting and erasing would read the same and the test would prove
        // nothing.
        ASSERT_NE(rgbOf(state.run.CurrentColour), 0u);
        ASSERT_EQ(picturePixel(at), mark) << c.gesture;
        EXPECT_EQ(screenPixel(at), mark) << c.gesture << " shows on the screen";
        // Five pixels to the right is still inside a 12-pixel mark centred on at.
        EXPECT_EQ(screenPixel(at + QPoint(5, 0)), mark) << c.gesture << ": 12 pixels wide";
        // The repaint covers the 12-pixel mark, not the window.
        const std::vector<QRect> rects = repainted();
        ASSERT_EQ(rects.size(), 1u) << c.gesture;
        // Covers the whole 12×12 square centred on at. The area limit of 256 pixels rules out a
        // repaint of the window.
        EXPECT_TRUE(rects[0].contains(QRect(at - QPoint(6, 6), QSize(12, 12)))) << c.gesture;
        EXPECT_LE(rects[0].width() * rects[0].height(), 16 * 16) << c.gesture;
    }
    // A quick second Shift+right press (a double-click) erases there too.
    const QPoint first = at + QPoint(40, 0), second = at + QPoint(80, 0);
    // Two painted marks give the erasing double-click something visible to remove.
    click(first, Qt::LeftButton, Qt::ShiftModifier);
    click(second, Qt::LeftButton, Qt::ShiftModifier);
    letEventsRun();
    ASSERT_NE(screenPixel(second), 0u);
    click(first, Qt::RightButton, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonDblClick, second, Qt::RightButton, Qt::ShiftModifier);
    letEventsRun();
    EXPECT_EQ(screenPixel(first), 0u);
    EXPECT_EQ(screenPixel(second), 0u);
    // With Shift held, the right press followed by a double-click erases and does not open the
    // dialog.
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(DrawingScreenTest, LineFromCtrlClickToShiftClickShowsAtOnce) {
    window->setFieldText(Field::PenSize, "1");
    window->list("lstPenstyle")->setCurrentIndex(1);  // a line from the previous point
    // Checks that entry 1 carries data other than -1 before relying on it.
    ASSERT_NE(window->list("lstPenstyle")->currentData().toInt(), -1);
    // The Ctrl+click gives the line's start and the Shift+click its end. (150, 100) lies midway
    // between them.
    click(QPoint(100, 100), Qt::LeftButton, Qt::ControlModifier);
    click(QPoint(200, 100), Qt::LeftButton, Qt::ShiftModifier);
    letEventsRun();
    const QPoint middle(150, 100);
    ASSERT_NE(picturePixel(middle), 0u) << "a line was drawn";
    EXPECT_EQ(screenPixel(middle), picturePixel(middle));
}

TEST_F(DrawingScreenTest, AnyChangeOfThePictureShowsOnceTheProgramWaits) {
    // A change that asked for no repaint itself.
    drawing->surface().setDrawWidth(1);
    // Coordinates are in twips. At 15 twips per pixel, (3000, 1500) is pixel (200, 100), the one
    // checked below.
    drawing->surface().PSet(3000, 1500, 0xFF00FF);
    letEventsRun();
    // The program waits for events (a timer wakes it should nothing else).
    QTimer::singleShot(50, [] {});
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    letEventsRun();
    // 0xFF00FF reads the same in either byte order.
    EXPECT_EQ(screenPixel(QPoint(200, 100)), 0xFF00FFu);
}

TEST_F(DrawingScreenTest, TKeyOpensTheDialogAtThePointer) {
    QCursor::setPos(drawing->mapToGlobal(QPoint(134, 100)));
    QKeyEvent t(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t");
    QApplication::sendEvent(drawing.get(), &t);
    ASSERT_TRUE(dialog().isVisible());
    // Pixel 134 is 2010 twips and pixel 100 is 1500. The centre maps 0..width onto -1..1:
    // 2010/width·2−1.
    EXPECT_FLOAT_EQ(state.twist.XValue, 2010.0f / float(drawing->widthTwips()) * 2 - 1);
    EXPECT_FLOAT_EQ(state.twist.YValue, 1500.0f / float(drawing->heightTwips()) * 2 - 1);
    dialog().cancelButton()->click();
    // A pointer beyond the window gives its nearest edge.
    QCursor::setPos(drawing->mapToGlobal(QPoint(-50, 100)));
    QApplication::sendEvent(drawing.get(), &t);
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_FLOAT_EQ(state.twist.XValue, -1.0f);
    // Ctrl+T is not the key.
    dialog().cancelButton()->click();
    QKeyEvent ctrlT(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, "\x14");
    QApplication::sendEvent(drawing.get(), &ctrlT);
    // Ctrl+T leaves the dialog closed.
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(DrawingScreenTest, GestureHintShowsOnlyWhileTheWindowIsIdle) {
    const QString text = drawing->toolTip();
    for (const char* gesture : {"Shift+click", "Alt+click or Shift+right click", "Ctrl+click",
                                "Right click, then double-click, or the T key"}) {
        EXPECT_TRUE(text.contains(gesture)) << gesture;
    }
    const QPoint at(100, 100);
    QHelpEvent hover(QEvent::ToolTip, at, drawing->mapToGlobal(at));
    // While IsDrawing is set, the hover event shows no hint.
    state.run.IsDrawing = 1;
    QApplication::sendEvent(drawing.get(), &hover);
    EXPECT_FALSE(QToolTip::isVisible()) << "not while a figure is drawn";
    state.run.IsDrawing = 0;
    QApplication::sendEvent(drawing.get(), &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), text);
    // A press takes it away.
    click(at, Qt::LeftButton, Qt::ShiftModifier);
    letEventsRun();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(TwistDialogTest, ChoiceEnablesFieldsAndPreviewsWithoutChangingTheRecord) {
    openDialog();
    EXPECT_EQ(dialog().windowTitle(), "Twisting effect");
    // 35 entries, 0 to 34. Entry 0 leaves every field disabled.
    EXPECT_EQ(dialog().effectList()->count(), 35);
    EXPECT_EQ(dialog().effectList()->itemText(34), "Effect 34");
    EXPECT_EQ(enabledFields(), 0);

    const TwistSettings before = state.twist;
    const QImage plain = previewPicture();
    chooseEffect(5);
    EXPECT_EQ(enabledFields(), 12);
    // A choice only previews; state.twist changes on OK alone.
    EXPECT_EQ(state.twist, before);
    EXPECT_NE(previewPicture(), plain) << "the preview shows the chosen effect";
    chooseEffect(0);
    EXPECT_EQ(enabledFields(), 0);

    chooseEffect(9);
    // Cancelling after a choice keeps the record as it was before the dialog opened.
    dialog().cancelButton()->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(state.twist, before);
}

TEST_F(TwistDialogTest, OkStoresFieldsBlankAsOneAndCommaAsPoint) {
    state.twist.XValue = 0.29f;
    state.twist.YValue = -0.456f;
    openDialog();
    // Both texts fit rounding down to hundredths. 0.29f×100 is 28.99…, which gives 0.28;
    // −0.456×100 is −45.6, which gives −0.46.
    EXPECT_EQ(dialog().field("txtX")->text(), "0.28");
    EXPECT_EQ(dialog().field("txtY")->text(), "-0.46");
    // A factor field not set by this test starts at 0.5.
    EXPECT_EQ(dialog().field("txtPX2")->text(), "0.5");
    chooseEffect(4);
    // A blank field is stored as 1, "1,5" as 1.5, and "abc" and a lone "-" as 0.
    dialog().field("txtX")->setText("");
    dialog().field("txtPX3")->setText("1,5");
    dialog().field("txtPY5")->setText("abc");
    dialog().field("txtPY1")->setText("-");
    dialog().okButton()->click();
    EXPECT_FALSE(dialog().isVisible());
    // Without the keep-Y key, one choice sets both the X and the Y effect.
    EXPECT_EQ(state.twist.EffectX, 4);
    EXPECT_EQ(state.twist.EffectY, 4);
    EXPECT_FLOAT_EQ(state.twist.XValue, 1.0f);
    EXPECT_FLOAT_EQ(state.twist.YValue, -0.46f);
    // XFac is 0-based: index 2 is txtPX3. YFac[4] is txtPY5.
    EXPECT_FLOAT_EQ(state.twist.XFac[2], 1.5f);
    EXPECT_FLOAT_EQ(state.twist.YFac[4], 0.0f);
    EXPECT_FLOAT_EQ(state.twist.YFac[0], 0.0f);
}

TEST_F(TwistDialogTest, NumberBeyondSingleRangeIsReportedAndNothingStored) {
    openDialog();
    chooseEffect(2);
    const TwistSettings before = state.twist;
    // 1e999 is beyond any double. 4e38 is above the largest float, about 3.4e38. Ten thousand
    // sevens is beyond both.
    for (const QString& text : {QString("1e999"), QString("4e38"), QString(10000, '7')}) {
        dialog().field("txtPY3")->setText(text);
        dialog().okButton()->click();
        // After the error the dialog stays open and nothing is stored.
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(state.twist, before);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text, "An error has occurred\r\nOverflow");
    }
    dialog().field("txtPY3")->setText(QString(10000, 'x'));
    // Rejecting with an unreadable field stores nothing and reports nothing.
    dialog().reject();
    EXPECT_EQ(state.twist, before);
}

TEST_F(TwistDialogTest, MinusKeepsTheYEffectAcrossOpenings) {
    state.twist.EffectY = 7;
    openDialog();
    // The label is hidden until the minus key is typed.
    EXPECT_FALSE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    typeKey(dialog().effectList(), Qt::Key_Minus, "-");
    EXPECT_TRUE(dialog().keepYEffect());
    EXPECT_EQ(dialog().keepYLabel()->text(), "Y effect won't be updated");
    EXPECT_TRUE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    chooseEffect(3);
    dialog().okButton()->click();
    EXPECT_EQ(state.twist.EffectX, 3);
    // EffectY keeps the 7 set before opening, while EffectX takes the choice.
    EXPECT_EQ(state.twist.EffectY, 7);

    openDialog();
    // The keep-Y setting lasts across closing and reopening the dialog.
    EXPECT_TRUE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    // Reopening shows the stored X effect.
    EXPECT_EQ(dialog().effectList()->currentIndex(), 3);
    // Plus clears keep-Y, so the next OK sets EffectY as well.
    typeKey(dialog().effectList(), Qt::Key_Plus, "+");
    EXPECT_FALSE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    dialog().okButton()->click();
    EXPECT_EQ(state.twist.EffectY, 3);
}

TEST_F(TwistDialogTest, ALeftClickOnXLabelResetsTheCentreFields) {
    state.twist.XValue = 0.5f;
    state.twist.YValue = -0.25f;
    openDialog();
    QLabel* x = dialog().findChild<QLabel*>("Label2");
    ASSERT_NE(x, nullptr);
    // Other buttons, and a left press released away from the label, are no click.
    mouseClick(x, Qt::RightButton);
    mouseClick(x, Qt::MiddleButton);
    mouseEvent(x, QEvent::MouseButtonPress, Qt::LeftButton);
    mouseEvent(x, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier,
               QPoint(x->width() + 20, 2));
    EXPECT_EQ(dialog().field("txtX")->text(), "0.5");
    EXPECT_EQ(dialog().field("txtY")->text(), "-0.25");
    // A left click inside the label zeroes both centre fields.
    mouseClick(x);
    EXPECT_EQ(dialog().field("txtX")->text(), "0");
    EXPECT_EQ(dialog().field("txtY")->text(), "0");
}

TEST_F(TwistDialogTest, RightClickThenDoubleClickOpensTheDialogAtThatCentre) {
    drawing->show();
    // A left double-click does not open the dialog; only a right press followed by a double-click
    // does.
    doubleClick(QPoint(10, 20), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    const float widthTwips = float(drawing->widthTwips()),
                heightTwips = float(drawing->heightTwips());
    doubleClick(QPoint(134, 100), Qt::RightButton);
    EXPECT_TRUE(dialog().isVisible());
    // Same mapping as the T key: pixel 134 is 2010 twips and pixel 100 is 1500.
    EXPECT_FLOAT_EQ(state.twist.XValue, 2010.0f / widthTwips * 2 - 1);
    EXPECT_FLOAT_EQ(state.twist.YValue, 1500.0f / heightTwips * 2 - 1);
}

TEST_F(TwistDialogTest, DragShowsTheAreaAndLeavesThePicture) {
    drawing->show();
    window->button("Command1")->click();
    const QImage before = render::imageOf(drawing->surface().image());
    // Dragging up and left from (200, 133) to (66, 33) still gives a normalised band.
    mouse(QEvent::MouseButtonPress, QPoint(200, 133), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(66, 33), Qt::LeftButton);
    EXPECT_EQ(drawing->dragBand(), QRect(QPoint(66, 33), QPoint(200, 133)));
    // The band is drawn over the window, not into the picture, as the check after release shows.
    EXPECT_NE(drawing->grab().toImage().convertToFormat(QImage::Format_RGB32), before)
        << "the area is shown on the screen";
    mouse(QEvent::MouseButtonRelease, QPoint(66, 33), Qt::LeftButton);
    EXPECT_TRUE(drawing->dragBand().isEmpty());
    EXPECT_EQ(render::imageOf(drawing->surface().image()), before);
    // The band's top-left corner in twips: 66×15 = 990 and 33×15 = 495.
    EXPECT_EQ(state.run.DrawOffsetX, 990);
    EXPECT_EQ(state.run.DrawOffsetY, 495);
    // The band is 134 pixels wide, which is 2010 twips, taken as a fraction of the window width
    // less 2300 twips.
    EXPECT_FLOAT_EQ(state.run.DrawPartX, 2010.0f / float(drawing->widthTwips() - 2300));
}

TEST_F(TwistDialogTest, ShiftPaintsAndAltErasesOnePixel) {
    drawing->show();
    // Pen size 0 marks one pixel.
    window->setFieldText(Field::PenSize, "0");
    drawing->surface().setBackColor(0x101010);
    drawing->surface().Cls();
    // The surface's back colour (0x101010) differs from the stored background (0x202020). The
    // erase check shows that Alt uses the stored one.
    state.run.BackgroundColour = 0x202020;
    auto rgb = [](Rgb c) { return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); };
    const QPoint at(300, 200);
    click(at, Qt::LeftButton, Qt::ShiftModifier);
    const QImage image = render::imageOf(drawing->surface().image());
    EXPECT_EQ(image.pixel(at), rgb(state.run.CurrentColour)) << "a mark in the place's colour";
    EXPECT_EQ(image.pixel(at + QPoint(1, 0)), rgb(0x101010)) << "one pixel wide";
    EXPECT_EQ(image.pixel(at + QPoint(0, 1)), rgb(0x101010));
    click(at, Qt::LeftButton, Qt::AltModifier);
    // The pixel takes state.run.BackgroundColour, not the surface's own back colour.
    EXPECT_EQ(render::imageOf(drawing->surface().image()).pixel(at), rgb(0x202020));
}

// The dialog has one owner, the drawing window it is opened from: it outlives the parameter
// window without harm (its preview then does nothing) and goes with the drawing window.
TEST_F(TwistDialogTest, TheDialogGoesWithTheDrawingWindowAlone) {
    openDialog();
    const QPointer<ui::TwistDialog> open(&dialog());
    EXPECT_EQ(open->parent(), drawing.get());
    // Destroying the parameter window leaves the dialog alive.
    window.reset();
    ASSERT_FALSE(open.isNull());
    open->effectList()->setCurrentIndex(3);
    emit open->effectList()->activated(3);  // previews through the parameter window that is gone
    // Deleting the drawing window deletes its child dialog, so the QPointer turns null.
    drawing.reset();
    EXPECT_TRUE(open.isNull());
}

}  // namespace
}  // namespace curvana::test
