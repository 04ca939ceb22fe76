// Drawing from the parameter window: Draw, series, the pen size series, Stop, Autorun, Clean.

#include <QTimer>
#include <vector>

#include "engine/drawing_run.h"
#include "render/qt/qimage_pictures.h"
#include "ui/parameters/window_hosts.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using curvana::Field;

// Records every point of the full drawings; a point with the counter of a drawing's first
// value starts a new figure.
class Recorder : public engine::PointObserver {
public:
    // Tally for one drawn figure; firstColour is the colour of the point that opened it, which the
    // pen size and autorun tests compare across figures.
    struct Figure {
        int64_t points = 0;
        Rgb firstColour = 0;
    };
    // Grows by one entry each time a figure start is seen; tests clear it before each drawing they
    // check, since it is never emptied by the drawing itself.
    std::vector<Figure> figures;
    // Counter value that marks a figure's first point; it stays 0 here, so every point whose
    // counter is 0 opens a new figure.
    int32_t first = 0;

    void onPoint(const engine::PointRecord& p) override {
        // The empty check lets the very first point open a figure whatever its counter, so back()
        // below is never called on an empty vector.
        if (figures.empty() || p.counter == first) figures.push_back({0, p.colour});
        ++figures.back().points;
    }
};

class DrawingTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        // Every point of a full drawing reaches onPoint from here on; TearDown unhooks the
        // recorder before the base teardown so the run keeps no pointer to it once the fixture
        // ends.
        window->hosts().drawingRun().setPointObserver(&recorder);
        // Amplitude 1 and frequency 2 give a drawable figure; each test changes only the fields it
        // checks.
        window->setFieldText(Field::AmplitudeX, "1");
        window->setFieldText(Field::FrequencyX, "2");
    }
    void TearDown() override {
        window->hosts().drawingRun().setPointObserver(nullptr);
        WindowFixture::TearDown();
    }
    // click() returns only after the whole drawing has run, so the checks after pressDraw see the
    // finished state.
    void pressDraw() { window->button("Command1")->click(); }
    // Presses Stop (the Autorun button) at the n-th time events run during drawing.
    void stopAtEvents(int n) {
        // onEvents runs each time the drawing lets events through, so counting its calls places
        // Stop in the middle of a drawing; m_events is shared, so a test that reuses it resets it
        // first.
        platform.onEvents = [this, n] {
            if (++m_events == n) window->button("Command17")->click();
        };
    }

    Recorder recorder;
    int m_events = 0;
};

