// Boxes, fills, dash styles, circles and ellipses of the drawing surface, and what a window
// relies on: Cls with a background picture, resizing, change tracking and snapshots.

#include <gtest/gtest.h>

#include <vector>

#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"
#include "render/surface_test_util.h"

namespace curvana::render {
namespace {

using namespace testing;

constexpr QRgb kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Lengths of the runs of lit pixels along row y, left to right.
std::vector<int> litRuns(const QImage& img, int y) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) != kBlack) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run), run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

TEST(PixelSurfaceBoxes, BoxOutlineAndFilledBoxCoverTheCorners) {
    for (int w : {1, 2, 3, 4}) {
        PixelSurface s({40, 30});
        const QImage black = render::imageOf(s.image());
        s.setDrawWidth(w);
        s.Line(30 * kTw, 20 * kTw, 5 * kTw, 4 * kTw, 0xFFFFFF, LineBox::Box);
        const QRect outer(5 - w / 2, 4 - w / 2, 26 + w - 1, 17 + w - 1);
        EXPECT_EQ(changedBox(render::imageOf(s.image()), black), outer) << w;
        // Transparent inside (the default FillStyle), an outline w pixels thick.
        EXPECT_EQ(s.image().pixel(17, 12), kBlack);
        EXPECT_EQ(litRuns(render::imageOf(s.image()), 12), (std::vector<int>{w, w}));
        s.Cls();
        s.Line(5 * kTw, 4 * kTw, 30 * kTw, 20 * kTw, 0xFFFFFF, LineBox::BoxFill);
        EXPECT_EQ(changedBox(render::imageOf(s.image()), black), outer) << w;
        EXPECT_EQ(litRuns(render::imageOf(s.image()), 12), (std::vector<int>{outer.width()}));
    }
}

// With a white pen and white fill on black, XOR leaves black wherever a pixel was combined
// twice; copy mode shows the shape itself. So equal pictures mean each pixel once.
TEST(PixelSurfaceBoxes, ClosedShapesCombineEachPixelOnce) {
    auto draw = [](int mode, int w, int shape) {
        PixelSurface s({50, 40});
        s.setDrawMode(mode);
        s.setDrawWidth(w);
        s.setFillStyle(0);
        s.setFillColor(0xFFFFFF);
        if (shape == 0) s.Line(4 * kTw, 5 * kTw, 44 * kTw, 33 * kTw, 0xFFFFFF, LineBox::Box);
        if (shape == 1) s.Line(-9 * kTw, 5 * kTw, 60 * kTw, 33 * kTw, 0xFFFFFF, LineBox::BoxFill);
        if (shape == 2) s.Circle(25 * kTw, 20 * kTw, 14 * kTw, 0xFFFFFF);
        if (shape == 3) s.Circle(25 * kTw, 20 * kTw, 30 * kTw, 0xFFFFFF, true, 0.3);
        if (shape == 4) s.Circle(25 * kTw, 20 * kTw, 3 * kTw, 0xFFFFFF);
        return render::imageOf(s.image());
    };
    for (int shape = 0; shape <= 4; ++shape) {
        for (int w : {1, 2, 5}) {
            EXPECT_TRUE(samePixels(draw(kXorPen, w, shape), draw(kCopyPen, w, shape)))
                << "shape " << shape << " width " << w;
        }
    }
}

