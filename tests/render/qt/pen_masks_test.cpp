// The round dots and hatch patterns kept as tables are the pixels Qt's painter puts down for
// the same pen and brush.

#include "render/raster/pen_masks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

namespace curvana::render {
namespace {

// The dot QPainter draws with a round-capped pen of this width, placed as the surface places
// a dot: on the pixel's centre for odd widths above 1, on its upper-left corner otherwise.
DotMask painterDot(int width) {
    // The margin keeps the round cap clear of the image edges; for width 5 the centre is 6 and the
    // image 13 pixels square.
    const int margin = 4;
    const int centre = width / 2 + margin;
    const int size = width + 2 * margin;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        QPen pen(Qt::white);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Odd widths above 1 move the point half a pixel onto the pixel's centre; width 1 and even
        // widths stay on the corner at (centre, centre).
        const double shift = (width > 1 && width % 2 == 1) ? 0.5 : 0.0;
        p.drawPoint(QPointF(centre + shift, centre + shift));
    }
    DotMask mask;
    mask.width = width;
    for (int y = 0; y < size; ++y) {
        // Format_RGB32 rows read as 32-bit words whose top byte is alpha, so the test below masks
        // only the low 24 colour bits.
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // Starting with x0 past the right edge and x1 before the left means a row with no lit
        // pixel fails x0 <= x1 and adds no span.
        int x0 = size, x1 = -1;
        for (int x = 0; x < size; ++x) {
            if (row[x] & 0xFFFFFFu) x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
        // Each span holds the row's leftmost and rightmost lit columns as offsets from the centre,
        // as the table's spans do.
        if (x0 <= x1) mask.add({y - centre, x0 - centre, x1 - centre});
    }
    return mask;
}

TEST(PenMasks, RoundDotsAreThePaintersDots) {
    for (int w = 1; w <= kRoundDotTableLimit; ++w) {
        const DotMask table = roundDotMask(w), painted = painterDot(w);
        ASSERT_EQ(table.spans.size(), painted.spans.size()) << "width " << w;
        for (std::size_t i = 0; i < table.spans.size(); ++i) {
            const Span a = table.spans[i], b = painted.spans[i];
            EXPECT_TRUE(a.dy == b.dy && a.x0 == b.x0 && a.x1 == b.x1)
                << "width " << w << " row " << b.dy << ": table " << a.x0 << ".." << a.x1
                << ", painter " << b.x0 << ".." << b.x1;
        }
        EXPECT_EQ(table.left, painted.left) << w;
        EXPECT_EQ(table.right, painted.right) << w;
    }
    // Widths outside 1..kRoundDotTableLimit give no spans.
    EXPECT_TRUE(roundDotMask(0).spans.empty());
    EXPECT_TRUE(roundDotMask(kRoundDotTableLimit + 1).spans.empty());
}

TEST(PenMasks, HatchesAreThePaintersBrushPatterns) {
    constexpr Qt::BrushStyle kStyles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                          Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Style numbers 2 to 7 pick kStyles[style - 2], so style 4 is Qt::BDiagPattern; an 8 x 8 image
    // holds exactly one cell.
    for (int style = 2; style <= 7; ++style) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            p.fillRect(image.rect(), QBrush(Qt::white, kStyles[style - 2]));
        }
        const std::array<uint8_t, 8> cell = hatchPattern(style);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool painted = (image.pixel(x, y) & 0xFFFFFFu) != 0;
                // Bit x of cell[y] is the pixel at column x of row y, lowest bit leftmost.
                EXPECT_EQ(((cell[static_cast<std::size_t>(y)] >> x) & 1) != 0, painted)
                    << "style " << style << " at " << x << "," << y;
            }
        }
    }
    // Style 1 has no hatch cell.
    EXPECT_EQ(hatchPattern(1), (std::array<uint8_t, 8>{}));
}

}  // namespace
}  // namespace curvana::render
