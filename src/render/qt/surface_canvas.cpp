/*
 * Moves a QImageSurface's pictures into and out of the engine's snapshots, plus the same picture
 * conversions as the replay canvas. takeSnapshot packs the surface's image, kept picture,
 * background and background source, and restoreSnapshot unpacks them into one PictureParts for
 * restorePicture. Two Known caches, m_background and m_backgroundSource, keep the last image and
 * its packed form together. A background that has not changed between snapshots is therefore
 * neither packed nor unpacked again. A restore of a pointer that the last take produced also
 * reuses that take's image directly.
 */
#include "render/qt/surface_canvas.h"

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
        // Same as picturePixels in the replay canvas: colour bits only, alpha dropped.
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
        // Same block enlargement as pictureImage in the replay canvas, opaque alpha.
        for (int x = 0; x < image.width(); ++x) row[x] = in[x / scale] | 0xFF000000u;
    }
    return image;
}

namespace {

// The pixels of a picture of Format_RGB32 (the surface keeps all its pictures so), packed.
std::shared_ptr<const engine::PackedPixels> packed(const QImage& image) {
    if (image.isNull()) return nullptr;
    // bytesPerLine / 4 is the row stride in whole pixels, because every Format_RGB32 pixel is four
    // bytes.
    return std::make_shared<const engine::PackedPixels>(
        engine::PackedPixels::pack(reinterpret_cast<const uint32_t*>(image.constBits()),
                                   image.width(), image.height(), image.bytesPerLine() / 4));
}

QImage unpacked(const engine::PackedPixels& pixels) {
    QImage image(pixels.width(), pixels.height(), QImage::Format_RGB32);
    // An image that cannot be allocated stops the restore with bad_alloc, as resize does.
    if (image.isNull()) throw std::bad_alloc();
    pixels.unpack(reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4);
    return image;
}

}  // namespace

void SurfaceCanvas::resize(int pixelWidth, int pixelHeight) {
    // A replay that cannot make the window's picture cannot go on exactly.
    if (!m_surface.resizeImage(QSize(pixelWidth, pixelHeight))) throw std::bad_alloc();
}

void SurfaceCanvas::setBackgroundPicture(const engine::PicturePixels& picture) {
    m_surface.setBackgroundPicture(pictureImage(picture, m_surface.pixelScale()));
}

engine::WindowSize windowSizeOf(const QImageSurface& surface) {
    const int scale = surface.pixelScale();
    return {surface.Width(), surface.Height(), surface.image().width() / scale,
            surface.image().height() / scale};
}

engine::WindowSize SurfaceCanvas::size() const {
    return windowSizeOf(m_surface);
}

std::shared_ptr<const engine::PackedPixels> SurfaceCanvas::packOnce(const QImage& image,
                                                                    Known& known) {
    if (image.isNull()) return nullptr;
    // QImage's cacheKey changes when the image's pixels change, so a differing key or an empty
    // cache means the image must be packed again.
    if (!known.packed || image.cacheKey() != known.image.cacheKey()) {
        known.packed = packed(image);
        // The image is stored alongside, so unpackOnce given this same pointer returns it without
        // unpacking.
        known.image = image;
    }
    return known.packed;
}

QImage SurfaceCanvas::unpackOnce(const std::shared_ptr<const engine::PackedPixels>& pixels,
                                 Known& known) {
    if (!pixels) return QImage();
    // Compares shared pointers by identity: only the exact packed object from the last pack or
    // unpack reuses known.image.
    if (known.packed != pixels) {
        known.image = unpacked(*pixels);
        known.packed = pixels;
    }
    return known.image;
}

engine::CanvasSnapshot SurfaceCanvas::takeSnapshot() {
    engine::CanvasSnapshot s;
    s.window = size();
    s.scale = m_surface.pixelScale();
    s.picture = packed(m_surface.image());
    s.kept = packed(m_surface.keptPicture());
    s.background = packOnce(m_surface.backgroundPicture(), m_background);
    // At the loaded picture's own scale the two are one picture.
    const QImage& source = m_surface.backgroundSource();
    // When the source is the displayed background itself, both fields share one packed object;
    // restoreSnapshot tests that pointer equality to share one unpacked image.
    s.backgroundSource = source.cacheKey() == m_surface.backgroundPicture().cacheKey()
                             ? s.background
                             : packOnce(source, m_backgroundSource);
    s.backgroundScale = m_surface.backgroundSourceScale();
    return s;
}

void SurfaceCanvas::restoreSnapshot(const engine::CanvasSnapshot& s) {
    // A snapshot without a picture leaves the surface as it is.
    if (!s.picture) return;
    QImageSurface::PictureParts parts;
    parts.size = QSize(s.picture->width(), s.picture->height());
    parts.scale = s.scale;
    // The kept picture has no cache and is unpacked on every restore.
    parts.kept = s.kept ? unpacked(*s.kept) : QImage();
    parts.background = unpackOnce(s.background, m_background);
    parts.backgroundSource = s.backgroundSource == s.background
                                 ? parts.background
                                 : unpackOnce(s.backgroundSource, m_backgroundSource);
    parts.backgroundScale = s.backgroundScale;
    // Writes the snapshot's pixels straight into the buffer that restorePicture provides, using
    // that buffer's stride.
    const auto fill = [&](uint32_t* pixels, qsizetype stride) {
        s.picture->unpack(pixels, stride);
    };
    if (!m_surface.restorePicture(parts, fill)) throw std::bad_alloc();
    // Sets the outer size only after the picture has been restored, so a failed restore leaves the
    // size unchanged.
    m_surface.setOuterSize(s.window.widthTwips, s.window.heightTwips);
}

}  // namespace curvana::render