// Patterned insides are Qt's brush patterns in FillColor over what was there, laid from the
// image's corner, drawn in the draw mode.
TEST(PixelSurfaceBoxes, FillStylesMatchQtBrushPatterns) {
    const Qt::BrushStyle brushes[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                      Qt::VerPattern,   Qt::BDiagPattern,    Qt::FDiagPattern,
                                      Qt::CrossPattern, Qt::DiagCrossPattern};
    const int32_t ink = 0x2080F0;
    for (int style = 0; style <= 7; ++style) {
        for (int mode : {kCopyPen, kXorPen}) {
            PixelSurface s({40, 30});
            render::setBackgroundImage(s, noise(40, 30));
            QImage expected = render::imageOf(s.image());
            s.setFillStyle(style);
            s.setFillColor(ink);
            s.setDrawMode(mode);
            s.Line(3 * kTw, 2 * kTw, 37 * kTw, 26 * kTw, 0xFFFFFF, LineBox::Box);
            {
                QPainter p(&expected);
                p.setCompositionMode(qtMode(mode));
                p.fillRect(QRect(4, 3, 33, 23), QBrush(roundPen(ink, 1).color(), brushes[style]));
                p.setPen(roundPen(0xFFFFFF, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(3, 2, 34, 24));
            }
            EXPECT_TRUE(samePixels(render::imageOf(s.image()), expected))
                << "style " << style << " mode " << mode;
        }
    }
}

TEST(PixelSurfaceLines, DashStylesBreakTheLineInTheirRhythm) {
    std::vector<std::vector<int>> runsOf(5);
    for (int style = 0; style <= 4; ++style) {
        PixelSurface s({200, 5});
        s.setDrawStyle(style);
        s.Line(0, 2 * kTw, 199 * kTw, 2 * kTw, 0xFFFFFF);
        runsOf[style] = litRuns(render::imageOf(s.image()), 2);
        // The last run may be cut short by the line's end.
        if (runsOf[style].size() > 1) runsOf[style].pop_back();
    }
    auto longest = [](const std::vector<int>& r) { return *std::max_element(r.begin(), r.end()); };
    auto shortest = [](const std::vector<int>& r) { return *std::min_element(r.begin(), r.end()); };
    EXPECT_EQ(runsOf[0], std::vector<int>{200});
    // Dash: all dashes alike, longer than dots. Dot: short runs only.
    EXPECT_GT(runsOf[1].size(), 10u);
    EXPECT_EQ(shortest(runsOf[1]), longest(runsOf[1]));
    EXPECT_GT(runsOf[2].size(), runsOf[1].size());
    EXPECT_LT(longest(runsOf[2]), longest(runsOf[1]));
    // Dash-dot alternates one dash and one dot; dash-dot-dot has two dots after each dash.
    for (int style : {3, 4}) {
        const auto& r = runsOf[style];
        const int dash = longest(r);
        int dotsAfterFirstDash = 0;
        for (std::size_t i = 1; i < r.size() && r[i] != dash; ++i) ++dotsAfterFirstDash;
        EXPECT_EQ(r[0], dash) << style;
        EXPECT_EQ(dotsAfterFirstDash, style == 3 ? 1 : 2) << style;
        EXPECT_LT(shortest(r), dash) << style;
    }
    // Style 5 draws no line at all.
    PixelSurface s({20, 5});
    const QImage black = render::imageOf(s.image());
    s.setDrawStyle(5);
    s.Line(0, 2 * kTw, 19 * kTw, 2 * kTw, 0xFFFFFF);
    EXPECT_TRUE(changedBox(render::imageOf(s.image()), black).isNull());
}

TEST(PixelSurfaceCircles, RadiusIsTheLongerHalfAxis) {
    struct Row {
        bool hasAspect;
        double aspect;
        int halfWidth, halfHeight;
    };
    // Radius 20 pixels: the outline's outer pixels lie 20 pixels from the centre pixel.
    const Row rows[] = {{false, 1.0, 20, 20}, {true, 0.5, 20, 10},    {true, 2.0, 10, 20},
                        {true, 0.1, 20, 2},   {true, 10.0, 2, 20},    {true, -0.5, 20, 10},
                        {true, 0.0, 20, 0},   {true, HUGE_VAL, 0, 20}};
    for (const Row& r : rows) {
        PixelSurface s({60, 60});
        const QImage black = render::imageOf(s.image());
        s.Circle(30 * kTw, 30 * kTw, 20 * kTw, 0xFFFFFF, r.hasAspect, r.aspect);
        EXPECT_EQ(
            changedBox(render::imageOf(s.image()), black),
            QRect(30 - r.halfWidth, 30 - r.halfHeight, 2 * r.halfWidth + 1, 2 * r.halfHeight + 1))
            << "aspect " << r.aspect;
    }
}

TEST(PixelSurfaceCircles, OutlineInPenInsideByFillStyle) {
    PixelSurface s({60, 60});
    s.setFillStyle(0);
    s.setFillColor(0x0000FF);  // red
    s.setDrawWidth(3);
    s.Circle(30 * kTw, 30 * kTw, 20 * kTw, 0xFF0000);  // blue outline
    const QRgb blue = 0xFF0000FFu, red = 0xFFFF0000u;
    // Along the middle row: black, 3 outline pixels centred on radius 20, red inside.
    EXPECT_EQ(litRuns(render::imageOf(s.image()), 30), (std::vector<int>{43}));
    for (int x : {9, 10, 11, 49, 50, 51}) EXPECT_EQ(s.image().pixel(x, 30), blue) << x;
    for (int x : {12, 30, 48}) EXPECT_EQ(s.image().pixel(x, 30), red) << x;
    EXPECT_EQ(s.image().pixel(8, 30), kBlack);
    // A transparent inside keeps what was there.
    s.Cls();
    s.setFillStyle(1);
    s.Circle(30 * kTw, 30 * kTw, 20 * kTw, 0xFF0000);
    EXPECT_EQ(s.image().pixel(30, 30), kBlack);
}

TEST(PixelSurfaceCircles, DashedOutlineHasGaps) {
    PixelSurface s({60, 60});
    s.setDrawStyle(1);
    s.Circle(30 * kTw, 30 * kTw, 25 * kTw, 0xFFFFFF);
    int lit = 0, ring = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const double d = std::hypot(x + 0.5 - 30.5, y + 0.5 - 30.5);
            if (d > 24 && d < 26) ++ring, lit += s.image().pixel(x, y) != kBlack;
        }
    }
    EXPECT_GT(lit, ring / 4);
    EXPECT_LT(lit, ring * 3 / 4);
}

