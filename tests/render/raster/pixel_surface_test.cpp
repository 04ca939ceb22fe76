// The fast pixel paths of the drawing surface (dots, one-pixel lines, wide lines) against
// QPainter drawing the same thing, and the sixteen draw modes on known pixels.

#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/surface_test_util.h"

namespace curvana::render {
namespace {

using namespace testing;

constexpr int kW = 40, kH = 30;
constexpr int32_t kPen = 0x3C96E1;  // red 0xE1, green 0x96, blue 0x3C

// A surface showing the noise picture, and the same picture for the reference drawing.
struct Canvas {
    PixelSurface surface{{kW, kH}};
    QImage reference;

    explicit Canvas(int drawMode, int drawWidth = 1) {
        render::setBackgroundImage(surface, noise(kW, kH));
        surface.setDrawMode(drawMode);
        surface.setDrawWidth(drawWidth);
        reference = render::imageOf(surface.image());
    }
    template <class Draw>
    void paintReference(int drawMode, Draw draw) {
        if (drawMode == kNop) return;
        QPainter p(&reference);
        p.setCompositionMode(qtMode(drawMode));
        draw(p);
    }
};

const int kModes[] = {kCopyPen,   kXorPen,     kMergePen,  kInvert,    kMaskPen, kNotCopyPen,
                      kNotXorPen, kMaskNotPen, kBlackness, kWhiteness, kNop};

TEST(PixelSurfaceDots, MatchQPainterForWidthsOneToEightInEveryMode) {
    // Inside, on every edge and corner, and partly outside.
    const QPoint places[] = {{20, 15},    {0, 0},  {kW - 1, kH - 1}, {-2, 14},
                             {kW + 1, 3}, {7, -3}, {33, kH},         {1, kH - 2}};
    for (int w = 1; w <= 8; ++w) {
        for (int mode : kModes) {
            SCOPED_TRACE("width " + std::to_string(w) + " mode " + std::to_string(mode));
            Canvas c(mode, w);
            for (const QPoint& at : places) {
                c.surface.PSet(at.x() * kTw, at.y() * kTw, kPen);
                c.paintReference(mode, [&](QPainter& p) {
                    p.setPen(roundPen(kPen, w));
                    p.drawPoint(dotCentre(at.x(), at.y(), w));
                });
            }
            EXPECT_TRUE(samePixels(render::imageOf(c.surface.image()), c.reference));
        }
    }
}

TEST(PixelSurfaceDots, TwipsRoundToTheNearestPixel) {
    PixelSurface s({10, 10});
    const QImage black = render::imageOf(s.image());
    s.PSet(3 * kTw + 7.4, 5 * kTw - 7.5, 0xFFFFFF);  // 3.49 and 4.5 pixels
    EXPECT_EQ(changedBox(render::imageOf(s.image()), black), QRect(3, 5, 1, 1));
}

// The pens plot whole twips through the integer path: the same dots as the general one,
// next to the half-way values, far outside and at the ends of 16 bits.
TEST(PixelSurfaceDots, WholeTwipsDrawWhatTheirValueDraws) {
    constexpr int tw = kTwipsPerPixel;
    std::vector<QPoint> points;
    for (int x = -10; x <= kW * tw + 10; x += 7) points.push_back({x, (x * 3) % (kH * tw)});
    for (int k : {-1, 0, 5, kH - 1}) {
        for (int d : {-8, -7, 7, 8}) points.push_back({k * tw + d, k * tw - d});
    }
    points.push_back({-32768, 32767});
    points.push_back({32767, -32768});
    for (int w : {1, 2, 5}) {
        for (int mode : {kCopyPen, kXorPen, kNop}) {
            SCOPED_TRACE("width " + std::to_string(w) + " mode " + std::to_string(mode));
            Canvas general(mode, w), whole(mode, w);
            for (const QPoint& p : points) {
                general.surface.PSet(p.x(), p.y(), kPen);
                whole.surface.PSetWhole(p.x(), p.y(), kPen);
            }
            EXPECT_TRUE(samePixels(render::imageOf(whole.surface.image()),
                                   render::imageOf(general.surface.image())));
            EXPECT_EQ(render::toQRect(whole.surface.takeDirtyRect()),
                      render::toQRect(general.surface.takeDirtyRect()));
        }
    }
}

// A block of dots sets the pixels the same dots set one after the other, in every mode, for
// one-pixel and wider pens, at finer pixel scales and with AutoRedraw off: points inside, on
// and just beyond every edge, at the ends of 16 bits, and many on the same few pixels, where
// the order counts (XOR, merges). Pens 1 to 3 pixels wide (DrawWidth 1 to 3 at scale 1,
// DrawWidth 1 at scales 2 and 3) set square dots in one routine, the others dot by dot.
TEST(PixelSurfaceDots, ABlockDrawsWhatTheDotsOneAfterTheOtherDraw) {
    constexpr int tw = kTwipsPerPixel;
    std::mt19937 rng(11);
    std::vector<int16_t> xs, ys;
    std::vector<Rgb> colours;
    const auto add = [&](int x, int y) {
        xs.push_back(static_cast<int16_t>(x));
        ys.push_back(static_cast<int16_t>(y));
        // Bits above the 24 colour bits are ignored.
        colours.push_back(static_cast<Rgb>(rng() & (xs.size() % 5 == 0 ? 0xFFFFFFFFu : 0xFFFFFFu)));
    };
    for (int i = 0; i < 400; ++i) {
        add(static_cast<int>(rng() % ((kW + 4) * tw)) - 2 * tw,
            static_cast<int>(rng() % ((kH + 4) * tw)) - 2 * tw);
    }
    for (int i = 0; i < 100; ++i) add(10 * tw + static_cast<int>(rng() % 20), 12 * tw);
    for (int edge : {0, kW * tw, kH * tw}) {
        for (int d : {-8, -7, -1, 0, 6, 7, 8}) {
            add(edge + d, 5 * tw);
            add(5 * tw, edge + d);
        }
    }
    add(-32768, 32767);
    add(32767, -32768);
    add(-32768, -32768);
    add(32767, 32767);
    const int n = static_cast<int>(xs.size());

    for (int mode = 1; mode <= 16; ++mode) {
        for (int w : {1, 2, 3, 5}) {
            for (int scale : {1, 2, 3, 5}) {
                for (bool autoRedraw : {true, false}) {
                    SCOPED_TRACE("mode " + std::to_string(mode) + " width " + std::to_string(w) +
                                 " scale " + std::to_string(scale) + " AutoRedraw " +
                                 std::to_string(autoRedraw));
                    PixelSurface single({kW, kH}), block({kW, kH});
                    for (PixelSurface* s : {&single, &block}) {
                        ASSERT_TRUE(s->setPixelScale(scale));
                        render::setBackgroundImage(*s, noise(kW * scale, kH * scale));
                        s->setDrawMode(mode);
                        s->setDrawWidth(w);
                        s->setAutoRedraw(autoRedraw);
                        s->takeDirtyRect();
                    }
                    for (int k = 0; k < n; ++k) single.PSetWhole(xs[k], ys[k], colours[k]);
                    block.PSetWholeDots(xs.data(), ys.data(), colours.data(), n);
                    EXPECT_TRUE(samePixels(render::imageOf(block.shown()),
                                           render::imageOf(single.shown())));
                    EXPECT_TRUE(samePixels(render::imageOf(block.image()),
                                           render::imageOf(single.image())));
                    EXPECT_EQ(render::toQRect(block.takeDirtyRect()),
                              render::toQRect(single.takeDirtyRect()));
                }
            }
        }
    }
}

// Every 16-bit twip value lands in the same pixel column and row in a block as alone, at the
// scales where a block sets squares of 1, 2 and 3 pixels: each block dot is drawn over by the
// same dot alone in XOR, which undoes it only on the same pixels. One long thin picture for
// the columns, one for the rows, reaching beyond every value's pixel.
TEST(PixelSurfaceDots, ABlockPlacesEvery16BitValueAsADotAlone) {
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const int16_t across = 15 * 7;
        PixelSurface wide({2200, 9}), tall({9, 2200});
        for (PixelSurface* s : {&wide, &tall}) {
            ASSERT_TRUE(s->setPixelScale(scale));
            s->setDrawMode(kXorPen);
        }
        const QImage before = render::imageOf(wide.image()),
                     beforeTall = render::imageOf(tall.image());
        for (int v = -32768; v <= 32767; ++v) {
            const auto t = static_cast<int16_t>(v);
            const Rgb colour = (v & 0xFFFF) + 1;
            wide.PSetWholeDots(&t, &across, &colour, 1);
            wide.PSetWhole(t, across, colour);
            tall.PSetWholeDots(&across, &t, &colour, 1);
            tall.PSetWhole(across, t, colour);
        }
        EXPECT_TRUE(samePixels(render::imageOf(wide.image()), before));
        EXPECT_TRUE(samePixels(render::imageOf(tall.image()), beforeTall));
    }
}

TEST(PixelSurfaceDots, WidthIsTheDiameter) {
    for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 31, 64, 65, 100, 257}) {
        SCOPED_TRACE(w);
        PixelSurface s({300, 300});
        const QImage before = render::imageOf(s.image());
        s.setDrawWidth(w);
        s.PSet(150 * kTw, 150 * kTw, 0xFFFFFF);
        const QRect box = changedBox(render::imageOf(s.image()), before);
        EXPECT_EQ(box.width(), w);
        EXPECT_EQ(box.height(), w);
        // Centred on the pixel: odd widths reach equally far each way, even ones one pixel
        // further up and left.
        EXPECT_EQ(box.left(), 150 - w / 2);
        EXPECT_EQ(box.top(), 150 - w / 2);
    }
}

