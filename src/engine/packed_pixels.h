#pragma once
// Pictures kept small: 32-bit pixels packed by runs. A figure's picture is mostly one colour, so
// a run of equal pixels becomes two words; pixels that differ from their neighbours stay as they
// are, behind one word that counts them, so a picture of noise grows by a word in a few
// billion at most. Packing and unpacking read and write every pixel once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/drawing_record.h"

namespace curvana::engine {

class PackedPixels {
public:
    PackedPixels() = default;
    // Packs `width` x `height` pixels, rows `stride` pixels apart (stride >= width).
    static PackedPixels pack(const uint32_t* pixels, int width, int height, std::ptrdiff_t stride);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    // The memory the packed pixels take.
    std::size_t bytes() const { return m_words.capacity() * sizeof(uint32_t) + sizeof(*this); }

    // Writes the pixels back, rows `stride` pixels apart (stride >= width).
    void unpack(uint32_t* pixels, std::ptrdiff_t stride) const;

    // The picture reduced to at most `maxSide` pixels a side, keeping its shape: every pixel
    // the average of the pixels it covers (0xRRGGBB, the top byte cleared).
    PicturePixels reduced(int maxSide) const;

    bool operator==(const PackedPixels&) const = default;

private:
    template <class Fill, class Copy>
    void walk(Fill&& fill, Copy&& copy) const;
    // Calls `run(value, count)` for every run in order (a literal pixel is a run of one).
    template <class Run>
    void forEachRun(Run&& run) const;

    int m_width = 0, m_height = 0;
    // A word with the top bit set: the next word repeated (word & 0x7FFFFFFF) times. Without
    // it: that many pixels follow as they are.
    std::vector<uint32_t> m_words;
};

}  // namespace curvana::engine
