#pragma once
// A picture in memory: 32-bit pixels 0xAARRGGBB (alpha 0xFF), rows from the top, one row right
// after the other. The drawing surfaces keep their pictures so, and the program's picture
// files and the windows' images are made from it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/large_memory.h"

namespace curvana::render {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// "1074 x 932 pixels (4 MB)": a picture's size as messages name it.
std::string pictureSizeText(PixelSize size);

// Owns its pixels; copies are made on purpose only (copy()), since a picture may be large.
class Picture {
public:
    Picture() = default;
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A picture of this size (each side at least 1), its pixels not yet set; a null picture
    // when there is no memory for it or a side is not positive.
    static Picture make(PixelSize size);
    // The same, filled with `pixel`.
    static Picture filled(PixelSize size, uint32_t pixel);

    bool isNull() const { return !m_pixels; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    PixelSize size() const { return m_size; }
    // Pixels from one row to the next.
    std::ptrdiff_t stride() const { return m_size.width; }

    uint32_t* bits() { return m_pixels.get(); }
    const uint32_t* bits() const { return m_pixels.get(); }
    uint32_t* row(int y) { return bits() + stride() * y; }
    const uint32_t* row(int y) const { return bits() + stride() * y; }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }

    void fill(uint32_t pixel);
    // A copy of the whole picture, or of its part from (0, 0) of this size (cut to the
    // picture); null when there is no memory.
    Picture copy() const { return copy(m_size); }
    Picture copy(PixelSize part) const;
    // Puts `from` over this picture with its upper-left corner at (0, 0), cut to this picture.
    void paste(const Picture& from);

private:
    std::unique_ptr<uint32_t[], platform::FreeMemory> m_pixels;
    PixelSize m_size;
};

// Pictures carry the pixel scale they were drawn at in their resolution: 96 dots per inch
// times the scale, so a saved picture loaded again covers the part of the window it covered
// when saved. The resolution of a scale in whole dots per metre, as picture files store it:
int dotsPerMetreOf(int scale);
// and the scale a file's resolution tells: 1 for any that is not 96 dpi times 2 to `most`.
int scaleOfResolution(int dotsPerMetreX, int dotsPerMetreY, int most);

// A picture that no longer changes, shared by those who show it.
using SharedPicture = std::shared_ptr<const Picture>;

// A picture reduced or enlarged to `size`: enlarged pixel by pixel, reduced by averaging the
// pixels each new pixel covers. Null when there is no memory.
Picture scaledPicture(const Picture& picture, PixelSize size);

}  // namespace curvana::render
