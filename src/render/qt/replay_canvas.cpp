/*
 * Converts a loaded picture between a QImage and the record's pixel form, enlarges record pixels
 * into square blocks for a finer surface, and reports a surface's window size. SurfaceCanvas
 * forwards a replay's resize and background picture to its QImageSurface.
 */
#include "render/qt/replay_canvas.h"

#include <algorithm>
#include <new>

namespace curvana::render {

engine::PicturePixels picturePixels(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    engine::PicturePixels pixels;
    pixels.width = rgb.width();
    pixels.height = rgb.height();
    pixels.pixels.resize(size_t(pixels.width) * size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        uint32_t* out = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
        // Keeps only the low 24 colour bits, so the alpha byte of Format_RGB32 never reaches the
        // record.
        for (int x = 0; x < pixels.width; ++x) out[x] = row[x] & 0xFFFFFFu;
    }
    return pixels;
}

QImage pictureImage(const engine::PicturePixels& pixels, int scale) {
    scale = std::max(scale, 1);
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    QImage image(pixels.width * scale, pixels.height * scale, QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint32_t* in = pixels.pixels.data() + size_t(y / scale) * size_t(pixels.width);
        // Each output pixel copies source pixel (x / scale, y / scale); at scale 2 a 3x2 picture
        // becomes 6x4, and output (5, 3) reads source (2, 1). The top byte is forced to opaque.
        for (int x = 0; x < image.width(); ++x) row[x] = in[x / scale] | 0xFF000000u;
    }
    return image;
}

engine::WindowSize windowSizeOf(const QImageSurface& surface) {
    const int scale = surface.pixelScale();
    // Outer size in twips from the surface; picture size in window pixels, e.g. an 800-wide image
    // at scale 2 gives 400.
    return {surface.Width(), surface.Height(), surface.image().width() / scale,
            surface.image().height() / scale};
}

void SurfaceCanvas::resize(int pixelWidth, int pixelHeight) {
    // A replay that cannot make the window's picture cannot go on exactly.
    if (!m_surface.resizeImage(QSize(pixelWidth, pixelHeight))) throw std::bad_alloc();
}

void SurfaceCanvas::setBackgroundPicture(const engine::PicturePixels& picture) {
    m_surface.setBackgroundPicture(pictureImage(picture, m_surface.pixelScale()));
}

}  // namespace curvana::render