// Lines in all eight octants, both drawing directions, zero length, axis-parallel, diagonal.
std::vector<QLine> thinLineCases() {
    std::vector<QLine> lines = {{3, 3, 30, 3},   {30, 20, 3, 20}, {5, 2, 5, 27},    {9, 27, 9, 2},
                                {2, 2, 27, 27},  {27, 2, 2, 27},  {12, 12, 12, 12}, {1, 1, 10, 4},
                                {10, 4, 1, 1},   {1, 5, 9, 1},    {3, 1, 33, 10},   {12, 28, 29, 2},
                                {29, 5, 24, 28}, {24, 28, 29, 5}, {2, 8, 39, 12},   {38, 0, 0, 29}};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1);
    for (int i = 0; i < 120; ++i) lines.emplace_back(x(rng), y(rng), x(rng), y(rng));
    return lines;
}

TEST(PixelSurfaceLines, ThinLinesMatchQPainterInSeveralModes) {
    for (int mode : {kCopyPen, kXorPen, kNotXorPen, kMaskNotPen, kMergePenNot}) {
        for (const QLine& l : thinLineCases()) {
            Canvas c(mode);
            c.surface.Line(l.x1() * kTw, l.y1() * kTw, l.x2() * kTw, l.y2() * kTw, kPen);
            c.paintReference(mode, [&](QPainter& p) {
                p.setPen(roundPen(kPen, 1));
                p.drawLine(l);
            });
            ASSERT_TRUE(samePixels(render::imageOf(c.surface.image()), c.reference))
                << "mode " << mode << " line " << l.x1() << "," << l.y1() << " - " << l.x2() << ","
                << l.y2();
        }
    }
}

