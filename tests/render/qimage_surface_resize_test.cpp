// What the surface keeps when its size changes, and drawing with AutoRedraw off.

#include <gtest/gtest.h>

#include <QImage>

#include "render/qt/qimage_surface.h"

namespace curvana::render {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;   // Rgb 0x0000FF
constexpr QRgb kBlue = 0xFF0000FFu;  // Rgb 0xFF0000

// Fills the pixel (x, y) with the colour.
void dot(QImageSurface& s, int x, int y, Rgb colour) {
    s.PSet(x * 15.0, y * 15.0, colour);
}

TEST(QImageSurfaceResize, WhatASmallerSizeHidesComesBack) {
    QImageSurface s(QSize(100, 80));
    dot(s, 90, 70, 0x0000FF);
    dot(s, 90, 5, 0x0000FF);
    dot(s, 5, 70, 0x0000FF);
    // Narrower, then lower and wider: each hides a different part.
    s.resizeImage(QSize(40, 80));
    EXPECT_EQ(s.image().pixel(5, 70), kRed);
    s.resizeImage(QSize(100, 30));
    dot(s, 20, 20, 0xFF0000);  // drawn while small
    s.resizeImage(QSize(100, 80));
    EXPECT_EQ(s.image().pixel(90, 70), kRed);
    EXPECT_EQ(s.image().pixel(5, 70), kRed);
    EXPECT_EQ(s.image().pixel(20, 20), kBlue);
    // Hidden by the narrow size, back with the wide one.
    EXPECT_EQ(s.image().pixel(90, 5), kRed);
    EXPECT_EQ(s.image().pixel(60, 60), kBlack);
    // Larger than ever: the new part shows the background.
    s.resizeImage(QSize(120, 90));
    EXPECT_EQ(s.image().pixel(110, 85), kBlack);
    EXPECT_EQ(s.image().pixel(90, 70), kRed);
}

TEST(QImageSurfaceResize, ClsAndANewPictureReplaceWhatWasHidden) {
    for (int replace = 0; replace < 2; ++replace) {
        QImageSurface s(QSize(100, 80));
        dot(s, 90, 70, 0x0000FF);
        s.resizeImage(QSize(50, 40));
        if (replace == 0) {
            s.Cls();
        } else {
            QImage picture(30, 30, QImage::Format_RGB32);
            picture.fill(kBlue);
            s.setBackgroundPicture(picture);
        }
        s.resizeImage(QSize(100, 80));
        EXPECT_EQ(s.image().pixel(90, 70), kBlack) << replace;
        EXPECT_EQ(s.image().pixel(10, 10), replace == 0 ? kBlack : kBlue);
    }
}

TEST(QImageSurfaceResize, AutoRedrawOffDrawsOnTheScreenOnly) {
    QImageSurface s(QSize(60, 40));
    dot(s, 1, 1, 0x0000FF);
    s.setAutoRedraw(false);
    dot(s, 10, 10, 0x0000FF);
    s.Line(0, 300, 600, 300, 0xFF0000);
    EXPECT_EQ(s.image().pixel(10, 10), kBlack) << "the persistent picture does not see it";
    EXPECT_EQ(s.shown().pixel(10, 10), kRed);
    EXPECT_EQ(s.shown().pixel(30, 20), kBlue);
    EXPECT_EQ(s.shown().pixel(1, 1), kRed) << "the screen shows the persistent picture below";
    EXPECT_FALSE(s.takeDirtyRect().isEmpty());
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

TEST(QImageSurfaceResize, SnapshotsStayWhileDrawingOnTheScreen) {
    QImageSurface s(QSize(20, 20));
    s.setAutoRedraw(false);
    dot(s, 0, 0, 0x0000FF);  // switches to the screen
    const QImage snapshot = s.image();
    s.setAutoRedraw(true);
    dot(s, 3, 3, 0x0000FF);
    s.Cls();
    dot(s, 4, 4, 0x0000FF);
    EXPECT_EQ(snapshot.pixel(3, 3), kBlack);
    EXPECT_EQ(snapshot.pixel(4, 4), kBlack);
}

}  // namespace
}  // namespace curvana::render