TEST(PixelSurfaceCircles, HugeAndGarbageValuesStayCheap) {
    PixelSurface s({30, 20});
    const QImage black = render::imageOf(s.image());
    s.setFillStyle(0);
    s.setFillColor(0xFFFFFF);
    // A circle reaching far beyond the window fills it when its inside covers the window...
    s.Circle(15 * kTw, 10 * kTw, 1e300, 0x00FF00);
    EXPECT_EQ(s.image().pixel(0, 0), kWhite);
    EXPECT_EQ(s.image().pixel(29, 19), kWhite);
    // ...and leaves it alone when only its far outline could reach.
    s.Cls();
    s.setFillStyle(1);
    s.Circle(15 * kTw, 10 * kTw, 1e300, 0x00FF00);
    s.Circle(-1e9, 4e9, 1e7, 0x00FF00, true, 1e-300);
    EXPECT_TRUE(changedBox(render::imageOf(s.image()), black).isNull());
    // Non-numbers draw nothing; infinite radii draw like the largest.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        s.setDrawWidth(5);
        s.Circle(bad, 0, 100, 0xFFFFFF);
        s.Circle(0, 0, bad, 0xFFFFFF);
        s.Circle(0, 0, 100, 0xFFFFFF, true, bad);
        s.setDrawStyle(2);
        s.Circle(0, 0, bad, 0xFFFFFF);
        s.setDrawStyle(0);
    }
    // A pen of the largest width: one dot covers the window.
    s.setDrawWidth(1 << 30);
    s.PSet(15 * kTw, 10 * kTw, 0x00FF00);
    EXPECT_EQ(s.image().pixel(0, 0), 0xFF00FF00u);
    s.Line(-1e9, -1e9, 1e9, 1e9, 0xFFFFFF);
    EXPECT_EQ(s.image().pixel(29, 0), kWhite);
}

// Cls clears the drawing but keeps a loaded picture; the window-filling box in the
// background colour covers the picture as well.
TEST(PixelSurfaceWindow, ClsKeepsTheBackgroundPictureAndABoxCoversIt) {
    PixelSurface s({40, 30});
    s.setOuterSize(40 * kTw + 240, 30 * kTw + 480);  // frame and caption around the image
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    s.setBackColor(0x00FF00);  // green
    render::setBackgroundImage(s, picture);
    EXPECT_EQ(s.image().pixel(5, 5), 0xFFC80000u);
    EXPECT_EQ(s.image().pixel(25, 5), 0xFF00FF00u);
    s.setDrawWidth(4);
    s.PSet(5 * kTw, 5 * kTw, 0xFFFFFF);
    s.PSet(30 * kTw, 20 * kTw, 0xFFFFFF);
    s.Cls();
    EXPECT_EQ(s.image().pixel(5, 5), 0xFFC80000u);
    EXPECT_EQ(s.image().pixel(30, 20), 0xFF00FF00u);
    // TegnBoks: Line (0, 0)-(Width, Height) in BackColor with BF, in copy mode.
    s.setBackColor(0x000080);
    s.setDrawWidth(1);
    s.Line(0, 0, s.Width(), s.Height(), s.props().BackColor, LineBox::BoxFill);
    QImage dark(40, 30, QImage::Format_RGB32);
    dark.fill(QColor(0x80, 0, 0));
    EXPECT_TRUE(samePixels(render::imageOf(s.image()), dark));
    // Removing the picture: Cls shows the background colour alone.
    render::setBackgroundImage(s, QImage());
    s.Cls();
    EXPECT_TRUE(samePixels(render::imageOf(s.image()), dark));
}

