// The dashed shapes of render/dashed_shapes against QPainter drawing them as the QImage
// surface asks it to (the pen set-up, the cut to the picture and the half-pixel shifts copied
// from there): a seeded table of lines, rectangles and ellipses in every dashed DrawStyle, pen
// widths 1 to 40 and a few wide ones, every angle, inside, across every edge, far outside the
// picture and out to the int range; ellipses from radius 0 to the largest the surface hands
// over, round and of any aspect. Each case must cover exactly QPainter's pixels, none of them
// twice; one-pixel pens, which QPainter steps pixel by pixel, also under XOR with the pixels
// QPainter combines twice reported twice.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/dash_stroke.h"
#include "render/dashed_shapes.h"

namespace curvana::render {
namespace {

constexpr Qt::PenStyle kDashStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// How the pixels combine: painted white over black (copy pen), or XORed with white, which
// shows a pixel combined twice as not drawn.
enum class Combine { Paint, Xor };

// A QPainter on a black picture, as the surface keeps one: no antialiasing.
struct Reference {
    QImage image;
    QPainter painter;
    Reference(int w, int h, Combine combine) : image(w, h, QImage::Format_RGB32) {
        image.fill(0xFF000000u);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(combine == Combine::Xor ? QPainter::RasterOp_SourceXorDestination
                                                           : QPainter::CompositionMode_SourceOver);
    }
    void pen(int w, int style, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
        painter.setPen(QPen(QColor::fromRgb(kWhite), w, kDashStyles[style], cap, join));
        painter.setBrush(Qt::NoBrush);
    }
    // The surface's paintedLine.
    void line(int x1, int y1, int x2, int y2, int w, int style) {
        const double margin = w + 2.0;
        double ax = x1, ay = y1, bx = x2, by = y2;
        if (!clipSegment(ax, ay, bx, by, -margin, -margin, image.width() + margin,
                         image.height() + margin)) {
            return;
        }
        const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
        pen(w, style, Qt::RoundCap, Qt::RoundJoin);
        painter.drawLine(QLineF(ax + shift, ay + shift, bx + shift, by + shift));
    }
    // The surface's dashed box outline.
    void box(int minX, int minY, int maxX, int maxY, int w, int style) {
        const int near = image.width() + image.height() + 4 * w;
        if (minX > -near && minY > -near && maxX < near && maxY < near) {
            const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
            pen(w, style, Qt::SquareCap, Qt::MiterJoin);
            painter.drawRect(QRectF(minX + shift, minY + shift, maxX - minX, maxY - minY));
        } else {
            line(minX, minY, maxX, minY, w, style);
            line(maxX, minY, maxX, maxY, w, style);
            line(maxX, maxY, minX, maxY, w, style);
            line(minX, maxY, minX, minY, w, style);
        }
    }
    // The surface's dashed ellipse.
    void ellipse(int cx, int cy, double rx, double ry, int w, int style) {
        const int W = image.width(), H = image.height();
        if (cx + rx + w < 0 || cy + ry + w < 0 || cx - rx - w > W || cy - ry - w > H) return;
        pen(w, style, Qt::RoundCap, Qt::RoundJoin);
        painter.drawEllipse(QPointF(cx + 0.5, cy + 0.5), rx, ry);
    }
    const QImage& done() {
        painter.end();
        return image;
    }
};

// Our spans on a black picture, counting pixels reported twice by one shape.
struct Ours {
    QImage image;
    Combine combine;
    int twice = 0;
    bool outside = false;
    explicit Ours(int w, int h, Combine c = Combine::Paint)
        : image(w, h, QImage::Format_RGB32), combine(c) {
        image.fill(0xFF000000u);
    }
    // A sink for one call, whose pixels must be new to each other.
    SpanSink sink(std::vector<uint8_t>& seen) {
        seen.assign(static_cast<std::size_t>(image.width()) * image.height(), 0);
        return [this, &seen](int y, int x0, int x1) {
            if (y < 0 || y >= image.height() || x0 < 0 || x1 >= image.width() || x0 > x1) {
                outside = true;
                return;
            }
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                uint8_t& s = seen[static_cast<std::size_t>(y) * image.width() + x];
                if (s) ++twice;
                s = 1;
                row[x] = combine == Combine::Xor ? row[x] ^ 0x00FFFFFFu : 0xFFFFFFFFu;
            }
        };
    }
};

int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += p[x] != q[x];
    }
    return n;
}

