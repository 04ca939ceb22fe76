/*
 * Tests bitmapHeader, which reads a bitmap's header bytes into a width, a height and the number of
 * bytes a complete file needs, and also tests isBitmap. Headers are built byte by byte with
 * little-endian helpers from an Info whose defaults describe a 3 by 2, 24-bit, uncompressed image
 * with the 40-byte info header. Cases cover row padding, palettes and bit fields placed before the
 * data, run-length data with a stated size, the 12-byte old header, saturation of huge sizes, and
 * headers that must be refused.
 */
#include "files/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace curvana::files {
namespace {

void put32(std::string& b, std::size_t at, uint32_t v) {
    // Writes v lowest byte first, the little-endian order the bitmap format uses for its numbers.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

struct Info {
    int32_t width = 3;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t dataSize = 0;
    uint32_t infoSize = 40;
    uint32_t offset = 54;
};

// The 54 header bytes of a bitmap with a 40-byte info header.
std::string header(const Info& i) {
    // Offsets 10, 14, 18, 22, 26, 28, 30 and 34 hold the data offset, info header size, width,
    // height, planes, bit count, compression and image data size of the 40-byte header; all other
    // bytes stay zero.
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, i.offset);
    put32(b, 14, i.infoSize);
    put32(b, 18, static_cast<uint32_t>(i.width));
    put32(b, 22, static_cast<uint32_t>(i.height));
    put16(b, 26, i.planes);
    put16(b, 28, i.bits);
    put32(b, 30, i.compression);
    put32(b, 34, i.dataSize);
    return b;
}

TEST(BitmapHeader, RequiredBytesFollowRowPaddingAndCompression) {
    struct Case {
        const char* what;
        Info info;
        int64_t width, height;
        uint64_t required;
    };
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12.
    const Case cases[] = {
        {"24 bits, padded rows", {}, 3, 2, 54 + 2 * 12},
        {"32 bits", {.bits = 32}, 3, 2, 54 + 2 * 12},
        {"1 bit, 33 pixels need two words", {.width = 33, .bits = 1}, 33, 2, 54 + 2 * 8},
        {"4 bits with a palette before the data",
         {.width = 9, .bits = 4, .offset = 118},
         9,
         2,
         118 + 2 * 8},
        {"rows stored top down", {.height = -2}, 3, 2, 54 + 2 * 12},
        {"bit fields", {.bits = 16, .compression = 3, .offset = 66}, 3, 2, 66 + 2 * 8},
        {"run-length data of a given size",
         {.bits = 8, .compression = 1, .dataSize = 77},
         3,
         2,
         54 + 77},
        {"no pixels", {.width = 0, .height = 0}, 0, 0, 54},
        {"a longer info header", {.infoSize = 124, .offset = 138}, 3, 2, 138 + 2 * 12},
    };
    // Worked rows: 33 pixels at 1 bit are 33 bits, padded to 64 bits, which is 8 bytes; 9 pixels
    // at 4 bits are 36 bits, also 8 bytes; 3 pixels at 16 bits are 6 bytes, padded to 8; 3 pixels
    // at 32 bits are 12 bytes. A height of -2 is reported as 2. Under run-length compression, the
    // stated data size replaces the row product.
    for (const Case& c : cases) {
        const auto h = bitmapHeader(header(c.info));
        ASSERT_TRUE(h) << c.what;
        EXPECT_EQ(h->width, c.width) << c.what;
        EXPECT_EQ(h->height, c.height) << c.what;
        EXPECT_EQ(h->requiredBytes, c.required) << c.what;
    }
}

TEST(BitmapHeader, TheOldHeaderWithSixteenBitSizes) {
    // The 12-byte old header stores width, height, planes and bit count as 16-bit values from
    // offset 18. Five 24-bit pixels take 15 bytes, padded to 16, times 4 rows.
    std::string b(26, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 26);
    put32(b, 14, 12);
    put16(b, 18, 5);
    put16(b, 20, 4);
    put16(b, 22, 1);
    put16(b, 24, 24);
    const auto h = bitmapHeader(b);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, 5);
    EXPECT_EQ(h->height, 4);
    EXPECT_EQ(h->requiredBytes, 26u + 4 * 16);
}

TEST(BitmapHeader, HugeDeclaredSizesSaturateInsteadOfWrapping) {
    // A height of INT32_MIN + 1 marks a top-down image whose height has magnitude INT32_MAX, so
    // the reported height is that absolute value.
    const auto h = bitmapHeader(header({.width = INT32_MAX, .height = INT32_MIN + 1, .bits = 32}));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, INT32_MAX);
    EXPECT_EQ(h->height, INT32_MAX);
    // Far more than any file holds; a wrapped product could have come out small.
    EXPECT_GE(h->requiredBytes, uint64_t(1) << 62);
}

TEST(BitmapHeader, RefusesWhatIsNoUsableBitmapHeader) {
    const std::string good = header({});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A 20-byte info header is not a known size, 7 bits is not a valid bit count, and run-length
    // data with a zero stated size is refused along with the rest.
    const Case cases[] = {
        {"no signature", "PK" + good.substr(2)},
        {"empty", ""},
        {"cut inside the info header", good.substr(0, 30)},
        {"unknown info header size", header({.infoSize = 20})},
        {"no planes", header({.planes = 0})},
        {"a bit count that does not exist", header({.bits = 7})},
        {"negative width", header({.width = -3})},
        {"run-length data without its size", header({.bits = 8, .compression = 1})},
        {"unknown compression", header({.compression = 99})},
    };
    for (const Case& c : cases) EXPECT_FALSE(bitmapHeader(c.bytes)) << c.what;
    // A lone "B" is not a bitmap, while the full default header is.
    EXPECT_FALSE(isBitmap("B"));
    EXPECT_TRUE(isBitmap(good));
}

}  // namespace
}  // namespace curvana::files
