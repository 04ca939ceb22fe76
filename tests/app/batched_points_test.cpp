// The points CSV and the picture of every shipped figure are the same, row for row and pixel
// for pixel, whether the curve is computed and plotted a block of points at a time or point by
// point.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/render_mode.h"
#include "engine/drawing_run.h"

namespace curvana::app {
namespace {

// Renders the figure with the curve batched or not and returns the points CSV's path.
std::string renderPoints(const QString& figure, const QString& points, bool batched) {
    engine::setCurveBatching(batched);
    std::ostringstream out, err;
    const int status = runHeadless(parseCommandLine({"--render", figure.toStdString(), "--output",
                                                     (points + ".png").toStdString(), "--size",
                                                     "320x240", "--points", points.toStdString()}),
                                   {out, err});
    engine::setCurveBatching(true);
    EXPECT_EQ(status, 0) << figure.toStdString() << ": " << err.str();
    return points.toStdString();
}

// The first row where the two files differ, or -1 when they are the same.
int64_t firstDifferentRow(const std::string& a, const std::string& b, int64_t& rows) {
    std::ifstream fa(a), fb(b);
    std::string la, lb;
    rows = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(fa, la));
        const bool gb = static_cast<bool>(std::getline(fb, lb));
        if (!ga && !gb) return -1;
        if (ga != gb || la != lb) return rows;
        ++rows;
    }
}

TEST(BatchedPoints, EveryShippedFigureGivesTheSamePointsAndPictureBatchedAsPointByPoint) {
    const QString root = QDir::cleanPath(QStringLiteral(CURVANA_TEST_DATA "/../.."));
    std::vector<QString> figures;
    for (const char* folder : {"examples", "bench/figures"}) {
        const QDir dir(root + "/" + folder);
        for (const QString& name : dir.entryList({"*.PAR", "*.par"}, QDir::Files)) {
            figures.push_back(dir.filePath(name));
        }
    }
    ASSERT_GE(figures.size(), 7u);
    QTemporaryDir dir;
    for (const QString& figure : figures) {
        const std::string scalar = renderPoints(figure, dir.filePath("scalar.csv"), false);
        const std::string batched = renderPoints(figure, dir.filePath("batched.csv"), true);
        int64_t rows = 0;
        EXPECT_EQ(firstDifferentRow(scalar, batched, rows), -1) << figure.toStdString();
        EXPECT_GT(rows, 1000) << figure.toStdString();
        const QImage scalarPicture(QString::fromStdString(scalar + ".png"));
        const QImage batchedPicture(QString::fromStdString(batched + ".png"));
        EXPECT_FALSE(scalarPicture.isNull()) << figure.toStdString();
        EXPECT_TRUE(batchedPicture == scalarPicture) << figure.toStdString();
        QFile::remove(QString::fromStdString(scalar));
        QFile::remove(QString::fromStdString(batched));
    }
}

}  // namespace
}  // namespace curvana::app
