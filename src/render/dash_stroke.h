#pragma once
// Dashed outlines of lines, rectangles and ellipses in pens wider than one pixel, covered
// pixel by pixel as an aliased raster painter strokes them: the path is cut into dashes of the
// draw style's pattern (in pen widths), each dash is outlined with its caps and joins, curves
// are flattened, and the union of the outlines is filled once by the non-zero rule (where the
// caps of neighbouring dashes overlap a pixel is still reported once).
//
// Coordinates are pixels, a pixel's centre lying at +0.5. The results are horizontal spans
// clipped to the picture [0, width) x [0, height), each pixel at most once per call.

#include <array>
#include <vector>

#include "render/outline_fill.h"
#include "render/stroke_geometry.h"

namespace curvana::render {

// Cuts the segment to the rectangle [x0, x1] x [y0, y1]; false when nothing of it is inside.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1);

// The dash pattern of DrawStyle 1..4 (dash, dot, dash-dot, dash-dot-dot) in pen widths: the
// lengths of dashes (even places) and gaps (odd places); none for other styles.
struct DashPattern {
    std::array<double, 6> lengths{};
    int count = 0;
};
DashPattern dashPattern(int drawStyle);

// Reusable buffers for the dashed shapes; one per surface.
class DashStroke {
public:
    enum class Cap { Round, Square };
    enum class Join { Round, Miter };

    // The line from pixel (x1, y1) to pixel (x2, y2) in a pen `penWidth` (>= 2) wide with
    // round caps and joins. The line is first cut to the picture widened by penWidth + 2 and
    // shifted by half a pixel for odd widths, as the surface does.
    void wideLine(int x1, int y1, int x2, int y2, int penWidth, int drawStyle, int width,
                  int height, const SpanSink& sink);

    // The outline of the rectangle with corners (minX, minY) and (maxX, maxY) (minX <= maxX,
    // minY <= maxY) in a pen `penWidth` (>= 2) wide with square caps and mitred joins, shifted
    // by half a pixel for odd widths. A rectangle reaching far from the picture is drawn as its
    // four sides, each a wideLine (round caps).
    void box(int minX, int minY, int maxX, int maxY, int penWidth, int drawStyle, int width,
             int height, const SpanSink& sink);

    // The ellipse of half-axes (rx, ry) around the centre of pixel (cx, cy), in a pen
    // `penWidth` (>= 2) wide with round caps and joins. Nothing is drawn when the outline
    // cannot reach the picture. Half-axes up to 4 (width + height) (the surface's limit for
    // dashed ellipses) match QPainter; larger ones up to 1e9 are drawn safely but need not.
    void ellipse(int cx, int cy, double rx, double ry, int penWidth, int drawStyle, int width,
                 int height, const SpanSink& sink);

private:
    // The stroke of one subpath of straight segments and cubics in pixel coordinates.
    void begin(int penWidth, int drawStyle, Cap cap, Join join, int width, int height);
    void moveTo(PointD p);
    void lineTo(PointD p);
    void cubicTo(PointD c1, PointD c2, PointD end);
    void finish(const SpanSink& sink);

    enum class Mode { SquareCap, RoundCap, Miter, RoundJoin };

    // Dashing: the flattened path cut into dashes, each handed to the stroker.
    void dashPath();
    // Stroking one dash (a polyline of at least two points).
    void dashMoveTo(PointD p);
    void dashLineTo(PointD p);
    void strokeDash();
    bool strokeSide(bool forward, bool capFirst, LineD& startTangent);
    void joinPoints(PointD focal, const LineD& next, Mode mode);
    void emitMoveTo(PointD p);
    void emitLineTo(PointD p);
    void emitCubicTo(PointD c1, PointD c2, PointD end);

    double m_penWidth = 1;
    Mode m_cap = Mode::RoundCap, m_join = Mode::RoundJoin;
    int m_width = 1, m_height = 1;
    DashPattern m_pattern;
    std::vector<PointD> m_path;  // the flattened path
    std::vector<PointD> m_dash;  // the dash being built
    PointD m_back1, m_back2;     // the last two points emitted
    OutlineFill m_fill;
};

}  // namespace curvana::render
