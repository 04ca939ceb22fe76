// What the surface keeps when its size changes, and drawing with AutoRedraw off.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "memory_limit.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

namespace curvana::render {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;   // Rgb 0x0000FF
constexpr QRgb kBlue = 0xFF0000FFu;  // Rgb 0xFF0000

// Fills the pixel (x, y) with the colour.
void dot(PixelSurface& s, int x, int y, Rgb colour) {
    s.PSet(x * 15.0, y * 15.0, colour);
}

TEST(PixelSurfaceResize, WhatASmallerSizeHidesComesBack) {
    PixelSurface s({100, 80});
    dot(s, 90, 70, 0x0000FF);
    dot(s, 90, 5, 0x0000FF);
    dot(s, 5, 70, 0x0000FF);
    // Narrower, then lower and wider: each hides a different part.
    ASSERT_TRUE(s.resizeImage({40, 80}));
    EXPECT_EQ(s.image().pixel(5, 70), kRed);
    ASSERT_TRUE(s.resizeImage({100, 30}));
    dot(s, 20, 20, 0xFF0000);  // drawn while small
    ASSERT_TRUE(s.resizeImage({100, 80}));
    EXPECT_EQ(s.image().pixel(90, 70), kRed);
    EXPECT_EQ(s.image().pixel(5, 70), kRed);
    EXPECT_EQ(s.image().pixel(20, 20), kBlue);
    // Hidden by the narrow size, back with the wide one.
    EXPECT_EQ(s.image().pixel(90, 5), kRed);
    EXPECT_EQ(s.image().pixel(60, 60), kBlack);
    // Larger than ever: the new part shows the background.
    ASSERT_TRUE(s.resizeImage({120, 90}));
    EXPECT_EQ(s.image().pixel(110, 85), kBlack);
    EXPECT_EQ(s.image().pixel(90, 70), kRed);
}

TEST(PixelSurfaceResize, ClsAndANewPictureReplaceWhatWasHidden) {
    for (int replace = 0; replace < 2; ++replace) {
        PixelSurface s({100, 80});
        dot(s, 90, 70, 0x0000FF);
        ASSERT_TRUE(s.resizeImage({50, 40}));
        if (replace == 0) {
            s.Cls();
        } else {
            QImage picture(30, 30, QImage::Format_RGB32);
            picture.fill(kBlue);
            render::setBackgroundImage(s, picture);
        }
        ASSERT_TRUE(s.resizeImage({100, 80}));
        EXPECT_EQ(s.image().pixel(90, 70), kBlack) << replace;
        EXPECT_EQ(s.image().pixel(10, 10), replace == 0 ? kBlack : kBlue);
    }
}

TEST(PixelSurfaceResize, AutoRedrawOffDrawsOnTheScreenOnly) {
    PixelSurface s({60, 40});
    dot(s, 1, 1, 0x0000FF);
    s.setAutoRedraw(false);
    dot(s, 10, 10, 0x0000FF);
    s.Line(0, 300, 600, 300, 0xFF0000);
    EXPECT_EQ(s.image().pixel(10, 10), kBlack) << "the persistent picture does not see it";
    EXPECT_EQ(s.shown().pixel(10, 10), kRed);
    EXPECT_EQ(s.shown().pixel(30, 20), kBlue);
    EXPECT_EQ(s.shown().pixel(1, 1), kRed) << "the screen shows the persistent picture below";
    EXPECT_FALSE(render::toQRect(s.takeDirtyRect()).isEmpty());
    // A repaint loses it.
    s.forgetScreenDrawing();
    EXPECT_EQ(s.shown().pixel(10, 10), kBlack);
    EXPECT_EQ(s.shown().pixel(1, 1), kRed);
    // Back on, drawing is persistent again and the screen shows the persistent picture.
    dot(s, 12, 12, 0x0000FF);
    s.setAutoRedraw(true);
    dot(s, 14, 14, 0x0000FF);
    EXPECT_EQ(s.image().pixel(14, 14), kRed);
    EXPECT_EQ(s.image().pixel(12, 12), kBlack);
    EXPECT_EQ(&s.shown(), &s.image());
}

TEST(PixelSurfaceResize, SnapshotsStayWhileDrawingOnTheScreen) {
    PixelSurface s({20, 20});
    s.setAutoRedraw(false);
    dot(s, 0, 0, 0x0000FF);  // switches to the screen
    const QImage snapshot = render::imageOf(s.image());
    s.setAutoRedraw(true);
    dot(s, 3, 3, 0x0000FF);
    s.Cls();
    dot(s, 4, 4, 0x0000FF);
    EXPECT_EQ(snapshot.pixel(3, 3), kBlack);
    EXPECT_EQ(snapshot.pixel(4, 4), kBlack);
}

// A picture the memory cannot hold: resizing and a new scale fail and leave picture and scale as
// they were, so twips still land where they did. Run in a child process of limited address space.
TEST(PixelSurfaceResize, APictureThatCannotBeMadeChangesNothing) {
    if (!test::kCanLimitMemory) GTEST_SKIP() << "AddressSanitizer reserves the address space";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto check = [](bool ok, const char* what) {
                if (ok) return;
                std::fprintf(stderr, "failed: %s\n", what);
                std::exit(1);
            };
            PixelSurface s({1024, 768});
            dot(s, 1000, 700, 0x0000FF);
            check(test::limitAddressSpace(std::size_t{256} << 20), "the limit is set");
            const auto unchanged = [&](const char* what) {
                check(s.image().size() == QSize(1024, 768), what);
                check(s.pixelScale() == 1, what);
                check(s.image().pixel(1000, 700) == kRed, what);
            };
            check(!s.resizeImage({16384, 16384}), "a picture of 1 GB cannot be made");
            unchanged("after the failed resize");
            check(!s.setPixelScale(16), "a picture of 768 MB cannot be made");
            unchanged("after the failed scale");
            dot(s, 5, 6, 0xFF0000);
            check(s.image().pixel(5, 6) == kBlue, "twips land where they did");
            check(render::toQRect(s.takeDirtyRect()).contains(QPoint(5, 6)),
                  "the dirty box is in the picture's pixels");
            // Within the limit, both work.
            check(s.resizeImage({1100, 800}), "a small resize");
            check(s.image().pixel(1000, 700) == kRed, "the drawing kept");
            check(s.setPixelScale(2), "scale 2");
            check(s.image().size() == QSize(2200, 1600) && s.pixelScale() == 2, "scale 2's size");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A picture is shown at the surface's scale from the scale it was drawn at, covering the same
// part of the window, also when the surface's scale changes later.
TEST(PixelSurfaceResize, BackgroundPicturesKeepTheirPlaceInTheWindow) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(kBlack);
    picture.setPixel(1, 0, kRed);
    picture.setPixel(3, 1, kBlue);
    PixelSurface s({10, 10});
    ASSERT_TRUE(s.setPixelScale(2));
    render::setBackgroundImage(s, picture, 1);  // drawn at scale 1: each pixel becomes 2 x 2
    for (const auto& [x, y, colour] : {std::tuple{2, 0, kRed},
                                       {3, 1, kRed},
                                       {1, 0, kBlack},
                                       {4, 0, kBlack},
                                       {6, 2, kBlue},
                                       {7, 3, kBlue},
                                       {8, 2, kBlack}}) {
        EXPECT_EQ(s.image().pixel(x, y), colour) << x << "," << y;
    }
    // Back at scale 1 it is the picture itself.
    ASSERT_TRUE(s.setPixelScale(1));
    EXPECT_EQ(render::imageOf(s.image()).copy(0, 0, 4, 2), picture);
    EXPECT_EQ(s.image().pixel(4, 0), kBlack);
    // A picture drawn at scale 2 shown at scale 1 is reduced to half its size.
    QImage fine(8, 4, QImage::Format_RGB32);
    fine.fill(kRed);
    render::setBackgroundImage(s, fine, 2);
    EXPECT_EQ(s.backgroundPicture()->size(), QSize(4, 2));
    EXPECT_EQ(s.image().pixel(3, 1), kRed);
    EXPECT_EQ(s.image().pixel(4, 1), kBlack);
    EXPECT_EQ(s.image().pixel(3, 2), kBlack);
}

// Pictures tell their scale by their resolution: 96 dpi times the scale, as the surface marks
// its picture; any other resolution is scale 1.
TEST(PixelSurfaceResize, APictureTellsItsScaleByItsResolution) {
    PixelSurface s({10, 10});
    for (int scale : {1, 2, 3, 16}) {
        ASSERT_TRUE(s.setPixelScale(scale));
        EXPECT_EQ(scaleOfPicture(imageOf(s.image(), s.pixelScale())), scale);
    }
    EXPECT_EQ(imageOf(s.image(), 16).dotsPerMeterX(), 60472);  // 16 x 96 dpi, rounded
    QImage picture(1, 1, QImage::Format_RGB32);
    // Whole dots per metre, as files store them: 2 x 96 dpi is 7559.06.
    for (const auto& [dots, scale] : {std::pair{7559, 2},
                                      {7560, 2},
                                      {3780, 1},
                                      {0, 1},
                                      {2835, 1},
                                      {11811, 1},
                                      {7600, 1},
                                      {60472, 16},
                                      {64252, 1}}) {
        picture.setDotsPerMeterX(dots);
        picture.setDotsPerMeterY(dots);
        EXPECT_EQ(scaleOfPicture(picture), scale) << dots;
    }
    picture.setDotsPerMeterY(3780);  // not square
    EXPECT_EQ(scaleOfPicture(picture), 1);
}

}  // namespace
}  // namespace curvana::render
