/*
 * Writes a picture as an uncompressed 24-bit BMP file: a 54-byte header (14 for the file, 40 for
 * the info), then the rows from the bottom up, each padded to a multiple of 4 bytes, all through
 * one SaveFile that is committed at the end; returns "" or the reason.
 */
#include <cstdint>
#include <string>

#include "app/png_writer.h"
#include "files/save_file.h"

namespace curvana::app {

namespace {

// Low byte first, as BMP fields are little-endian.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string writeBmp(const render::Picture& picture, int scale, const std::string& path) {
    if (picture.isNull()) return "no picture";
    const uint32_t width = static_cast<uint32_t>(picture.width());
    const uint32_t height = static_cast<uint32_t>(picture.height());
    // Each row is padded to four bytes, e.g. width 5 gives 15 bytes, rounded to 16.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint64_t dataBytes = uint64_t{rowBytes} * height;
    constexpr uint32_t kHeaderBytes = 14 + 40;
    // The file size field has 32 bits.
    if (dataBytes + kHeaderBytes > UINT32_MAX) return "the picture is too large for a BMP file";
    std::string header;
    header += "BM";
    put32(header, static_cast<uint32_t>(kHeaderBytes + dataBytes));
    put32(header, 0);
    put32(header, kHeaderBytes);
    put32(header, 40);  // the info header's size
    put32(header, width);
    put32(header, height);  // positive: rows from the bottom
    put16(header, 1);       // planes
    put16(header, 24);      // bits per pixel
    put32(header, 0);       // no compression
    put32(header, static_cast<uint32_t>(dataBytes));
    put32(header, static_cast<uint32_t>(render::dotsPerMetreOf(scale)));
    put32(header, static_cast<uint32_t>(render::dotsPerMetreOf(scale)));
    put32(header, 0);
    put32(header, 0);
    files::SaveFile file(path);
    file.write(header);
    // Only the first 3 × width bytes are rewritten, so the padding stays zero.
    std::string row(rowBytes, '\0');
    // Stops early once a write fails; commit then reports the reason.
    for (int y = picture.height() - 1; y >= 0 && !file.failure(); --y) {
        const uint32_t* in = picture.row(y);
        for (uint32_t x = 0; x < width; ++x) {
            // Blue, green, red, taken from the pixel's low byte upwards.
            row[3 * x] = static_cast<char>(in[x] & 0xFF);
            row[3 * x + 1] = static_cast<char>((in[x] >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>((in[x] >> 16) & 0xFF);
        }
        file.write(row);
    }
    if (!file.commit()) return file.failure().reason();
    return {};
}

}  // namespace curvana::app
