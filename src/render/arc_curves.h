#pragma once
// Arcs of an ellipse as cubic Béziers, one per quarter turn or part of one.

#include "render/outline_fill.h"

namespace curvana::render {

// The whole ellipse in the box of origin (x, y) and size (w, h), clockwise on screen from its
// rightmost point: out[0] is the start, then four cubics of three points each (out[12] is the
// start again).
void ellipseCurves(double x, double y, double w, double h, PointD out[13]);

// The arc of the same ellipse from `startAngle` degrees (counter-clockwise, y up, from the
// positive x axis) sweeping `sweep` degrees (negative: clockwise), as up to five cubics of
// three points each into `curves` (`count` points); returns the arc's start.
PointD arcCurves(double x, double y, double w, double h, double startAngle, double sweep,
                 PointD* curves, int& count);

}  // namespace curvana::render