TEST_F(DrawingTest, DrawDrawsTheFigureAndReturnsToIdle) {
    pressDraw();
    ASSERT_EQ(recorder.figures.size(), 1u);
    // 6283200 / 100 is 62832 in integer arithmetic; one more point makes 62833.
    EXPECT_EQ(recorder.figures[0].points, 6283200 / 100 + 1);
    EXPECT_GT(drawnPixels(), 1000);
    // The mask drops the alpha byte, so the pixel at (200, 52) must still be black.
    EXPECT_EQ(drawing->surface().image().pixel(200, 52) & 0xFFFFFF, 0u);  // outside the figure
    // After a drawing the window is idle again: Draw enabled, Command17 back to Autorun, no cancel
    // button and IsDrawing cleared.
    EXPECT_TRUE(window->button("Command1")->isEnabled());
    EXPECT_EQ(window->button("Command17")->text(), "Autorun");
    EXPECT_EQ(window->cancelButton(), nullptr);
    EXPECT_EQ(state.run.IsDrawing, 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DrawingTest, SeriesDrawsOneFigurePerValueAndPutsTheTextBack) {
    struct Case {
        const char* text;
        size_t figures;
    };
    // "1<0.5<3" gives 1, 1.5, 2, 2.5, 3, five figures, and a comma reads as a decimal mark too;
    // "3<1<1" steps up from 3 away from its end 1, so nothing is drawn; "3<-1<1" gives 3, 2, 1.
    for (const Case& c :
         {Case{"1<0.5<3", 5}, Case{"1<0,5<3", 5}, Case{"3<1<1", 0}, Case{"3<-1<1", 3}}) {
        recorder.figures.clear();
        window->setFieldText(Field::AmplitudeX, c.text);
        pressDraw();
        EXPECT_EQ(recorder.figures.size(), c.figures) << c.text;
        // The field shows the series text again, not the last value the series set.
        EXPECT_EQ(window->fieldText(Field::AmplitudeX), c.text);
    }
}

TEST_F(DrawingTest, PenSizeSeriesGoesThickToThinBlendingFromTheEndColours) {
    state.colour.Red.EndMinimum = 0;  // the thickest figure has no red
    // A negative pen size -5 stands for the series of sizes from 5 down to 1 in steps of 2, drawn
    // thick to thin: three figures.
    window->setFieldText(Field::PenSize, "-5");
    pressDraw();
    ASSERT_EQ(recorder.figures.size(), 3u);
    const int reds[] = {0, 128, 255};  // 255 + (v - 1) * (0 - 255) / 4 for v = 5, 3, 1
    // The low byte of the first colour is compared as the red channel.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recorder.figures[i].firstColour & 0xFF, reds[i]) << i;
    EXPECT_EQ(window->fieldText(Field::PenSize), "1<2<5");
    EXPECT_EQ(state.colour.Red.Minimum, 255);  // the colours are put back
    // The last figure drawn is the thinnest, so the pen is left at width 1.
    EXPECT_EQ(drawing->surface().props().DrawWidth, 1);
}

TEST_F(DrawingTest, StopEndsALongDrawingAndASeries) {
    window->setFieldText(Field::StepSize, "1");
    window->setFieldText(Field::Times, "5");
    // With step size 1 and five times the drawing is long, so Stop at the thirtieth events call
    // lands well before its end.
    stopAtEvents(30);
    pressDraw();
    ASSERT_EQ(recorder.figures.size(), 1u);
    EXPECT_LT(recorder.figures[0].points, 5 * 6283200 / 10);
    // StopRequest is cleared once the drawing has ended, so the next Draw is not stopped at once.
    EXPECT_EQ(state.run.StopRequest, 0);
    EXPECT_TRUE(window->button("Command1")->isEnabled());

    // A series with a step of 0 repeats until Stop.
    recorder.figures.clear();
    m_events = 0;
    window->setFieldText(Field::StepSize, "1000");
    window->setFieldText(Field::Times, "1");
    window->setFieldText(Field::AmplitudeX, "1<0<1");
    bool pressed = false;
    // A figure is recorded at its first point, so three figures while IsDrawing means the third is
    // being drawn; pressed keeps Stop to a single click.
    platform.onEvents = [this, &pressed] {
        if (!pressed && recorder.figures.size() == 3 && state.run.IsDrawing) {
            pressed = true;
            window->button("Command17")->click();
        }
    };
    pressDraw();
    EXPECT_EQ(recorder.figures.size(), 3u);
    EXPECT_EQ(window->fieldText(Field::AmplitudeX), "1<0<1");
    EXPECT_FALSE(state.run.stands);
}

TEST_F(DrawingTest, EscapePressesStopWhileAFigureIsDrawn) {
    window->setFieldText(Field::StepSize, "1");
    platform.onEvents = [this] {
        if (++m_events == 20) {
            // While drawing, the window's cancel button, the one Escape presses, is Command17;
            // when idle there is none.
            ASSERT_EQ(window->cancelButton(), window->button("Command17"));
            EXPECT_EQ(window->button("Command17")->text(), "Stop");
            EXPECT_FALSE(window->button("Command1")->isEnabled());
            window->cancelButton()->click();
        }
    };
    pressDraw();
    ASSERT_EQ(recorder.figures.size(), 1u);
    // 6283201 is one more than any count the drawing could reach.
    EXPECT_LT(recorder.figures[0].points, 6283201);
}

TEST_F(DrawingTest, AutorunDrawsRandomFiguresWithNewColoursUntilStop) {
    // A delay of 1 keeps each autorun pause short.
    state.run.AutorunDelay = 1;
    int pauses = 0;
    platform.onEvents = [&] {
        if (state.run.IsDrawing && state.run.DelayElapsed) ++pauses;
        // The AutorunMode check stops the click repeating once Stop has ended the autorun.
        if (pauses == 3 && state.run.AutorunMode != 0) window->button("Command17")->click();
    };
    // Command17 starts the autorun when idle; click() returns only after Stop has ended it.
    window->button("Command17")->click();
    EXPECT_GE(recorder.figures.size(), 3u);
    EXPECT_EQ(state.run.AutorunMode, 0);
    EXPECT_EQ(window->fieldText(Field::AmplitudeX), "");
    EXPECT_EQ(window->fieldText(Field::FrequencyY), "");
    EXPECT_TRUE(window->check("chkAutoClean")->isChecked());
    EXPECT_EQ(window->button("Command17")->text(), "Autorun");
    EXPECT_TRUE(window->button("Command1")->isEnabled());
    // Mode 6 changes the colours: the figures do not all start in the same colour.
    bool differ = false;
    for (const auto& f : recorder.figures)
        differ |= f.firstColour != recorder.figures[0].firstColour;
    EXPECT_TRUE(differ);
}

TEST_F(DrawingTest, FailingFullDrawingShowsTheErrorAndAFailingPreviewStaysSilent) {
    // The field change refreshes the preview, which fails without a message.
    window->setFieldText(Field::AmplitudeX, "1/0");  // the preview fails silently
    EXPECT_TRUE(platform.messages.empty());
    pressDraw();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "An error has occurred\r\nDivision by zero");
    EXPECT_TRUE(recorder.figures.empty());
    EXPECT_TRUE(window->button("Command1")->isEnabled());
    // A step-0 series ("<<1") repeats until Stop; Stop after a few figures.
    platform.onEvents = [this] {
        if (recorder.figures.size() >= 3 && state.run.IsDrawing)
            window->button("Command17")->click();
    };
    const std::string longText(300, '9');
    for (const std::string& text :
         {std::string("1e400"), std::string("-"), std::string(), std::string("<<1"), longText}) {
        recorder.figures.clear();
        window->setFieldText(Field::AmplitudeX, text);
        window->setFieldText(Field::FrequencyX, "2");
        pressDraw();  // a message, a default or a figure, never a crash or a hang
        EXPECT_EQ(window->fieldText(Field::AmplitudeX), text);
        EXPECT_EQ(state.run.IsDrawing, 0) << text;
    }
    EXPECT_EQ(platform.messages[1].text, "An error has occurred\r\nOverflow");
}

