#pragma once
// The surface's pictures as the windows' images, and images as pictures: for painting a
// window, saving and printing, and loading a picture file.

#include <QImage>
#include <QRect>

#include "render/raster/picture.h"
#include "render/raster/pixel_surface.h"

namespace curvana::render {

// A copy of the picture as an image (Format_RGB32) that carries its pixel scale in its
// resolution: 96 dots per inch times the scale, so a saved picture loaded again covers the
// part of the window it covered when saved. Null when there is no memory.
QImage imageOf(const Picture& picture, int scale = 1);

// The picture's pixels seen as an image without a copy, to paint from at once: valid only
// until the picture changes size or is replaced.
QImage viewOf(const Picture& picture);

// The image's pixels as a picture; null for a null image or when there is no memory.
Picture pictureOf(const QImage& image);

// Shows the image as the surface's background picture (see PixelSurface::setBackgroundPicture),
// taken as drawn at `scale` pixels for each pixel of the window; throws std::bad_alloc,
// changing nothing, when there is no memory for it.
void setBackgroundImage(PixelSurface& surface, const QImage& image, int scale);
inline void setBackgroundImage(PixelSurface& surface, const QImage& image) {
    setBackgroundImage(surface, image, surface.pixelScale());
}

// The scale an image's resolution tells (1 for any resolution that is not 96 dpi times 2 to 16).
int scaleOfPicture(const QImage& picture);

inline QRect toQRect(const PixelRect& r) {
    return r.isNull() ? QRect() : QRect(r.x, r.y, r.width, r.height);
}
inline QSize toQSize(PixelSize s) {
    return QSize(s.width, s.height);
}
inline PixelSize pixelSizeOf(QSize s) {
    return {s.width(), s.height()};
}
inline bool operator==(PixelSize a, QSize b) {
    return a.width == b.width() && a.height == b.height();
}

}  // namespace curvana::render
