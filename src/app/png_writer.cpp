#include "app/png_writer.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstdint>
#include <vector>

namespace curvana::app {

namespace {

// zlib's level: 6 gives figures on black about half the size of level 1 for about three
// times the time, still a small part of a render.
constexpr int kCompressionLevel = 6;

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The CRC-32 of a chunk's type and data, as PNG wants it.
uint32_t crc32(const char* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < size; ++i) {
        crc = kCrcTable[(crc ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

void putBigEndian(QByteArray& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

// Appends a chunk: length, type, data, CRC of type and data.
void putChunk(QByteArray& out, const char type[4], const char* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, static_cast<qsizetype>(size));
    putBigEndian(out, crc32(out.constData() + start, size + 4) ^ 0xFFFFFFFFu);
}

// The image's rows as PNG wants them before compression: each row a filter byte (0, none)
// and then red, green and blue of every pixel.
std::vector<uint8_t> rawRows(const QImage& image) {
    const QImage rgb32 =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb32.width();
    const int height = rgb32.height();
    std::vector<uint8_t> raw(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    uint8_t* out = raw.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rgb32.constScanLine(y));
        *out++ = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out += 3;
        }
    }
    return raw;
}

}  // namespace

std::string writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) return "no picture";
    const std::vector<uint8_t> raw = rawRows(image);
    // qCompress puts the length of the data before the zlib stream that PNG takes.
    const QByteArray compressed =
        qCompress(raw.data(), static_cast<qsizetype>(raw.size()), kCompressionLevel);
    if (compressed.size() <= 4) return "the picture could not be compressed";

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBigEndian(header, static_cast<uint32_t>(image.width()));
    putBigEndian(header, static_cast<uint32_t>(image.height()));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
    putChunk(png, "IHDR", header.constData(), static_cast<size_t>(header.size()));
    putChunk(png, "IDAT", compressed.constData() + 4, static_cast<size_t>(compressed.size() - 4));
    putChunk(png, "IEND", nullptr, 0);

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        return file.errorString().toStdString();
    }
    return {};
}

}  // namespace curvana::app
