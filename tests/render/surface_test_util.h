#pragma once
// Helpers of the drawing surface tests: a noisy picture to draw on, the QPainter reference
// drawing in a draw mode, and pixel comparison with a readable report.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <random>
#include <string>

namespace curvana::render::testing {

inline constexpr double kTw = 15.0;  // twips per pixel

// Every pixel a different-looking colour, so that each raster operation leaves a trace.
inline QImage noise(int w, int h, unsigned seed = 7) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
    }
    return img;
}

// The draw modes as QPainter composition modes, as the platform notes fix them.
inline QPainter::CompositionMode qtMode(int drawMode) {
    static const QPainter::CompositionMode modes[17] = {
        QPainter::CompositionMode_Source,
        QPainter::RasterOp_ClearDestination,
        QPainter::RasterOp_NotSourceAndNotDestination,
        QPainter::RasterOp_NotSourceAndDestination,
        QPainter::RasterOp_NotSource,
        QPainter::RasterOp_SourceAndNotDestination,
        QPainter::RasterOp_NotDestination,
        QPainter::RasterOp_SourceXorDestination,
        QPainter::RasterOp_NotSourceOrNotDestination,
        QPainter::RasterOp_SourceAndDestination,
        QPainter::RasterOp_NotSourceXorDestination,
        QPainter::CompositionMode_Destination,
        QPainter::RasterOp_NotSourceOrDestination,
        QPainter::CompositionMode_SourceOver,
        QPainter::RasterOp_SourceOrNotDestination,
        QPainter::RasterOp_SourceOrDestination,
        QPainter::RasterOp_SetDestination,
    };
    return modes[drawMode];
}

// A pen of this width, colour given as red + 256 * green + 65536 * blue, round caps.
inline QPen roundPen(int32_t rgb, int width) {
    QPen pen(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Where QPainter is asked to put a dot of width w on pixel (x, y): the pixel's centre for odd
// widths above 1, its corner otherwise (a one-pixel point lights the pixel it names).
inline QPointF dotCentre(int x, int y, int w) {
    const double s = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
    return {x + s, y + s};
}

// Compares two images pixel by pixel (alpha included) and names the first differences.
inline ::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
    int diffs = 0;
    std::string report;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (a == e) continue;
            if (++diffs <= 5) {
                report += " (" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                          QString::number(a, 16).toStdString() + " want " +
                          QString::number(e, 16).toStdString();
            }
        }
    }
    if (diffs == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diffs << " pixels differ:" << report;
}

// Bounding box of the pixels that differ between two images (null when none do).
inline QRect changedBox(const QImage& after, const QImage& before) {
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace curvana::render::testing
