/*
 * Checks that writePointRow turns a point record into one CSV line that reads back bit for bit.
 * The fields are the figure number, counter, x, y, X, Y, colour and the plotted flag as 1 or 0,
 * each in its shortest form. Another test checks that PointsCsv writes the header and then one
 * such row for each point. The figure number there counts the drawings started.
 */
#include "app/points_csv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace curvana::app {
namespace {

std::string row(int32_t figure, const engine::PointRecord& p) {
    // writePointRow fills the kMaxPointRow-long buffer and returns how many characters it wrote,
    // the newline included.
    char buffer[kMaxPointRow];
    return std::string(buffer, writePointRow(buffer, figure, p));
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

template <class T>
T readBack(const std::string& text) {
    T value{};
    // The whole field must parse, so a failed parse and trailing characters both fail the test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

template <class T>
bool sameBits(T a, T b) {
    // Bytes are compared rather than values, so 0.0 and -0.0 differ and a sign lost in writing is
    // caught.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(PointsCsv, RowsReadBackToTheSameNumbers) {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // The records cover zero of both signs, the int32, float and double extremes, subnormals, and
    // colours -1 and 16777215, so the longest rows must still fit in kMaxPointRow.
    const engine::PointRecord points[] = {
        {0, 0.0f, -0.0f, 0.0, -0.0, 0, false},
        {-2147483647 - 1, 0.1f, 1.0f / 3, 0.1, 1.0 / 3, 16777215, true},
        {2147483647, F::max(), F::lowest(), D::max(), D::lowest(), -1, true},
        {123, F::denorm_min(), F::min(), D::denorm_min(), D::min(), 65280, false},
        {-6283200, 0.7809998f, -1.2345678e-20f, 6526.707591295242, -32768.5, 255, true},
    };
    for (const engine::PointRecord& p : points) {
        const std::string text = row(7, p);
        ASSERT_LE(text.size(), kMaxPointRow);
        ASSERT_EQ(text.back(), '\n');
        const std::vector<std::string> f = split(text.substr(0, text.size() - 1));
        ASSERT_EQ(f.size(), 8u) << text;
        EXPECT_EQ(f[0], "7");
        EXPECT_EQ(readBack<int32_t>(f[1]), p.counter);
        EXPECT_TRUE(sameBits(readBack<float>(f[2]), p.x)) << f[2];
        EXPECT_TRUE(sameBits(readBack<float>(f[3]), p.y)) << f[3];
        EXPECT_TRUE(sameBits(readBack<double>(f[4]), p.X)) << f[4];
        EXPECT_TRUE(sameBits(readBack<double>(f[5]), p.Y)) << f[5];
        EXPECT_EQ(readBack<int32_t>(f[6]), p.colour);
        EXPECT_EQ(f[7], p.plotted ? "1" : "0");
    }
}

TEST(PointsCsv, NumbersAreWrittenInTheirShortestForm) {
    // A single is written with the digits a single needs, not those of the double it widens to;
    // the shorter of the plain and the exponent form wins.
    EXPECT_EQ(row(1, {100, 0.1f, -2.5f, 6324, 3462.0655804872513, 65535, true}),
              "1,100,0.1,-2.5,6324,3462.0655804872513,65535,1\n");
    // 1e-04 beats 0.0001 by one character; the exponent keeps its sign and at least two digits.
    EXPECT_EQ(row(12, {0, 1e-7f, 3e38f, 1e21, 0.0001, 0, false}),
              "12,0,1e-07,3e+38,1e+21,1e-04,0,0\n");
}

TEST(PointsCsv, FileHoldsTheHeaderAndEveryRowNumberedByDrawing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("points.csv").toStdString();
    PointsCsv csv;
    ASSERT_TRUE(csv.open(path)) << csv.error();
    // Enough rows to fill the buffer several times over.
    const int perDrawing = 20000;
    std::vector<std::string> expected{std::string(kPointsHeader)};
    for (int drawing = 1; drawing <= 3; ++drawing) {
        // The rows that follow carry the drawing's number, 1 for the first call, as the expected
        // rows built with row(drawing, ...) show.
        csv.onDrawingStart();
        for (int i = 0; i < perDrawing; ++i) {
            // Colours that stay for a few points and then change, negative ones too.
            const engine::PointRecord p{i * 100,   i * 0.001f, -i * 0.25f,
                                        i * 1.5,   i / 3.0,    (i / 7) * 65793 - 100000,
                                        i % 3 != 0};
            // (i / 7) * 65793 - 100000 gives -100000 for i from 0 to 6 and -34207 for i from 7 to
            // 13; every third point is unplotted.
            csv.onPoint(p);
            const std::string r = row(drawing, p);
            expected.push_back(r.substr(0, r.size() - 1));
        }
    }
    ASSERT_TRUE(csv.close()) << csv.error();
    // figures counts the drawings started and rows the points written, 3 and 60000 here; the
    // header is not counted as a row.
    EXPECT_EQ(csv.figures(), 3);
    EXPECT_EQ(csv.rows(), 3 * perDrawing);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}

TEST(PointsCsv, AFileThatCannotBeCreatedGivesTheReason) {
    QTemporaryDir dir;
    PointsCsv csv;
    EXPECT_FALSE(csv.open(dir.filePath("missing/points.csv").toStdString()));
    EXPECT_EQ(csv.error(), "No such file or directory");
    // A point or a close after a failed open must not throw, and close reports false.
    csv.onPoint({0, 0, 0, 0, 0, 0, true});  // dropped, no file
    EXPECT_FALSE(csv.close());
}

}  // namespace
}  // namespace curvana::app
