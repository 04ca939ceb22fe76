// Editing in the parameter window through its real widgets: the key filters of the numeric
// fields, sliders mode, the label clicks, the option and quadrant boxes with the preview they
// draw, the background gestures and the hidden labels.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/numeric_keys.h"
#include "mouse.h"
#include "render/qt/qimage_pictures.h"
#include "ui/numeric_field.h"
#include "ui/parameters/layout.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

// Sends one typed character to a widget as a key press: codes 1 to 26 as Ctrl+letter.
void press(QWidget* w, char16_t code) {
    // Codes 1 to 26 are the control characters Ctrl+A to Ctrl+Z: code 22 maps to Key_V and 26 to
    // Key_Z, and the event text carries the control character itself as a real keyboard sends it.
    if (code >= 1 && code <= 26) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A + code - 1, Qt::ControlModifier,
                    QString(QChar(code)));
        QCoreApplication::sendEvent(w, &e);
        return;
    }
    const QChar c(code);
    const bool upper = c.isUpper();
    // Qt's letter key codes are upper case, so the key is the upper-case code and Shift marks an
    // upper-case letter; filters that tell 'U' from 'u' then see both as typed.
    QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), upper ? Qt::ShiftModifier : Qt::NoModifier,
                QString(c));
    QCoreApplication::sendEvent(w, &e);
}
void typeKeys(QWidget* w, const QString& keys) {
    for (const QChar c : keys) press(w, c.unicode());
}
// A left-button event with the given modifiers, at mouseEvent's default position.
void sendMouse(QWidget* w, QEvent::Type type, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouseEvent(w, type, Qt::LeftButton, modifiers);
}

// The preview area of the parameter window's picture, left of the progress line.
struct PreviewPixels {
    QImage image;
    int count = 0;
    QRect box;
};

class FieldEditingTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
    }
    QLineEdit* f(Field field) { return window->field(field); }
    std::string text(Field field) { return window->fieldText(field); }

    // The preview as it stands once the refreshes queued by the last changes have run.
    PreviewPixels preview() const {
        // Without this the queued refreshes would not have run yet and the image would show the
        // state before the last change.
        QCoreApplication::sendPostedEvents();
        PreviewPixels p;
        const QImage image = render::imageOf(window->surface().image());
        // 7000 / 15 is row 466 and 1740 / 15 is 116 pixels: the region from row 466 to the bottom,
        // 116 pixels wide, at 15 twips per pixel.
        p.image = image.copy(0, 7000 / 15, 1740 / 15, image.height() - 7000 / 15);
        for (int y = 0; y < p.image.height(); ++y) {
            for (int x = 0; x < p.image.width(); ++x) {
                if ((p.image.pixel(x, y) & 0xFFFFFF) != 0) {
                    ++p.count;
                    // The first dot turns the null rectangle into a 1 x 1 one; each later dot
                    // widens it.
                    p.box |= QRect(x, y, 1, 1);
                }
            }
        }
        return p;
    }
    void figure(const char* amplitude, const char* frequency) {
        window->setFieldText(Field::AmplitudeX, amplitude);
        window->setFieldText(Field::FrequencyX, frequency);
    }
};

