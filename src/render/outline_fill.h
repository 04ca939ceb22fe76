#pragma once
// Filling an outline of straight edges and cubic curves the way an aliased scan converter in
// 26.6 fixed point does: curves are flattened by halving, every point is rounded to 1/64 of a
// pixel, and a pixel is covered when its centre lies inside by the non-zero winding rule. The
// covered pixels come out as horizontal spans, each pixel once, clipped to the picture.

#include <cstdint>
#include <functional>
#include <vector>

namespace curvana::render {

// Receives the covered pixels x0..x1 (both included) of row y, rows in increasing order.
using SpanSink = std::function<void(int y, int x0, int x1)>;

struct PointD {
    double x = 0, y = 0;
};

// Builds the outline subpath by subpath and fills it. Reusable: begin() starts a new one and
// keeps the buffers.
class OutlineFill {
public:
    void begin(int width, int height);
    void moveTo(PointD p);
    void lineTo(PointD p);
    // A cubic from the last point; flattened unless it lies wholly outside the picture.
    void cubicTo(PointD c1, PointD c2, PointD end);
    // Closes the last subpath and reports the covered pixels.
    void fill(const SpanSink& sink);

private:
    struct Fixed {
        int64_t x, y;
    };
    struct Edge {
        int64_t x, delta;  // 16.16
        int top, bottom;
        int winding;
    };

    void closeSubpath();
    void addPoint(PointD p);
    void mergeLine(Fixed a, Fixed b);
    bool clipEdge(int64_t& xFP, int& top, int& bottom, int64_t slopeFP, int64_t edgeFP,
                  int winding);

    int m_width = 1, m_height = 1;
    // The unrounded points of the outline and where each subpath starts.
    std::vector<PointD> m_points;
    std::vector<uint32_t> m_starts;
    std::vector<Fixed> m_fixed;  // the points in 26.6
    std::vector<Edge> m_edges;
    std::vector<Edge*> m_active;
    int m_top = 0, m_bottom = -1;
    int64_t m_leftFP = 0, m_rightFP = 0;
};

}  // namespace curvana::render
