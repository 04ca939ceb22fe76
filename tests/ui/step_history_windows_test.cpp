// Steps back and forward in the real windows: the keys of the drawing window and of the
// parameter window, the record that follows the steps in effect (and so what Save writes),
// and the history window.

#include <QImage>
#include <QListWidget>
#include <QTest>

#include "engine/replay.h"
#include "files/composition_file.h"
#include "mouse.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"
#include "ui/colours/colours_dialog.h"
#include "ui/history/history_window.h"
#include "ui/parameters/window_hosts.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

constexpr int kXorPen = 7;  // position in the pen mode list

class StepHistoryWindowsTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
        window->check("chkAutoClean")->setChecked(false);
        window->setFieldText(Field::StepSize, "400");
    }

    QImage picture() const { return render::imageOf(drawing->surface().image()); }
    // What the drawing window shows on the screen.
    QImage shown() const { return drawing->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void figure(const char* amplitude, const char* frequency) {
        window->setFieldText(Field::AmplitudeX, amplitude);
        window->setFieldText(Field::FrequencyX, frequency);
        window->button("Command1")->click();
    }
    // Three figures, the third in XOR over the others; the picture after each.
    std::vector<QImage> threeFigures() {
        std::vector<QImage> after{picture()};
        figure("1", "3");
        after.push_back(picture());
        figure("0.6", "5");
        after.push_back(picture());
        window->list("lstPenMode")->setCurrentIndex(kXorPen);
        figure("1.2", "2");
        after.push_back(picture());
        return after;
    }
    void back(QWidget* w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }
    void forward(QWidget* w) { QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier); }

    // The record replayed onto a new picture of the window's size.
    QImage replayed(const engine::DrawingRecord& record) const {
        const engine::WindowSize size = window->hosts().windowSize();
        render::PixelSurface surface({size.pixelWidth, size.pixelHeight});
        surface.setOuterSize(size.widthTwips, size.heightTwips);
        surface.setBackColor(0);
        surface.Cls();
        render::SurfaceCanvas canvas(surface);
        engine::replay(record, size, canvas);
        return render::imageOf(surface.image());
    }
};

TEST_F(StepHistoryWindowsTest, CtrlZAndCtrlYInTheDrawingWindowStepBackAndForward) {
    const std::vector<QImage> after = threeFigures();
    ASSERT_NE(after[1], after[2]);
    ASSERT_NE(after[2], after[3]);
    const QImage shownAfterFirst = [&] {
        back(drawing.get());
        back(drawing.get());
        return shown();
    }();
    EXPECT_EQ(picture(), after[1]);
    EXPECT_EQ(window->hosts().history().position(), 1u);
    // The window shows it at once, as a fresh window of that picture would.
    EXPECT_EQ(shownAfterFirst, QImage(after[1]).convertToFormat(QImage::Format_RGB32));
    forward(drawing.get());
    EXPECT_EQ(picture(), after[2]);
    QTest::keyClick(drawing.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(picture(), after[3]);
    // Nothing ahead: a further step forward changes nothing.
    forward(drawing.get());
    EXPECT_EQ(picture(), after[3]);
    // Back to the set-up's picture and no further.
    for (int k = 0; k < 5; ++k) back(drawing.get());
    EXPECT_EQ(picture(), after[0]);
    EXPECT_EQ(window->hosts().history().position(), 0u);
}

TEST_F(StepHistoryWindowsTest, ANewFigureAfterStepsBackDropsTheStepsAhead) {
    const std::vector<QImage> after = threeFigures();
    back(drawing.get());
    back(drawing.get());
    window->list("lstPenMode")->setCurrentIndex(0);
    figure("0.8", "7");
    const QImage drawn = picture();
    const engine::StepHistory& history = window->hosts().history();
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.position(), 2u);
    EXPECT_FALSE(history.canForward());
    forward(drawing.get());
    EXPECT_EQ(picture(), drawn);
    // The record holds the first figure and the new one, and replays to the picture.
    EXPECT_TRUE(window->record() == history.composition());
    EXPECT_EQ(replayed(window->record()), drawn);
    back(drawing.get());
    EXPECT_EQ(picture(), after[1]);
}

