// A snapshot of the surface holds all its picture: taken, drawn over, resized and given another
// background picture, the surface restored from it is the surface as it was, for what it shows,
// for what a larger size shows again and for what a Cls shows; the pen stays the window's.

#include "render/raster/surface_canvas.h"
#include "render/qt/qimage_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace curvana::render {
namespace {

QImage picture(int width, int height, int seed) {
    QImage p(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) p.setPixel(x, y, qRgb((x * seed) & 255, y & 255, seed));
    }
    return p;
}

bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// A picture with a background picture beneath, drawn on and made smaller, so that part of it
// lies beyond.
void drawOn(PixelSurface& surface, int scale) {
    ASSERT_TRUE(surface.setPixelScale(scale));
    surface.setOuterSize(80 * 15, 60 * 15);
    render::setBackgroundImage(surface, picture(50, 40, 3), 1);
    surface.setDrawWidth(3);
    surface.Line(0, 0, 1100, 800, 0x00FF00);
    ASSERT_TRUE(surface.resizeImage({40, 30}));
    surface.setOuterSize(40 * 15, 30 * 15);
    surface.Line(0, 400, 500, 0, 0xFF0000);
    ASSERT_FALSE(surface.keptPicture().isNull());
}

TEST(SurfaceCanvas, ASnapshotRestoresAllThePicture) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        PixelSurface surface({80, 60}), same({80, 60});
        drawOn(surface, scale);
        drawOn(same, scale);
        SurfaceCanvas canvas(surface);
        const engine::CanvasSnapshot snapshot = canvas.takeSnapshot();
        EXPECT_EQ(snapshot.window, canvas.size());

        // Everything changed: picture, size, what lies beyond, the background picture, the pen.
        surface.setDrawMode(kXorPen);
        surface.Circle(300, 300, 200, 0xFFFFFF);
        ASSERT_TRUE(surface.resizeImage({90, 20}));
        surface.setOuterSize(90 * 15, 20 * 15);
        render::setBackgroundImage(surface, picture(10, 10, 9));
        const SurfaceProperties pen = surface.props();

        canvas.restoreSnapshot(snapshot);
        EXPECT_EQ(surface.props(), pen);
        EXPECT_EQ(canvas.size(), snapshot.window);
        EXPECT_EQ(surface.pixelScale(), scale);
        EXPECT_TRUE(samePixels(render::imageOf(surface.image()), render::imageOf(same.image())));
        // The same drawing after it gives the same pixels as on the surface never changed.
        same.setProps(pen);
        surface.Line(30, 30, 400, 200, 0x00FFFF);
        same.Line(30, 30, 400, 200, 0x00FFFF);
        EXPECT_TRUE(samePixels(render::imageOf(surface.image()), render::imageOf(same.image())));
        // A larger size shows again what lay beyond, and a Cls the first background picture.
        ASSERT_TRUE(surface.resizeImage({80, 60}));
        ASSERT_TRUE(same.resizeImage({80, 60}));
        EXPECT_TRUE(samePixels(render::imageOf(surface.image()), render::imageOf(same.image())));
        surface.setDrawMode(kCopyPen);
        surface.Cls();
        same.setDrawMode(kCopyPen);
        same.Cls();
        EXPECT_TRUE(samePixels(render::imageOf(surface.image()), render::imageOf(same.image())));
        // Into a surface of another size and scale as well.
        PixelSurface other({7, 7});
        SurfaceCanvas otherCanvas(other);
        otherCanvas.restoreSnapshot(snapshot);
        EXPECT_EQ(other.pixelScale(), scale);
        EXPECT_EQ(otherCanvas.size(), snapshot.window);
        canvas.restoreSnapshot(snapshot);
        EXPECT_TRUE(samePixels(render::imageOf(other.image()), render::imageOf(surface.image())));
    }
}

TEST(SurfaceCanvas, SnapshotsShareAnUnchangedBackgroundPicture) {
    PixelSurface surface({60, 40});
    render::setBackgroundImage(surface, picture(30, 20, 5));
    SurfaceCanvas canvas(surface);
    const engine::CanvasSnapshot first = canvas.takeSnapshot();
    surface.PSet(100, 100, 0xFFFFFF);
    const engine::CanvasSnapshot second = canvas.takeSnapshot();
    ASSERT_TRUE(first.background);
    EXPECT_EQ(first.background, second.background);
    EXPECT_EQ(first.background, first.backgroundSource);  // at its own scale, one picture
    EXPECT_NE(first.picture, second.picture);
    render::setBackgroundImage(surface, picture(30, 20, 6));
    EXPECT_NE(canvas.takeSnapshot().background, first.background);
}

}  // namespace
}  // namespace curvana::render