TEST_F(FieldEditingTest, KeysTypedIntoEachFieldClassAreAcceptedReplacedOrDiscarded) {
    struct Case {
        Field field;
        const char* start;
        QString keys;
        const char* result;
    };
    // Each field class keeps its own characters: "a1 b-2e+" loses letters, space and plus to give
    // "1-2"; Power1X, StretchX, RadiusY and RotationX take a plus where their Y partners drop it;
    // PenSize drops comma, point and slash, so "2,5.5/3<4" becomes "2553<4". In the step cases,
    // "2,5" + U gives 3.5 since the comma reads as a point; PenSize never goes below 1; StepSize
    // 10 - 10 would be 0, so D leaves it, while 11 - 10 gives 1.
    const Case cases[] = {
        {Field::AmplitudeX, "", "1,5", "1.5"},
        {Field::AmplitudeX, "", "a1 b-2e+", "1-2"},
        {Field::FrequencyX, "", "3/4<5", "3/4<5"},
        {Field::Power1X, "", "+2", "+2"},
        {Field::Power1Y, "", "+2", "2"},
        {Field::StretchX, "", "+", "+"},
        {Field::StretchY, "", "+", ""},
        {Field::RadiusY, "", "+.5", "+.5"},
        {Field::RotationX, "", "(1)+", "(1)+"},
        {Field::RotationY, "", "+(1)", "(1)"},
        {Field::PenSize, "", "2,5.5/3<4", "2553<4"},
        {Field::PenStyleValue, "", "-1,5<", "-1.5"},
        {Field::StepSize, "", "1,5<9/", "1.5<9"},
        {Field::Times, "", "2-5/<", "2-5"},
        {Field::Times, "", "1,5", "1.5"},
        // Step keys: the stepped number replaces the whole text.
        {Field::AmplitudeX, "", "U", "1"},
        {Field::AmplitudeX, "", "u", "0.1"},
        {Field::AmplitudeX, "", "d", "-0.1"},
        {Field::AmplitudeX, "1/2", "U", "2"},
        {Field::Power1X, "1<5", "u", "1.1"},
        {Field::OffsetX, "2,5", "U", "3.5"},
        {Field::CombineY, "0.3", "ddd", "0"},
        {Field::PenSize, "1", "dD", "1"},
        {Field::PenSize, "3", "d", "2"},
        {Field::PenSize, "3", "uU", "5"},
        {Field::StepSize, "10", "D", "10"},
        {Field::StepSize, "10", "d", "9"},
        {Field::StepSize, "11", "D", "1"},
        {Field::PenStyleValue, "5", "D", "5"},
        {Field::PenStyleValue, "5", "U", "15"},
        {Field::Times, "3", "dddd", "1"},
        // Typing after a step goes on at the end of the new text.
        {Field::VortaX, "", "u5", "0.15"},
    };
    for (const Case& c : cases) {
        window->setFieldText(c.field, c.start);
        // end(false) puts the cursor at the end without selecting, so the keys append to the start
        // text instead of replacing it.
        f(c.field)->end(false);
        typeKeys(f(c.field), c.keys);
        EXPECT_EQ(text(c.field), c.result)
            << kFieldNames[index(c.field)] << " '" << c.start << "' + " << c.keys.toStdString();
    }
}

TEST_F(FieldEditingTest, CtrlASelectsEverythingAndThePasteIsNotFiltered) {
    QLineEdit* e = f(Field::AmplitudeX);
    window->setFieldText(Field::AmplitudeX, "12.5");
    // Code 1 is Ctrl+A: it selects the text and inserts nothing.
    press(e, 1);
    EXPECT_EQ(e->selectedText(), "12.5");
    EXPECT_EQ(text(Field::AmplitudeX), "12.5");  // nothing inserted
    press(e, u'7');
    EXPECT_EQ(text(Field::AmplitudeX), "7");
    QApplication::clipboard()->setText("abc,1e999");
    press(e, 1);
    // The pasted text keeps its letters and comma, which the key filter would have dropped had
    // they been typed.
    press(e, 22);  // Ctrl+V
    EXPECT_EQ(text(Field::AmplitudeX), "abc,1e999");
    // Ctrl+Z takes back the whole paste, leaving the "7" typed before it.
    press(e, 26);  // Ctrl+Z
    EXPECT_EQ(text(Field::AmplitudeX), "7");
    // Backspace, arrows and Delete are no characters: they edit as usual.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    QCoreApplication::sendEvent(e, &back);
    EXPECT_EQ(text(Field::AmplitudeX), "");
}