TEST_F(StepHistoryWindowsTest, TheParameterWindowStepsUnlessAFieldHasTheFocus) {
    const std::vector<QImage> after = threeFigures();
    window->show();
    // A field's own undo takes its text back and leaves the picture.
    QLineEdit* amplitude = window->field(Field::AmplitudeX);
    amplitude->setFocus();
    QTest::keyClicks(amplitude, "5");
    ASSERT_EQ(amplitude->text(), "1.25");
    back(amplitude);
    EXPECT_EQ(amplitude->text(), "1.2");
    EXPECT_EQ(picture(), after[3]);
    EXPECT_EQ(window->hosts().history().position(), 3u);
    // Anywhere else in the window (a box, a button) the key steps back and forward.
    back(window->check("chkXMirror"));
    EXPECT_EQ(picture(), after[2]);
    back(window->button("Command1"));
    EXPECT_EQ(picture(), after[1]);
    forward(window->check("chkXMirror"));
    EXPECT_EQ(picture(), after[2]);
    back(window.get());
    EXPECT_EQ(picture(), after[1]);
}

TEST_F(StepHistoryWindowsTest, TheCompositionSavedAfterStepsBackReplaysToThePicture) {
    threeFigures();
    mouseClick(drawing.get(), Qt::LeftButton, Qt::ShiftModifier, {200, 150});
    EXPECT_EQ(window->hosts().history().size(), 4u);
    back(drawing.get());
    back(drawing.get());
    const QImage shownPicture = picture();
    const std::string name = folder() + "/steps.curvana";
    platform.fileNames.push_back(name);
    window->button("Command4")->click();
    const files::CompositionRead read = files::readCompositionFile(name);
    ASSERT_TRUE(read.composition) << read.error;
    EXPECT_EQ(replayed(read.composition->record), shownPicture);

    // Loaded again after other steps, it is the picture and a new start of the history.
    figure("0.5", "4");
    platform.fileNames.push_back(name);
    window->button("Command5")->click();
    EXPECT_EQ(picture(), shownPicture);
    EXPECT_EQ(window->hosts().history().size(), 0u);
    figure("0.7", "6");
    EXPECT_EQ(replayed(window->record()), picture());
    back(drawing.get());
    EXPECT_EQ(picture(), shownPicture);
}

TEST_F(StepHistoryWindowsTest, MarksCleansAndUndoOfThePreservedPictureAreSteps) {
    figure("1", "3");
    window->button("Command9")->click();  // Preserve
    const QImage preserved = picture();
    mouseClick(drawing.get(), Qt::LeftButton, Qt::ShiftModifier, {120, 100});
    const QImage marked = picture();
    ASSERT_NE(marked, preserved);
    window->clean();
    const QImage cleaned = picture();
    window->button("Command8")->click();  // Undo: the preserved picture loaded
    EXPECT_EQ(picture(), preserved);
    const engine::StepHistory& history = window->hosts().history();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history.description(1), "Mark");
    EXPECT_EQ(history.description(2), "Clean");
    EXPECT_EQ(history.description(3).rfind("Picture", 0), 0u) << history.description(3);
    back(drawing.get());
    EXPECT_EQ(picture(), cleaned);
    back(drawing.get());
    EXPECT_EQ(picture(), marked);
    back(drawing.get());
    EXPECT_EQ(picture(), preserved);
}

TEST_F(StepHistoryWindowsTest, BackgroundPaintingIsAStep) {
    figure("1", "3");
    const QImage first = picture();
    window->button("Command7")->click();
    ui::ColoursDialog* colours = window->coloursDialog();
    ASSERT_NE(colours, nullptr);
    colours->field("txtXstep")->setText("60");
    colours->field("txtYstep")->setText("45");
    colours->field("txtWidth")->setText("3");
    colours->button("cmdColorBackground")->click();
    colours->button("cmdColorOK")->click();
    const QImage painted = picture();
    ASSERT_NE(painted, first);
    const engine::StepHistory& history = window->hosts().history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.description(1).rfind("Background", 0), 0u) << history.description(1);
    back(drawing.get());
    EXPECT_EQ(picture(), first);
    forward(drawing.get());
    EXPECT_EQ(picture(), painted);
}