int countLit(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += p[x] != 0xFF000000u;
    }
    return n;
}

enum class Shape { Line, Box, Ellipse };

struct Case {
    const char* kind;
    Shape shape;
    int a, b, c, d;  // the ends, the corners or the centre
    double rx, ry;
    int w, style;
    int W = 160, H = 120;  // the picture
};

std::string describe(const Case& k) {
    std::ostringstream s;
    s << k.kind << " (" << k.a << ", " << k.b << ", " << k.c << ", " << k.d << ") r " << k.rx
      << ", " << k.ry << " width " << k.w << " style " << k.style << " picture " << k.W << " x "
      << k.H;
    return s.str();
}

// What a case came to: the pixels where ours and QPainter's differ, whether a pixel came
// twice or outside the picture, and how many pixels QPainter drew.
struct Outcome {
    int differing = 0;
    bool twice = false, outside = false;
    int lit = 0;
};

Outcome compare(const Case& k, DashedShapes& shapes, Combine combine) {
    const int W = k.W, H = k.H;
    Reference ref(W, H, combine);
    Ours ours(W, H, combine);
    std::vector<uint8_t> seen;
    switch (k.shape) {
        case Shape::Line:
            ref.line(k.a, k.b, k.c, k.d, k.w, k.style);
            shapes.line(k.a, k.b, k.c, k.d, k.w, k.style, W, H, ours.sink(seen));
            break;
        case Shape::Box:
            ref.box(k.a, k.b, k.c, k.d, k.w, k.style);
            shapes.box(k.a, k.b, k.c, k.d, k.w, k.style, W, H, ours.sink(seen));
            break;
        case Shape::Ellipse:
            ref.ellipse(k.a, k.b, k.rx, k.ry, k.w, k.style);
            shapes.ellipse(k.a, k.b, k.rx, k.ry, k.w, k.style, W, H, ours.sink(seen));
            break;
    }
    const QImage& drawn = ref.done();
    Outcome o;
    o.differing = differing(drawn, ours.image);
    o.lit = countLit(drawn);
    o.outside = ours.outside;
    // A rectangle far from the picture is drawn as four lines, whose pixels meet at corners.
    const int64_t near = int64_t{W} + H + 4 * k.w;
    const bool sides =
        k.shape == Shape::Box && !(k.a > -near && k.b > -near && k.c < near && k.d < near);
    o.twice = ours.twice > 0 && !sides && combine == Combine::Paint;
    return o;
}

// Every case must match; the cases together must have drawn something. XORed, only the
// one-pixel cases, with every pixel reported as often as QPainter's stroker combines it.
void expectAllMatch(const std::vector<Case>& cases, Combine combine = Combine::Paint) {
    DashedShapes shapes;
    shapes.keepRepeats(combine == Combine::Xor);
    int failed = 0;
    int64_t lit = 0;
    for (const Case& k : cases) {
        if (combine == Combine::Xor && k.w != 1) continue;
        const Outcome o = compare(k, shapes, combine);
        lit += o.lit;
        if (o.differing != 0 || o.twice || o.outside) {
            ADD_FAILURE() << describe(k) << ": " << o.differing << " pixels differ"
                          << (o.twice ? ", a pixel twice" : "")
                          << (o.outside ? ", a span outside" : "");
            if (++failed >= 20) return;
        }
    }
    EXPECT_GT(lit, 2000);
}

// Pen widths: every one up to 40 and wide ones up to the widest pen; one pixel, which steps pixel
// by pixel in place of filling, a few times over.
std::vector<int> penWidths() {
    std::vector<int> widths = {1, 1, 1, 1, 1};
    for (int w = 2; w <= 40; ++w) widths.push_back(w);
    for (int w : {48, 64, 100, 257, 1000, 32767}) widths.push_back(w);
    return widths;
}

struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    int operator()(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
};

// A point near the picture: inside, on its sides, or a little beyond each of them.
std::pair<int, int> nearPoint(Random& r, int W, int H) {
    switch (r(0, 3)) {
        case 0:
            return {r(0, W - 1), r(0, H - 1)};
        case 1:
            return {r(0, 1) ? 0 : W - 1, r(-5, H + 5)};
        case 2:
            return {r(-5, W + 5), r(0, 1) ? 0 : H - 1};
        default:
            return {r(-300, W + 300), r(-300, H + 300)};
    }
}

