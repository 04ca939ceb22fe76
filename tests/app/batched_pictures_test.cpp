// The picture of a dot figure is the same, pixel for pixel, whether the drawing run computes
// and plots a block of points at a time or point by point: in every draw mode, with one-pixel
// and wider pens, at a finer pixel scale, with AutoRedraw off, for a figure that runs over
// every edge of the window.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <algorithm>
#include <new>
#include <random>
#include <string>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "base/twist_settings.h"
#include "colour/colour_function.h"
#include "engine/draw_host.h"
#include "engine/drawing_run.h"
#include "engine/point_observer.h"
#include "render/pen_plotter.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

namespace curvana::app {
namespace {

constexpr int kWidth = 200, kHeight = 150;  // pixels: 3000 x 2250 twips

class NoWindows : public engine::DrawHost {
public:
    void VisProgress(int32_t) override {}
    void yieldEvents() override {}
    void clearPreview() override {}
    void eraseProgressLine() override {}
    void autorunPause() override {}
    void setDrawingWindowVisible(bool) override {}
    int screenWidthPixels() const override { return 1024; }
    int screenHeightPixels() const override { return 768; }
};

// The box of the window positions of every point drawn.
class Reach : public engine::PointObserver {
public:
    void onPoint(const engine::PointRecord& p) override {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};

QImage noisePicture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    std::mt19937 rng(3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
    }
    return picture;
}

struct DotCase {
    int drawMode = render::kCopyPen;
    int penWidth = 1;
    int scale = 1;
    bool autoRedraw = true;
    int32_t step = 37;
    float times = 1;
};

// x = cos t - cos 2t, y = sin t + sin 2t over about 4700 x 5300 twips, shifted up and left so
// that it leaves the 3000 x 2250 window on every side, in ramps of red and green.
struct DotWorld {
    explicit DotWorld(const DotCase& c) {
        figure.AmplitudeX = figure.AmplitudeY = 1;
        figure.FrequencyDivisorX = figure.FrequencyDivisorY = -500;
        figure.BoxX = figure.BoxY = 2;
        figure.ScaleX = figure.ScaleY = 1500;
        figure.StepSize = c.step;
        figure.Times = c.times;
        figure.Penstyle = render::kDotPenCode;
        run.DrawOffsetX = -400;
        run.DrawOffsetY = -600;
        run.AutoRedrawSetting = "0";
        run.AutorunMode = 0;
        colours.Red.Effect = 1;
        colours.Red.Maximum = 255;
        colours.Green.Effect = 3;
        colours.Green.Maximum = 255;
        if (!drawing.setPixelScale(c.scale)) throw std::bad_alloc();
        drawing.setOuterSize(kWidth * 15.0, kHeight * 15.0);
        render::setBackgroundImage(drawing, noisePicture(kWidth * c.scale, kHeight * c.scale));
        drawing.setDrawMode(c.drawMode);
        drawing.setDrawWidth(c.penWidth);
        drawing.setAutoRedraw(c.autoRedraw);
        drawingRun.setPointObserver(&reach);
    }

    FigureParameters figure;
    RunState run;
    TwistSettings twist;
    ColourSettings colours;
    UniformRandom random{5};
    colour::ColourFunction colourFunction{colours, run, random};
    render::PixelSurface drawing{{kWidth, kHeight}};
    render::PixelSurface preview{{50, 50}};
    render::PenPlotter plotter{figure, run, drawing, preview};
    FieldTexts texts;
    OptionBoxes options;
    NoWindows host;
    Reach reach;
    engine::DrawingRun drawingRun{{figure, run, twist, colours, random, colourFunction, plotter,
                                   drawing, texts, options, host}};
};

// The picture the window shows after drawing the figure once.
QImage drawn(const DotCase& c, bool batched, Reach* reach = nullptr) {
    engine::setCurveBatching(batched);
    DotWorld w(c);
    w.drawingRun.Tegn(false);
    engine::setCurveBatching(true);
    if (reach) *reach = w.reach;
    return render::imageOf(w.drawing.shown());
}

// The first pixel that differs, or "" when the pictures are the same.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

TEST(BatchedPictures, TheFigureRunsOverEveryEdge) {
    Reach reach;
    drawn(DotCase{}, true, &reach);
    EXPECT_LT(reach.left, -30);
    EXPECT_LT(reach.top, -30);
    EXPECT_GT(reach.right, kWidth * 15.0 + 30);
    EXPECT_GT(reach.bottom, kHeight * 15.0 + 30);
}

TEST(BatchedPictures, DotFiguresAreTheSameBatchedAsPointByPoint) {
    std::vector<DotCase> cases;
    for (int mode = 1; mode <= 16; ++mode) {
        for (int width : {1, 3}) cases.push_back({.drawMode = mode, .penWidth = width});
    }
    cases.push_back({.drawMode = render::kXorPen, .autoRedraw = false});
    cases.push_back({.drawMode = render::kMergePen, .penWidth = 2, .autoRedraw = false});
    cases.push_back({.drawMode = render::kXorPen, .scale = 3});
    cases.push_back({.drawMode = render::kCopyPen, .penWidth = 2, .scale = 2});
    // At scale 2 a one-pixel pen sets squares of 2 x 2 pixels, which overlap from point to point.
    for (int mode : {render::kCopyPen, render::kXorPen, render::kNotXorPen, render::kMergePenNot,
                     render::kMaskNotPen}) {
        cases.push_back({.drawMode = mode, .scale = 2});
    }
    cases.push_back({.drawMode = render::kXorPen, .scale = 2, .autoRedraw = false});
    cases.push_back({.drawMode = render::kXorPen, .scale = 2, .step = 1, .times = 0.3f});
    // Step 1: many points in a row on one pixel, where the order counts.
    cases.push_back({.drawMode = render::kXorPen, .step = -1, .times = 0.3f});
    cases.push_back({.drawMode = render::kMergePenNot, .step = 1, .times = 0.3f});
    for (const DotCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.drawMode) + " width " + std::to_string(c.penWidth) +
                     " scale " + std::to_string(c.scale) + " AutoRedraw " +
                     std::to_string(c.autoRedraw) + " step " + std::to_string(c.step) + " times " +
                     std::to_string(c.times));
        const QImage scalar = drawn(c, false);
        const QImage batched = drawn(c, true);
        EXPECT_EQ(firstDifference(batched, scalar), "");
        // Something was drawn on the background.
        if (c.drawMode != render::kNop) {
            EXPECT_NE(firstDifference(scalar, noisePicture(scalar.width(), scalar.height())), "");
        }
    }
}

}  // namespace
}  // namespace curvana::app
