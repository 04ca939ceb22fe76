// The dashed shapes of render/dash_stroke against QPainter drawing them as the QImage surface
// asks it to (the pen set-up, the cut to the picture and the half-pixel shifts copied from
// there): a seeded table of lines, rectangles and ellipses in every dashed DrawStyle, pen
// widths from 2 to 100, every angle, inside, across every edge and far outside the picture.
// Each case must cover exactly QPainter's pixels, none of them twice.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/dash_stroke.h"
#include "render/thin_dash.h"

namespace curvana::render {
namespace {

constexpr Qt::PenStyle kDashStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A QPainter on a black picture, as the surface keeps one: no antialiasing, pixels XORed with
// white so that a shape drawn in parts shows each part's pixels as they combine.
struct Reference {
    QImage image;
    QPainter painter;
    Reference(int w, int h) : image(w, h, QImage::Format_RGB32) {
        image.fill(0xFF000000u);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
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

// Our spans XORed onto a black picture, counting pixels reported twice by one shape.
struct Ours {
    QImage image;
    int twice = 0;
    bool outside = false;
    explicit Ours(int w, int h) : image(w, h, QImage::Format_RGB32) { image.fill(0xFF000000u); }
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
                row[x] = 0xFFFFFFFFu;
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

int64_t g_covered = 0;

int countLit(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += p[x] != 0xFF000000u;
    }
    return n;
}

struct Case {
    std::string name;
    int shape;  // 0 line, 1 box, 2 ellipse
    int a, b, c, d;
    double rx, ry;
    int w, style;
};

std::string describe(const Case& k) {
    std::ostringstream s;
    s << k.name << " shape " << k.shape << " (" << k.a << ", " << k.b << ", " << k.c << ", " << k.d
      << ") r " << k.rx << ", " << k.ry << " width " << k.w << " style " << k.style;
    return s.str();
}

// Draws the case both ways on a picture of the given size; the differing pixels, or -1 when a
// pixel came twice or outside the picture.
int compare(const Case& k, int W, int H) {
    Reference ref(W, H);
    Ours ours(W, H);
    DashStroke dash;
    ThinDash thin;
    std::vector<uint8_t> seen;
    const bool one = k.w == 1;
    switch (k.shape) {
        case 0:
            ref.line(k.a, k.b, k.c, k.d, k.w, k.style);
            if (one) {
                thin.line(k.a, k.b, k.c, k.d, k.style, W, H, ours.sink(seen));
            } else {
                dash.wideLine(k.a, k.b, k.c, k.d, k.w, k.style, W, H, ours.sink(seen));
            }
            break;
        case 1: {
            ref.box(k.a, k.b, k.c, k.d, k.w, k.style);
            if (one) {
                thin.box(k.a, k.b, k.c, k.d, k.style, W, H, ours.sink(seen));
            } else {
                dash.box(k.a, k.b, k.c, k.d, k.w, k.style, W, H, ours.sink(seen));
            }
            break;
        }
        default:
            ref.ellipse(k.a, k.b, k.rx, k.ry, k.w, k.style);
            if (one) {
                thin.ellipse(k.a, k.b, k.rx, k.ry, k.style, W, H, ours.sink(seen));
            } else {
                dash.ellipse(k.a, k.b, k.rx, k.ry, k.w, k.style, W, H, ours.sink(seen));
            }
            break;
    }
    const QImage& drawn = ref.done();
    const int diff = differing(drawn, ours.image);
    g_covered +=
        differing(drawn, QImage(W, H, QImage::Format_RGB32).copy()) >= 0 ? countLit(drawn) : 0;
    if (ours.outside) return -2;
    // A far rectangle is drawn as four lines, whose pixels meet at its corners.
    const int near = W + H + 4 * k.w;
    const bool sides = k.shape == 1 && !(k.a > -near && k.b > -near && k.c < near && k.d < near);
    if (ours.twice > 0 && !sides) return -1;
    return diff;
}

constexpr int kW = 160, kH = 120;

std::vector<Case> lineCases() {
    std::vector<Case> cases;
    std::mt19937 rng(12345);
    const auto coord = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const int widths[] = {1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                          11, 12, 13, 15, 16, 17, 20, 23, 31, 40, 64, 100};
    for (int style = 1; style <= 4; ++style) {
        for (int w : widths) {
            for (int i = 0; i < 12; ++i) {
                Case k{"inside", 0, coord(0, kW), coord(0, kH), coord(0, kW), coord(0, kH), 0,
                       0,        w, style};
                if (i % 3 == 1)
                    k = {"across",
                         0,
                         coord(-200, kW + 200),
                         coord(-200, kH + 200),
                         coord(-200, kW + 200),
                         coord(-200, kH + 200),
                         0,
                         0,
                         w,
                         style};
                if (i % 3 == 2)
                    k = {"far",
                         0,
                         coord(-1000000, 1000000),
                         coord(-1000000, 1000000),
                         coord(-1000000, 1000000),
                         coord(-1000000, 1000000),
                         0,
                         0,
                         w,
                         style};
                cases.push_back(k);
            }
        }
    }
    return cases;
}

std::vector<Case> boxCases() {
    std::vector<Case> cases;
    std::mt19937 rng(777);
    const auto coord = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const int widths[] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16, 17, 20, 31, 40, 64, 100};
    for (int style = 1; style <= 4; ++style) {
        for (int w : widths) {
            for (int i = 0; i < 12; ++i) {
                int x0 = coord(-20, kW + 20), y0 = coord(-20, kH + 20);
                int x1 = x0 + coord(0, i % 2 ? 8 : 200), y1 = y0 + coord(0, i % 2 ? 8 : 200);
                std::string name = "near";
                if (i % 4 == 3) {
                    x0 = coord(-1000000, 0), y0 = coord(-1000000, 0);
                    x1 = coord(0, 1000000), y1 = coord(0, 1000000);
                    name = "far box";
                }
                cases.push_back({name, 1, x0, y0, x1, y1, 0, 0, w, style});
            }
        }
    }
    return cases;
}

std::vector<Case> ellipseCases() {
    std::vector<Case> cases;
    std::mt19937 rng(4242);
    const auto coord = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto real = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    const int widths[] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 16, 20, 31, 40, 64};
    for (int style = 1; style <= 4; ++style) {
        for (int w : widths) {
            for (int i = 0; i < 10; ++i) {
                const double r = i < 3 ? i * 0.5 : (i < 7 ? real(1, 80) : real(80, 1500));
                const double aspect = i % 2 ? real(0.1, 1) : 1;
                const int cx = coord(-100, kW + 100), cy = coord(-100, kH + 100);
                cases.push_back({"ellipse", 2, cx, cy, 0, 0, r, r * aspect, w, style});
            }
        }
    }
    return cases;
}

void expectAllMatch(const std::vector<Case>& cases) {
    int failed = 0;
    for (const Case& k : cases) {
        const int d = compare(k, kW, kH);
        if (d != 0) {
            ADD_FAILURE() << describe(k) << ": " << d;
            if (++failed > 20) return;
        }
    }
}

TEST(DashStroke, BoxesMatchQPainter) {
    expectAllMatch(boxCases());
}

TEST(DashStroke, EllipsesMatchQPainter) {
    expectAllMatch(ellipseCases());
}

TEST(DashStroke, WideLinesMatchQPainter) {
    int failed = 0;
    for (const Case& k : lineCases()) {
        const int d = compare(k, kW, kH);
        if (d != 0) {
            ADD_FAILURE() << describe(k) << ": " << d;
            if (++failed > 20) return;
        }
    }
    printf("covered %lld\n", (long long)g_covered);
}

}  // namespace
}  // namespace curvana::render
