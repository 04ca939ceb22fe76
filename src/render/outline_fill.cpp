#include "render/outline_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/stroke_geometry.h"

namespace curvana::render {

namespace {

// Points further out than this many pixels are pulled in to it (an outline that far lies
// outside what a painter rasterises exactly anyway); within it every product of the scan
// conversion fits 64 bits.
constexpr double kFarthest = 1 << 24;

// Rounds half away from zero, as the conversion to 26.6 does.
inline int64_t roundToFixed(double v) {
    v = std::isnan(v) ? 0.0 : std::clamp(v, -kFarthest, kFarthest);
    return static_cast<int64_t>(static_cast<int>(v * 64 + std::copysign(0.5, v * 64)));
}

constexpr int64_t kOne = 65536;  // 1.0 in 16.16

}  // namespace

void OutlineFill::begin(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_points.clear();
    m_starts.clear();
}

void OutlineFill::closeSubpath() {
    if (m_points.empty()) return;
    const PointD start = m_points[m_starts.back()];
    if (!fuzzyEqual(m_points.back(), start)) m_points.push_back(start);
}

void OutlineFill::moveTo(PointD p) {
    closeSubpath();
    m_starts.push_back(static_cast<uint32_t>(m_points.size()));
    m_points.push_back(p);
}

void OutlineFill::lineTo(PointD p) {
    if (m_starts.empty()) m_starts.push_back(0);
    m_points.push_back(p);
}

void OutlineFill::cubicTo(PointD c1, PointD c2, PointD end) {
    if (m_points.empty()) return;
    const Bezier b{m_points.back(), c1, c2, end};
    // A curve wholly outside the picture counts only by where it ends.
    const double w = m_width, h = m_height;
    bool outside = false;
    if (!(end.x >= 0 && end.x <= w && end.y >= 0 && end.y <= h)) {
        double x0, y0, x1, y1;
        b.bounds(x0, y0, x1, y1);
        // As a rectangle of origin and size: its far sides are x0 + (x1 - x0), not x1.
        const double right = x0 + (x1 - x0), bottom = y0 + (y1 - y0);
        const bool meets =
            x0 != right && y0 != bottom && !(x0 >= w || 0 >= right) && !(y0 >= h || 0 >= bottom);
        outside = !meets;
    }
    if (outside) {
        lineTo(end);
    } else {
        b.flatten(0.25, m_points);
    }
}

void OutlineFill::mergeLine(Fixed a, Fixed b) {
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    int top = std::max<int64_t>(m_top, (a.y + 32) >> 6);
    int bottom = static_cast<int>(std::min<int64_t>(m_bottom, (b.y - 32) >> 6));
    if (top > bottom) return;
    const int64_t aFP = kOne / 2 + a.x * 1024;
    if (b.x == a.x) {
        m_edges.push_back({std::clamp(aFP, m_leftFP, m_rightFP), 0, top, bottom, winding});
        return;
    }
    const double slope = double(b.x - a.x) / double(b.y - a.y);
    const int64_t slopeFP = static_cast<int64_t>(slope * 65536.);
    int64_t xFP = aFP + ((slopeFP * (int64_t{top} * kOne + kOne / 2 - a.y * 1024)) >> 16);
    if (clipEdge(xFP, top, bottom, slopeFP, m_leftFP, winding)) return;
    if (clipEdge(xFP, top, bottom, slopeFP, m_rightFP, winding)) return;
    m_edges.push_back({xFP, slopeFP, top, bottom, winding});
}

// The part of an edge beyond the left or right side becomes a vertical edge on that side, its
// rows found in floating point as the converter does; true when nothing else is left of it.
bool OutlineFill::clipEdge(int64_t& xFP, int& top, int& bottom, int64_t slopeFP, int64_t edgeFP,
                           int winding) {
    const bool right = edgeFP == m_rightFP;
    if (xFP == edgeFP) {
        if ((slopeFP > 0) ^ right) return false;
        m_edges.push_back({edgeFP, 0, top, bottom, winding});
        return true;
    }
    const int64_t lastFP = xFP + slopeFP * (bottom - top);
    if (lastFP == edgeFP) {
        if ((slopeFP < 0) ^ right) return false;
        m_edges.push_back({edgeFP, 0, top, bottom, winding});
        return true;
    }
    if ((lastFP < edgeFP) ^ (xFP < edgeFP)) {
        const int64_t deltaY =
            static_cast<int64_t>(double(edgeFP - xFP) / (double(slopeFP) * (1. / 65536.)));
        if ((xFP < edgeFP) ^ right) {
            const int height = static_cast<int>((deltaY + 1) >> 16);
            const int middle = top + height;
            m_edges.push_back({edgeFP, 0, top, middle, winding});
            if (middle == bottom) return true;
            xFP += slopeFP * (height + 1);
            top = middle + 1;
        } else {
            const int height = static_cast<int>(deltaY >> 16);
            const int middle = top + height;
            if (middle != bottom) {
                m_edges.push_back({edgeFP, 0, middle + 1, bottom, winding});
                bottom = middle;
            }
        }
        return false;
    }
    if ((xFP < edgeFP) ^ right) {
        m_edges.push_back({edgeFP, 0, top, bottom, winding});
        return true;
    }
    return false;
}

void OutlineFill::fill(const SpanSink& sink) {
    closeSubpath();
    if (m_points.size() < 3 || m_starts.empty()) return;
    // Every point rounded to 26.6 in place of its own.
    std::vector<Fixed>& fixed = m_fixed;
    fixed.clear();
    int64_t minY = INT64_MAX, maxY = INT64_MIN;
    for (const PointD& p : m_points) {
        const Fixed f{roundToFixed(p.x), roundToFixed(p.y)};
        minY = std::min(minY, f.y), maxY = std::max(maxY, f.y);
        fixed.push_back(f);
    }
    m_top = static_cast<int>(std::max<int64_t>(0, (minY + 32) >> 6));
    m_bottom = static_cast<int>(std::min<int64_t>(m_height - 1, (maxY - 32) >> 6));
    if (m_top > m_bottom) return;
    m_leftFP = 0;
    m_rightFP = int64_t{m_width} * kOne;
    m_edges.clear();
    for (std::size_t c = 0; c < m_starts.size(); ++c) {
        const std::size_t first = m_starts[c];
        const std::size_t last = c + 1 < m_starts.size() ? m_starts[c + 1] : fixed.size();
        for (std::size_t j = first; j + 1 < last; ++j) mergeLine(fixed[j], fixed[j + 1]);
    }
    if (m_edges.empty()) return;
    std::sort(m_edges.begin(), m_edges.end(),
              [](const Edge& a, const Edge& b) { return a.top < b.top; });
    m_active.clear();
    std::size_t next = 0;
    for (int y = m_edges.front().top; y <= m_bottom; ++y) {
        if (m_active.empty() && next == m_edges.size()) break;
        for (; next < m_edges.size() && m_edges[next].top == y; ++next) {
            m_active.push_back(&m_edges[next]);
        }
        // Insertion sort: the order changes little from row to row.
        for (std::size_t i = 1; i < m_active.size(); ++i) {
            Edge* e = m_active[i];
            std::size_t j = i;
            for (; j > 0 && e->x < m_active[j - 1]->x; --j) m_active[j] = m_active[j - 1];
            m_active[j] = e;
        }
        int x = 0, winding = 0;
        int runStart = -1, runEnd = -1;  // the pending span [runStart, runEnd)
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            Edge* e = m_active[i];
            const int current = static_cast<int>(e->x >> 16);
            if (winding != 0 && current > x) {
                if (runEnd == x) {
                    runEnd = current;
                } else {
                    if (runStart < runEnd) sink(y, runStart, runEnd - 1);
                    runStart = x, runEnd = current;
                }
            }
            x = current;
            winding += e->winding;
            if (e->bottom != y) {
                e->x += e->delta;
                m_active[kept++] = e;
            }
        }
        if (runStart < runEnd) sink(y, runStart, runEnd - 1);
        m_active.resize(kept);
    }
}

}  // namespace curvana::render
