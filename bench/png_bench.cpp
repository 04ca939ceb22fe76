// The render mode's PNG writer on a 4000 x 4000 picture of a figure: thin coloured curves on
// black, as the render mode writes them (goal: under 150 ms).
//
// The writer was our own (zlib on the filtered rows) until it was measured side by side with
// libpng at the same settings (8-bit RGB, the "Up" filter on every row, zlib level 1 with the
// run-length strategy): 125 ms against 118 ms of processor time. libpng is not slower, so it
// writes the pictures now.

#include <benchmark/benchmark.h>

#ifdef CURVANA_BENCH_WINDOWS

#include <QImage>

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cmath>
#include "render/qt/qimage_pictures.h"

#include "app/png_writer.h"

namespace {

const QImage& figurePicture() {
    static const QImage picture = [] {
        QImage image(4000, 4000, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        for (int k = 0; k < 40; ++k) {
            QPainterPath path;
            for (int i = 0; i <= 2000; ++i) {
                const double t = i * 0.0031416 * 2;
                const double r = 1800 * std::sin(3 * t + k * 0.05);
                const QPointF p(2000 + r * std::cos(t), 2000 + r * std::sin(t));
                if (i == 0)
                    path.moveTo(p);
                else
                    path.lineTo(p);
            }
            painter.setPen(QPen(QColor::fromHsv(k * 9, 255, 255), 2));
            painter.drawPath(path);
        }
        return image;
    }();
    return picture;
}

void png_16mp_write(benchmark::State& state) {
    const curvana::render::Picture picture = curvana::render::pictureOf(figurePicture());
    QTemporaryDir dir;
    const std::string path = dir.filePath("picture.png").toStdString();
    for (auto _ : state) {
        if (!curvana::app::writePng(picture, 1, path).empty()) state.SkipWithError("write failed");
    }
}

BENCHMARK(png_16mp_write)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // CURVANA_BENCH_WINDOWS