// A line reaching outside keeps the pixels it has when the whole of it is drawn: the reference
// draws it on a canvas holding all of it and cuts the window's part out.
TEST(PixelSurfaceLines, ThinLinesReachingOutsideKeepTheirPixels) {
    constexpr int kMargin = 400;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> far(-kMargin, kW + kMargin - 1);
    for (int i = 0; i < 300; ++i) {
        const QLine l(far(rng), far(rng) * kH / kW, far(rng), far(rng) * kH / kW);
        PixelSurface s({kW, kH});
        s.setDrawMode(kXorPen);
        s.Line(l.x1() * kTw, l.y1() * kTw, l.x2() * kTw, l.y2() * kTw, 0xFFFFFF);
        QImage big(kW + 2 * kMargin, kH + 2 * kMargin, QImage::Format_RGB32);
        big.fill(Qt::black);
        {
            QPainter p(&big);
            p.setPen(roundPen(0xFFFFFF, 1));
            p.drawLine(l.translated(kMargin, kMargin));
        }
        ASSERT_TRUE(samePixels(render::imageOf(s.image()), big.copy(kMargin, kMargin, kW, kH)))
            << l.x1() << "," << l.y1() << " - " << l.x2() << "," << l.y2();
    }
}

TEST(PixelSurfaceLines, FarEndsAndGarbageCoordinatesAreClipped) {
    PixelSurface s({kW, kH});
    const QImage black = render::imageOf(s.image());
    // A row crossing the whole window from ends beyond any pixel range.
    s.Line(-1e30, 5 * kTw, 1e30, 5 * kTw, 0xFFFFFF);
    EXPECT_EQ(changedBox(render::imageOf(s.image()), black), QRect(0, 5, kW, 1));
    // A steep line between far-away ends crosses the window near its middle column.
    s.Cls();
    s.Line(20 * kTw - 15e6, -3e9, 20 * kTw + 15e6, 3e9, 0xFFFFFF);
    EXPECT_EQ(changedBox(render::imageOf(s.image()), black).height(), kH);
    // Non-numbers and infinities draw nothing inside and do not fail.
    s.Cls();
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    for (int w : {1, 3, 40}) {
        s.setDrawWidth(w);
        s.Line(nan, 0, 10, nan, 0xFFFFFF);
        s.Line(-inf, -inf, -inf, inf, 0xFFFFFF);
        s.PSet(nan, inf, 0xFFFFFF);
        s.PSet(-inf, 3 * kTw, 0xFFFFFF);
    }
    EXPECT_TRUE(changedBox(render::imageOf(s.image()), black).isNull());
}

