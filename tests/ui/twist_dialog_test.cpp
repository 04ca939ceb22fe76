// The "Twisting effect" dialog and the drawing window's mouse, through the real widgets.

#include <QApplication>
#include <QKeyEvent>

#include "mouse.h"
#include "ui/parameters/window_hosts.h"
#include "ui/twist/twist_dialog.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

const char* const kFieldNames[12] = {"txtX",   "txtY",   "txtPX1", "txtPX2", "txtPX3", "txtPX4",
                                     "txtPX5", "txtPY1", "txtPY2", "txtPY3", "txtPY4", "txtPY5"};

class TwistDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        setUpWindows();
        window->setFieldText(Field::AmplitudeX, "1");
        window->setFieldText(Field::FrequencyX, "2");
    }

    ui::TwistDialog& dialog() { return window->hosts().twistDialog(); }
    void openDialog() { dialog().showDialog(); }
    void typeKey(QWidget* w, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    void chooseEffect(int index) {
        dialog().effectList()->setCurrentIndex(index);
        emit dialog().effectList()->activated(index);
    }
    int enabledFields() {
        int n = 0;
        for (const char* name : kFieldNames) n += dialog().field(name)->isEnabled();
        return n;
    }
    QImage previewPicture() const { return window->surface().image(); }

    // Mouse events on the drawing window at a pixel position.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouseEvent(drawing.get(), type, button, keys, at);
    }
    void click(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouseClick(drawing.get(), button, keys, at);
    }
    void doubleClick(QPoint at, Qt::MouseButton button) {
        mouseDoubleClick(drawing.get(), button, Qt::NoModifier, at);
    }
};

TEST_F(TwistDialogTest, ChoiceEnablesFieldsAndPreviewsWithoutChangingTheRecord) {
    openDialog();
    EXPECT_EQ(dialog().windowTitle(), "Twisting effect");
    EXPECT_EQ(dialog().effectList()->count(), 35);
    EXPECT_EQ(dialog().effectList()->itemText(34), "Effect 34");
    EXPECT_EQ(enabledFields(), 0);

    const TwistSettings before = state.twist;
    const QImage plain = previewPicture();
    chooseEffect(5);
    EXPECT_EQ(enabledFields(), 12);
    EXPECT_EQ(state.twist, before);
    EXPECT_NE(previewPicture(), plain) << "the preview shows the chosen effect";
    chooseEffect(0);
    EXPECT_EQ(enabledFields(), 0);

    chooseEffect(9);
    dialog().cancelButton()->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(state.twist, before);
}

TEST_F(TwistDialogTest, OkStoresFieldsBlankAsOneAndCommaAsPoint) {
    state.twist.XValue = 0.29f;
    state.twist.YValue = -0.456f;
    openDialog();
    EXPECT_EQ(dialog().field("txtX")->text(), "0.28");
    EXPECT_EQ(dialog().field("txtY")->text(), "-0.46");
    EXPECT_EQ(dialog().field("txtPX2")->text(), "0.5");
    chooseEffect(4);
    dialog().field("txtX")->setText("");
    dialog().field("txtPX3")->setText("1,5");
    dialog().field("txtPY5")->setText("abc");
    dialog().field("txtPY1")->setText("-");
    dialog().okButton()->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(state.twist.EffectX, 4);
    EXPECT_EQ(state.twist.EffectY, 4);
    EXPECT_FLOAT_EQ(state.twist.XValue, 1.0f);
    EXPECT_FLOAT_EQ(state.twist.YValue, -0.46f);
    EXPECT_FLOAT_EQ(state.twist.XFac[2], 1.5f);
    EXPECT_FLOAT_EQ(state.twist.YFac[4], 0.0f);
    EXPECT_FLOAT_EQ(state.twist.YFac[0], 0.0f);
}

