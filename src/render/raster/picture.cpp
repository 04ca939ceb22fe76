/*
 * Makes, fills, copies and rescales pictures, and converts between a pixel scale and the
 * dots-per-metre resolution that picture files store. make is the only place pixel memory is
 * obtained; filled, copy and scaledPicture all build on it and give a null picture when it fails.
 * scaledPicture maps each new pixel to a box of source pixels, copying a lone pixel or averaging
 * the box channel by channel.
 */
#include "render/raster/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace curvana::render {

std::string pictureSizeText(PixelSize size) {
    // The 64-bit product keeps large sizes from overflowing. Megabytes round up: 1074 x 932 is
    // 4,003,872 bytes, and (4,003,872 + 1,048,575) >> 20 gives 4.
    const int64_t bytes = int64_t{size.width} * size.height * 4;
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels (" +
           std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB)";
}

namespace {

// Dots per metre of 96 dots per inch, the resolution of a picture of scale 1.
constexpr double kDotsPerMetre = 96 / 0.0254;

}  // namespace

int dotsPerMetreOf(int scale) {
    // Scale 1 gives lround(3779.53) = 3780, and scale 2 gives 7559.
    return static_cast<int>(std::lround(kDotsPerMetre * scale));
}

int scaleOfResolution(int dotsPerMetreX, int dotsPerMetreY, int most) {
    // Resolutions are stored in whole dots per metre, a little off the exact value.
    const long whole = std::lround(dotsPerMetreX / kDotsPerMetre);
    // The X resolution may be up to 2 off the exact multiple: 7559 is about 2.00 times 3779.53 and
    // off by 0.06, so it reads as scale 2. Scale 1, scales above `most` and unequal X and Y
    // resolutions all give 1.
    if (whole < 2 || whole > most || std::abs(dotsPerMetreX - kDotsPerMetre * whole) > 2 ||
        dotsPerMetreY != dotsPerMetreX) {
        return 1;
    }
    return static_cast<int>(whole);
}

Picture Picture::make(PixelSize size) {
    Picture p;
    if (size.width <= 0 || size.height <= 0) return p;
    const std::size_t count = std::size_t(size.width) * std::size_t(size.height);
    // Refuses sizes whose byte count would overflow size_t.
    if (count > static_cast<std::size_t>(-1) / sizeof(uint32_t)) return p;
    void* memory = platform::allocateLarge(count * sizeof(uint32_t));
    if (memory == nullptr) return p;
    p.m_pixels.reset(static_cast<uint32_t*>(memory));
    p.m_size = size;
    return p;
}

Picture Picture::filled(PixelSize size, uint32_t pixel) {
    Picture p = make(size);
    if (!p.isNull()) p.fill(pixel);
    return p;
}

void Picture::fill(uint32_t pixel) {
    if (isNull()) return;
    std::fill_n(bits(), std::size_t(m_size.width) * std::size_t(m_size.height), pixel);
}

Picture Picture::copy(PixelSize part) const {
    // The part is clamped to the picture; make then returns null when a side of the part is not
    // positive.
    part.width = std::min(part.width, m_size.width);
    part.height = std::min(part.height, m_size.height);
    Picture p = make(part);
    if (p.isNull()) return p;
    for (int y = 0; y < part.height; ++y) {
        std::memcpy(p.row(y), row(y), std::size_t(part.width) * sizeof(uint32_t));
    }
    return p;
}

void Picture::paste(const Picture& from) {
    const int w = std::min(width(), from.width()), h = std::min(height(), from.height());
    for (int y = 0; y < h; ++y) {
        std::memcpy(row(y), from.row(y), std::size_t(std::max(w, 0)) * sizeof(uint32_t));
    }
}

namespace {

// The average of the pixels of the box [x0, x1) x [y0, y1), rounded, channel by channel.
uint32_t average(const Picture& picture, int x0, int x1, int y0, int y1) {
    uint64_t r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = picture.row(y);
        for (int x = x0; x < x1; ++x) {
            r += (row[x] >> 16) & 0xFF, g += (row[x] >> 8) & 0xFF, b += row[x] & 0xFF;
        }
    }
    const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
    // Rounds half up: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    const auto mean = [n](uint64_t sum) { return static_cast<uint32_t>((sum + n / 2) / n); };
    // The alpha byte is always set to 0xFF, whatever the source pixels held.
    return 0xFF000000u | mean(r) << 16 | mean(g) << 8 | mean(b);
}

}  // namespace

Picture scaledPicture(const Picture& picture, PixelSize size) {
    Picture out = Picture::make(size);
    if (out.isNull() || picture.isNull()) return Picture();
    const int w = picture.width(), h = picture.height();
    // The source pixels [first(i), first(i + 1)) make new pixel i.
    const auto first = [](int i, int from, int to) {
        // Computes floor(i * from / to) in 64 bits: reducing 10 rows to 4 gives starts 0, 2, 5, 7
        // and ends at 10.
        return static_cast<int>(int64_t{i} * from / to);
    };
    for (int y = 0; y < size.height; ++y) {
        uint32_t* row = out.row(y);
        const int y0 = first(y, h, size.height);
        // When enlarging, neighbouring starts can be equal, so each box is given at least one
        // source pixel: 2 rows to 5 gives starts 0, 0, 0, 1, 1.
        const int y1 = std::max(first(y + 1, h, size.height), y0 + 1);
        for (int x = 0; x < size.width; ++x) {
            const int x0 = first(x, w, size.width);
            const int x1 = std::max(first(x + 1, w, size.width), x0 + 1);
            // A one-pixel box is copied as it is, alpha included.
            row[x] = (x1 - x0 == 1 && y1 - y0 == 1) ? picture.row(y0)[x0]
                                                    : average(picture, x0, x1, y0, y1);
        }
    }
    return out;
}

}  // namespace curvana::render
