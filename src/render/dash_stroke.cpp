/*
 * Turns dashed lines, rectangles and ellipses in wide pens into filled spans. Each shape call runs
 * begin, then moveTo with lineTo or cubicTo, then finish. finish cuts the flattened path in m_path
 * into dashes (dashPath) and passes each dash through m_dash to strokeDash. strokeDash walks both
 * sides of the dash, emitting an outline with caps and joins into m_fill, which is filled last.
 * The emit methods keep the last two outline points in m_back1 and m_back2, and joinPoints reads
 * these as the incoming edge, so every outline point must pass through them.
 */
#include "render/dash_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/arc_curves.h"

namespace curvana::render {

// Liang–Barsky clipping: each edge gives the parameter where the line enters (p < 0) or leaves (p
// > 0), and a parallel segment outside an edge is rejected. Example: (-10, 5) to (10, 5) in [0,
// 20] x [0, 20] gives t0 = 0.5 and t1 = 1, so the start becomes (0, 5).
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // The original start is kept because both new ends are computed from it.
    const double sx = ax, sy = ay;
    ax = sx + t0 * dx, ay = sy + t0 * dy;
    bx = sx + t1 * dx, by = sy + t1 * dy;
    return true;
}

// dashPath scales these lengths by the pen width; other styles give count 0, so finish does no
// dashing.
DashPattern dashPattern(int drawStyle) {
    constexpr double dash = 4, dot = 1, space = 2;
    switch (drawStyle) {
        case 1:
            return {{dash, space}, 2};
        case 2:
            return {{dot, space}, 2};
        case 3:
            return {{dash, space, dot, space}, 4};
        case 4:
            return {{dash, space, dot, space, dot, space}, 6};
        default:
            return {};
    }
}

namespace {

// More dashes than this on one segment are not worth cutting apart.
constexpr double kRepetitionLimit = 10000;
// The mitre limit in pen widths.
constexpr double kMiterLimit = 2;

// Whether the bounding box of the segment overlaps the open rectangle.
bool boxesMeet(PointD p1, PointD p2, PointD tl, PointD br) {
    return (p1.x > tl.x || p2.x > tl.x) && (p1.x < br.x || p2.x < br.x) &&
           (p1.y > tl.y || p2.y > tl.y) && (p1.y < br.y || p2.y < br.y);
}

// Whether the segment crosses the rectangle (when it runs along neither axis, whether the
// rectangle's corners lie on both sides of it).
bool segmentMeetsBox(PointD p1, PointD p2, PointD tl, PointD br) {
    if (!boxesMeet(p1, p2, tl, br)) return false;
    // A segment along an axis meets the rectangle whenever their boxes meet.
    if (p1.x == p2.x || p1.y == p2.y) return true;
    // With p1 as the upper end, the corners tested are the two farthest on either side of the
    // line. For a line running down to the right these are bottom-left and top-right; otherwise
    // they are top-left and bottom-right. Opposite cross-product signs mean the line passes
    // between them, and a corner lying exactly on the line counts as no crossing.
    if (p1.y > p2.y) std::swap(p1, p2);
    PointD u, v;
    const PointD w = {p2.x - p1.x, p2.y - p1.y};
    if (p1.x < p2.x) {
        u = {tl.x - p1.x, br.y - p1.y};
        v = {br.x - p1.x, tl.y - p1.y};
    } else {
        u = {tl.x - p1.x, tl.y - p1.y};
        v = {br.x - p1.x, br.y - p1.y};
    }
    const double val1 = u.x * w.y - u.y * w.x;
    const double val2 = v.x * w.y - v.y * w.x;
    return (val1 < 0 && val2 > 0) || (val1 > 0 && val2 < 0);
}

bool sameFixed(PointD a, PointD b) {
    return fuzzyCompare(a.x, b.x) && fuzzyCompare(a.y, b.y);
}

// The line from the end of `prevLine` along which a cap reaches past it: back along the
// previous line when the next side runs the same way, else on in its direction.
LineD capDirection(const LineD& prevLine, const LineD& next) {
    // Both returned lines start at the end of prevLine; the second is prevLine moved forward by
    // its own length.
    const double dp = prevLine.dx() * next.dx() + prevLine.dy() * next.dy();
    if (dp > 0) return {prevLine.x2, prevLine.y2, prevLine.x1, prevLine.y1};
    LineD l = prevLine;
    l.translate(l.dx(), l.dy());
    return l;
}

}  // namespace