TEST(PixelSurfaceLines, WideLinesTouchEachPixelOnceAndEndInDots) {
    const QLine lines[] = {{5, 5, 34, 9},    {34, 24, 6, 4},  {20, 2, 21, 27}, {3, 26, 36, 2},
                           {10, 10, 10, 10}, {2, 15, 37, 15}, {30, 3, 8, 25},  {-10, -40, 50, 70}};
    for (int w : {2, 3, 4, 5, 8, 13}) {
        for (const QLine& l : lines) {
            SCOPED_TRACE("width " + std::to_string(w));
            auto draw = [&](int mode) {
                PixelSurface s({kW, kH});
                s.setDrawWidth(w);
                s.setDrawMode(mode);
                s.Line(l.x1() * kTw, l.y1() * kTw, l.x2() * kTw, l.y2() * kTw, 0xFFFFFF);
                return render::imageOf(s.image());
            };
            // On black, XOR with white leaves white only where a pixel was hit an odd number
            // of times; copy mode shows every pixel hit.
            const QImage covered = draw(kCopyPen);
            EXPECT_TRUE(samePixels(draw(kXorPen), covered));
            // Both end dots lie inside the line.
            PixelSurface ends({kW, kH});
            ends.setDrawWidth(w);
            ends.PSet(l.x1() * kTw, l.y1() * kTw, 0xFFFFFF);
            ends.PSet(l.x2() * kTw, l.y2() * kTw, 0xFFFFFF);
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    if (ends.image().pixel(x, y) != 0xFF000000u) {
                        ASSERT_EQ(covered.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(PixelSurfaceLines, WideLineHasThePenWidthAcross) {
    for (int w : {2, 3, 6, 7}) {
        PixelSurface s({kW, kH});
        const QImage black = render::imageOf(s.image());
        s.setDrawWidth(w);
        s.Line(5 * kTw, 15 * kTw, 30 * kTw, 15 * kTw, 0xFFFFFF);
        EXPECT_EQ(changedBox(render::imageOf(s.image()), black),
                  QRect(5 - w / 2, 15 - w / 2, 25 + w, w))
            << w;
        s.Cls();
        s.Line(20 * kTw, 3 * kTw, 20 * kTw, 25 * kTw, 0xFFFFFF);
        EXPECT_EQ(changedBox(render::imageOf(s.image()), black),
                  QRect(20 - w / 2, 3 - w / 2, w, 22 + w))
            << w;
    }
}

// The fixed-size vertical stroke of "Line hor. large": Height / 50 = 144 twips either side of
// the point on a window 7200 twips high, 288 twips in all: from pixel 190 to 210.
TEST(PixelSurfaceLines, VerticalStrokeOfLineHorLarge) {
    PixelSurface s({100, 480});
    s.setOuterSize(100 * kTw, 7200);
    const QImage black = render::imageOf(s.image());
    const double h = s.Height() / 50;
    s.Line(750, 3000 - h, 750, 3000 + h, 0xFFFFFF);
    EXPECT_EQ(changedBox(render::imageOf(s.image()), black), QRect(50, 190, 1, 21));
}

TEST(PixelSurfaceModes, EachModeCombinesPenAndPixelPerBit) {
    // Pen red 0x33 green 0xCC blue 0xF0 on a pixel red 0x55 green 0x0F blue 0xAA.
    struct Row {
        int mode;
        QRgb expected;
    };
    const Row rows[] = {
        {1, 0x000000},  {2, 0x883005},  {3, 0x44030A},  {4, 0xCC330F},  {5, 0x22C050},
        {6, 0xAAF055},  {7, 0x66C35A},  {8, 0xEEF35F},  {9, 0x110CA0},  {10, 0x993CA5},
        {11, 0x550FAA}, {12, 0xDD3FAF}, {13, 0x33CCF0}, {14, 0xBBFCF5}, {15, 0x77CFFA},
        {16, 0xFFFFFF}, {0, 0x33CCF0},  {99, 0x33CCF0},  // outside 1..16: copy pen
    };
    for (const Row& r : rows) {
        for (int w : {1, 3}) {
            PixelSurface s({5, 5});
            s.setBackColor(0xAA0F55);
            s.Cls();
            s.setDrawMode(r.mode);
            s.setDrawWidth(w);
            s.PSet(2 * kTw, 2 * kTw, 0xF0CC33);
            EXPECT_EQ(s.image().pixel(2, 2), 0xFF000000u | r.expected) << "mode " << r.mode;
            s.Line(0, 4 * kTw, 4 * kTw, 4 * kTw, 0xF0CC33);
            EXPECT_EQ(s.image().pixel(1, 4), 0xFF000000u | r.expected) << "mode " << r.mode;
        }
    }
}

TEST(PixelSurfaceModes, SelfInverseModesRestoreThePicture) {
    for (int mode : {kXorPen, kNotXorPen, kInvert}) {
        for (int w : {1, 2, 5, 9}) {
            PixelSurface s({kW, kH});
            render::setBackgroundImage(s, noise(kW, kH));
            const QImage before = render::imageOf(s.image());
            s.setDrawMode(mode);
            s.setDrawWidth(w);
            for (int pass = 0; pass < 2; ++pass) {
                s.PSet(10 * kTw, 12 * kTw, kPen);
                s.Line(2 * kTw, 3 * kTw, 37 * kTw, 25 * kTw, kPen);
                s.Line(4 * kTw, 4 * kTw, 30 * kTw, 20 * kTw, kPen, LineBox::BoxFill);
            }
            EXPECT_TRUE(samePixels(render::imageOf(s.image()), before))
                << "mode " << mode << " width " << w;
        }
    }
}

TEST(PixelSurfaceModes, NopLeavesEverythingAlone) {
    PixelSurface s({kW, kH});
    render::setBackgroundImage(s, noise(kW, kH));
    const QImage before = render::imageOf(s.image());
    render::toQRect(s.takeDirtyRect());
    s.setDrawMode(kNop);
    s.setFillStyle(0);
    s.PSet(10 * kTw, 10 * kTw, kPen);
    s.Line(0, 0, 300, 300, kPen);
    s.Line(0, 0, 300, 300, kPen, LineBox::Box);
    s.Circle(300, 300, 150, kPen);
    EXPECT_TRUE(samePixels(render::imageOf(s.image()), before));
    EXPECT_TRUE(render::toQRect(s.takeDirtyRect()).isNull());
}

}  // namespace
}  // namespace curvana::render

namespace curvana::render {
namespace {

// The fast conversion agrees with rounding the quotient, in particular next to the half-way
// values where a product and a quotient may round apart.
TEST(TwipsToPixel, AgreesWithTheQuotientEverywhere) {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> any(-2e9, 2e9), near(-30000, 30000);
    std::vector<double> values = {0.0,    7.5,      -7.5,      7.499999999999999, 22.5,
                                  -22.5,  1.5e9,    -1.5e9,    1.5e9 + 7.5,       1e300,
                                  -1e300, HUGE_VAL, -HUGE_VAL, std::nan("")};
    for (int i = 0; i < 200000; ++i) {
        values.push_back(any(rng));
        const double half = 15.0 * std::floor(near(rng)) - 7.5;
        values.push_back(half);
        values.push_back(std::nextafter(half, 1e300));
        values.push_back(std::nextafter(half, -1e300));
    }
    for (double v : values) ASSERT_EQ(twipsToPixel(v), twipsToPixelByDivision(v)) << v;
}

TEST(TwipsToPixel, WholeTwipsAgreeWithTheQuotient) {
    for (int32_t x = -200000; x <= 200000; ++x) {
        ASSERT_EQ(wholeTwipsToPixel(x), twipsToPixelByDivision(x)) << x;
    }
    // The ends of the range round down without overflowing.
    EXPECT_EQ(wholeTwipsToPixel(INT32_MIN), -143165577);
    EXPECT_EQ(wholeTwipsToPixel(INT32_MAX), 143165576);
}

}  // namespace
}  // namespace curvana::render