TEST_F(StepHistoryWindowsTest, StepsAreRefusedWhileAFigureIsDrawn) {
    figure("1", "3");
    const QImage first = picture();
    int yields = 0;
    QImage during;
    window->onProgress = [&](int32_t) {
        if (++yields != 20) return;
        back(drawing.get());
        during = picture();
    };
    figure("0.6", "5");
    window->onProgress = nullptr;
    ASSERT_GE(yields, 20);
    EXPECT_NE(during, first);
    EXPECT_EQ(window->hosts().history().position(), 2u);
    back(drawing.get());
    EXPECT_EQ(picture(), first);
}

TEST_F(StepHistoryWindowsTest, TheHistoryWindowListsGoesToRemovesAndUsesSteps) {
    QTest::keyClick(drawing.get(), Qt::Key_H);
    ui::HistoryWindow* history = window->historyWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), "History");
    QListWidget* list = history->list();
    EXPECT_EQ(list->count(), 1);  // the start
    const std::size_t startSteps = window->record().steps().size();

    window->setFieldText(Field::PenSize, "2");
    figure("1", "3");
    const QImage first = picture();
    window->check("chkXMirror")->setChecked(true);
    window->list("lstPenMode")->setCurrentIndex(kXorPen);
    window->setFieldText(Field::PenSize, "3");
    figure("0.6", "5");
    mouseClick(drawing.get(), Qt::LeftButton, Qt::ShiftModifier, {200, 150});
    const QImage all = picture();
    // The list follows every step: the start, two figures and a mark, the last in effect.
    ASSERT_EQ(list->count(), 4);
    EXPECT_TRUE(list->item(1)->text().startsWith("Figure")) << list->item(1)->text().toStdString();
    EXPECT_EQ(list->item(3)->text(), "Mark");
    EXPECT_FALSE(list->item(3)->icon().isNull());
    EXPECT_EQ(list->currentRow(), 3);

    // A click on the first figure only marks it; a double-click puts it in effect and greys
    // those after it.
    const QPoint firstRow = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, firstRow);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(picture(), all);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, firstRow);
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_NE(list->item(3)->foreground().color(), list->item(1)->foreground().color());
    // Ctrl+Y from the keyboard of the parameter window is followed by the list too.
    QTest::keyClick(window->check("chkYMirror"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 2);

    // Use parameters on the first figure: its controls, nothing drawn.
    list->setCurrentRow(1);
    const QImage before = picture();
    history->useParametersButton()->click();
    EXPECT_EQ(window->field(Field::AmplitudeX)->text(), "1");
    EXPECT_EQ(window->field(Field::FrequencyX)->text(), "3");
    EXPECT_EQ(window->field(Field::PenSize)->text(), "2");
    EXPECT_FALSE(window->check("chkXMirror")->isChecked());
    EXPECT_EQ(window->list("lstPenMode")->currentIndex(), 0);
    EXPECT_EQ(picture(), before);
    list->setCurrentRow(3);
    EXPECT_FALSE(history->useParametersButton()->isEnabled());  // a mark has no parameters

    // Remove the first figure: the picture is the rest of the record replayed without it.
    QTest::keyClick(drawing.get(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(picture(), all);
    const std::vector<engine::Step> steps = window->record().steps();
    ASSERT_EQ(steps.size(), startSteps + 3);
    engine::DrawingRecord without;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i != startSteps) without.append(steps[i]);
    }
    list->setCurrentRow(1);
    history->removeButton()->click();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(picture(), replayed(without));
    EXPECT_NE(picture(), all);
    EXPECT_TRUE(window->record() == without);
}

}  // namespace
}  // namespace curvana::test