TEST_F(FieldEditingTest, StepKeysUseTheUsersDecimalMarkAndTheWindowTurnsItIntoAPoint) {
    platform.separator = ',';
    window->setFieldText(Field::AmplitudeX, "2");
    typeKeys(f(Field::AmplitudeX), "u");
    EXPECT_EQ(text(Field::AmplitudeX), "2.1");
    // A dialog's field keeps the comma and the next step reads it.
    QLineEdit dialogField;
    // A stand-alone field with the dialog class; the lambda gives its decimal mark, here a comma.
    ui::NumericKeyFilter::attach(&dialogField, engine::FieldClass::DialogNumber,
                                 [] { return ','; });
    dialogField.setText("2");
    // "2" + u gives "2,1", the next u reads the comma and gives "2,2", and the typed comma is put
    // in as a point, so "2,2.".
    typeKeys(&dialogField, "uu,");
    EXPECT_EQ(dialogField.text(), "2,2.");
}

TEST_F(FieldEditingTest, AStepKeyRedrawsThePreview) {
    figure("1", "2");
    const PreviewPixels before = preview();
    ASSERT_GT(before.count, 50);
    typeKeys(f(Field::FrequencyX), "U");
    EXPECT_EQ(text(Field::FrequencyX), "3");
    // Frequency 2 stepped to 3 changes the preview; D steps back to 2, and the image must match
    // the first pixel for pixel.
    EXPECT_NE(preview().image, before.image);
    typeKeys(f(Field::FrequencyX), "D");
    EXPECT_EQ(preview().image, before.image);
}

TEST_F(FieldEditingTest, AnythingTypedOrPastedIntoAnyFieldLeavesAWorkingWindow) {
    const std::string junk[] = {
        "abc", std::string(10000, '7'), "1e999", "<<<", "--", "//", "1,5,5", "1/0", "-1e308",
        "(+)"};
    figure("1", "2");
    // Every field, including those past the parameter fields, gets each junk text and then the
    // mixed keys: step keys, a comma, a letter, plus, bracket and series mark.
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field field = static_cast<Field>(i);
        const std::string kept = text(field);
        for (const std::string& j : junk) {
            window->setFieldText(field, j);
            typeKeys(f(field), "UuDd,x+(<");
        }
        // Each field gets its own text back so the fields after it still see the working figure.
        window->setFieldText(field, kept);
    }
    // None of the junk may raise a message box.
    EXPECT_TRUE(platform.messages.empty());
    // The window still draws its preview afterwards.
    window->setFieldText(Field::AmplitudeX, "1.5");
    EXPECT_GT(preview().count, 50);
}