void DashStroke::begin(int penWidth, int drawStyle, Cap cap, Join join, int width, int height) {
    m_penWidth = penWidth;
    m_cap = cap == Cap::Round ? Mode::RoundCap : Mode::SquareCap;
    m_join = join == Join::Round ? Mode::RoundJoin : Mode::Miter;
    // Sizes are raised to at least 1 for the fill and the padded box.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_pattern = dashPattern(drawStyle);
    m_path.clear();
    m_dash.clear();
    m_back1 = m_back2 = {};
    m_fill.begin(m_width, m_height);
}

void DashStroke::moveTo(PointD p) {
    // A moveTo drops the path so far, so one stroke holds a single subpath.
    m_path.clear();
    m_path.push_back(p);
}

void DashStroke::lineTo(PointD p) {
    m_path.push_back(p);
}

void DashStroke::cubicTo(PointD c1, PointD c2, PointD end) {
    // Flattened more coarsely than the outline's curves; its first point repeats the start.
    const PointD start = m_path.back();
    m_path.push_back(start);
    Bezier{start, c1, c2, end}.flatten(0.5, m_path);
}

void DashStroke::finish(const SpanSink& sink) {
    // dashMoveTo strokes a dash only when the next one begins, so the last dash is stroked here.
    if (m_path.size() > 1 && m_pattern.count > 0) dashPath();
    if (m_dash.size() > 1) strokeDash();
    m_dash.clear();
    m_fill.fill(sink);
}

void DashStroke::dashPath() {
    // The count is made even so that entries pair as dash and gap. Each length is scaled by the
    // pen width, with negatives taken as 0. Example: pen 3 with style 1 gives 12 and 6, a period
    // of 18.
    const int dashCount = m_pattern.count & -2;
    std::array<double, 6> dashes{};
    double longest = 0, sum = 0;
    for (int i = 0; i < dashCount; ++i) {
        const double d = std::max(m_pattern.lengths[static_cast<std::size_t>(i)], 0.0) * m_penWidth;
        dashes[static_cast<std::size_t>(i)] = d;
        sum += d;
        longest = std::max(longest, d);
    }
    // A zero period would never advance the loops below.
    if (fuzzyIsNull(sum)) return;
    const double invSum = 1 / sum;
    const auto dashAt = [&](int i) { return dashes[static_cast<std::size_t>(i)]; };

    int idash = 0;
    // pos is the path distance reached so far, estart is the distance at the current segment's
    // start, and doffset is how much of entry idash earlier segments already used.
    double pos = 0, doffset = 0, estart = 0;
    PointD prev = m_path[0];
    PointD moveToPos = prev;
    // Dashes outside the picture widened by this much are left out.
    const double padding = std::max(m_penWidth, kMiterLimit) * longest;
    const PointD tl = {0 - padding, 0 - padding};
    const PointD br = {m_width + padding, m_height + padding};
    bool hasMoveTo = false;
    for (std::size_t k = 1; k < m_path.size(); ++k) {
        const PointD e = m_path[k];
        const LineD cline{prev.x, prev.y, e.x, e.y};
        double elen = cline.length();
        const double estop = estart + elen;
        bool done = pos >= estop;
        // Segments that miss the padded picture, or that would hold more than kRepetitionLimit
        // periods, are not cut into dashes.
        const bool clipIt = !segmentMeetsBox(prev, e, tl, br);
        const bool skipDashing = elen * invSum > kRepetitionLimit;
        int maxDashes = dashCount;
        if (skipDashing || clipIt) {
            // Whole periods are cut away; the pattern's phase moves on over the rest.
            elen -= std::floor(elen * invSum) * sum;
            // At most dashCount entries, one period, are stepped over the shortened length before
            // pos jumps to the segment's end.
            while (!done) {
                const double dpos = pos + dashAt(idash) - doffset - estart;
                if (dpos > elen) {
                    doffset = dashAt(idash) - (dpos - elen);
                    pos = estop;
                    done = true;
                } else {
                    pos = --maxDashes > 0 ? dpos + estart : estop;
                    done = pos >= estop;
                    if (++idash >= dashCount) idash = 0;
                    doffset = 0;
                }
            }
            // A missed segment ends the subpath; a long segment is drawn whole, continuing from
            // moveToPos.
            if (clipIt) {
                hasMoveTo = false;
            } else {
                if (!hasMoveTo) {
                    dashMoveTo(moveToPos);
                    hasMoveTo = true;
                }
                dashLineTo(e);
            }
            moveToPos = e;
        }
        // Entry idash ends dpos into the segment; if that lies past the end, its remainder carries
        // over. Example with 12 + 6 on a 20-long segment from 0: the dash ends at 12, the gap at
        // 18, and the next dash would reach 30. So doffset = 2, and the next segment finishes that
        // dash after 10.
        while (!done) {
            PointD p2;
            const bool hasOffset = doffset > 0;
            // Taken before idash advances, this tells whether the piece just measured is a dash
            // rather than a gap.
            const bool evenDash = (idash & 1) == 0;
            const double dpos = pos + dashAt(idash) - doffset - estart;
            if (dpos > elen) {
                doffset = dashAt(idash) - (dpos - elen);
                pos = estop;
                done = true;
                p2 = cline.p2();
            } else {
                p2 = cline.pointAt(dpos / elen);
                pos = dpos + estart;
                done = pos >= estop;
                if (++idash >= dashCount) idash = 0;
                doffset = 0;
            }
            if (evenDash) {
                // A dash piece whose box misses the padded picture is dropped, and the next piece
                // starts anew.
                if (boxesMeet(moveToPos, p2, tl, br)) {
                    // A dash carried over from the last segment goes on in the same subpath.
                    if (!hasOffset || !hasMoveTo) {
                        dashMoveTo(moveToPos);
                        hasMoveTo = true;
                    }
                    dashLineTo(p2);
                } else {
                    hasMoveTo = false;
                }
            }
            moveToPos = p2;
        }
        estart = estop;
        prev = e;
    }
}

