#include "app/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <QSaveFile>
#include <QtEndian>

namespace curvana::app {

namespace {

// PNG's "Up" filter: each byte less the byte above it. Figures are lines and dots on a plain
// background or smooth colour gradients; after this filter both are mostly runs of one byte,
// which zlib's run-length strategy packs about as small as its default one, several times
// faster.
constexpr int kFilter = PNG_FILTER_UP;

struct Sink {
    QSaveFile* file;
    bool failed = false;
};

void writeBytes(png_structp png, png_bytep data, size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (!sink->failed &&
        sink->file->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        sink->failed = true;
    }
}

void flushNothing(png_structp) {}

// libpng reports an error by a jump out of the call; the message is kept for the reason.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message ? message : "the picture could not be compressed";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The whole encoding in one function without objects that need destroying, as a jump out of
// libpng skips destructors.
bool encode(const QImage& rgb32, Sink& sink, std::string& reason) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onError, onWarning);
    if (!png) {
        reason = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (reason.empty()) reason = "out of memory";
        return false;
    }
    png_set_write_fn(png, &sink, writeBytes, flushNothing);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb32.width()),
                 static_cast<png_uint_32>(rgb32.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // The picture's resolution, which tells the pixel scale it was drawn at.
    if (rgb32.dotsPerMeterX() > 0 && rgb32.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(rgb32.dotsPerMeterX()),
                     static_cast<png_uint_32>(rgb32.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // A pixel of Format_RGB32 is the word 0xffRRGGBB: bytes B, G, R, ff in memory on a
    // little-endian machine, ff, R, G, B on a big-endian one. libpng drops the filler byte.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < rgb32.height(); ++y) {
        png_write_row(png, const_cast<png_bytep>(rgb32.constScanLine(y)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string writePng(const QImage& image, const std::string& path) {
    if (image.isNull()) return "no picture";
    // Read the rows in place: a copy of an image under a painter is a deep one.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    QImage converted;
    if (!direct) converted = image.convertToFormat(QImage::Format_RGB32);
    const QImage& rgb32 = direct ? image : converted;

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    Sink sink{&file};
    std::string reason;
    if (!encode(rgb32, sink, reason)) return reason;
    if (sink.failed || !file.commit()) return file.errorString().toStdString();
    return {};
}

}  // namespace curvana::app