TEST_F(DrawingTest, CleanCoversALoadedPictureOnlyWithTheCoverFlag) {
    // A blue picture the size of the drawing surface becomes the surface's background.
    QImage picture(render::toQSize(drawing->surface().image().size()), QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    render::setBackgroundImage(drawing->surface(), picture);
    state.run.BackgroundColour = 0x00FF00;  // green
    // Without CoverOnClean, Clean leaves the loaded picture in place.
    window->clean();
    EXPECT_EQ(drawing->surface().image().pixel(5, 5) & 0xFFFFFF, 0x0000FFu);  // picture kept
    state.CoverOnClean = true;
    window->clean();
    EXPECT_EQ(drawing->surface().image().pixel(5, 5) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(DrawingTest, PreviewFollowsFieldsAndQuadrantBoxes) {
    const render::Picture& preview = window->surface().image();
    auto previewDots = [&] {
        int n = 0;
        // 7020 / 15 is pixel row 468 and 1750 / 15 is 116 pixels wide, the twip bounds of the
        // preview area at 15 twips per pixel.
        for (int y = 7020 / 15; y < preview.height(); ++y) {
            for (int x = 0; x < 1750 / 15; ++x) n += (preview.pixel(x, y) & 0xFFFFFF) != 0;
        }
        return n;
    };
    // The preview is refreshed once the change's own event is done.
    QCoreApplication::processEvents();
    const int full = previewDots();
    EXPECT_GT(full, 50);
    window->check("Check2")->setChecked(false);
    // Unchecking the box sets its quadrant-off flag to 1.
    EXPECT_EQ(state.run.QuadrantOff2, 1);
    QCoreApplication::processEvents();
    const int withoutUpperRight = previewDots();
    EXPECT_LT(withoutUpperRight, full);
    window->setFieldText(Field::AmplitudeX, "");  // no amplitude: the preview is cleared
    QCoreApplication::processEvents();
    EXPECT_EQ(previewDots(), 0);
}

}  // namespace
}  // namespace curvana::test
