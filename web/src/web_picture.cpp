#include "web_picture.h"

#include <cstddef>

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
            const uint32_t p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 0xFF;  // the canvas shows the window's pixels, all opaque
        }
    }
    m_pixels = {m_bytes.data(), width, height};
    return m_pixels;
}

}  // namespace curvana::web
