#include "render/qt/qimage_pictures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace curvana::render {

namespace {

// Dots per metre of 96 dots per inch, the resolution of a picture of scale 1.
constexpr double kDotsPerMetre = 96 / 0.0254;

}  // namespace

QImage imageOf(const Picture& picture, int scale) {
    if (picture.isNull()) return {};
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(image.scanLine(y), picture.row(y), size_t(picture.width()) * 4);
    }
    const int dots = static_cast<int>(std::lround(kDotsPerMetre * scale));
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
    if (picture.isNull()) throw std::bad_alloc();
    surface.setBackgroundPicture(std::make_shared<const Picture>(std::move(picture)), scale);
}

int scaleOfPicture(const QImage& picture) {
    // Resolutions are stored in whole dots per metre, a little off the exact value.
    const double scale = picture.dotsPerMeterX() / kDotsPerMetre;
    const long whole = std::lround(scale);
    if (whole < 2 || whole > PixelSurface::kMaxPixelScale ||
        std::abs(picture.dotsPerMeterX() - kDotsPerMetre * whole) > 2 ||
        picture.dotsPerMeterY() != picture.dotsPerMeterX()) {
        return 1;
    }
    return static_cast<int>(whole);
}

}  // namespace curvana::render