TEST_F(TwistDialogTest, NumberBeyondSingleRangeIsReportedAndNothingStored) {
    openDialog();
    chooseEffect(2);
    const TwistSettings before = state.twist;
    for (const QString& text : {QString("1e999"), QString("4e38"), QString(10000, '7')}) {
        dialog().field("txtPY3")->setText(text);
        dialog().okButton()->click();
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(state.twist, before);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text, "An error has occurred\r\nOverflow");
    }
    dialog().field("txtPY3")->setText(QString(10000, 'x'));
    dialog().reject();
    EXPECT_EQ(state.twist, before);
}

TEST_F(TwistDialogTest, MinusKeepsTheYEffectAcrossOpenings) {
    state.twist.EffectY = 7;
    openDialog();
    EXPECT_FALSE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    typeKey(dialog().effectList(), Qt::Key_Minus, "-");
    EXPECT_TRUE(dialog().keepYEffect());
    EXPECT_EQ(dialog().keepYLabel()->text(), "Y effect won't be updated");
    EXPECT_TRUE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    chooseEffect(3);
    dialog().okButton()->click();
    EXPECT_EQ(state.twist.EffectX, 3);
    EXPECT_EQ(state.twist.EffectY, 7);

    openDialog();
    EXPECT_TRUE(dialog().keepYLabel()->isVisibleTo(&dialog()));
    EXPECT_EQ(dialog().effectList()->currentIndex(), 3);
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
    mouseClick(x);
    EXPECT_EQ(dialog().field("txtX")->text(), "0");
    EXPECT_EQ(dialog().field("txtY")->text(), "0");
}

TEST_F(TwistDialogTest, RightClickThenDoubleClickOpensTheDialogAtThatCentre) {
    drawing->show();
    doubleClick(QPoint(10, 20), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    const float widthTwips = float(drawing->widthTwips()),
                heightTwips = float(drawing->heightTwips());
    doubleClick(QPoint(134, 100), Qt::RightButton);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FLOAT_EQ(state.twist.XValue, 2010.0f / widthTwips * 2 - 1);
    EXPECT_FLOAT_EQ(state.twist.YValue, 1500.0f / heightTwips * 2 - 1);
}

TEST_F(TwistDialogTest, DragShowsTheAreaAndLeavesThePicture) {
    drawing->show();
    window->button("Command1")->click();
    const QImage before = drawing->surface().image();
    mouse(QEvent::MouseButtonPress, QPoint(200, 133), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(66, 33), Qt::LeftButton);
    EXPECT_EQ(drawing->dragBand(), QRect(QPoint(66, 33), QPoint(200, 133)));
    EXPECT_NE(drawing->grab().toImage().convertToFormat(QImage::Format_RGB32), before)
        << "the area is shown on the screen";
    mouse(QEvent::MouseButtonRelease, QPoint(66, 33), Qt::LeftButton);
    EXPECT_TRUE(drawing->dragBand().isEmpty());
    EXPECT_EQ(drawing->surface().image(), before);
    EXPECT_EQ(state.run.DrawOffsetX, 990);
    EXPECT_EQ(state.run.DrawOffsetY, 495);
    EXPECT_FLOAT_EQ(state.run.DrawPartX, 2010.0f / float(drawing->widthTwips() - 2300));
}

TEST_F(TwistDialogTest, ShiftPaintsAndAltErasesOnePixel) {
    drawing->show();
    window->setFieldText(Field::PenSize, "0");
    drawing->surface().setBackColor(0x101010);
    drawing->surface().Cls();
    state.run.BackgroundColour = 0x202020;
    auto rgb = [](Rgb c) { return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); };
    const QPoint at(300, 200);
    click(at, Qt::LeftButton, Qt::ShiftModifier);
    const QImage& image = drawing->surface().image();
    EXPECT_EQ(image.pixel(at), rgb(state.run.CurrentColour)) << "a mark in the place's colour";
    EXPECT_EQ(image.pixel(at + QPoint(1, 0)), rgb(0x101010)) << "one pixel wide";
    EXPECT_EQ(image.pixel(at + QPoint(0, 1)), rgb(0x101010));
    click(at, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(image.pixel(at), rgb(0x202020));
}

}  // namespace
}  // namespace curvana::test