void DashStroke::dashMoveTo(PointD p) {
    // The dash ending here is stroked before the next one begins.
    if (m_dash.size() > 1) strokeDash();
    m_dash.clear();
    m_dash.push_back(p);
}

void DashStroke::dashLineTo(PointD p) {
    m_dash.push_back(p);
}

void DashStroke::emitMoveTo(PointD p) {
    // m_back2 and m_back1 form the incoming edge that joinPoints continues from.
    m_back2 = m_back1;
    m_back1 = p;
    m_fill.moveTo(p);
}

void DashStroke::emitLineTo(PointD p) {
    m_back2 = m_back1;
    m_back1 = p;
    m_fill.lineTo(p);
}

void DashStroke::emitCubicTo(PointD c1, PointD c2, PointD end) {
    // m_back2 becomes the last control point unequal to the end, so the edge follows the curve's
    // end tangent; when both controls sit at the end, it stays the curve's start.
    if (c2.x == end.x && c2.y == end.y) {
        if (c1.x == end.x && c1.y == end.y) {
            m_back2 = m_back1;
        } else {
            m_back2 = c1;
        }
    } else {
        m_back2 = c2;
    }
    m_back1 = end;
    m_fill.cubicTo(c1, c2, end);
}

// The outline of one dash: along its left side, round the far end, back along the other side
// and round the start.
void DashStroke::strokeDash() {
    LineD fwStart, bwStart;
    // For an open dash, the backward side begins with a cap round the far end, and a final cap
    // round the start returns to the forward side's first edge. A closed dash gets two separate
    // closed sides.
    const bool fwClosed = strokeSide(true, false, fwStart);
    const bool bwClosed = strokeSide(false, !fwClosed, bwStart);
    // fwStart is set only when a segment of non-zero length was found.
    if (!bwClosed && !fwStart.isNull()) joinPoints(m_dash[0], fwStart, m_cap);
}

bool DashStroke::strokeSide(bool forward, bool capFirst, LineD& startTangent) {
    const std::size_t n = m_dash.size();
    // The backward side walks the same points starting from the end.
    const auto at = [&](std::size_t k) { return forward ? m_dash[k] : m_dash[n - 1 - k]; };
    const PointD start = at(0);
    PointD prev = start;
    bool first = true;
    // m_penWidth is a double, so pen 3 gives 1.5.
    const double offset = m_penWidth / 2;
    for (std::size_t k = 1; k < n; ++k) {
        const PointD e = at(k);
        LineD line{prev.x, prev.y, e.x, e.y};
        // Zero-length segments have no normal and are skipped.
        if (fuzzyEqual(line.p1(), line.p2())) continue;
        // Each segment is shifted sideways by half the pen, and consecutive shifted segments are
        // linked by joins around the centre-line vertex prev.
        LineD normal = line.normalVector();
        normal.setLength(offset);
        line.translate(normal.dx(), normal.dy());
        if (first) {
            if (capFirst) {
                joinPoints(prev, line, m_cap);
            } else {
                emitMoveTo(line.p1());
            }
            startTangent = line;
            first = false;
        } else {
            joinPoints(prev, line, m_join);
        }
        emitLineTo(line.p2());
        prev = e;
    }
    // A side whose last point returns to its first is joined back onto its first edge and reports
    // true.
    if (sameFixed(start, prev)) {
        if (!first) joinPoints(prev, startTangent, m_join);
        return true;
    }
    return false;
}

