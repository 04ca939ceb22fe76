#include "colour/background_painting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/runtime_error.h"

namespace curvana::colour {
namespace {

struct Dot {
    int x, y;
    Rgb colour;
};

// A window of the given size in twips that records the dots and counts the columns.
class RecordingWindow : public BackgroundHost {
public:
    double width = 8055, height = 6990;
    std::vector<Dot> dots;
    int columns = 0;
    int16_t widthField = 1;
    std::function<void()> onColumn;  // runs where events would
    bool failPlot = false;

    double windowWidth() const override { return width; }
    double windowHeight() const override { return height; }
    bool plot(int16_t x, int16_t y, Rgb colour) override {
        if (failPlot) return false;
        dots.push_back({x, y, colour});
        return true;
    }
    void yieldEvents() override {
        ++columns;
        if (onColumn) onColumn();
    }
    int16_t widthFieldValue() const override { return widthField; }
};

class BackgroundPaintingTest : public ::testing::Test {
protected:
    void paint() { TegnBaggrund(settings, colour, run, window); }

    ColourSettings settings;
    RunState run;
    UniformRandom random{3};
    ColourFunction colour{settings, run, random};
    RecordingWindow window;
};

TEST_F(BackgroundPaintingTest, TheDefaultGridHas538ColumnsOf467Dots) {
    paint();
    EXPECT_EQ(window.columns, 538);
    ASSERT_EQ(window.dots.size(), 538u * 467u);
    EXPECT_EQ(window.dots.front().x, 0);
    EXPECT_EQ(window.dots[466].y, 6990);
    EXPECT_EQ(window.dots.back().x, 8055);
    EXPECT_EQ(settings.Width, 1);  // unchanged when the grid is done
}

TEST_F(BackgroundPaintingTest, ColoursComeFromThePlaceInTheWindow) {
    settings.Red = {0, 0, 255, 1, 0};  // "Color effect 1": rises from left to right
    window.width = 300;
    window.height = 150;
    settings.Xstep = 150;
    settings.Ystep = -75;  // the magnitude counts
    paint();
    ASSERT_EQ(window.dots.size(), 9u);
    const int expectedRed[] = {0, 0, 0, 128, 128, 128, 255, 255, 255};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(window.dots[i].colour & 0xFF, expectedRed[i]) << i;
        EXPECT_EQ(window.dots[i].y, static_cast<int>(i % 3) * 75);
    }
}

TEST_F(BackgroundPaintingTest, AStopEndsThePaintingAfterItsColumn) {
    window.widthField = -3;
    window.onColumn = [this] {
        if (window.columns == 3) settings.Width = 0;  // the Stop button
    };
    paint();
    EXPECT_EQ(window.columns, 3);
    EXPECT_EQ(window.dots.size(), 3u * 467u);
    EXPECT_EQ(window.dots.back().x, 30);
    EXPECT_EQ(settings.Width, -3);  // taken from the Width field again

    // The next painting starts again at the left edge.
    window.dots.clear();
    window.columns = 0;
    window.onColumn = nullptr;
    paint();
    EXPECT_EQ(window.dots.front().x, 0);
    EXPECT_EQ(window.columns, 538);
}

TEST_F(BackgroundPaintingTest, StepsAndSizesReadAgainForEveryColumn) {
    window.onColumn = [this] {
        settings.Ystep = 6990;  // rows of the next columns
        window.height = 3000;
    };
    settings.Xstep = 4000;
    paint();
    // Column 0 with the old rows, columns 4000 and 8000 with one row each (r = 0).
    ASSERT_EQ(window.columns, 3);
    EXPECT_EQ(window.dots.size(), 467u + 2u);
}

TEST_F(BackgroundPaintingTest, FailuresEndThePaintingWithAnError) {
    // Beyond 32767 twips a column does not fit the plotter's 16-bit coordinates.
    window.width = 40000;
    settings.Xstep = 8000;
    try {
        paint();
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kOverflow);
    }
    EXPECT_EQ(window.columns, 5);  // 0 to 32000 were painted

    window.width = 300;
    window.failPlot = true;
    EXPECT_THROW(paint(), RuntimeError);

    window.failPlot = false;
    window.width = 1e12;  // does not fit 32 bits
    EXPECT_THROW(paint(), RuntimeError);
}

TEST_F(BackgroundPaintingTest, AStepBelowOneStillEnds) {
    window.width = 30;
    window.height = 30;
    settings.Xstep = 0.2f;
    settings.Ystep = 0;
    paint();
    EXPECT_EQ(window.columns, 31);
    EXPECT_EQ(window.dots.size(), 31u * 31u);
}

}  // namespace
}  // namespace curvana::colour
