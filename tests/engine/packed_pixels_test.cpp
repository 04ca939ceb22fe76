// Packed pictures come back pixel for pixel whatever their runs, rows and strides; a picture of
// one colour takes a few words and one of noise hardly more than its pixels.

#include "engine/packed_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace curvana::engine {
namespace {

struct Picture {
    std::string name;
    int width, height;
    std::function<uint32_t(int x, int y)> pixel;
};

uint32_t noise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return (h ^ (h >> 12)) | 0xFF000000u;
}

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> table = {
        {"one colour", 37, 23, [](int, int) { return 0xFF000000u; }},
        {"noise", 41, 17, noise},
        // Runs of 1, 2, 3 and 4 pixels in turn, crossing the rows' ends.
        {"short runs", 13, 11,
         [](int x, int y) {
             const int i = y * 13 + x;
             int k = 0, start = 0, len = 1;
             while (start + len <= i) start += len, len = len % 4 + 1, ++k;
             return 0xFF000000u | static_cast<uint32_t>(k);
         }},
        {"a figure on black", 64, 48,
         [](int x, int y) { return (x * x + y * y) % 97 == 0 ? 0xFFFF8000u : 0xFF000000u; }},
        {"one pixel", 1, 1, [](int, int) { return 0xFF123456u; }},
        {"one column", 1, 30, [](int, int y) { return y < 20 ? 0xFF010203u : noise(0, y); }},
    };
    return table;
}

TEST(PackedPixels, GivesBackEveryPicture) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        for (const int extra : {0, 3}) {  // rows further apart than the picture is wide
            const std::ptrdiff_t stride = p.width + extra;
            std::vector<uint32_t> in(static_cast<std::size_t>(stride * p.height), 0xDEADBEEFu);
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x)
                    in[static_cast<std::size_t>(y * stride + x)] = p.pixel(x, y);
            }
            const PackedPixels packed = PackedPixels::pack(in.data(), p.width, p.height, stride);
            EXPECT_EQ(packed.width(), p.width);
            EXPECT_EQ(packed.height(), p.height);
            std::vector<uint32_t> out(in.size(), 0xDEADBEEFu);
            packed.unpack(out.data(), stride);
            EXPECT_EQ(out, in);  // the gaps between rows untouched as well
        }
    }
}

TEST(PackedPixels, OneColourIsSmallAndNoiseHardlyGrows) {
    std::vector<uint32_t> black(1920 * 1080, 0xFF000000u);
    const PackedPixels flat = PackedPixels::pack(black.data(), 1920, 1080, 1920);
    EXPECT_LT(flat.bytes(), 100u);

    std::vector<uint32_t> random(500 * 400);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 500; ++x) random[static_cast<std::size_t>(y * 500 + x)] = noise(x, y);
    }
    const PackedPixels packed = PackedPixels::pack(random.data(), 500, 400, 500);
    EXPECT_LE(packed.bytes(), random.size() * 4 + 100);
}

TEST(PackedPixels, ReducesByAveraging) {
    // Left half red, right half blue, 8 x 4: to 4 x 2 every pixel keeps its colour; to 2 x 1
    // as well; a picture smaller than the side stays as it is.
    std::vector<uint32_t> in(8 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            in[static_cast<std::size_t>(y * 8 + x)] = x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    const PackedPixels packed = PackedPixels::pack(in.data(), 8, 4, 8);
    const PicturePixels half = packed.reduced(4);
    EXPECT_EQ(half.width, 4);
    EXPECT_EQ(half.height, 2);
    EXPECT_EQ(half.pixels, (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xFF, 0xFF, 0xFF0000,
                                                  0xFF0000, 0xFF, 0xFF}));
    const PicturePixels tiny = packed.reduced(2);
    EXPECT_EQ(tiny.pixels, (std::vector<uint32_t>{0xFF0000, 0xFF}));
    EXPECT_EQ(packed.reduced(100).width, 8);

    // A reduction that mixes: 2 x 1 of black and white gives grey.
    const uint32_t pair[2] = {0xFF000000u, 0xFFFFFFFFu};
    EXPECT_EQ(PackedPixels::pack(pair, 2, 1, 2).reduced(1).pixels,
              (std::vector<uint32_t>{0x808080}));
}

}  // namespace
}  // namespace curvana::engine
