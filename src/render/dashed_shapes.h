#pragma once
// The dashed shapes of DrawStyle 1..4 in any pen width, pixel for pixel as QPainter (aliased,
// on a picture of `width` x `height`) draws them for the drawing surface: one-pixel pens step
// pixel by pixel (ThinDash), wider ones fill their dashes' outlines (DashStroke). The caller
// passes the geometry as it stands before any cut or half-pixel shift; each call reports the
// covered pixels as spans (y, x0, x1) within the picture, each pixel once (except where a
// far rectangle is drawn as four separate sides, whose corners may come twice, as they do
// with four QPainter lines).
//
// Keep one object per surface: its buffers are reused from call to call.

#include "render/dash_stroke.h"
#include "render/thin_dash.h"

namespace curvana::render {

class DashedShapes {
public:
    // Whether one-pixel pens report a pixel their walk steps on twice a second time, as
    // QPainter's one-pixel stroker combines it twice (see ThinDash::keepRepeats); off by
    // default. Wider pens always fill each pixel once, as QPainter does.
    void keepRepeats(bool keep) { m_thin.keepRepeats(keep); }

    // The line from pixel (x1, y1) to pixel (x2, y2) (any ints), round caps and joins.
    void line(int x1, int y1, int x2, int y2, int penWidth, int drawStyle, int width, int height,
              const SpanSink& sink) {
        if (penWidth <= 1) {
            m_thin.line(x1, y1, x2, y2, drawStyle, width, height, sink);
        } else {
            m_wide.wideLine(x1, y1, x2, y2, penWidth, drawStyle, width, height, sink);
        }
    }
    // The outline of the rectangle with corners (minX, minY) and (maxX, maxY), minX <= maxX
    // and minY <= maxY (any ints), square caps and mitred joins.
    void box(int minX, int minY, int maxX, int maxY, int penWidth, int drawStyle, int width,
             int height, const SpanSink& sink) {
        if (penWidth <= 1) {
            m_thin.box(minX, minY, maxX, maxY, drawStyle, width, height, sink);
        } else {
            m_wide.box(minX, minY, maxX, maxY, penWidth, drawStyle, width, height, sink);
        }
    }
    // The ellipse of half-axes (rx, ry) (0 to 1e9, not NaN) around the centre of pixel
    // (cx, cy), round caps and joins. Exact for half-axes up to 4 (width + height), the most
    // the surface hands over.
    void ellipse(int cx, int cy, double rx, double ry, int penWidth, int drawStyle, int width,
                 int height, const SpanSink& sink) {
        if (penWidth <= 1) {
            m_thin.ellipse(cx, cy, rx, ry, drawStyle, width, height, sink);
        } else {
            m_wide.ellipse(cx, cy, rx, ry, penWidth, drawStyle, width, height, sink);
        }
    }

private:
    DashStroke m_wide;
    ThinDash m_thin;
};

}  // namespace curvana::render
