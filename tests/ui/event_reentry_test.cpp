// Reactions that run while other events are handled: the preview refresh after a field change
// (also from a field's context menu), field changes while a figure is drawn, and pauses that
// start inside other pauses.

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "render/qt/qimage_pictures.h"
#include "ui/parameters/window_hosts.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;
using SlideShow = ui::ParameterWindow::SlideShow;

class EventReentryTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        settle();
        platform.messages.clear();
    }
    // Runs the reactions that wait for the current event to end.
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // The preview dots in the parameter window's picture.
    int previewPixels() const {
        const QImage image = render::imageOf(window->surface().image());
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0;
        }
        return n;
    }
};

TEST_F(EventReentryTest, UndoFromAFieldsContextMenuRefreshesThePreviewAfterTheMenuIsDone) {
    QLineEdit* amplitude = window->field(Field::AmplitudeX);
    window->setFieldText(Field::FrequencyX, "3");
    window->setFieldText(Field::AmplitudeX, "");
    settle();
    amplitude->insert("1");  // typed: Undo takes it back out
    settle();
    ASSERT_GT(previewPixels(), 0);
    window->show();
    amplitude->setFocus();

    const QPoint inside(5, 5);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inside, amplitude->mapToGlobal(inside));
    QApplication::sendEvent(amplitude, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const int eventsBefore = platform.eventCalls;
    QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
    QApplication::sendEvent(menu, &undoKey);  // the menu's own key handler runs Undo
    EXPECT_EQ(amplitude->text(), "");
    // No events ran inside the menu's key handler: the closed menu is deleted only later.
    EXPECT_EQ(platform.eventCalls, eventsBefore);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(previewPixels(), 0);  // amplitude X empty: the preview was cleared
    window->hide();
}

TEST_F(EventReentryTest, FastEditsArePreviewedOnceWithTheLastValue) {
    window->setFieldText(Field::FrequencyX, "3");
    settle();
    const int eventsBefore = platform.eventCalls;
    for (const char* text : {"1", "1.", "1.5"}) window->setFieldText(Field::AmplitudeX, text);
    EXPECT_EQ(platform.eventCalls, eventsBefore);  // nothing drawn inside the reactions
    settle();
    EXPECT_FLOAT_EQ(state.figure.AmplitudeX, 1.5f);
    EXPECT_GT(previewPixels(), 0);
}

TEST_F(EventReentryTest, AFieldChangedDuringADrawingIsFollowedAndPreviewedAfterIt) {
    window->setFieldText(Field::AmplitudeX, "1");
    window->setFieldText(Field::FrequencyX, "2");
    window->setFieldText(Field::StepSize, "10");
    settle();
    window->clearPicture();
    int events = 0;
    double amplitudeLate = 0;
    int32_t scaleLate = 0;
    int16_t drawingLate = 0;
    platform.onEvents = [&] {
        ++events;
        if (events == 5) window->setFieldText(Field::AmplitudeX, "3");
        if (events == 20) {
            amplitudeLate = state.figure.AmplitudeX;
            scaleLate = state.figure.ScaleX;
            drawingLate = state.run.IsDrawing;
        }
    };
    const int32_t scaleBefore = state.figure.ScaleX;
    window->button("Command1")->click();
    platform.onEvents = nullptr;
    ASSERT_GT(events, 20);
    EXPECT_EQ(drawingLate, 1);
    EXPECT_DOUBLE_EQ(amplitudeLate, 3);  // the running figure took the new amplitude
    EXPECT_LT(scaleLate, scaleBefore);   // and is drawn at its smaller scale
    EXPECT_EQ(state.run.IsDrawing, 0);
    EXPECT_TRUE(window->button("Command1")->isEnabled());
    EXPECT_EQ(previewPixels(), 0);  // not drawn inside the drawing
    settle();
    EXPECT_GT(previewPixels(), 0);  // but right after it
}