void DashStroke::joinPoints(PointD focal, const LineD& next, Mode mode) {
    // Nothing is added when the outline already stands at next's start.
    if (fuzzyCompare(m_back1.x, next.x1) && fuzzyCompare(m_back1.y, next.y1)) return;
    const LineD prevLine{m_back2.x, m_back2.y, m_back1.x, m_back1.y};
    PointD isect;
    const LineD::Crossing type = prevLine.intersects(next, isect);
    const double offset = m_penWidth / 2;
    switch (mode) {
        case Mode::Miter: {
            // The mitre reaches at most two pen widths from the corner.
            const double limit = m_penWidth * kMiterLimit;
            const LineD shortCut{prevLine.x2, prevLine.y2, next.x1, next.y1};
            const double angle = shortCut.angleTo(prevLine);
            // On the inside of the turn: through the corner itself.
            if (type == LineD::Bounded || (angle > 90 && !fuzzyCompare(angle, 90))) {
                emitLineTo(focal);
                emitLineTo(next.p1());
                return;
            }
            const LineD miterLine{m_back1.x, m_back1.y, isect.x, isect.y};
            // For parallel edges or a mitre longer than the limit, the corner is cut off at two
            // points: limit beyond the incoming edge's end and limit before next's start.
            if (type == LineD::None || miterLine.length() > limit) {
                LineD l1 = prevLine;
                l1.setLength(limit);
                l1.translate(prevLine.dx(), prevLine.dy());
                LineD l2 = next;
                l2.setLength(limit);
                l2.translate(-l2.dx(), -l2.dy());
                emitLineTo(l1.p2());
                emitLineTo(l2.p1());
                emitLineTo(next.p1());
            } else {
                emitLineTo(isect);
                emitLineTo(next.p1());
            }
            return;
        }
        case Mode::SquareCap: {
            // The square's corners lie half a pen past the end, reached along the cap direction
            // from the current point and then the same distance behind next's start.
            LineD l1 = capDirection(prevLine, next);
            l1.setLength(offset);
            LineD l2{next.x2, next.y2, next.x1, next.y1};
            l2.translate(l2.dx(), l2.dy());
            l2.setLength(offset);
            emitLineTo(l1.p2());
            emitLineTo(l2.p2());
            emitLineTo(l2.p1());
            return;
        }
        case Mode::RoundJoin: {
            const LineD shortCut{prevLine.x2, prevLine.y2, next.x1, next.y1};
            const double angle = shortCut.angleTo(prevLine);
            // On the inside of a turn the outline goes through the centre, as for mitres, when
            // next is longer than half a pen; otherwise it follows an arc of radius half a pen
            // round focal.
            if ((type == LineD::Bounded || angle > 90.01) && next.length() > offset) {
                emitLineTo(focal);
                emitLineTo(next.p1());
                return;
            }
            const LineD xAxis{0, 0, 1, 0};
            const double l1OnX = xAxis.angleTo(prevLine);
            const double l2OnX = xAxis.angleTo(next);
            const double sweep = std::fabs(l2OnX - l1OnX);
            // arcCurves writes at most five cubics, which is fifteen points.
            std::array<PointD, 15> curves;
            int count = 0;
            arcCurves(focal.x - offset, focal.y - offset, offset * 2, offset * 2, l1OnX + 90,
                      -sweep, curves.data(), count);
            for (int i = 0; i + 2 < count; i += 3) {
                emitCubicTo(curves[static_cast<std::size_t>(i)],
                            curves[static_cast<std::size_t>(i + 1)],
                            curves[static_cast<std::size_t>(i + 2)]);
            }
            emitLineTo(next.p1());
            return;
        }
        case Mode::RoundCap: {
            // Two quarter circles round the end.
            LineD l1 = capDirection(prevLine, next);
            // The handles are kArcKappa times half the pen, the factor arc_curves uses for its
            // quarters.
            l1.setLength(kArcKappa * offset);
            // l2 is the radius from focal to the current point, turned by a right angle, so l2.p1
            // is the cap's tip. The first cubic runs from the current point to the tip, the second
            // from the tip to next's start.
            LineD l2{focal.x, focal.y, prevLine.x2, prevLine.y2};
            l2.translate(-l2.dy(), l2.dx());
            l2.setLength(kArcKappa * offset);
            emitCubicTo(l1.p2(), l2.p2(), l2.p1());
            l2 = {l2.x1, l2.y1, l2.x1 - l2.dx(), l2.y1 - l2.dy()};
            l1.translate(next.x1 - l1.x1, next.y1 - l1.y1);
            emitCubicTo(l2.p2(), l1.p2(), l1.p1());
            return;
        }
    }
}

