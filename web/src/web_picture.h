#pragma once
// The drawing window's picture as the page's canvas takes it: the surface keeps 0xAARRGGBB
// pixels, the canvas wants red, green, blue and alpha bytes.

#include <cstdint>
#include <vector>

#include "render/raster/pixel_surface.h"

namespace curvana::web {

class WebPicture {
public:
    struct Pixels {
        const uint8_t* rgba = nullptr;
        int width = 0, height = 0;
    };

    // The surface's picture now, converted into a buffer kept until the next call.
    const Pixels& of(const render::PixelSurface& surface);

private:
    std::vector<uint8_t> m_bytes;
    Pixels m_pixels;
};

}  // namespace curvana::web
