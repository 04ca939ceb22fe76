#pragma once
// Dashed one-pixel outlines as an aliased raster painter steps them pixel by pixel: each
// segment is cut to the picture widened by a pixel, converted to 26.6 fixed point and walked
// along its major axis with the dash pattern laid in 1/64 pixel from where the walk starts,
// the pattern running on from segment to segment; where segments meet, a pixel drawn twice is
// left out and a missing corner pixel put in. Curves are halved into segments first.
//
// Coordinates are pixels, a pixel's centre lying at +0.5. The results are horizontal spans
// clipped to the picture, each pixel at most once per call (see keepRepeats).

#include <cstdint>
#include <vector>

#include "render/outline_fill.h"

namespace curvana::render {

class ThinDash {
public:
    // Whether a pixel the walk steps on twice (where a closed outline turns back on itself, as
    // flat rectangles and the smallest ellipses do) is reported twice, as the painter combines
    // it twice: what raster operations such as XOR need to give the painter's result. Off by
    // default: every pixel once.
    void keepRepeats(bool keep) { m_keepRepeats = keep; }

    // The line from pixel (x1, y1) to pixel (x2, y2), cut first to the picture widened by 3
    // pixels, as the surface does for a one-pixel dashed line that leaves the picture.
    void line(int x1, int y1, int x2, int y2, int drawStyle, int width, int height,
              const SpanSink& sink);
    // The outline of the rectangle with corners (minX, minY) and (maxX, maxY); a rectangle
    // reaching far from the picture is drawn as its four sides, each a line().
    void box(int minX, int minY, int maxX, int maxY, int drawStyle, int width, int height,
             const SpanSink& sink);
    // The ellipse of half-axes (rx, ry) (each in [0, 1e9]) around the centre of pixel
    // (cx, cy); nothing when the outline cannot reach the picture.
    void ellipse(int cx, int cy, double rx, double ry, int drawStyle, int width, int height,
                 const SpanSink& sink);

private:
    struct Pixel {
        int x, y;
    };
    enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };
    enum Direction {
        kNoDirection = 0,
        kTopToBottom = 1,
        kBottomToTop = 2,
        kLeftToRight = 4,
        kRightToLeft = 8,
        kVerticalMask = 3,
        kHorizontalMask = 12
    };

    void setup(int drawStyle, int width, int height);
    bool clipLine(double& x1, double& y1, double& x2, double& y2);
    bool stroke(double x1, double y1, double x2, double y2, int caps);
    void calculateLastPoint(double x1, double y1, double x2, double y2);
    void cubic(PointD p1, PointD p2, PointD p3, PointD p4, int caps);
    void cubicPart(PointD* points, int level, int caps);
    void plot(int x, int y);
    void sortPixels();
    void report(const SpanSink& sink);

    // The pattern's ends in 1/64 pixel, cumulative, forwards and backwards.
    int m_pattern[6] = {}, m_reverse[6] = {};
    int m_patternSize = 0, m_patternLength = 0, m_patternOffset = 0;
    int m_width = 1, m_height = 1;
    double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    Direction m_lastDir = kNoDirection;
    Pixel m_lastPixel{};
    bool m_lastAxisAligned = false;
    bool m_keepRepeats = false;
    std::vector<uint64_t> m_pixels;  // row << 32 | column of each pixel drawn
    std::vector<uint64_t> m_sorted;
    std::vector<uint32_t> m_rowStarts;
};

}  // namespace curvana::render
