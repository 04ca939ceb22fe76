/*
 * Packs a picture into 32-bit words by runs and reads it back. Packer sees the rows one after
 * another as a single stream, so a run may cross a row end; each finished run becomes a repeat
 * pair or joins the open block of literal pixels. walk decodes the words into fills and copies:
 * unpack hands them to Writer, which splits them at row ends, and reduced averages them into bins.
 */
#include "engine/packed_pixels.h"

#include <algorithm>
#include <cstring>

namespace curvana::engine {

namespace {

// A header's top bit marks a repeat; its lower 31 bits hold the count.
constexpr uint32_t kRepeat = 0x80000000u;
// Runs shorter than this stay among the literal pixels: a repeat costs two words.
constexpr uint32_t kShortestRepeat = 3;

class Packer {
public:
    explicit Packer(std::vector<uint32_t>& words) : m_words(words) {}

    // The run in progress carries over between calls, so a row that ends in the colour starting
    // the next row adds to one run. The m_count > 0 test keeps the first pixel from matching the
    // initial m_value of 0.
    void row(const uint32_t* pixels, int count) {
        int x = 0;
        while (x < count) {
            if (m_count > 0 && pixels[x] == m_value) {
                int end = x + 1;
                while (end < count && pixels[end] == m_value) ++end;
                m_count += static_cast<uint32_t>(end - x);
                x = end;
                continue;
            }
            flush();
            m_value = pixels[x++];
            m_count = 1;
        }
    }

    // Must follow the last row, or the last run is never written.
    void finish() { flush(); }

private:
    // For example, pixels A A B C C C C give the words 3, A, A, B, 0x80000004, C. The runs A A and
    // B are both shorter than 3, so they share one literal block whose header counts 3; the run of
    // four Cs closes that block.
    void flush() {
        if (m_count >= kShortestRepeat) {
            m_literal = kNone;
            m_words.push_back(kRepeat | m_count);
            m_words.push_back(m_value);
        } else {
            for (uint32_t k = 0; k < m_count; ++k) {
                if (m_literal == kNone) {
                    // The header is held by index because push_back may move the vector's storage.
                    m_literal = m_words.size();
                    m_words.push_back(0);
                }
                ++m_words[m_literal];
                m_words.push_back(m_value);
            }
        }
        m_count = 0;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<uint32_t>& m_words;
    uint32_t m_value = 0;
    uint32_t m_count = 0;
    std::size_t m_literal = kNone;  // the header of the literal block being filled
};

// Writes runs into rows of a picture, left to right and top to bottom.
class Writer {
public:
    Writer(uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
        : m_row(pixels), m_width(width), m_rowsLeft(height), m_stride(stride) {}

    // Pixels beyond the last row are dropped.
    void fill(uint32_t value, uint32_t count) {
        while (count > 0 && m_rowsLeft > 0) {
            const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_width - m_x));
            std::fill_n(m_row + m_x, n, value);
            advance(n);
            count -= n;
        }
    }
    void copy(const uint32_t* values, uint32_t count) {
        while (count > 0 && m_rowsLeft > 0) {
            const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_width - m_x));
            std::memcpy(m_row + m_x, values, n * sizeof(uint32_t));
            values += n;
            advance(n);
            count -= n;
        }
    }

private:
    // fill and copy never pass the row end, so m_x meets m_width exactly. The next row starts
    // stride pixels on, which leaves the pixels between width and stride untouched.
    void advance(uint32_t n) {
        m_x += static_cast<int>(n);
        if (m_x == m_width) {
            m_x = 0;
            m_row += m_stride;
            --m_rowsLeft;
        }
    }

    uint32_t* m_row;
    int m_width;
    int m_rowsLeft;
    std::ptrdiff_t m_stride;
    int m_x = 0;
};

}  // namespace

PackedPixels PackedPixels::pack(const uint32_t* pixels, int width, int height,
                                std::ptrdiff_t stride) {
    PackedPixels packed;
    // A width or height of 0 or less gives an empty picture with no words, which unpack and
    // reduced then leave alone.
    if (width <= 0 || height <= 0) return packed;
    packed.m_width = width;
    packed.m_height = height;
    Packer packer(packed.m_words);
    for (int y = 0; y < height; ++y) packer.row(pixels + y * stride, width);
    packer.finish();
    packed.m_words.shrink_to_fit();
    return packed;
}