TEST_F(FieldEditingTest, EnteringSlidersModeMovesTheSlidersAndRewritesTheFieldsTheyMoved) {
    window->setFieldText(Field::AmplitudeX, "1.25");
    window->setFieldText(Field::AmplitudeY, "7");
    window->setFieldText(Field::FrequencyX, "1/3");
    window->setFieldText(Field::RadiusX, "0.5");
    // The slider is set to 5 beforehand, so entering sliders mode does not move it for "0.50".
    window->slider(Field::RadiusX)->setValue(5);
    window->setFieldText(Field::RadiusX, "0.50");  // the slider already stands at 5
    window->setFieldText(Field::VortaX, "0.5");
    window->setFieldText(Field::OffsetY, "abc");
    window->setFieldText(Field::PenSize, "3");
    window->setFieldText(Field::CombineX, " ");
    window->check("chkSliders")->setChecked(true);

    // 1.25 puts the slider at 12 and the field is rewritten as 12 / 10 = 1.2; VortaX 0.5 puts its
    // slider at 25, so that slider counts in fiftieths.
    EXPECT_EQ(window->slider(Field::AmplitudeX)->value(), 12);
    EXPECT_EQ(text(Field::AmplitudeX), "1.2");
    EXPECT_EQ(window->slider(Field::AmplitudeY)->value(), 10);  // 70 is out of range
    EXPECT_EQ(text(Field::AmplitudeY), "7");
    EXPECT_EQ(window->slider(Field::FrequencyX)->value(), 2);
    EXPECT_EQ(text(Field::FrequencyX), "1/3");
    EXPECT_EQ(text(Field::RadiusX), "0.50");  // no change, no write
    EXPECT_EQ(window->slider(Field::VortaX)->value(), 25);
    EXPECT_EQ(window->slider(Field::OffsetY)->value(), 0);  // "abc" reads 0, where it stood
    EXPECT_EQ(text(Field::OffsetY), "abc");
    EXPECT_EQ(window->slider(Field::PenSize)->value(), 3);
    EXPECT_EQ(text(Field::PenSize), "3");
    EXPECT_EQ(text(Field::CombineX), " ");

    // The sliders stand in the places of their fields; the fields are hidden.
    for (const ui::SliderSpec& s : ui::kSliders) {
        QScrollBar* bar = window->slider(s.field);
        EXPECT_FALSE(bar->isHidden()) << kFieldNames[index(s.field)];
        EXPECT_TRUE(window->field(s.field)->isHidden());
        EXPECT_EQ(bar->x(), window->field(s.field)->x());
        // 60 / 15 is 4: each slider sits 4 pixels below its field's top and is 795 / 15 = 53
        // pixels wide.
        EXPECT_EQ(bar->y(), window->field(s.field)->y() + 60 / 15);
        EXPECT_EQ(bar->width(), 795 / 15);
    }
    // Times has no slider, so its field stays in view.
    EXPECT_FALSE(window->field(Field::Times)->isHidden());

    window->slider(Field::VortaX)->setValue(26);
    // 26 fiftieths write 0.52, and OffsetX at -10 tenths writes -1.
    EXPECT_EQ(text(Field::VortaX), "0.52");
    window->slider(Field::OffsetX)->setValue(-10);
    EXPECT_EQ(text(Field::OffsetX), "-1");
    window->slider(Field::FrequencyY)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(text(Field::FrequencyY), "4");

    // Leaving the mode shows the texts exactly as the sliders left them.
    window->check("chkSliders")->setChecked(false);
    for (const ui::SliderSpec& s : ui::kSliders) {
        EXPECT_TRUE(window->slider(s.field)->isHidden());
        EXPECT_FALSE(window->field(s.field)->isHidden());
    }
    EXPECT_EQ(text(Field::VortaX), "0.52");
    EXPECT_EQ(text(Field::AmplitudeX), "1.2");
    // And back: every slider already stands at its field's value, so nothing is rewritten.
    window->setFieldText(Field::OffsetY, "0");
    // Snapshot of every field text; after OffsetY is set to "0" every slider already stands at its
    // field's value.
    FieldTexts before = window->fieldTexts();
    window->check("chkSliders")->setChecked(true);
    EXPECT_EQ(window->fieldTexts().text, before.text);
}

class SlidersStartTest : public WindowFixture {};

