#pragma once
// The plane geometry that stroking a dashed outline is built from: segments with their
// lengths, normals and angles, cubic Béziers and their flattening. Every operation is written
// in one fixed order of floating-point steps, because the pixels an outline covers depend on
// the last bit of the points it is built from.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/outline_fill.h"

namespace curvana::render {

// Equal within a relative 1e-12.
inline bool fuzzyCompare(double a, double b) {
    return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b));
}
inline bool fuzzyIsNull(double d) {
    return std::fabs(d) <= 0.000000000001;
}
// Points equal within a relative 1e-12 per coordinate (absolute where one of them is 0).
inline bool fuzzyEqual(PointD a, PointD b) {
    const auto same = [](double p, double q) {
        return (p == 0 || q == 0) ? fuzzyIsNull(p - q) : fuzzyCompare(p, q);
    };
    return same(a.x, b.x) && same(a.y, b.y);
}

// A directed segment from (x1, y1) to (x2, y2).
struct LineD {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    PointD p1() const { return {x1, y1}; }
    PointD p2() const { return {x2, y2}; }
    double dx() const { return x2 - x1; }
    double dy() const { return y2 - y1; }
    double length() const { return std::hypot(dx(), dy()); }
    bool isNull() const { return fuzzyCompare(x1, x2) && fuzzyCompare(y1, y2); }
    // Moves the end point so that the segment is `len` long (nothing when it has no length).
    void setLength(double len) {
        const double old = length();
        if (old > 0) {
            const double ux = dx() / old, uy = dy() / old;
            x2 = x1 + len * ux;
            y2 = y1 + len * uy;
        }
    }
    // The segment of the same start and length turned a quarter turn anticlockwise on screen
    // (y down).
    LineD normalVector() const { return {x1, y1, x1 + dy(), y1 + -dx()}; }
    void translate(double tx, double ty) {
        x1 += tx, y1 += ty;
        x2 += tx, y2 += ty;
    }
    PointD pointAt(double t) const { return {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}; }
    // Direction in degrees counter-clockwise (y up) from the x axis, in [0, 360).
    double angle() const {
        const double theta = std::atan2(-dy(), dx()) * (180 / std::numbers::pi);
        const double normalized = theta < 0 ? theta + 360 : theta;
        return fuzzyCompare(normalized, 360) ? 0 : normalized;
    }
    // The angle to add to this segment's to give `l`'s, in [0, 360).
    double angleTo(const LineD& l) const {
        if (isNull() || l.isNull()) return 0;
        const double delta = l.angle() - angle();
        const double normalized = delta < 0 ? delta + 360 : delta;
        return fuzzyCompare(delta, 360) ? 0 : normalized;
    }
    enum Crossing { None, Bounded, Unbounded };
    // Where the lines through the two segments cross; Bounded when it lies on both.
    Crossing intersects(const LineD& l, PointD& at) const {
        const double ax = x2 - x1, ay = y2 - y1;
        const double bx = l.x1 - l.x2, by = l.y1 - l.y2;
        const double cx = x1 - l.x1, cy = y1 - l.y1;
        const double denominator = ay * bx - ax * by;
        if (denominator == 0 || !std::isfinite(denominator)) return None;
        const double reciprocal = 1 / denominator;
        const double na = (by * cx - bx * cy) * reciprocal;
        at = {x1 + ax * na, y1 + ay * na};
        if (na < 0 || na > 1) return Unbounded;
        const double nb = (ax * cy - ay * cx) * reciprocal;
        if (nb < 0 || nb > 1) return Unbounded;
        return Bounded;
    }
};

// The constant of the cubic that stands for a quarter of a circle.
constexpr double kArcKappa = 0.5522847498;

struct Bezier {
    PointD p1, p2, p3, p4;

    // The two halves at t = 1/2.
    void split(Bezier& first, Bezier& second) const {
        const auto mid = [](PointD a, PointD b) {
            return PointD{(a.x + b.x) * .5, (a.y + b.y) * .5};
        };
        const PointD m12 = mid(p1, p2), m23 = mid(p2, p3), m34 = mid(p3, p4);
        const PointD m123 = mid(m12, m23), m234 = mid(m23, m34);
        const PointD m = mid(m123, m234);
        const PointD a = p1, d = p4;
        first = {a, m12, m123, m};
        second = {m, m234, m34, d};
    }
    // Appends the points that replace the curve after its start: halved until both control
    // points lie within `threshold` (in a Manhattan measure) of the chord, at most 9 times.
    void flatten(double threshold, std::vector<PointD>& out) const {
        Bezier stack[10];
        int levels[10];
        stack[0] = *this;
        levels[0] = 9;
        int top = 0;
        while (top >= 0) {
            Bezier& b = stack[top];
            const double y4y1 = b.p4.y - b.p1.y, x4x1 = b.p4.x - b.p1.x;
            double l = std::fabs(x4x1) + std::fabs(y4y1);
            double d;
            if (l > 1.) {
                d = std::fabs(x4x1 * (b.p1.y - b.p2.y) - y4y1 * (b.p1.x - b.p2.x)) +
                    std::fabs(x4x1 * (b.p1.y - b.p3.y) - y4y1 * (b.p1.x - b.p3.x));
            } else {
                d = std::fabs(b.p1.x - b.p2.x) + std::fabs(b.p1.y - b.p2.y) +
                    std::fabs(b.p1.x - b.p3.x) + std::fabs(b.p1.y - b.p3.y);
                l = 1.;
            }
            if (d < threshold * l || levels[top] == 0) {
                out.push_back(b.p4);
                --top;
            } else {
                Bezier first, second;
                b.split(first, second);
                stack[top + 1] = first;
                stack[top] = second;
                levels[top + 1] = --levels[top];
                ++top;
            }
        }
    }
    void bounds(double& x0, double& y0, double& x1, double& y1) const {
        x0 = std::min({p1.x, p2.x, p3.x, p4.x});
        x1 = std::max({p1.x, p2.x, p3.x, p4.x});
        y0 = std::min({p1.y, p2.y, p3.y, p4.y});
        y1 = std::max({p1.y, p2.y, p3.y, p4.y});
    }
    // Cuts the curve at t: `left` gets the part before, this curve keeps the part after.
    void splitLeft(double t, Bezier& left) {
        left.p1 = p1;
        left.p2.x = p1.x + t * (p2.x - p1.x);
        left.p2.y = p1.y + t * (p2.y - p1.y);
        left.p3.x = p2.x + t * (p3.x - p2.x);
        left.p3.y = p2.y + t * (p3.y - p2.y);
        p3.x = p3.x + t * (p4.x - p3.x);
        p3.y = p3.y + t * (p4.y - p3.y);
        p2.x = left.p3.x + t * (p3.x - left.p3.x);
        p2.y = left.p3.y + t * (p3.y - left.p3.y);
        left.p3.x = left.p2.x + t * (left.p3.x - left.p2.x);
        left.p3.y = left.p2.y + t * (left.p3.y - left.p2.y);
        left.p4.x = p1.x = left.p3.x + t * (p2.x - left.p3.x);
        left.p4.y = p1.y = left.p3.y + t * (p2.y - left.p3.y);
    }
    // The part between t0 and t1.
    Bezier onInterval(double t0, double t1) const {
        if (t0 == 0 && t1 == 1) return *this;
        Bezier b = *this, result;
        b.splitLeft(t0, result);
        const double trueT = (t1 - t0) / (1 - t0);
        b.splitLeft(trueT, result);
        return result;
    }
};

}  // namespace curvana::render