TEST(PixelSurfaceWindow, ResizeKeepsTheDrawingAtTheUpperLeft) {
    PixelSurface s({20, 10});
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    render::setBackgroundImage(s, picture);
    s.PSet(19 * kTw, 9 * kTw, 0xFFFFFF);
    ASSERT_TRUE(s.resizeImage({40, 35}));
    EXPECT_EQ(s.image().size(), QSize(40, 35));
    EXPECT_EQ(s.image().pixel(19, 9), kWhite);
    EXPECT_EQ(s.image().pixel(25, 25), 0xFF0000C8u);  // the picture, uncovered
    EXPECT_EQ(s.image().pixel(35, 5), kBlack);        // beyond the picture: BackColor
    ASSERT_TRUE(s.resizeImage({10, 0}));
    EXPECT_EQ(s.image().size(), QSize(10, 1));
    // Drawing after a resize uses the new size.
    s.Line(0, 0, 9 * kTw, 0, 0x00FF00);
    EXPECT_EQ(s.image().pixel(9, 0), 0xFF00FF00u);
}

TEST(PixelSurfaceWindow, DirtyRectCollectsChangesUntilTaken) {
    PixelSurface s({40, 30});
    EXPECT_EQ(render::toQRect(s.takeDirtyRect()), QRect(0, 0, 40, 30));  // the first clearing
    EXPECT_TRUE(render::toQRect(s.takeDirtyRect()).isNull());
    s.PSet(5 * kTw, 6 * kTw, 0xFFFFFF);
    s.PSet(8 * kTw, 2 * kTw, 0xFFFFFF);
    s.PSet(-50 * kTw, 2 * kTw, 0xFFFFFF);  // outside: no change
    EXPECT_EQ(render::toQRect(s.takeDirtyRect()), QRect(QPoint(5, 2), QPoint(8, 6)));
    s.setDrawWidth(6);
    s.PSet(0, 29 * kTw, 0xFFFFFF);
    EXPECT_EQ(render::toQRect(s.takeDirtyRect()), QRect(QPoint(0, 26), QPoint(2, 29)));
    s.setDrawWidth(1);
    s.Line(3 * kTw, 25 * kTw, 12 * kTw, 20 * kTw, 0xFFFFFF);
    EXPECT_EQ(render::toQRect(s.takeDirtyRect()), QRect(QPoint(3, 20), QPoint(12, 25)));
    s.setDrawStyle(1);
    s.Line(3 * kTw, 25 * kTw, 12 * kTw, 20 * kTw, 0xFFFFFF);
    EXPECT_TRUE(render::toQRect(s.takeDirtyRect()).contains(QRect(QPoint(3, 20), QPoint(12, 25))));
    s.Circle(20 * kTw, 15 * kTw, 4 * kTw, 0xFFFFFF);
    EXPECT_TRUE(render::toQRect(s.takeDirtyRect()).contains(QRect(QPoint(16, 11), QPoint(24, 19))));
}

TEST(PixelSurfaceWindow, CopiesOfTheImageAreSnapshots) {
    PixelSurface s({20, 20});
    const QImage before = render::imageOf(s.image());
    s.PSet(3 * kTw, 3 * kTw, 0xFFFFFF);
    EXPECT_EQ(before.pixel(3, 3), kBlack);
    EXPECT_EQ(s.image().pixel(3, 3), kWhite);
    // Also while QPainter is open on the image after a dashed line.
    s.setDrawStyle(1);
    s.Line(0, 10 * kTw, 19 * kTw, 10 * kTw, 0xFFFFFF);
    const QImage middle = render::imageOf(s.image());
    s.setDrawStyle(0);
    s.PSet(5 * kTw, 5 * kTw, 0xFFFFFF);
    s.setDrawStyle(2);
    s.Line(0, 15 * kTw, 19 * kTw, 15 * kTw, 0xFFFFFF);
    EXPECT_EQ(middle.pixel(5, 5), kBlack);
    EXPECT_EQ(middle.pixel(0, 15), kBlack);
    EXPECT_EQ(s.image().pixel(5, 5), kWhite);
    EXPECT_EQ(s.image().pixel(0, 15), kWhite);
}

}  // namespace
}  // namespace curvana::render
