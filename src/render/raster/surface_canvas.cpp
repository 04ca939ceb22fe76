/*
 * Converts between the record's alpha-free pixel lists and surface pictures, and lets a
 * PixelSurface serve as a replay canvas. A snapshot packs the surface's picture, kept picture and
 * background pictures. Restoring unpacks them and hands the surface a callback that fills its new
 * picture in place. The two Known caches hold the last background and background source by shared
 * pointer, so a loaded picture that stays the same over many snapshots is packed and unpacked
 * once.
 */
#include "render/raster/surface_canvas.h"

#include <algorithm>
#include <new>

namespace curvana::render {

// Copies row by row into a tightly packed width × height vector, since picture rows may be stride
// apart. The mask drops the alpha byte, so 0xFF123456 is kept as 0x123456.
engine::PicturePixels picturePixels(const Picture& picture) {
    engine::PicturePixels pixels;
    if (picture.isNull()) return pixels;
    pixels.width = picture.width();
    pixels.height = picture.height();
    pixels.pixels.resize(size_t(pixels.width) * size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = picture.row(y);
        uint32_t* out = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
        for (int x = 0; x < pixels.width; ++x) out[x] = row[x] & 0xFFFFFFu;
    }
    return pixels;
}

// Scale is clamped first, so 0 acts as 1. Each output pixel reads source pixel (x / scale, y /
// scale): at scale 2, output column 5 reads column 2. Alpha comes back as 0xFF.
Picture pictureOf(const engine::PicturePixels& pixels, int scale) {
    scale = std::clamp(scale, 1, PixelSurface::kMaxPixelScale);
    // A vector whose size disagrees with width × height, or a side above the surface's limit,
    // gives an empty picture.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != size_t(pixels.width) * size_t(pixels.height) ||
        pixels.width > PixelSurface::kMaxImageSide || pixels.height > PixelSurface::kMaxImageSide) {
        return {};
    }
    Picture picture = Picture::make({pixels.width * scale, pixels.height * scale});
    if (picture.isNull()) return picture;
    for (int y = 0; y < picture.height(); ++y) {
        uint32_t* row = picture.row(y);
        const uint32_t* in = pixels.pixels.data() + size_t(y / scale) * size_t(pixels.width);
        for (int x = 0; x < picture.width(); ++x) row[x] = in[x / scale] | 0xFF000000u;
    }
    return picture;
}

namespace {

// Null for a null picture, so a snapshot with no kept picture or background stores none.
std::shared_ptr<const engine::PackedPixels> packed(const Picture& picture) {
    if (picture.isNull()) return nullptr;
    return std::make_shared<const engine::PackedPixels>(engine::PackedPixels::pack(
        picture.bits(), picture.width(), picture.height(), picture.stride()));
}

// Failure is thrown rather than returned, because a restore cannot go on without the picture.
Picture unpacked(const engine::PackedPixels& pixels) {
    Picture picture = Picture::make({pixels.width(), pixels.height()});
    if (picture.isNull()) throw std::bad_alloc();
    pixels.unpack(picture.bits(), picture.stride());
    return picture;
}

}  // namespace

void SurfaceCanvas::resize(int pixelWidth, int pixelHeight) {
    // A replay that cannot make the window's picture cannot go on exactly.
    if (!m_surface.resizeImage({pixelWidth, pixelHeight})) throw std::bad_alloc();
}

void SurfaceCanvas::setBackgroundPicture(const engine::PicturePixels& picture) {
    Picture shown = pictureOf(picture, m_surface.pixelScale());
    // Null output from pixels that had a size means the picture could not be made, and is raised.
    // Empty pixels just clear the background.
    if (shown.isNull()) {
        if (picture.width > 0 && picture.height > 0) throw std::bad_alloc();
        m_surface.setBackgroundPicture(nullptr);
        return;
    }
    m_surface.setBackgroundPicture(std::make_shared<const Picture>(std::move(shown)));
}

engine::WindowSize windowSizeOf(const PixelSurface& surface) {
    const int scale = surface.pixelScale();
    return {surface.Width(), surface.Height(), surface.image().width() / scale,
            surface.image().height() / scale};
}

engine::WindowSize SurfaceCanvas::size() const {
    return windowSizeOf(m_surface);
}

// Keyed on the shared pointer, not on the pixels, so a new Picture object is packed again even if
// its contents match.
std::shared_ptr<const engine::PackedPixels> SurfaceCanvas::packOnce(const SharedPicture& picture,
                                                                    Known& known) {
    if (!picture) return nullptr;
    if (!known.packed || picture != known.picture) {
        known.packed = packed(*picture);
        known.picture = picture;
    }
    return known.packed;
}

// Keyed on the packed pointer, so snapshots whose background came from the same packOnce result
// restore to the same Picture.
SharedPicture SurfaceCanvas::unpackOnce(const std::shared_ptr<const engine::PackedPixels>& pixels,
                                        Known& known) {
    if (!pixels) return nullptr;
    if (known.packed != pixels) {
        known.picture = std::make_shared<const Picture>(unpacked(*pixels));
        known.packed = pixels;
    }
    return known.picture;
}

engine::CanvasSnapshot SurfaceCanvas::takeSnapshot() {
    engine::CanvasSnapshot s;
    s.window = size();
    s.scale = m_surface.pixelScale();
    s.picture = packed(m_surface.image());
    s.kept = packed(m_surface.keptPicture());
    s.background = packOnce(m_surface.backgroundPicture(), m_background);
    // At the loaded picture's own scale the two are one picture.
    const SharedPicture& source = m_surface.backgroundSource();
    // Sharing one pointer lets restoreSnapshot see by comparison that the two are one, and rebuild
    // a single picture.
    s.backgroundSource = source == m_surface.backgroundPicture()
                             ? s.background
                             : packOnce(source, m_backgroundSource);
    s.backgroundScale = m_surface.backgroundSourceScale();
    return s;
}

void SurfaceCanvas::restoreSnapshot(const engine::CanvasSnapshot& s) {
    if (!s.picture) return;
    PixelSurface::PictureParts parts;
    parts.size = {s.picture->width(), s.picture->height()};
    parts.scale = s.scale;
    if (s.kept) parts.kept = unpacked(*s.kept);
    parts.background = unpackOnce(s.background, m_background);
    parts.backgroundSource = s.backgroundSource == s.background
                                 ? parts.background
                                 : unpackOnce(s.backgroundSource, m_backgroundSource);
    parts.backgroundScale = s.backgroundScale;
    // The main picture is unpacked straight into the memory the surface allocates, at the
    // surface's own stride.
    const auto fill = [&](uint32_t* pixels, std::ptrdiff_t stride) {
        s.picture->unpack(pixels, stride);
    };
    if (!m_surface.restorePicture(std::move(parts), fill)) throw std::bad_alloc();
    m_surface.setOuterSize(s.window.widthTwips, s.window.heightTwips);
}

}  // namespace curvana::render
