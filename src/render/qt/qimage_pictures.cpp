/*
 * Moves pixels between Picture and QImage. imageOf and pictureOf copy rows of 4-byte pixels, and
 * viewOf wraps a picture's memory without copying. setBackgroundImage and scaleOfPicture connect
 * images to the surface's background and pixel scale.
 */
#include "render/qt/qimage_pictures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace curvana::render {

QImage imageOf(const Picture& picture, int scale) {
    if (picture.isNull()) return {};
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are copied one at a time because the picture's stride may exceed its width, as
        // viewOf's bytes per line of stride * 4 shows.
        std::memcpy(image.scanLine(y), picture.row(y), size_t(picture.width()) * 4);
    }
    const int dots = dotsPerMetreOf(scale);
    image.setDotsPerMeterX(dots);
    image.setDotsPerMeterY(dots);
    return image;
}

QImage viewOf(const Picture& picture) {
    if (picture.isNull()) return {};
    return QImage(reinterpret_cast<const uchar*>(picture.bits()), picture.width(), picture.height(),
                  picture.stride() * 4, QImage::Format_RGB32);
}

Picture pictureOf(const QImage& image) {
    if (image.isNull()) return {};
    // Converting any format to RGB32 gives the 4 bytes per pixel the row copy relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return {};
    Picture picture = Picture::make({rgb.width(), rgb.height()});
    if (picture.isNull()) return picture;
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(picture.row(y), rgb.constScanLine(y), size_t(rgb.width()) * 4);
    }
    return picture;
}

void setBackgroundImage(PixelSurface& surface, const QImage& image, int scale) {
    if (image.isNull()) {
        surface.setBackgroundPicture(nullptr, scale);
        return;
    }
    Picture picture = pictureOf(image);
    // A null picture from a non-null image is reported before the surface is touched, so the
    // surface stays as it was.
    if (picture.isNull()) throw std::bad_alloc();
    surface.setBackgroundPicture(std::make_shared<const Picture>(std::move(picture)), scale);
}

int scaleOfPicture(const QImage& picture) {
    return scaleOfResolution(picture.dotsPerMeterX(), picture.dotsPerMeterY(),
                             PixelSurface::kMaxPixelScale);
}

}  // namespace curvana::render