// The surface's clamp of coordinates and the ends of the int range.
constexpr int kExtremes[4] = {-100000000, 100000000, INT_MIN, INT_MAX};

std::vector<Case> lineCases() {
    std::vector<Case> cases;
    Random r(12345);
    for (int style = 1; style <= 4; ++style) {
        for (int w : penWidths()) {
            for (int i = 0; i < 8; ++i) {
                Case k{"line", Shape::Line, 0, 0, 0, 0, 0, 0, w, style};
                if (i == 6) k.W = r(1, 40), k.H = r(1, 300);
                const auto [x1, y1] = nearPoint(r, k.W, k.H);
                int x2 = 0, y2 = 0;
                switch (i) {
                    case 0:  // inside, any angle
                    case 6:
                        x2 = r(0, k.W - 1), y2 = r(0, k.H - 1);
                        break;
                    case 1:  // along an axis, or on a diagonal
                        x2 = r(0, 2) == 0 ? x1 : r(-100, k.W + 100);
                        y2 = x2 == x1 ? r(-100, k.H + 100) : (r(0, 1) ? y1 : y1 + (x2 - x1));
                        break;
                    case 2:  // short
                        x2 = x1 + r(-6, 6), y2 = y1 + r(-6, 6);
                        break;
                    case 3:  // out through an edge
                        x2 = r(-1000, k.W + 1000), y2 = r(-1000, k.H + 1000);
                        break;
                    case 4:  // to far away
                        x2 = r(-1000000, 1000000), y2 = r(-1000000, 1000000);
                        break;
                    case 5:  // to the surface's clamp, or the ends of the int range
                        x2 = kExtremes[r(0, 3)], y2 = r(-100000000, 100000000);
                        break;
                    default:  // far on both ends, passing the picture or not
                        k.a = r(-1000000, 1000000), k.b = -r(1000, 1000000);
                        x2 = k.W - k.a + r(-50, 50), y2 = k.H - k.b + r(-50, 50);
                        cases.push_back({k.kind, k.shape, k.a, k.b, x2, y2, 0, 0, w, style});
                        continue;
                }
                k.a = x1, k.b = y1, k.c = x2, k.d = y2;
                cases.push_back(k);
            }
        }
    }
    return cases;
}

std::vector<Case> boxCases() {
    std::vector<Case> cases;
    Random r(777);
    for (int style = 1; style <= 4; ++style) {
        for (int w : penWidths()) {
            for (int i = 0; i < 6; ++i) {
                Case k{"box", Shape::Box, 0, 0, 0, 0, 0, 0, w, style};
                if (i == 5) k.W = r(1, 50), k.H = r(1, 50);
                auto [x0, y0] = nearPoint(r, k.W, k.H);
                int x1 = x0, y1 = y0;
                switch (i) {
                    case 0:  // small, down to a point or a line
                        x1 += r(0, 4), y1 += r(0, 4);
                        break;
                    case 1:
                    case 5:
                        x1 += r(0, 200), y1 += r(0, 200);
                        break;
                    case 2:  // around the picture
                        x0 = -r(0, 40), y0 = -r(0, 40);
                        x1 = k.W + r(-2, 40), y1 = k.H + r(-2, 40);
                        break;
                    case 3:  // far beyond it: cut into sides
                        x0 = -r(300, 1000000), y0 = -r(300, 1000000);
                        x1 = r(0, 1000000), y1 = r(0, 1000000);
                        break;
                    default:  // reaching the clamp or the int range, one side crossing the picture
                        x0 = kExtremes[r(0, 1) * 2], y0 = r(-10, k.H + 10);
                        x1 = kExtremes[1 + r(0, 1) * 2], y1 = kExtremes[1 + r(0, 1) * 2];
                        break;
                }
                k.a = x0, k.b = y0, k.c = x1, k.d = y1;
                cases.push_back(k);
            }
            // Flat boxes: a point, a row, a column, on the sides too.
            for (const auto& [x0, y0, x1, y1] : {std::array<int, 4>{67, 52, 70, 52},
                                                 {0, 13, 3, 13},
                                                 {18, 0, 21, 0},
                                                 {99, 119, 102, 119},
                                                 {40, 40, 40, 40},
                                                 {159, 30, 159, 36},
                                                 {12, 7, 12, 90}}) {
                cases.push_back({"flat box", Shape::Box, x0, y0, x1, y1, 0, 0, w, style});
            }
        }
    }
    return cases;
}

