// Slide shows of the Load button: pictures and parameter files, once or repeated until Load is
// pressed again, and shows that find nothing to show.

#include <QElapsedTimer>
#include <QImage>

#include "files/text_file.h"
#include "render/qt/qimage_pictures.h"
#include "window_fixture.h"

namespace curvana::test {
namespace {

using SlideShow = ui::ParameterWindow::SlideShow;

// A parameter file of a small figure drawn in one colour (self-coloured channels).
std::vector<std::string> figureLines(int red, int green, int blue) {
    std::vector<std::string> lines(43, "");
    for (int i : {0, 1, 2, 3}) lines[i] = "1";  // amplitudes and frequencies
    lines[12] = " 0";
    lines[13] = " 0";
    lines[18] = "1";    // pen size
    lines[19] = "100";  // step size
    lines[20] = "1";    // times
    lines[26] = "0";    // Copy Pen
    lines[27] = "0";    // Dot
    const int channel[] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        const auto v = std::to_string(channel[c]);
        lines[28 + 5 * c] = v;    // Minimum
        lines[29 + 5 * c] = v;    // Maximum
        lines[30 + 5 * c] = "0";  // Contrast
        lines[31 + 5 * c] = "0";  // Randomize
        lines[32 + 5 * c] = "0";  // Effect: self-coloured
    }
    return lines;
}

class SlideShowTest : public WindowFixture {
protected:
    void SetUp() override {
        useShippedDefinitions();
        setUpWindows();
        platform.messages.clear();
        platform.onEvents = [this] { eventDuringShow(); };
        QObject::connect(&window->timer1(), &QTimer::timeout, [this] { pauseEnded(); });
        m_clock.start();
    }

    std::string path(const std::string& name) const { return folder() + "/" + name; }

    void writePicture(const std::string& name, QRgb colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path(name)), "BMP"));
    }

    void load(const std::string& name) {
        platform.fileNames.push_back(name);
        window->button("Command5")->click();
    }

    // What a pause shows: the file last loaded and the colours in the drawing window.
    struct Pause {
        std::string file;
        QRgb corner;
        bool red, green;
    };

    // Runs at the end of every pause (Timer1 fires once per pause): notes what the pause
    // showed, and presses Load once the number of pauses asked for has been seen.
    void pauseEnded() {
        const QImage image = render::imageOf(drawing->surface().image());
        Pause p{state.ParameterFileName, image.pixel(0, 0), false, false};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                p.red |= image.pixel(x, y) == qRgb(255, 0, 0);
                p.green |= image.pixel(x, y) == qRgb(0, 255, 0);
            }
        }
        pauses.push_back(p);
        if (stopAfter > 0 && int(pauses.size()) == stopAfter) pressLoadDuringShow();
    }

    void pressLoadDuringShow() {
        stopPressed = true;
        EXPECT_EQ(window->slideShowState(), SlideShow::Running);
        window->button("Command5")->click();
        EXPECT_EQ(window->slideShowState(), SlideShow::StopRequested);
    }

    // A show that would never end fails instead of hanging the tests.
    void eventDuringShow() {
        if (!stopPressed && m_clock.elapsed() > 20000) {
            ADD_FAILURE() << "the show did not end";
            pressLoadDuringShow();
        }
    }

    std::vector<Pause> pauses;
    int stopAfter = 0;
    bool stopPressed = false;

private:
    QElapsedTimer m_clock;
};

TEST_F(SlideShowTest, PictureShowShowsEveryMatchingPictureOnceAndEnds) {
    // Matched without regard to case, shown in name order.
    writePicture("Roses1.BMP", qRgb(255, 0, 0));
    writePicture("roses2.bmp", qRgb(0, 255, 0));
    writePicture("tulip.bmp", qRgb(0, 0, 255));
    files::writeTextLines(path("roses3.par"), figureLines(0, 0, 255));
    state.run.AutorunDelay = -5;  // a delay below 0 still ends every pause
    const float previewRadius = state.run.PreviewRadius;

    load(path("roses+.bmp"));
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].corner, qRgb(255, 0, 0));
    EXPECT_EQ(pauses[1].corner, qRgb(0, 255, 0));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(state.CoverOnClean);
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
    EXPECT_EQ(state.run.PreviewRadius, previewRadius);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
    EXPECT_FALSE(window->timer1().isActive());
}

TEST_F(SlideShowTest, RepeatingPictureShowRunsUntilLoadIsPressed) {
    writePicture("roses1.bmp", qRgb(255, 0, 0));
    writePicture("roses2.bmp", qRgb(0, 255, 0));
    std::ofstream(path("roses3.bmp")) << "not a picture";  // reported, and the show goes on
    state.run.AutorunDelay = 1;
    stopAfter = 4;

    load(path("roses++.bmp"));
    // Round one (the bad picture leaves the second one shown), then the first picture of round
    // two, in whose pause Load was pressed.
    ASSERT_EQ(pauses.size(), 4u);
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pauses[i].corner, expected[i]) << i;
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Load picture: An error has occurred\r\nInvalid picture");
    // The Load click that stopped the show opened no dialog.
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
}

TEST_F(SlideShowTest, ParameterShowDrawsEveryMatchingFileAfterClean) {
    files::writeTextLines(path("roses1.par"), figureLines(255, 0, 0));
    files::writeTextLines(path("roses2.PAR"), figureLines(0, 255, 0));
    files::writeTextLines(path("tulip.par"), figureLines(0, 0, 255));
    state.run.AutorunDelay = 0;
    const float previewRadius = state.run.PreviewRadius;

    load(path("roses+.par"));
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].file, path("roses1.par"));
    EXPECT_TRUE(pauses[0].red);
    EXPECT_FALSE(pauses[0].green);
    EXPECT_EQ(pauses[1].file, path("roses2.PAR"));
    EXPECT_FALSE(pauses[1].red);
    EXPECT_TRUE(pauses[1].green);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
    EXPECT_EQ(state.run.PreviewRadius, previewRadius);
    EXPECT_TRUE(drawing->surface().props().AutoRedraw);
}

TEST_F(SlideShowTest, RepeatingParameterShowStopsAfterTheCurrentPause) {
    files::writeTextLines(path("roses1.par"), figureLines(255, 0, 0));
    files::writeTextLines(path("roses2.par"), figureLines(0, 255, 0));
    state.run.AutorunDelay = 1;
    stopAfter = 3;

    load(path("roses++.par"));
    ASSERT_EQ(pauses.size(), 3u);
    EXPECT_EQ(pauses[2].file, path("roses1.par"));
    EXPECT_TRUE(pauses[2].red);
    EXPECT_FALSE(pauses[2].green);  // the second round began with Clean
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(window->slideShowState(), SlideShow::Idle);
}

TEST_F(SlideShowTest, ShowsWithoutMatchingNamesEndAtOnce) {
    writePicture("roses1.bmp", qRgb(255, 0, 0));
    for (const char* name : {"lilies+.bmp", "lilies++.bmp", "lilies++.par"}) {
        load(path(name));
        EXPECT_EQ(window->slideShowState(), SlideShow::Idle) << name;
    }
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(stopPressed);
}

}  // namespace
}  // namespace curvana::test