// Walks the words: `fill(value, count)` for a repeated run, `copy(first, count)` for literal
// pixels. A damaged tail (a count beyond the words) ends the walk where the words end.
template <class Fill, class Copy>
void PackedPixels::walk(Fill&& fill, Copy&& copy) const {
    const std::size_t size = m_words.size();
    std::size_t i = 0;
    while (i < size) {
        const uint32_t head = m_words[i++];
        const uint32_t count = head & ~kRepeat;
        if ((head & kRepeat) != 0) {
            // A repeat header with no value word after it ends the walk.
            if (i >= size) return;
            fill(m_words[i++], count);
        } else {
            const auto n = static_cast<uint32_t>(std::min<std::size_t>(count, size - i));
            copy(m_words.data() + i, n);
            i += n;
        }
    }
}

template <class Run>
void PackedPixels::forEachRun(Run&& run) const {
    walk(run, [&](const uint32_t* first, uint32_t n) {
        for (uint32_t k = 0; k < n; ++k) run(first[k], 1u);
    });
}

void PackedPixels::unpack(uint32_t* pixels, std::ptrdiff_t stride) const {
    if (empty()) return;
    Writer writer(pixels, m_width, m_height, stride);
    walk([&](uint32_t value, uint32_t count) { writer.fill(value, count); },
         [&](const uint32_t* first, uint32_t n) { writer.copy(first, n); });
}

PicturePixels PackedPixels::reduced(int maxSide) const {
    PicturePixels out;
    if (empty() || maxSide < 1) return out;
    // For example, 1000 x 500 with maxSide 100 gives 100 x 50: each side is scaled by maxSide /
    // longer, rounded, and kept at 1 or more. A picture already small enough keeps its size.
    const int64_t longer = std::max(m_width, m_height);
    const auto side = [&](int64_t s) {
        if (longer <= maxSide) return static_cast<int>(s);
        return static_cast<int>(std::max<int64_t>(1, (s * maxSide + longer / 2) / longer));
    };
    out.width = side(m_width);
    out.height = side(m_height);
    const std::size_t bins =
        static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    std::vector<uint64_t> sums(bins * 3, 0);
    std::vector<uint32_t> counts(bins, 0);
    std::vector<uint32_t> column(static_cast<std::size_t>(m_width));
    // Each source column's output column is worked out once; with 1000 columns into 100, x = 15
    // gives column 1.
    for (int x = 0; x < m_width; ++x) {
        column[static_cast<std::size_t>(x)] =
            static_cast<uint32_t>(int64_t{x} * out.width / m_width);
    }
    int x = 0, y = 0;
    std::size_t rowBin = 0;
    forEachRun([&](uint32_t value, uint32_t count) {
        const uint64_t r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
        for (uint32_t k = 0; k < count && y < m_height; ++k) {
            const std::size_t bin = rowBin + column[static_cast<std::size_t>(x)];
            sums[3 * bin] += r;
            sums[3 * bin + 1] += g;
            sums[3 * bin + 2] += b;
            ++counts[bin];
            if (++x == m_width) {
                x = 0;
                ++y;
                rowBin = static_cast<std::size_t>(int64_t{y} * out.height / m_height) *
                         static_cast<std::size_t>(out.width);
            }
        }
    });
    out.pixels.resize(bins);
    for (std::size_t bin = 0; bin < bins; ++bin) {
        // A bin that no pixel reached, as when the words end early, divides by 1 and comes out
        // black. Adding n / 2 rounds the mean to the nearest value, so a sum of 3 over 2 pixels
        // gives 2.
        const uint64_t n = std::max<uint32_t>(counts[bin], 1);
        const auto mean = [&](int c) {
            return static_cast<uint32_t>((sums[3 * bin + c] + n / 2) / n);
        };
        out.pixels[bin] = (mean(0) << 16) | (mean(1) << 8) | mean(2);
    }
    return out;
}

}  // namespace curvana::engine
