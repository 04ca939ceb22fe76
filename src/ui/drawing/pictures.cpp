// The drawing window's picture files: saving its persistent picture and loading a picture
// file as its background picture.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <new>
#include <optional>
#include <string_view>

#include "base/numbers.h"
#include "base/runtime_error.h"
#include "files/bitmap_header.h"
#include "files/text_file.h"
#include "platform/platform.h"
#include "render/qt/qimage_pictures.h"
#include "ui/drawing/drawing_window.h"

namespace curvana::ui {

namespace {

// Pictures beyond these sizes are refused before any pixel memory is taken: a side longer
// than the largest window picture, or more pixels than 256 MB hold in 32 bits.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t(64) << 20;

constexpr int32_t kOutOfMemory = 7;

RuntimeError invalidPicture() {
    return RuntimeError(err::kInvalidPicture, "Invalid picture");
}
RuntimeError outOfMemory() {
    return RuntimeError(kOutOfMemory, "Out of memory");
}

bool tooLarge(int64_t width, int64_t height) {
    return width > kMaxPictureSide || height > kMaxPictureSide ||
           width * height > kMaxPicturePixels;
}

// Reads a picture file. A bitmap must hold all the pixel data its header announces (the
// reader would fill the missing rows with black and call the picture whole).
QImage readPictureFile(const std::string& name) {
    files::checkReadableFile(name);
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw RuntimeError(err::kPathFileAccess, "Path/File access error");
    }
    const QByteArray head = file.peek(static_cast<qint64>(files::kBitmapHeaderBytes));
    const std::string_view headBytes(head.constData(), static_cast<size_t>(head.size()));
    if (files::isBitmap(headBytes)) {
        const auto header = files::bitmapHeader(headBytes);
        if (!header) throw invalidPicture();
        if (tooLarge(header->width, header->height)) throw outOfMemory();
        if (static_cast<uint64_t>(file.size()) < header->requiredBytes) throw invalidPicture();
    }
    QImageReader reader(&file);
    const QSize declared = reader.size();
    if (declared.isValid() && tooLarge(declared.width(), declared.height())) throw outOfMemory();
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) throw invalidPicture();
    return picture;
}

void writePictureFile(const std::string& name, const QImage& image) {
    const char* format = endsWithNoCase(name, ".png") ? "png" : "bmp";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) throw outOfMemory();
    files::writeFileBytes(name,
                          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Runs the work and returns the error it failed with, if any.
template <class Work>
std::optional<RuntimeError> attempt(Work work) {
    try {
        work();
    } catch (const RuntimeError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
    return std::nullopt;
}

}  // namespace

bool DrawingWindow::SavePic(const std::string& name, platform::Platform& platform) {
    const auto failure = attempt([&] {
        const QImage picture = render::imageOf(m_surface.image(), m_surface.pixelScale());
        if (picture.isNull()) throw std::bad_alloc();
        writePictureFile(name, picture);
    });
    if (failure) {
        platform.message("Save picture: An error has occurred\r\n" + failure->description());
    }
    return !failure;
}

bool DrawingWindow::GemBillede(const std::string& name, platform::Platform& platform) {
    // SavePic reports every failure itself.
    return SavePic(name, platform);
}

bool DrawingWindow::LoadPic(const std::string& name, platform::Platform& platform) {
    const auto failure = attempt([&] {
        const QImage picture = readPictureFile(name);
        render::setBackgroundImage(m_surface, picture, render::scaleOfPicture(picture));
        flushDrawing(true);
    });
    if (failure) {
        // The backup picture of Preserve is the only file whose name ends in "$$$".
        platform.message(endsWithNoCase(name, "$$$")
                             ? "Can't undo. 'Preserve' file not found."
                             : "Load picture: An error has occurred\r\n" + failure->description());
    }
    return !failure;
}

}  // namespace curvana::ui
