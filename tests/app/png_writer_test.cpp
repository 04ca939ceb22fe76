/*
 * Writes seeded random pictures with writePng and writeBmp, then reads them back with
 * QImageReader. It checks format, size, resolution, pixels and the lack of an alpha channel. An
 * empty string back from a writer means success; on failure the writer returns the reason, and the
 * test checks that no file is left behind.
 */
#include "app/png_writer.h"
#include "render/qt/qimage_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <random>

namespace curvana::app {
namespace {

// Pixels are set as opaque RGB32 first and converted to format only at the end, so every format
// receives the same colours to keep.
QImage randomPicture(int width, int height, QImage::Format format, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    }
    // A black stretch, as figures on black have them.
    for (int x = 0; x < width / 2; ++x) image.setPixel(x, 0, 0xFF000000u);
    return image.convertToFormat(format);
}

TEST(PngWriter, AnyPictureReadsBackPixelForPixel) {
    struct Case {
        int width, height;
        QImage::Format format;
    };
    const Case cases[] = {
        {1, 1, QImage::Format_RGB32},  {3, 2, QImage::Format_RGB32},
        {37, 5, QImage::Format_RGB32}, {200, 150, QImage::Format_RGB32},
        {5, 7, QImage::Format_ARGB32}, {6, 4, QImage::Format_RGB888},
    };
    QTemporaryDir dir;
    unsigned seed = 1;
    for (const Case& c : cases) {
        QImage picture = randomPicture(c.width, c.height, c.format, seed++);
        // The resolution tells the scale a picture was drawn at: 2 x 96 dpi here.
        picture.setDotsPerMeterX(7559);
        picture.setDotsPerMeterY(7559);
        const render::Picture pixels = render::pictureOf(picture);
        for (const char* format : {"png", "bmp"}) {
            // seed has already been stepped for this case, so each case writes files under its own
            // names.
            const QString path = dir.filePath(QString("p%1.%2").arg(seed).arg(format));
            const auto write = std::string_view(format) == "png" ? writePng : writeBmp;
            // The resolution read back must be 7559 dots per metre, which is 192 dpi at 39.37
            // inches a metre, matching the scale of 2 passed here.
            ASSERT_EQ(write(pixels, 2, path.toStdString()), "");
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), format);
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(back.size(), picture.size());
            // Even the ARGB32 source must come back without alpha.
            EXPECT_FALSE(back.hasAlphaChannel());
            EXPECT_EQ(back.dotsPerMeterX(), 7559);
            EXPECT_EQ(back.dotsPerMeterY(), 7559);
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
                      picture.convertToFormat(QImage::Format_RGB32))
                << format << " " << c.width << "x" << c.height;
        }
    }
}

TEST(PngWriter, FailuresGiveAReason) {
    QTemporaryDir dir;
    const render::Picture picture = render::pictureOf(randomPicture(4, 4, QImage::Format_RGB32, 9));
    for (const auto write : {writePng, writeBmp}) {
        // The reason is the system's text for the failed open.
        EXPECT_EQ(write(picture, 1, dir.filePath("missing/p.png").toStdString()),
                  "No such file or directory");
        // An empty picture is refused with some reason, and the check below shows no file was
        // created.
        EXPECT_NE(write(render::Picture(), 1, dir.filePath("p.png").toStdString()), "");
        EXPECT_FALSE(QFile::exists(dir.filePath("p.png")));
        // A folder in the way is no picture file.
        ASSERT_TRUE(QDir(dir.path()).mkpath("taken.png"));
        EXPECT_EQ(write(picture, 1, dir.filePath("taken.png").toStdString()), "Is a directory");
    }
    // Nothing but the folders is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

}  // namespace
}  // namespace curvana::app