void DashStroke::wideLine(int x1, int y1, int x2, int y2, int penWidth, int drawStyle, int width,
                          int height, const SpanSink& sink) {
    // A line wholly outside the picture widened by the pen width plus 2 draws nothing.
    const int w = penWidth;
    const double margin = w + 2.0;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!clipSegment(ax, ay, bx, by, -margin, -margin, width + margin, height + margin)) return;
    // Example: pen 3 from (0, 0) to (10, 0) strokes (0.5, 0.5) to (10.5, 0.5).
    const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
    begin(penWidth, drawStyle, Cap::Round, Join::Round, width, height);
    moveTo({ax + shift, ay + shift});
    lineTo({bx + shift, by + shift});
    finish(sink);
}

void DashStroke::box(int minX, int minY, int maxX, int maxY, int penWidth, int drawStyle, int width,
                     int height, const SpanSink& sink) {
    const int w = penWidth;
    // 64-bit, so the sum cannot overflow int.
    const int64_t near = int64_t{width} + height + 4 * int64_t{w};
    if (minX > -near && minY > -near && maxX < near && maxY < near) {
        const double shift = (w > 1 && w % 2 == 1) ? 0.5 : 0.0;
        const double left = minX + shift, top = minY + shift;
        const double right = left + double(maxX - minX), bottom = top + double(maxY - minY);
        begin(penWidth, drawStyle, Cap::Square, Join::Miter, width, height);
        moveTo({left, top});
        lineTo({right, top});
        lineTo({right, bottom});
        lineTo({left, bottom});
        // Ends back at the first corner, closing the four sides into one path.
        lineTo({left, top});
        finish(sink);
        return;
    }
    // Each side on its own: their pixels may meet at the corners, and are reported again.
    wideLine(minX, minY, maxX, minY, penWidth, drawStyle, width, height, sink);
    wideLine(maxX, minY, maxX, maxY, penWidth, drawStyle, width, height, sink);
    wideLine(maxX, maxY, minX, maxY, penWidth, drawStyle, width, height, sink);
    wideLine(minX, maxY, minX, minY, penWidth, drawStyle, width, height, sink);
}

void DashStroke::ellipse(int cx, int cy, double rx, double ry, int penWidth, int drawStyle,
                         int width, int height, const SpanSink& sink) {
    const int w = penWidth;
    // The ellipse's box, widened by the pen, is tested against the picture.
    if (cx + rx + w < 0 || cy + ry + w < 0 || cx - rx - w > width || cy - ry - w > height) return;
    // The box's corner is placed so its centre is the pixel's centre. Example: cx = 10 and rx = 3
    // give x = 7.5 and width 6, centred on 10.5.
    const double x = (cx + 0.5) - rx, y = (cy + 0.5) - ry;
    const double ew = 2 * rx, eh = 2 * ry;
    if (ew == 0 && eh == 0) return;
    std::array<PointD, 13> p;
    ellipseCurves(x, y, ew, eh, p.data());
    begin(penWidth, drawStyle, Cap::Round, Join::Round, width, height);
    moveTo(p[0]);
    // Four cubics, from p[1..3], p[4..6], p[7..9] and p[10..12].
    for (std::size_t i = 1; i < 13; i += 3) cubicTo(p[i], p[i + 1], p[i + 2]);
    finish(sink);
}

}  // namespace curvana::render
