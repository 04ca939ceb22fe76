// Circles and ellipses of the drawing surface against the way they were drawn before their rows
// were worked out once for both halves and kept from one ellipse to the next: every row's
// columns from a division and a square root (ellipseRowColumns), every pixel combined one at
// a time. The two must agree pixel for pixel
// for every pen style that draws a circle or an ellipse, every draw mode, pen width, fill
// style, size and position, clipping at the picture's edges included.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/pen_styles.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pen_masks.h"
#include "render/raster/pixel_surface.h"
#include "render/raster/raster_geometry.h"
#include "render/surface_test_util.h"

namespace curvana::render {
namespace {

using namespace testing;

// The rows of an ellipse outline as they were worked out before: both ellipses' columns anew
// for every row.
template <class F>
void referenceEllipseRows(int cx, int cy, double rx, double ry, int penWidth, int width, int height,
                          F&& f) {
    const double h = penWidth / 2.0;
    const double reach = std::ceil(ry + h);
    const int yFirst = std::max(clampToPixel(cy - reach, height), 0);
    const int yLast = std::min(clampToPixel(cy + reach, height), height - 1);
    for (int y = yFirst; y <= yLast; ++y) {
        int o0, o1, i0, i1;
        ellipseRowColumns(cx, rx + h, ry + h, y - cy, width, o0, o1);
        if (o0 > o1) continue;
        ellipseRowColumns(cx, rx - h, ry - h, y - cy, width, i0, i1);
        f(y, o0, o1, i0, i1);
    }
}

struct Style {
    int drawMode = kCopyPen;
    int width = 1;
    int fillStyle = 1;
    int drawStyle = 0;  // 0 or 5 (no outline)
    int scale = 1;      // the surface's pixel scale
};

// What PixelSurface::Circle drew before, pixel by pixel, for a solid or no outline.
void referenceCircle(QImage& img, const Style& s, double x, double y, double radius, Rgb colour,
                     bool hasAspect, double aspect, Rgb fillColour) {
    if (s.drawMode == kNop || std::isnan(radius)) return;
    const double r = std::min(std::fabs(radius) * s.scale / kTwipsPerPixel, 1e9);
    double rx = r, ry = r;
    if (hasAspect) {
        if (std::isnan(aspect)) return;
        const double a = std::fabs(aspect);
        if (a < 1.0) {
            ry = r * a;
        } else {
            rx = r / a;
        }
    }
    const uint32_t pen = pixelFromRgb(colour), fill = pixelFromRgb(fillColour);
    const auto hatch = hatchPattern(s.fillStyle);
    const int width = img.width(), height = img.height();
    auto put = [&](int row, int x0, int x1, bool inside) {
        auto* line = reinterpret_cast<uint32_t*>(img.scanLine(row));
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
            if (!inside) {
                line[x] = 0xFF000000u | rasterOp(s.drawMode, pen, line[x]);
            } else if (s.fillStyle == 0 ||
                       (s.fillStyle >= 2 && ((hatch[row & 7] >> (x & 7)) & 1))) {
                line[x] = 0xFF000000u | rasterOp(s.drawMode, fill, line[x]);
            }
        }
    };
    const bool outline = s.drawStyle != 5;
    const auto toPixel = [&](double v) { return twipsToPixel(s.scale == 1 ? v : v * s.scale); };
    referenceEllipseRows(toPixel(x), toPixel(y), rx, ry, s.width * s.scale, width, height,
                         [&](int row, int o0, int o1, int i0, int i1) {
                             if (i0 <= i1) {
                                 if (outline) put(row, o0, i0 - 1, false);
                                 if (outline) put(row, i1 + 1, o1, false);
                                 put(row, i0, i1, true);
                             } else if (outline) {
                                 put(row, o0, o1, false);
                             }
                         });
}

bool sameBits(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The aspects of every pen style that draws a circle or an ellipse, and the sizes the fixed
// ones take on a window 61 x 47 pixels (915 x 705 twips) with both sets of divisors.
std::vector<std::pair<bool, double>> shapeAspects() {
    std::set<std::pair<bool, double>> seen;
    for (const PenStyle& p : penStyles()) {
        if (p.shape.family == PenFamily::PreviousCircle ||
            p.shape.family == PenFamily::FixedCircle) {
            seen.insert({p.shape.hasAspect, p.shape.aspect});
        }
    }
    return {seen.begin(), seen.end()};
}

// The columns of rows v0..v0+count-1 from the half-widths, against the square root of every
// row; false at the first difference, which lands in `why`.
bool halfWidthsAgree(double a, double b, int cx, double cxBound, int v0, int count, int width,
                     std::string& why) {
    const EllipseHalfWidths half(a, b, cxBound);
    // The table runs over |v|: the rows on both sides of the centre share it.
    const int kFirst =
        v0 <= 0 && v0 + count > 0 ? 0 : std::min(std::abs(v0), std::abs(v0 + count - 1));
    const int kLast = std::max(std::abs(v0), std::abs(v0 + count - 1));
    std::vector<int32_t> m(static_cast<std::size_t>(kLast - kFirst + 1 + half.kPadding));
    half.halfWidths(kFirst, kLast, m.data());
    for (int v = v0; v < v0 + count; ++v) {
        int x0, x1, e0, e1;
        half.rowColumns(cx, m[static_cast<std::size_t>(std::abs(v) - kFirst)], v, width, x0, x1);
        ellipseRowColumns(cx, a, b, v, width, e0, e1);
        // Empty rows may differ in how they are empty.
        if ((e0 > e1 && x0 > x1) || (x0 == e0 && x1 == e1)) continue;
        std::ostringstream out;
        out.precision(17);
        out << "a " << a << " b " << b << " cx " << cx << " bound " << cxBound << " v " << v
            << " width " << width << ": " << x0 << ".." << x1 << " want " << e0 << ".." << e1;
        why = out.str();
        return false;
    }
    return true;
}

TEST(PixelSurfaceEllipses, ColumnsFromHalfWidthsEqualTheSquareRootOnes) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string why;
    for (int i = 0; i < 60000; ++i) {
        // Half-axes from tiny to huge, many of them whole or half pixels (where the square
        // root lands on whole columns), centres near and far.
        const double scale = std::pow(10.0, -1.0 + 10.0 * unit(rng));
        double a = scale * unit(rng), b = scale * unit(rng);
        if (i % 3 == 0) a = std::round(a * 2) / 2, b = std::round(b * 2) / 2;
        if (i % 5 == 0) b = a;
        const int cx = static_cast<int>(std::lround((unit(rng) - 0.5) * (i % 4 == 0 ? 2e8 : 400)));
        // Half-widths kept for centres up to a bound serve every centre within it.
        const double cxBound = i % 2 == 0 ? std::abs(double(cx)) : std::max(std::abs(cx), 1 << 20);
        const int width = 1 + static_cast<int>(unit(rng) * 3000);
        const int v0 = static_cast<int>(std::lround((unit(rng) - 0.5) * std::min(4 * b, 1e8)));
        ASSERT_TRUE(halfWidthsAgree(a, b, cx, cxBound, v0, 300, width, why)) << why;
    }
}

// Pythagorean rows: a circle of whole radius crosses whole columns exactly there.
TEST(PixelSurfaceEllipses, WholeColumnCrossingsDecideAsTheSquareRoot) {
    std::string why;
    for (int r = 1; r <= 400; ++r) {
        for (double a : {double(r), r + 0.5, r - 0.5}) {
            for (int cx : {0, 7, -3, 99999999}) {
                ASSERT_TRUE(halfWidthsAgree(a, a, cx, std::abs(cx), -r - 1, 2 * r + 3, 2000, why))
                    << why;
                ASSERT_TRUE(halfWidthsAgree(a, a, cx, 1 << 20, -r - 1, 2 * r + 3, 2000, why))
                    << why;
            }
        }
    }
}

// Every shape pen style's aspect at sizes from nothing to far beyond the picture, centred
// inside, on the edges and far outside, in every draw mode, pen width and fill style.
TEST(PixelSurfaceEllipses, EveryShapeStyleDrawsThePixelsItDrewBefore) {
    constexpr int kW = 61, kH = 47;
    const QImage background = noise(kW, kH, 3);
    const double radii[] = {0,     7,    15,   22.5,  100, 300,  457.5, 610,
                            915.0, 14.1, 2000, 46340, 1e6, 1e12, -300,  305.0 / 3};
    const std::pair<double, double> centres[] = {{457, 352},   {0, 0},         {915, 705},
                                                 {-200, 352},  {457, 1200},    {-30000, -30000},
                                                 {32767, 400}, {457.4, 352.6}, {7.5, 7.5}};
    Style styles[] = {{kCopyPen, 1, 1, 0}, {kXorPen, 2, 0, 0},   {kCopyPen, 3, 6, 0},
                      {kInvert, 4, 1, 0},  {kMergePen, 5, 7, 0}, {kNotXorPen, 1, 2, 5},
                      {kMaskPen, 9, 4, 0}, {kCopyPen, 1, 0, 5}};
    int compared = 0;
    PixelSurface s({kW, kH});
    for (const auto& [hasAspect, aspect] : shapeAspects()) {
        for (const Style& st : styles) {
            render::setBackgroundImage(s, background);
            s.setDrawMode(st.drawMode);
            s.setDrawWidth(st.width);
            s.setFillStyle(st.fillStyle);
            s.setDrawStyle(st.drawStyle);
            s.setFillColor(0x3070B0);
            QImage expected = background.copy();
            for (double r : radii) {
                for (const auto& [x, y] : centres) {
                    const Rgb colour = static_cast<Rgb>(compared * 2654435761u) & 0xFFFFFF;
                    s.Circle(x, y, r, colour, hasAspect, aspect);
                    referenceCircle(expected, st, x, y, r, colour, hasAspect, aspect, 0x3070B0);
                    ASSERT_TRUE(sameBits(render::imageOf(s.image()), expected))
                        << samePixels(render::imageOf(s.image()), expected).message() << " aspect "
                        << aspect << " r " << r << " at " << x << "," << y << " mode "
                        << st.drawMode << " width " << st.width << " fill " << st.fillStyle;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 20000);
}

// Each draw mode, each pen width to 6 and each fill style, on circles and ellipses that cross
// the picture's edges.
TEST(PixelSurfaceEllipses, EveryDrawModeWidthAndFillStyle) {
    constexpr int kW = 40, kH = 33;
    const QImage background = noise(kW, kH, 5);
    PixelSurface s({kW, kH});
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-150, 750), rad(0, 500), asp(0.01, 3);
    for (int mode = 1; mode <= 16; ++mode) {
        for (int width = 1; width <= 6; ++width) {
            for (int fill = 0; fill <= 7; ++fill) {
                const Style st{mode, width, fill, 0};
                render::setBackgroundImage(s, background);
                s.setDrawMode(mode);
                s.setDrawWidth(width);
                s.setFillStyle(fill);
                s.setFillColor(0xC02040);
                QImage expected = background.copy();
                for (int i = 0; i < 12; ++i) {
                    const double x = pos(rng), y = pos(rng), r = rad(rng), a = asp(rng);
                    const bool hasAspect = i % 3 != 0;
                    s.Circle(x, y, r, 0x55AA11 * i, hasAspect, a);
                    referenceCircle(expected, st, x, y, r, 0x55AA11 * i, hasAspect, a, 0xC02040);
                }
                EXPECT_TRUE(samePixels(render::imageOf(s.image()), expected))
                    << "mode " << mode << " width " << width << " fill " << fill;
            }
        }
    }
}

// Every shape pen style's aspect in every draw mode, pen width 1 to 6 and fill style, at the
// pixel scales of printing: circles and ellipses across each edge and corner, tiny ones, ones
// far larger than the picture and ones centred far outside, drawn one after another in the same
// size (as a pen style does) and in changing sizes.
TEST(PixelSurfaceEllipses, EveryStyleModeWidthFillAndScale) {
    constexpr int kW = 37, kH = 29;
    const auto aspects = shapeAspects();
    for (int scale : {1, 2, 3}) {
        const QImage background = noise(kW * scale, kH * scale, 9);
        PixelSurface s({kW, kH});
        ASSERT_TRUE(s.setPixelScale(scale));
        std::mt19937 rng(static_cast<unsigned>(scale));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int mode = 1; mode <= 16; ++mode) {
            for (int width = 1; width <= 6; ++width) {
                for (int fill = 0; fill <= 7; ++fill) {
                    // Scales above 1 take a sample of the combinations.
                    if (scale > 1 && (mode * 7 + width * 3 + fill) % 5 != 0) continue;
                    const Style st{mode, width, fill, (mode + width + fill) % 9 == 0 ? 5 : 0,
                                   scale};
                    render::setBackgroundImage(s, background);
                    s.setDrawMode(mode);
                    s.setDrawWidth(width);
                    s.setFillStyle(fill);
                    s.setDrawStyle(st.drawStyle);
                    s.setFillColor(0x2080F0);
                    QImage expected = background.copy();
                    // The same circle ends one combination and starts the next: its rows must
                    // follow the pen.
                    s.Circle(200, 150, 100, 0x123456);
                    referenceCircle(expected, st, 200, 150, 100, 0x123456, false, 1, 0x2080F0);
                    for (std::size_t i = 0; i < aspects.size(); ++i) {
                        const auto& [hasAspect, aspect] = aspects[i];
                        // Radii in twips: tiny, a few pixels, the picture's size, far beyond.
                        const double sizes[] = {
                            1.0, 9.0, 40.0 + 300.0 * unit(rng), 420.0, 3e4 * unit(rng), 2e9};
                        const double radius = sizes[(i + mode + width) % 6];
                        // Centres inside, on each edge and corner, just outside and far away.
                        const double xs[] = {277.0 * unit(rng), 0, 555, -20, 570, -1e6, 7.4};
                        const double ys[] = {217.0 * unit(rng), 0, 435, -20, 450, 1e6, 7.6};
                        const double x = xs[(i + fill) % 7], y = ys[(i * 3 + mode) % 7];
                        for (int repeat = 0; repeat < 2; ++repeat) {
                            const double dx = repeat * 15.0 * (1 + fill), dy = repeat * -15.0;
                            const Rgb colour = static_cast<Rgb>((i + 1) * 2654435761u) & 0xFFFFFF;
                            s.Circle(x + dx, y + dy, radius, colour, hasAspect, aspect);
                            referenceCircle(expected, st, x + dx, y + dy, radius, colour, hasAspect,
                                            aspect, 0x2080F0);
                        }
                    }
                    s.Circle(200, 150, 100, 0x123456);
                    referenceCircle(expected, st, 200, 150, 100, 0x123456, false, 1, 0x2080F0);
                    ASSERT_TRUE(sameBits(render::imageOf(s.image()), expected))
                        << samePixels(render::imageOf(s.image()), expected).message() << " scale "
                        << scale << " mode " << mode << " width " << width << " fill " << fill;
                }
            }
        }
    }
}

}  // namespace
}  // namespace curvana::render