TEST_F(EventReentryTest, AFieldChangedDuringAutorunIsFollowedWithoutLoopingOrStoppingIt) {
    state.run.AutorunDelay = 1;
    int events = 0, rounds = 0;
    bool idleDuringAutorun = false;
    double amplitudeLate = 0;
    QObject::connect(&window->timer1(), &QTimer::timeout, [&] { ++rounds; });
    platform.onEvents = [&] {
        ++events;
        // Typed during the first round: each change's preview refresh prepares the figure
        // inside the autorun.
        if (events == 3) window->setFieldText(Field::FrequencyX, "2");
        if (events == 4) window->setFieldText(Field::AmplitudeX, "4");
        if (events == 6) amplitudeLate = state.figure.AmplitudeX;
        idleDuringAutorun |= state.run.IsDrawing == 0 ||
                             window->button("Command17")->text() != "Stop" ||
                             window->button("Command1")->isEnabled();
        if (rounds == 3 && state.run.AutorunMode > 0) window->button("Command17")->click();
    };
    window->button("Command17")->click();  // Autorun
    platform.onEvents = nullptr;
    EXPECT_DOUBLE_EQ(amplitudeLate, 4);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(idleDuringAutorun);
    EXPECT_EQ(state.run.IsDrawing, 0);
    EXPECT_EQ(window->button("Command17")->text(), "Autorun");
}

// Pauses inside pauses: each ends, and Stop and Load keep working.
class NestedPauseTest : public EventReentryTest {
protected:
    void SetUp() override {
        EventReentryTest::SetUp();
        for (const char* name : {"roses1.bmp", "roses2.bmp"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(QString::fromStdString(folder() + "/" + name), "BMP"));
        }
        state.run.AutorunDelay = 30;
        // Waiting for events needs events: a pause that never ends fails instead of hanging.
        m_wake.start(20);
        m_clock.start();
    }
    // Called at every event: true once the test has waited too long, after ending the pause.
    bool hung() {
        if (m_clock.elapsed() < 15000) return false;
        if (!m_hung) ADD_FAILURE() << "a pause did not end";
        m_hung = true;
        state.run.AutorunMode = 0;
        state.run.DelayElapsed = true;
        return true;
    }
    void loadShow() {
        platform.fileNames.push_back(folder() + "/roses+.bmp");
        window->button("Command5")->click();
    }

    QTimer m_wake;
    QElapsedTimer m_clock;
    bool m_hung = false;
};

TEST_F(NestedPauseTest, AutorunStartedDuringASlideShowPause) {
    int figures = 0;
    window->hosts().onFullDrawing = [&] { ++figures; };
    bool autorunPressed = false;
    platform.onEvents = [&] {
        if (hung()) return;
        if (!autorunPressed && window->slideShowState() == SlideShow::Running &&
            window->timer1().isActive()) {
            autorunPressed = true;
            window->button("Command17")->click();  // Autorun, inside the show's first pause
        }
        // Stop during the third figure, after two autorun pauses.
        if (figures == 3 && state.run.AutorunMode > 0) window->button("Command17")->click();
    };
    loadShow();
    platform.onEvents = nullptr;
    window->hosts().onFullDrawing = nullptr;
    EXPECT_TRUE(autorunPressed);
    EXPECT_EQ(figures, 3);
    // Stop also ended the show after its pause, before the second picture.
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
    EXPECT_EQ(state.run.IsDrawing, 0);
    EXPECT_FALSE(window->timer1().isActive());
    EXPECT_FALSE(state.run.DelayElapsed);
    // Load works again: a picture show runs and ends.
    m_clock.restart();
    loadShow();
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
}

TEST_F(NestedPauseTest, SlideShowLoadedDuringAnAutorunPause) {
    bool loaded = false, stopped = false;
    SlideShow afterShow = SlideShow::Running;
    platform.onEvents = [&] {
        if (hung()) return;
        if (!loaded && state.run.IsDrawing && window->timer1().isActive()) {
            loaded = true;
            loadShow();  // both pictures, each with its pause, inside the autorun's pause
            afterShow = window->slideShowState();
        }
        if (loaded && !stopped && state.run.IsDrawing && !window->timer1().isActive()) {
            stopped = true;
            window->button("Command17")->click();  // Stop, in the next round
        }
    };
    window->button("Command17")->click();  // Autorun
    platform.onEvents = nullptr;
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(afterShow, SlideShow::Idle);
    EXPECT_EQ(state.run.IsDrawing, 0);
    EXPECT_EQ(state.run.AutorunMode, 0);
    EXPECT_FALSE(window->timer1().isActive());
    // Load works again: a picture show runs and ends.
    m_clock.restart();
    loadShow();
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
}

}  // namespace
}  // namespace curvana::test
