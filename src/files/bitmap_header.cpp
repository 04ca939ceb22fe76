#include "files/bitmap_header.h"

namespace curvana::files {

namespace {

// Little-endian numbers at an offset; the caller has checked the length.
uint32_t u32(std::string_view b, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
int64_t s32(std::string_view b, std::size_t at) {
    return static_cast<int32_t>(u32(b, at));
}
int64_t s16(std::string_view b, std::size_t at) {
    return static_cast<int16_t>(u16(b, at));
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12;  // the old header with 16-bit sizes
constexpr std::size_t kInfoHeader = 40;  // and its longer successors (52, 56, 64, 108, 124)

// Compression methods.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5,
                   kAlphaBitFields = 6;

bool validBitCount(uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool isBitmap(std::string_view head) {
    return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
}

std::optional<BitmapHeader> bitmapHeader(std::string_view head) {
    if (!isBitmap(head) || head.size() < kFileHeader + 4) return std::nullopt;
    const uint64_t dataOffset = u32(head, 10);
    const uint32_t infoSize = u32(head, kFileHeader);

    BitmapHeader h;
    uint32_t bits = 0, planes = 0, compression = kRgb, dataSize = 0;
    if (infoSize == kCoreHeader) {
        if (head.size() < kFileHeader + kCoreHeader) return std::nullopt;
        h.width = u16(head, 18);
        h.height = s16(head, 20);
        planes = u16(head, 22);
        bits = u16(head, 24);
    } else if (infoSize >= kInfoHeader && infoSize <= 124) {
        if (head.size() < kFileHeader + kInfoHeader) return std::nullopt;
        h.width = s32(head, 18);
        h.height = s32(head, 22);
        planes = u16(head, 26);
        bits = u16(head, 28);
        compression = u32(head, 30);
        dataSize = u32(head, 34);
    } else {
        return std::nullopt;
    }
    if (h.height < 0) h.height = -h.height;  // rows stored top down
    if (h.width < 0 || planes != 1) return std::nullopt;

    uint64_t pixelBytes = 0;
    switch (compression) {
        case kRgb:
        case kBitFields:
        case kAlphaBitFields: {
            if (!validBitCount(bits)) return std::nullopt;
            // Rows are padded to whole 32-bit words. Width below 2^31 and at most 32 bits per
            // pixel keep the row size below 2^37, and the height below 2^31 keeps the product
            // below 2^68: too much for 64 bits, so the product saturates.
            const uint64_t row = (static_cast<uint64_t>(h.width) * bits + 31) / 32 * 4;
            const uint64_t rows = static_cast<uint64_t>(h.height);
            constexpr uint64_t kHuge = uint64_t(1) << 62;
            pixelBytes = (rows != 0 && row > kHuge / rows) ? kHuge : row * rows;
            break;
        }
        case kRle8:
        case kRle4:
        case kJpeg:
        case kPng:
            // The size of compressed data is known only from the header.
            if (dataSize == 0) return std::nullopt;
            pixelBytes = dataSize;
            break;
        default:
            return std::nullopt;
    }
    h.requiredBytes = dataOffset + pixelBytes;
    return h;
}

}  // namespace curvana::files
