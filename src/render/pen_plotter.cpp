#include "render/pen_plotter.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/numbers.h"

namespace curvana::render {

namespace {

// The preview area of the parameter window lies at (250, 7000) twips.
constexpr int16_t kPreviewLeft = 250;
constexpr int16_t kPreviewTop = 7000;

constexpr bool fitsInt16(int64_t v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}
constexpr bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// v + add in 16-bit arithmetic, then minus the 32-bit offset in 32-bit arithmetic; false when
// either step overflows.
bool previewCoordinate(int16_t v, int16_t add, int32_t offset, int32_t& out) {
    const int64_t shifted = int64_t{v} + add;
    if (!fitsInt16(shifted)) return false;
    const int64_t placed = shifted - offset;
    if (!fitsInt32(placed)) return false;
    out = static_cast<int32_t>(placed);
    return true;
}

// (x - px)² + (y - py)² where every difference, square and the sum must fit 32 bits.
bool squaredDistance(int16_t x, int16_t y, int32_t px, int32_t py, int32_t& out) {
    const int64_t dx = int64_t{x} - px;
    const int64_t dy = int64_t{y} - py;
    if (!fitsInt32(dx) || !fitsInt32(dy)) return false;
    const int64_t dx2 = dx * dx;  // at most 2^62: no 64-bit overflow
    const int64_t dy2 = dy * dy;
    if (!fitsInt32(dx2) || !fitsInt32(dy2) || !fitsInt32(dx2 + dy2)) return false;
    out = static_cast<int32_t>(dx2 + dy2);
    return true;
}

bool anchorCoordinate(AnchorAt at, int32_t centre, double farEdge, int32_t& out) {
    switch (at) {
        case AnchorAt::Zero:
            out = 0;
            return true;
        case AnchorAt::Centre:
            out = centre;
            return true;
        case AnchorAt::Far:
            return tryCLng(farEdge, out);  // whole twips, halves to even
    }
    return false;
}

// Start of a fixed stroke as multiples of h from the point; the end is the mirror image.
struct StrokeStart {
    int dx;
    int dy;
};
constexpr StrokeStart strokeStart(Stroke stroke) {
    switch (stroke) {
        case Stroke::Vertical:
            return {0, -1};  // (x, y - h) to (x, y + h)
        case Stroke::Horizontal:
            return {-1, 0};  // (x - h, y) to (x + h, y)
        case Stroke::Backslash:
            return {-1, -1};  // (x - h, y - h) to (x + h, y + h)
        case Stroke::Slash:
            return {1, -1};  // (x + h, y - h) to (x - h, y + h)
        case Stroke::None:
            break;
    }
    return {0, 0};
}

}  // namespace

bool PenPlotter::VortaPSet(int16_t x, int16_t y, Rgb colour) {
    const int16_t code = m_figure.Penstyle;
    if (m_run.SwapXY) std::swap(x, y);

    // The dot pen outside the preview is the common case by far: no table, no checks.
    if (code == kDotPenCode && !m_run.PreviewActive) {
        m_drawing.PSetWhole(x, y, colour);
        remember(x, y);
        return true;
    }
    if (m_run.PreviewActive) return previewDot(x, y, colour);

    const PenStyle* style = penStyleForCode(code);
    if (style == nullptr) {
        // A code that no list entry carries can only come from a damaged setting; the point
        // is still shown, as a dot.
        m_drawing.PSet(x, y, colour);
        remember(x, y);
        return true;
    }
    const PenShape& shape = style->shape;

    // A start point pinned by the mouse, then the figure centre for a negative pen style
    // value, replace the previous point.
    if (m_run.RadiateFromX != -1 && m_run.RadiateFromY != -1) {
        m_run.LastPointX = m_run.RadiateFromX;
        m_run.LastPointY = m_run.RadiateFromY;
    }
    if (m_figure.PenStyleValue < 0) {
        m_run.LastPointX = m_run.FigureCentreX;
        m_run.LastPointY = m_run.FigureCentreY;
    }

    switch (shape.family) {
        case PenFamily::Radiate:
            if (!moveToAnchor(shape)) return false;
            break;
        case PenFamily::FixedLine:
        case PenFamily::FixedCircle:
            if (!drawFixedShape(shape, x, y, colour)) return false;
            remember(x, y);
            return true;
        default:
            break;
    }

    // The first point of a connected style only becomes the previous point.
    if (m_run.LastPointX != kNoPreviousPoint && m_run.LastPointY != kNoPreviousPoint) {
        if (shape.family == PenFamily::PreviousCircle) {
            if (!drawCircleAboutPrevious(shape, x, y, colour)) return false;
        } else {
            // Radiating lines draw as the plain "Line".
            connectFromPrevious(shape.family == PenFamily::Radiate ? 0 : code, x, y, colour);
        }
    }
    remember(x, y);
    return true;
}

void PenPlotter::VortaPSetDots(const int16_t* x, const int16_t* y, const Rgb* colours, int count) {
    if (count <= 0) return;
    if (m_run.SwapXY) std::swap(x, y);
    m_drawing.PSetWholeDots(x, y, colours, count);
    remember(x[count - 1], y[count - 1]);
}

bool PenPlotter::previewDot(int16_t x, int16_t y, Rgb colour) {
    int32_t px = 0;
    int32_t py = 0;
    if (!previewCoordinate(x, kPreviewLeft, m_run.DrawOffsetX, px)) return false;
    if (!previewCoordinate(y, kPreviewTop, m_run.DrawOffsetY, py)) return false;
    m_preview.PSet(px, py, colour);
    remember(x, y);
    return true;
}

bool PenPlotter::moveToAnchor(const PenShape& shape) {
    int32_t ax = 0;
    int32_t ay = 0;
    if (!anchorCoordinate(shape.anchorX, m_run.FigureCentreX, m_drawing.Width(), ax) ||
        !anchorCoordinate(shape.anchorY, m_run.FigureCentreY, m_drawing.Height(), ay)) {
        return false;
    }
    m_run.LastPointX = ax;
    m_run.LastPointY = ay;
    return true;
}

int32_t PenPlotter::shapeDivisor(ShapeSize size) const {
    switch (size) {
        case ShapeSize::Large:
            return m_figure.ShapeDivisorLarge;
        case ShapeSize::Medium:
            return m_figure.ShapeDivisorMedium;
        case ShapeSize::Small:
            return m_figure.ShapeDivisorSmall;
        case ShapeSize::None:
            break;
    }
    return 0;
}

bool PenPlotter::drawFixedShape(const PenShape& shape, int16_t x, int16_t y, Rgb colour) {
    const double d = shapeDivisor(shape.size);
    if (shape.family == PenFamily::FixedLine) {
        const double h = pdiv(m_drawing.Height(), d);
        if (std::isnan(h)) return false;  // a divisor of 0
        const StrokeStart s = strokeStart(shape.stroke);
        m_drawing.Line(x + s.dx * h, y + s.dy * h, x - s.dx * h, y - s.dy * h, colour);
        return true;
    }
    const double radius = pdiv(m_drawing.Width(), d);
    if (std::isnan(radius)) return false;
    // A radius is a length: a negative divisor still gives the shape its size.
    m_drawing.Circle(x, y, std::fabs(radius), colour, shape.hasAspect, shape.aspect);
    return true;
}

bool PenPlotter::drawCircleAboutPrevious(const PenShape& shape, int16_t x, int16_t y, Rgb colour) {
    int32_t squared = 0;
    if (!squaredDistance(x, y, m_run.LastPointX, m_run.LastPointY, squared)) return false;
    m_drawing.Circle(m_run.LastPointX, m_run.LastPointY, std::sqrt(static_cast<double>(squared)),
                     colour, shape.hasAspect, shape.aspect);
    return true;
}

void PenPlotter::connectFromPrevious(int code, int16_t x, int16_t y, Rgb colour) {
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; the same for the rectangles 7..11.
    const int drawStyle = code % 7;
    if (m_drawing.props().DrawStyle != drawStyle) m_drawing.setDrawStyle(drawStyle);
    const LineBox box = code < 7 ? LineBox::None : code < 14 ? LineBox::Box : LineBox::BoxFill;
    m_drawing.Line(m_run.LastPointX, m_run.LastPointY, x, y, colour, box);
}

}  // namespace curvana::render
