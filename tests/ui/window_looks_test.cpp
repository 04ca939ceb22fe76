// What the user sees of the parameter window and the "Colors" dialog: every caption whole
// inside its control, controls that do not cover each other, fields and drop-down lists that
// show their texts whole, and colour dialogs that start from the current colour.

#include <QAbstractItemView>
#include <QFontInfo>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStyleOptionButton>

#include "ui/colours/colours_dialog.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

class WindowLooksTest : public WindowFixture {};

// A caption as drawn: the access key marker "&" is not shown.
QString shownText(QString text) {
    return text.remove(QRegularExpression("&(?!&)"));
}

// The room a caption has inside its control, and the caption's size in the control's font.
struct CaptionRoom {
    QRect room;
    QSize text;
};

QSize textSize(const QWidget* w, const QString& caption) {
    const QFontMetrics fm(w->font());
    const QStringList lines = shownText(caption).split('\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    return {width, int(lines.size()) * fm.height()};
}

CaptionRoom measure(QWidget* w) {
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
        return {room, textSize(box, box->text())};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return {button->rect().adjusted(margin / 2, 0, -margin / 2, 0),
                textSize(button, button->text())};
    }
    auto* label = qobject_cast<QLabel*>(w);
    return {label->contentsRect(), textSize(label, label->text())};
}

TEST_F(WindowLooksTest, EveryCaptionFitsItsControlInTheWindowFont) {
    useShippedDefinitions();
    setUpWindows();
    // The captions users saw cut off; every other one is checked as well.
    for (const char* name : {"Label19", "Label20", "Label21", "chkXMirror", "chkYMirror",
                             "chkPropeller", "chkSqueeze", "chkAutoClean", "Label10"}) {
        ASSERT_NE(window->control(name), nullptr) << name;
    }
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (shownText(caption).trimmed().isEmpty()) continue;
        const CaptionRoom m = measure(w);
        const std::string name =
            w->objectName().toStdString() + " \"" + shownText(caption).toStdString() + "\"";
        EXPECT_LE(m.text.width(), m.room.width()) << name;
        EXPECT_LE(m.text.height(), std::max(m.room.height(), w->fontMetrics().height())) << name;
        ++checked;
    }
    EXPECT_GE(checked, 40);
}

// A field shows its whole text when it looks the same scrolled to either end of it.
bool showsWholeText(QLineEdit* field, const QString& text) {
    field->clearFocus();  // no text cursor in the pictures
    field->setText(text);
    field->setCursorPosition(0);
    const QImage start = field->grab().toImage();
    field->end(false);
    return field->grab().toImage() == start;
}

TEST_F(WindowLooksTest, TheColorsDialogShowsEveryCaptionAndNoControlCoversAnother) {
    useShippedDefinitions();
    setUpWindows();
    window->button("Command7")->click();
    ui::ColoursDialog* d = window->coloursDialog();
    ASSERT_NE(d, nullptr);
    int checked = 0;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (shownText(caption).trimmed().isEmpty()) continue;
        const CaptionRoom m = measure(w);
        EXPECT_LE(m.text.width(), m.room.width()) << w->objectName().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 37);
    // Controls side by side, in the dialog and in each frame, inside their parent.
    std::vector<QWidget*> parents = {d};
    for (QWidget* frame : d->findChildren<QGroupBox*>()) parents.push_back(frame);
    for (QWidget* parent : parents) {
        std::vector<QWidget*> controls;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(d) && !w->isWindow()) controls.push_back(w);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            const std::string a = controls[i]->objectName().toStdString();
            EXPECT_TRUE(parent->rect().contains(controls[i]->geometry())) << a;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << a << " and " << controls[j]->objectName().toStdString();
            }
        }
    }
}

TEST_F(WindowLooksTest, TheColorsDialogsFieldsShowTheLongestTextsTheyGetWhole) {
    useShippedDefinitions();
    platform.height = 1200;  // 18000 twips: a step below 1 becomes 23.4375
    setUpWindows();
    window->button("Command7")->click();
    ui::ColoursDialog* d = window->coloursDialog();
    ASSERT_NE(d, nullptr);
    d->field("txtXstep")->setText("0.5");
    d->field("txtYstep")->setText("0");
    d->button("cmdColorOK")->click();
    window->button("Command7")->click();
    d = window->coloursDialog();
    ASSERT_NE(d, nullptr);
    d->show();
    EXPECT_EQ(d->field("txtXstep")->text(), "23.4375");
    // The check sees a cut text: a field as narrow as dx was does not show this one whole.
    QLineEdit narrow;
    narrow.setFont(d->field("txtXstep")->font());
    narrow.resize(600 / 15, d->field("txtXstep")->height());
    EXPECT_FALSE(showsWholeText(&narrow, "23.4375"));
    // dx and dy: any step of up to 7 digits without an exponent; Width: any 16-bit number.
    for (const char* name : {"txtXstep", "txtYstep"}) {
        for (const char* text : {"23.4375", "-123456.7", "-1234567"}) {
            EXPECT_TRUE(showsWholeText(d->field(name), text)) << name << " " << text;
        }
    }
    EXPECT_TRUE(showsWholeText(d->field("txtWidth"), "-32768"));
}

TEST_F(WindowLooksTest, TheWindowFontIsTheFreeMetricCompatibleSans) {
    useShippedDefinitions();
    setUpWindows();
    EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(window->check("chkPropeller")->font()).family(), "Liberation Sans");
}

TEST_F(WindowLooksTest, DropDownListsShowEveryEntryWhole) {
    useShippedDefinitions();
    setUpWindows();
    window->show();
    for (const char* name : {"lstPenstyle", "lstPenMode", "lstPattern"}) {
        QComboBox* list = window->list(name);
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QFontMetrics fm(view->font());
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->itemText(i);
            EXPECT_GE(view->viewport()->width(),
                      view->sizeHintForIndex(view->model()->index(i, 0)).width())
                << name << " " << text.toStdString();
            EXPECT_GT(view->viewport()->width(), fm.horizontalAdvance(text)) << text.toStdString();
        }
        list->hidePopup();
    }
}

TEST_F(WindowLooksTest, BackgroundAndInkDialogsStartFromTheCurrentColours) {
    useShippedDefinitions();
    setUpWindows();
    state.run.BackgroundColour = 0x336699;
    state.run.CurrentColour = 0x00FF80;
    platform.colours = {std::nullopt, std::nullopt};
    window->button("Command6")->click();
    window->button("cmdInk")->setEnabled(true);
    window->button("cmdInk")->click();
    ASSERT_EQ(platform.colourRequests.size(), 2u);
    EXPECT_EQ(platform.colourRequests[0].title, "Select background color");
    EXPECT_EQ(platform.colourRequests[0].start, 0x336699);
    EXPECT_EQ(platform.colourRequests[1].title, "Select ink color");
    EXPECT_EQ(platform.colourRequests[1].start, 0x00FF80);
    EXPECT_EQ(state.run.BackgroundColour, 0x336699);  // cancelled: unchanged
}

}  // namespace
}  // namespace curvana::test