std::vector<Case> ellipseCases() {
    std::vector<Case> cases;
    Random r(4242);
    const double small[] = {0, 0.5, 1, 1.5, 2, 3, 4.5};
    for (int style = 1; style <= 4; ++style) {
        for (int w : penWidths()) {
            for (int i = 0; i < 6; ++i) {
                Case k{"ellipse", Shape::Ellipse, 0, 0, 0, 0, 0, 0, w, style};
                double radius;
                switch (i) {
                    case 0:
                        radius = small[r(0, 6)];
                        break;
                    case 1:
                    case 2:
                        radius = r.real(1, 100);
                        break;
                    case 3:
                        radius = r(1, 150);
                        break;
                    case 4:
                        radius = r.real(100, 3000);
                        break;
                    default:  // the largest the surface hands over: 4 times the sides
                        radius = r.real(300, 4.0 * (k.W + k.H));
                        break;
                }
                const auto [cx, cy] = nearPoint(r, k.W, k.H);
                k.a = cx, k.b = cy;
                k.rx = k.ry = radius;
                // Aspect ellipses, down to a line (aspect 0).
                switch (r(0, 5)) {
                    case 0:
                    case 1:
                        (r(0, 1) ? k.rx : k.ry) = radius * r.real(0.05, 1);
                        break;
                    case 2:
                        (r(0, 1) ? k.rx : k.ry) = 0;
                        break;
                    default:
                        break;
                }
                // Centres off the picture by about the radius: only an arc shows.
                if (i == 4 && r(0, 1)) k.a = -static_cast<int>(radius) + r(-w, 40);
                cases.push_back(k);
            }
        }
    }
    return cases;
}

TEST(DashStroke, LinesMatchQPainter) {
    expectAllMatch(lineCases());
}

TEST(DashStroke, BoxesMatchQPainter) {
    expectAllMatch(boxCases());
}

TEST(DashStroke, EllipsesMatchQPainter) {
    expectAllMatch(ellipseCases());
}

// Where a one-pixel outline turns back on itself QPainter combines a pixel twice; reported
// twice, it gives the same result under XOR.
TEST(DashStroke, OnePixelRepeatsMatchQPainterUnderXor) {
    expectAllMatch(lineCases(), Combine::Xor);
    expectAllMatch(boxCases(), Combine::Xor);
    expectAllMatch(ellipseCases(), Combine::Xor);
}

}  // namespace
}  // namespace curvana::render

namespace curvana::render {
namespace {

// Beyond what the surface hands over: half-axes up to the surface's largest, 1e9, and lines
// and boxes across the whole int range. Not compared with QPainter; the spans must stay in the
// picture and report no pixel twice.
TEST(DashStroke, HugeShapesStayInThePicture) {
    DashedShapes shapes;
    Ours ours(64, 48);
    std::vector<uint8_t> seen;
    for (int style = 1; style <= 4; ++style) {
        for (int w : {1, 2, 7, 40, 32767}) {
            for (double r : {1e5, 3e7, 1e9}) {
                shapes.ellipse(32, 24 + static_cast<int>(r), r, r, w, style, 64, 48,
                               ours.sink(seen));
                shapes.ellipse(-static_cast<int>(r * 0.5), 10, r, r * 0.25, w, style, 64, 48,
                               ours.sink(seen));
            }
            shapes.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, w, style, 64, 48, ours.sink(seen));
            shapes.line(INT_MAX, 5, INT_MIN, 40, w, style, 64, 48, ours.sink(seen));
            EXPECT_EQ(ours.twice, 0) << "width " << w << " style " << style;
            // Far boxes are drawn as four sides, which may meet.
            shapes.box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, w, style, 64, 48, ours.sink(seen));
            shapes.box(INT_MIN, 3, INT_MAX, 30, w, style, 64, 48, ours.sink(seen));
            ours.twice = 0;
            EXPECT_FALSE(ours.outside) << "width " << w << " style " << style;
        }
    }
    EXPECT_GT(countLit(ours.image), 0);
}

}  // namespace
}  // namespace curvana::render
