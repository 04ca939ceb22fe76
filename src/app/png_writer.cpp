#include "app/png_writer.h"

#include <zlib.h>

#include <QSaveFile>
#include <cstdint>
#include <cstring>
#include <vector>

namespace curvana::app {

namespace {

// PNG's "Up" filter: each byte less the byte above it. Figures are lines and dots on a plain
// background or smooth colour gradients; after this filter both are mostly runs of one byte,
// which zlib's run-length strategy packs about as small as its default one, several times
// faster.
constexpr uint8_t kFilterUp = 2;

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk: length, type, data and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    putBigEndian(out,
                 static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

// The zlib stream of the filtered rows.
class RowCompressor {
public:
    RowCompressor() { m_ready = deflateInit2(&m_z, 1, Z_DEFLATED, 15, 8, Z_RLE) == Z_OK; }
    ~RowCompressor() {
        if (m_ready) deflateEnd(&m_z);
    }
    RowCompressor(const RowCompressor&) = delete;
    RowCompressor& operator=(const RowCompressor&) = delete;

    bool add(const std::vector<uint8_t>& row, bool last) {
        if (!m_ready) return false;
        m_z.next_in = const_cast<Bytef*>(row.data());
        m_z.avail_in = static_cast<uInt>(row.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        while (true) {
            uint8_t chunk[1 << 15];
            m_z.next_out = chunk;
            m_z.avail_out = sizeof chunk;
            const int result = deflate(&m_z, flush);
            if (result == Z_STREAM_ERROR) return false;
            out.insert(out.end(), chunk, chunk + (sizeof chunk - m_z.avail_out));
            if (last ? result == Z_STREAM_END : m_z.avail_in == 0 && m_z.avail_out != 0) break;
        }
        return true;
    }

    std::vector<uint8_t> out;

private:
    z_stream m_z{};
    bool m_ready = false;
};

}  // namespace

std::string writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) return "no picture";
    // Read the rows in place: a copy of an image under a painter is a deep one.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    QImage converted;
    if (!direct) converted = image.convertToFormat(QImage::Format_RGB32);
    const QImage& rgb32 = direct ? image : converted;
    const int width = rgb32.width();
    const int height = rgb32.height();

    // Each row: the filter byte, then red, green and blue of every pixel less those above.
    const size_t rowBytes = 3 * static_cast<size_t>(width);
    std::vector<uint8_t> row(1 + rowBytes), above(rowBytes, 0), current(rowBytes);
    RowCompressor compressor;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(rgb32.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[x];
            uint8_t* rgb = &current[3 * static_cast<size_t>(x)];
            rgb[0] = static_cast<uint8_t>(p >> 16);
            rgb[1] = static_cast<uint8_t>(p >> 8);
            rgb[2] = static_cast<uint8_t>(p);
        }
        row[0] = kFilterUp;
        for (size_t i = 0; i < rowBytes; ++i) {
            row[1 + i] = static_cast<uint8_t>(current[i] - above[i]);
        }
        current.swap(above);
        if (!compressor.add(row, y == height - 1)) return "the picture could not be compressed";
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits per sample, RGB, deflate, adaptive filtering (a filter byte per row), no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", compressor.out.data(), compressor.out.size());
    putChunk(png, "IEND", nullptr, 0);

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<qint64>(png.size())) !=
            static_cast<qint64>(png.size()) ||
        !file.commit()) {
        return file.errorString().toStdString();
    }
    return {};
}

}  // namespace curvana::app