TEST_F(SlidersStartTest, TheDefinitionsFileCanStartTheWindowInSlidersMode) {
    // The shipped definitions are read in binary mode so the line ends stay as they are when the
    // file is written back.
    std::ifstream in(shippedDefinitionsPath(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    const size_t line = content.find("0 ' 0=enter values/numbers 1=use sliders");
    ASSERT_NE(line, std::string::npos);
    // The found text starts with the mode digit, so this turns 0 into 1 in place; the file is
    // written into the folder before setUpWindows reads it.
    content[line] = '1';
    writeFolderFile("vortadef.txt", content);
    setUpWindows();
    EXPECT_TRUE(window->check("chkSliders")->isChecked());
    EXPECT_FALSE(window->slider(Field::AmplitudeX)->isHidden());
    EXPECT_TRUE(window->field(Field::AmplitudeX)->isHidden());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FieldEditingTest, SlidersDriveThePreviewExceptThePenSize) {
    figure("1", "2");
    window->check("chkSliders")->setChecked(true);
    const PreviewPixels before = preview();
    ASSERT_GT(before.count, 50);
    // Pen size 7 is written to its field but leaves the preview image unchanged.
    window->slider(Field::PenSize)->setValue(7);
    EXPECT_EQ(text(Field::PenSize), "7");
    EXPECT_EQ(preview().image, before.image);
    window->slider(Field::AmplitudeX)->setValue(20);
    EXPECT_EQ(text(Field::AmplitudeX), "2");
    const PreviewPixels wider = preview();
    EXPECT_NE(wider.image, before.image);
    // A drag over the whole range ends with the field and the preview at the last position.
    for (int p = 0; p <= 50; ++p) window->slider(Field::FrequencyX)->setValue(2 + p % 49);
    window->slider(Field::FrequencyX)->setValue(2);
    EXPECT_EQ(text(Field::FrequencyX), "2");
    EXPECT_EQ(preview().image, wider.image);
}

TEST_F(FieldEditingTest, LabelClicksClearTheirRowsAndTheColumns) {
    for (size_t i = 0; i < kParameterFieldCount; ++i) {
        window->setFieldText(static_cast<Field>(i), "0.5");
    }
    window->setFieldText(Field::FrequencyX, "2");
    // Label13 clears the amplitude row only on a double click.
    mouseClick(window->label("Label13"));  // a click is not enough
    EXPECT_EQ(text(Field::AmplitudeX), "0.5");
    mouseDoubleClick(window->label("Label13"));
    EXPECT_EQ(text(Field::AmplitudeX), "");
    EXPECT_EQ(text(Field::AmplitudeY), "");
    mouseClick(window->label("Label5"));  // Rotation: a click
    EXPECT_EQ(text(Field::RotationX), "");
    EXPECT_EQ(text(Field::RotationY), "");
    // "Offset:" clears the offset row and nothing else.
    mouseDoubleClick(window->label("Label8"));
    EXPECT_EQ(text(Field::OffsetX), "");
    EXPECT_EQ(text(Field::OffsetY), "");
    EXPECT_EQ(text(Field::Power1Y), "0.5");
    EXPECT_EQ(text(Field::Power2Y), "0.5");
    // These labels ignore double clicks: their rows keep 0.5.
    for (const char* quiet : {"Label17", "Label21", "Label18"}) {  // Vorta, Vorta power, Combine
        mouseDoubleClick(window->label(quiet));
    }
    EXPECT_EQ(text(Field::VortaX), "0.5");
    EXPECT_EQ(text(Field::CombineY), "0.5");
    EXPECT_EQ(text(Field::VortaPowerY), "0.5");
    // Label2 clears every parameter field at an odd index, the Y column, and leaves the X fields
    // such as VortaX and FrequencyX.
    mouseDoubleClick(window->label("Label2"));
    for (size_t i = 1; i < kParameterFieldCount; i += 2) {
        EXPECT_EQ(text(static_cast<Field>(i)), "") << kFieldNames[i];
    }
    EXPECT_EQ(text(Field::VortaX), "0.5");
    EXPECT_EQ(text(Field::FrequencyX), "2");
}

// A click is the left button pressed and released on the label; a double click the left
// button's; the second press of a double click is no second click.
TEST_F(FieldEditingTest, LabelsReactToLeftClicksOnThemOnly) {
    auto fill = [this] {
        for (size_t i = 0; i < kParameterFieldCount; ++i) {
            window->setFieldText(static_cast<Field>(i), "0.5");
        }
    };
    fill();
    const char* clickLabels[] = {"Label5", "Label19", "Label20", "Label12"};
    // A release at (-30, 2) lies left of the label, so this press and release is no click.
    const QPoint away(-30, 2);  // left of the label
    for (const char* l : clickLabels) {
        mouseClick(window->label(l), Qt::RightButton);
        mouseClick(window->label(l), Qt::MiddleButton);
        mouseEvent(window->label(l), QEvent::MouseButtonPress, Qt::LeftButton);
        mouseEvent(window->label(l), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier,
                   away);
    }
    mouseDoubleClick(window->label("Label13"), Qt::RightButton);
    mouseDoubleClick(window->label("Label1"), Qt::MiddleButton);
    // Label12 got all of these too and did not switch persistent drawing.
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
    for (size_t i = 0; i < kParameterFieldCount; ++i) {
        EXPECT_EQ(text(static_cast<Field>(i)), "0.5") << kFieldNames[i];
    }
    // A release alone is no click either.
    mouseEvent(window->label("Label19"), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(text(Field::SpiralFixedX), "0.5");

    // A left click on Label19 clears the fixed spiral row and leaves the moving spiral row to
    // Label20.
    mouseClick(window->label("Label19"));
    EXPECT_EQ(text(Field::SpiralFixedX), "");
    EXPECT_EQ(text(Field::SpiralFixedY), "");
    EXPECT_EQ(text(Field::SpiralMoveX), "0.5");
    mouseClick(window->label("Label20"));
    EXPECT_EQ(text(Field::SpiralMoveY), "");
    // The double click's second press is no second click, so AutoRedraw switches once and the
    // label shows the mark.
    mouseDoubleClick(window->label("Label12"));  // one switch
    EXPECT_FALSE(drawing->surface().props().AutoRedraw);
    EXPECT_EQ(window->label("Label12")->text(), QString::fromUtf8("\u00A4"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FieldEditingTest, ClearingTheXColumnClearsThePreviewAndTheSlidersStay) {
    figure("1", "2");
    window->check("chkSliders")->setChecked(true);
    // Rotation set from its slider before the column is cleared.
    window->slider(Field::RotationX)->setValue(3);
    ASSERT_GT(preview().count, 50);
    mouseDoubleClick(window->label("Label1"));
    for (size_t i = 0; i < kParameterFieldCount; i += 2) {
        EXPECT_EQ(text(static_cast<Field>(i)), "") << kFieldNames[i];
    }
    // With amplitude X empty the preview is cleared.
    EXPECT_EQ(preview().count, 0);
    EXPECT_EQ(window->slider(Field::RotationX)->value(), 3);
    // The sliders keep their positions: AmplitudeX stays at 10, set from amplitude 1 at ten steps
    // per unit.
    EXPECT_EQ(window->slider(Field::AmplitudeX)->value(), 10);
}

TEST_F(FieldEditingTest, Label11EmptiesTheParameterFieldsAndLabel12SwitchesPersistentDrawing) {
    for (size_t i = 0; i < kFieldCount; ++i) window->setFieldText(static_cast<Field>(i), "3");
    // Label11 empties only the first kParameterFieldCount fields; the others keep "3".
    mouseDoubleClick(window->label("Label11"));
    for (size_t i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(text(static_cast<Field>(i)), i < kParameterFieldCount ? "" : "3")
            << kFieldNames[i];
    }
    const bool saveEnabled = window->button("Command4")->isEnabled();
    ASSERT_TRUE(drawing->surface().props().AutoRedraw);
    mouseClick(window->label("Label12"));
    EXPECT_FALSE(drawing->surface().props().AutoRedraw);
    EXPECT_EQ(window->label("Label12")->text(), QString::fromUtf8("\u00A4"));
    mouseClick(window->label("Label12"));
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
    EXPECT_EQ(window->label("Label12")->text(), "");
    // Unlike the Ctrl press on the window, the label leaves the enabled state of Command4 as it
    // was.
    EXPECT_EQ(window->button("Command4")->isEnabled(), saveEnabled);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FieldEditingTest, EveryShapeBoxRedrawsThePreviewAtOnce) {
    // A figure that every shape box changes: spirals, a stretch, a negative radius for Squeeze.
    figure("1", "3");
    window->setFieldText(Field::SpiralFixedX, "0.7");
    window->setFieldText(Field::SpiralMoveY, "0.8");
    window->setFieldText(Field::StretchX, "0.1");
    window->setFieldText(Field::Power1X, "0.5");
    window->setFieldText(Field::Power2Y, "1.5");
    window->setFieldText(Field::RadiusX, "-1");
    window->setFieldText(Field::AmplitudeY, "0.5");
    window->setFieldText(Field::FrequencyY, "2");
    for (const char* box :
         {"chkXMirror", "chkYMirror", "chkRotate", "chkCentreMirror", "chkAltPower", "chkAltSpiral",
          "chkPropeller", "chkSqueeze", "chkRibbon", "chkFlower"}) {
        // Propeller acts in the Spiral form only.
        const bool propeller = std::string_view(box) == "chkPropeller";
        // chkAltSpiral is on only for the Propeller round; in its own round it starts unchecked
        // and the click turns it on.
        window->check("chkAltSpiral")->setChecked(propeller);
        const PreviewPixels before = preview();
        window->check(box)->click();
        const PreviewPixels after = preview();
        EXPECT_NE(after.image, before.image) << box;
        window->check(box)->click();
        // Clicking a box again must bring back the exact earlier image.
        EXPECT_EQ(preview().image, before.image) << box;
    }
}

TEST_F(FieldEditingTest, BoxesDrawNothingWithoutPreviewAndClearItWithoutAmplitude) {
    figure("1", "2");
    // A preview radius of 0 switches the preview off, so a box click draws nothing.
    state.run.PreviewRadius = 0;
    window->clearPicture();
    window->check("chkXMirror")->click();
    EXPECT_TRUE(window->check("chkXMirror")->isChecked());
    EXPECT_EQ(preview().count, 0);
    state.run.PreviewRadius = 0.12f;
    window->check("chkYMirror")->click();
    EXPECT_GT(preview().count, 50);
    window->setFieldText(Field::AmplitudeX, "");
    window->setFieldText(Field::AmplitudeX, "");
    state.run.PreviewRadius = 0.12f;
    // Twips (300, 7500) are pixel (20, 500), inside the preview area; the Flower click without an
    // amplitude must clear that dot too.
    window->surface().PSet(300, 7500, 0xFFFFFF);
    window->check("chkFlower")->click();
    EXPECT_EQ(preview().count, 0);
    // "/4" reads 0 yet is a frequency: the preview is drawn.
    figure("1", "/4");
    EXPECT_GT(preview().count, 50);
}

TEST_F(FieldEditingTest, QuadrantBoxesLeaveOutTheirQuarterOfThePreview) {
    figure("1", "5");  // symmetric about both axes of its box
    const PreviewPixels full = preview();
    ASSERT_GT(full.count, 100);
    // The centre of the dots' bounding box, which the figure is symmetric about.
    const QPointF centre = QRectF(full.box).center();
    struct Case {
        const char* box;
        // Pointer to the RunState member the box sets, read through state.run.*flag.
        int16_t RunState::*flag;
        int sx, sy;  // the quarter left out: signs of x and y from the centre
    };
    const Case cases[] = {{"Check1", &RunState::QuadrantOff1, -1, -1},
                          {"Check2", &RunState::QuadrantOff2, 1, -1},
                          {"Check3", &RunState::QuadrantOff3, 1, 1},
                          {"Check4", &RunState::QuadrantOff4, -1, 1}};
    for (const Case& c : cases) {
        window->check(c.box)->click();
        EXPECT_EQ(state.run.*c.flag, 1) << c.box;
        const PreviewPixels part = preview();
        int removed = 0;
        for (int y = 0; y < full.image.height(); ++y) {
            for (int x = 0; x < full.image.width(); ++x) {
                const bool was = (full.image.pixel(x, y) & 0xFFFFFF) != 0;
                const bool is = (part.image.pixel(x, y) & 0xFFFFFF) != 0;
                // Leaving out a quarter may only remove dots, never add any.
                EXPECT_FALSE(is && !was) << c.box << " drew a new dot at " << x << "," << y;
                if (was && !is) {
                    ++removed;
                    // Each removed dot lies in the quarter given by sx and sy; the -2 bound lets
                    // dots on or within a pixel or so of the centre lines count.
                    EXPECT_GT((x - centre.x()) * c.sx, -2) << c.box << " at " << x << "," << y;
                    EXPECT_GT((y - centre.y()) * c.sy, -2) << c.box << " at " << x << "," << y;
                }
            }
        }
        // More than an eighth of the dots must go, so a whole quarter is left out and not just a
        // few dots.
        EXPECT_GT(removed, full.count / 8) << c.box;
        window->check(c.box)->click();
        EXPECT_EQ(state.run.*c.flag, 0);
        EXPECT_EQ(preview().image, full.image) << c.box;
    }
}

TEST_F(FieldEditingTest, BackgroundGesturesByModifierKeys) {
    figure("1", "2");
    const float startRadius = state.run.PreviewRadius;  // scaled to the screen at start-up
    ASSERT_GT(preview().count, 0);
    // Shift with a press on the window background turns the preview off and says so.
    sendMouse(window.get(), QEvent::MouseButtonPress, Qt::ShiftModifier);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Preview off");
    EXPECT_EQ(state.run.PreviewRadius, 0.0f);
    EXPECT_EQ(preview().count, 0);
    window->setFieldText(Field::AmplitudeX, "1.5");
    // While the preview is off, an edit draws nothing.
    EXPECT_EQ(preview().count, 0);
    sendMouse(window.get(), QEvent::MouseButtonPress, Qt::ShiftModifier);
    EXPECT_EQ(platform.messages.back().text, "Preview on");
    // Shift again restores the radius the window started with.
    EXPECT_EQ(state.run.PreviewRadius, startRadius);
    EXPECT_EQ(preview().count, 0);  // drawn by the next change, not at once
    window->setFieldText(Field::AmplitudeX, "1");
    EXPECT_GT(preview().count, 0);

    platform.messages.clear();
    // Ctrl switches AutoRedraw off, then on; Command4, Command16 and the Label12 mark follow it
    // each time.
    for (const bool on : {false, true}) {
        sendMouse(window.get(), QEvent::MouseButtonPress, Qt::ControlModifier);
        EXPECT_EQ(drawing->surface().props().AutoRedraw, on);
        EXPECT_EQ(platform.messages.back().text,
                  on ? "Autoredraw on" : "Autoredraw off - images cannot be saved or printed!");
        EXPECT_EQ(window->button("Command4")->isEnabled(), on);
        EXPECT_EQ(window->button("Command16")->isEnabled(), on);
        EXPECT_EQ(window->label("Label12")->text(), on ? "" : QString::fromUtf8("\u00A4"));
    }

    state.ParameterFileName = "/tmp/rose.PAR";
    // Alt shows the parameter file name.
    sendMouse(window.get(), QEvent::MouseButtonPress, Qt::AltModifier);
    EXPECT_EQ(platform.messages.back().text, "File name: /tmp/rose.PAR");
    // All three modifiers together show the information box.
    sendMouse(window.get(), QEvent::MouseButtonPress,
              Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(platform.messages.back().title, "Information");
    EXPECT_EQ(platform.messages.back().text,
              " Email: curvana@example.org \r\n https://curvana.example.org/ ");

    const size_t shown = platform.messages.size();
    // No modifier and every pair of modifiers do nothing: no message, and the preview radius and
    // AutoRedraw stay.
    for (const Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ShiftModifier | Qt::ControlModifier,
          Qt::ShiftModifier | Qt::AltModifier, Qt::ControlModifier | Qt::AltModifier}) {
        sendMouse(window.get(), QEvent::MouseButtonPress, m);
    }
    EXPECT_EQ(platform.messages.size(), shown);
    EXPECT_EQ(state.run.PreviewRadius, startRadius);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
}

TEST_F(FieldEditingTest, ADoubleClickIsOnePressAndLabelsAreNoBackground) {
    // The events of a real double click: the double-click event is no second press, so the preview
    // switches once.
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        sendMouse(window.get(), t, Qt::ShiftModifier);
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Preview off");
    EXPECT_EQ(state.run.PreviewRadius, 0.0f);
    // Presses on labels, even with Shift, do not reach the window background.
    for (const char* l : {"Label17", "Label11", "Label3", "Label13", "Label12"}) {
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            sendMouse(window->label(l), t, Qt::ShiftModifier);
        }
        mouseClick(window->label(l), Qt::RightButton, Qt::ShiftModifier);
    }
    // Nor beside a box's caption, where the box takes no click.
    QCheckBox* box = window->check("chkRotate");
    // A click at the box's right edge, beside its caption, neither checks the box nor counts as a
    // background press.
    mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(box->width() - 1, box->height() / 2));
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(box->isChecked());
    // A press of any button on the window itself is one.
    mouseClick(window.get(), Qt::MiddleButton, Qt::ShiftModifier);
    EXPECT_EQ(platform.messages.size(), 2u);
}

}  // namespace
}  // namespace curvana::test
