/*
 * Builds cubic Bézier approximations of an ellipse and of arcs of it, all from the 13 points that
 * quarterPoints places, one cubic per quarter turn. arcCurves finds the quarters an arc crosses
 * and walks them in the sweep's direction. It trims the first and last quarter with
 * Bezier::onInterval, after tForArcAngle has turned each angle within a quarter into a cubic
 * parameter. ellipsePoint uses the same conversion to give the exact start and end points of the
 * arc.
 */
#include "render/arc_curves.h"

#include <cmath>
#include <numbers>

#include "render/stroke_geometry.h"

namespace curvana::render {

namespace {

// The fraction of a half-axis at which each quarter's control points lie from its ends;
// tForArcAngle's polynomials are built on the same factor.
constexpr double K = kArcKappa;

// The 13 points of the ellipse's four quarter cubics, clockwise on screen (y down) from the
// rightmost point: start, then (control, control, end) for each quarter.
void quarterPoints(double x, double y, double w, double h, PointD p[13]) {
    const double w2 = w / 2, w2k = w2 * K;
    const double h2 = h / 2, h2k = h2 * K;
    p[0] = {x + w, y + h2};
    p[1] = {x + w, y + h2 + h2k};
    p[2] = {x + w2 + w2k, y + h};
    p[3] = {x + w2, y + h};
    p[4] = {x + w2 - w2k, y + h};
    p[5] = {x, y + h2 + h2k};
    p[6] = {x, y + h2};
    p[7] = {x, y + h2 - h2k};
    p[8] = {x + w2 - w2k, y};
    p[9] = {x + w2, y};
    p[10] = {x + w2 + w2k, y};
    p[11] = {x + w, y + h2 - h2k};
    p[12] = {x + w, y + h2};
}

// The parameter of the unit quarter cubic at `angle` degrees (0..90): the mean of two Newton
// estimates, one from the cosine and one from the sine.
double tForArcAngle(double angle) {
    // The cosine equation's derivative is zero at t = 0, so the two ends are returned directly
    // instead of iterated.
    if (fuzzyIsNull(angle)) return 0;
    if (fuzzyCompare(angle, 90)) return 1;
    const double radians = angle * (std::numbers::pi / 180);
    const double cosAngle = std::cos(radians);
    const double sinAngle = std::sin(radians);
    double tc = angle / 90;
    // Solves x(t) = cos(angle) for the unit quarter from (1, 0) to (0, 1) with controls (1, K) and
    // (K, 1), where x(t) = 1 + 3(K - 1)t^2 + (2 - 3K)t^3, by two Newton steps from angle / 90.
    for (int i = 0; i < 2; ++i) {
        tc -= ((((2 - 3 * K) * tc + 3 * (K - 1)) * tc) * tc + 1 - cosAngle) /
              (((6 - 9 * K) * tc + 6 * (K - 1)) * tc);
    }
    double ts = tc;
    // The same for y(t) = sin(angle), starting where the first search ended.
    for (int i = 0; i < 2; ++i) {
        ts -= ((((3 * K - 2) * ts - 6 * K + 3) * ts + 3 * K) * ts - sinAngle) /
              (((9 * K - 6) * ts + 12 * K - 6) * ts + 3 * K);
    }
    return 0.5 * (tc + ts);
}

// The cubic Bernstein weights at t: a = (1 - t)^3, b = 3t(1 - t)^2, c = 3t^2(1 - t), d = t^3.
void coefficients(double t, double& a, double& b, double& c, double& d) {
    const double mt = 1. - t;
    b = mt * mt;
    c = t * t;
    d = c * t;
    a = b * mt;
    b *= 3. * t;
    c *= 3. * mt;
}

// The point of the ellipse at `angle` degrees, as the quarter cubics place it.
PointD ellipsePoint(double x, double y, double w, double h, double angle) {
    const double w2 = w / 2, h2 = h / 2;
    // The angle is brought into [0, 360) and split into a quadrant and a fraction. In odd
    // quadrants the quarter is travelled from 90 degrees backwards, hence 1 - t. Example: 135
    // gives quadrant 1 at 45 degrees, with x mirrored and y negated (up on screen), so the point
    // is the ellipse's upper left.
    const double theta = angle - 360 * std::floor(angle / 360);
    double t = theta / 90;
    const int quadrant = static_cast<int>(t);
    t -= quadrant;
    t = tForArcAngle(90 * t);
    if (quadrant & 1) t = 1 - t;
    double a, b, c, d;
    coefficients(t, a, b, c, d);
    PointD p{a + b + c * K, d + c + b * K};
    if (quadrant == 1 || quadrant == 2) p.x = -p.x;
    if (quadrant == 0 || quadrant == 1) p.y = -p.y;
    return {(x + w / 2) + w2 * p.x, (y + h / 2) + h2 * p.y};
}

}  // namespace

void ellipseCurves(double x, double y, double w, double h, PointD out[13]) {
    quarterPoints(x, y, w, h, out);
}

PointD arcCurves(double x, double y, double w, double h, double startAngle, double sweep,
                 PointD* curves, int& count) {
    count = 0;
    // A box with no size gives no curves and the origin.
    if (w == 0 && h == 0) return {};
    PointD points[13];
    quarterPoints(x, y, w, h, points);
    sweep = std::clamp(sweep, -360.0, 360.0);
    // Whole turns from 0 degrees copy the quarters untrimmed: 360 walks the points backwards from
    // the rightmost one, -360 walks them forwards.
    if (startAngle == 0.0) {
        if (sweep == 360.0) {
            for (int i = 11; i >= 0; --i) curves[count++] = points[i];
            return points[12];
        }
        if (sweep == -360.0) {
            for (int i = 1; i <= 12; ++i) curves[count++] = points[i];
            return points[0];
        }
    }
    // These are quarter indices and fractions of a quarter; for negative sweeps the fractions are
    // flipped so they count along the travel. Example: start 30, sweep 100 gives segments 0 and 1
    // with fractions 1/3 and 4/9.
    int startSegment = static_cast<int>(std::floor(startAngle / 90));
    int endSegment = static_cast<int>(std::floor((startAngle + sweep) / 90));
    double startT = (startAngle - startSegment * 90) / 90;
    double endT = (startAngle + sweep - endSegment * 90) / 90;
    const int delta = sweep > 0 ? 1 : -1;
    if (delta < 0) {
        startT = 1 - startT;
        endT = 1 - endT;
    }
    // No empty first or last piece.
    if (fuzzyIsNull(startT - 1.0)) {
        startT = 0;
        startSegment += delta;
    }
    if (fuzzyIsNull(endT)) {
        endT = 1;
        endSegment -= delta;
    }
    startT = tForArcAngle(startT * 90);
    endT = tForArcAngle(endT * 90);
    const bool splitAtStart = !fuzzyIsNull(startT);
    const bool splitAtEnd = !fuzzyIsNull(endT - 1.0);
    const int end = endSegment + delta;
    // Nothing is left to draw (for example with a zero sweep), so count stays 0 and an end of the
    // quarter is returned.
    if (startSegment == end) {
        const int quadrant = 3 - ((startSegment % 4) + 4) % 4;
        const int j = 3 * quadrant;
        return delta > 0 ? points[j + 3] : points[j];
    }
    const PointD startPoint = ellipsePoint(x, y, w, h, startAngle);
    const PointD endPoint = ellipsePoint(x, y, w, h, startAngle + sweep);
    for (int i = startSegment; i != end; i += delta) {
        // Angle quarter i maps to screen quarter 3 - (i mod 4), kept in 0..3 for negative i (-1
        // gives 0, the right-to-bottom quarter); positive sweeps walk its points backwards.
        const int quadrant = 3 - ((i % 4) + 4) % 4;
        const int j = 3 * quadrant;
        Bezier b = delta > 0 ? Bezier{points[j + 3], points[j + 2], points[j + 1], points[j]}
                             : Bezier{points[j], points[j + 1], points[j + 2], points[j + 3]};
        if (startSegment == endSegment && fuzzyCompare(startT, endT)) return startPoint;
        if (i == startSegment) {
            if (i == endSegment && splitAtEnd) {
                b = b.onInterval(startT, endT);
            } else if (splitAtStart) {
                b = b.onInterval(startT, 1);
            }
        } else if (i == endSegment && splitAtEnd) {
            b = b.onInterval(0, endT);
        }
        curves[count++] = b.p2;
        curves[count++] = b.p3;
        curves[count++] = b.p4;
    }
    // The last end is set to the point that ellipsePoint gives for the arc's end angle.
    curves[count - 1] = endPoint;
    return startPoint;
}

}  // namespace curvana::render
