#include "web_picture.h"

#include <cstddef>
#include <cstring>

#include "render/raster/raster_kernels.h"

namespace curvana::web {

const WebPicture::Pixels& WebPicture::of(const render::PixelSurface& surface) {
    const render::Picture& image = surface.image();
    const int width = image.isNull() ? 0 : image.width();
    const int height = image.isNull() ? 0 : image.height();
    m_bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint8_t* out = m_bytes.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = image.row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            // Red, green, blue and alpha bytes are the word red + 256 · green + 65536 · blue +
            // 2^24 · alpha in WebAssembly's little-endian memory; the canvas shows the window's
            // pixels, all opaque. A word at a time, several pixels at once.
            const uint32_t rgba = 0xFF000000u | static_cast<uint32_t>(render::rgbFromPixel(row[x]));
            std::memcpy(out, &rgba, sizeof rgba);
        }
    }
    m_pixels = {m_bytes.data(), width, height};
    return m_pixels;
}

}  // namespace curvana::web
