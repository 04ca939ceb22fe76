#pragma once
// The pixels of dashed outlines, as horizontal runs: lines with round caps, rectangles with
// square caps and mitred corners, and ellipses, in the dash styles 1..4 (dash, dot, dash-dot,
// dash-dot-dot) with pens of any width. Each pixel is covered at most once per shape, and only
// pixels of the picture (width x height) are reported.

#include <vector>

namespace curvana::render {

struct RowSpan {
    int y, x0, x1;
};

// The geometry is in pixels, where a pixel's centre lies at +0.5; `penWidth` >= 1.
void dashedLineSpans(double ax, double ay, double bx, double by, int penWidth, int style,
                     int width, int height, std::vector<RowSpan>& out);
void dashedRectSpans(double x, double y, double w, double h, int penWidth, int style, int width,
                     int height, std::vector<RowSpan>& out);
void dashedEllipseSpans(double cx, double cy, double rx, double ry, int penWidth, int style,
                        int width, int height, std::vector<RowSpan>& out);

}  // namespace curvana::render
