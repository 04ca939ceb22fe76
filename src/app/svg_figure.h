#pragma once
// The figure as an SVG drawing, for pen plotters, cutters and browsers: the points a full
// drawing visits, in pixels of the drawing window, written as
//   - polylines for line pens (a new polyline where the pen lifts, at a point that was not
//     plotted or at the start of a figure, or where the colour changes), each segment in the
//     colour of the point it ends at;
//   - dots for the dot pen (zero-length strokes with round caps, the pen width across);
//   - for radiating pens, a line from the pen's anchor to each point;
// each figure of a series in a group with its pen width, on a rectangle of the background
// colour. Other pen styles (shapes about the points) are written as the polylines of their
// points.
//
// Figures coloured by place change colour at nearly every point, so one element per polyline
// would make files of millions of elements. Within a figure, the polylines and dots of one
// colour are therefore the subpaths of one path, the paths in the order their colours first
// appear; where lines of different colours cross, the one on top may differ from the screen.
// Coordinates are relative, in hundredths of a pixel at most, to keep the file small.
// A figure that starts on a cleaned window drops what the figures before it drew.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/program_state.h"
#include "engine/point_observer.h"
#include "render/drawing_surface.h"

namespace curvana::app {

class SvgFigure : public engine::PointObserver {
public:
    // How a full drawing starts.
    struct DrawingStart {
        int penWidth = 1;      // pixels
        bool dots = false;     // the dot pen; else lines
        bool cleared = false;  // the window was cleaned before it
        // For a radiating pen: where its lines start, in window twips, asked at every point
        // (the figure's centre may move while it is drawn); empty for other pens.
        std::function<std::pair<int32_t, int32_t>()> anchor;
    };
    explicit SvgFigure(std::function<DrawingStart()> start) : m_start(std::move(start)) {}

    void onDrawingStart() override;
    void onPoint(const engine::PointRecord& point) override;

    // The whole file for a window of `width` x `height` pixels on `background`.
    std::string text(int width, int height, Rgb background) const;
    // How many points were written.
    int64_t points() const { return m_points; }

private:
    // The path of one colour in the figure being drawn.
    struct Path {
        Rgb colour = 0;
        std::string data;
        int64_t x = 0, y = 0;  // its current point, hundredths of a pixel
        bool drawing = false;  // its last command is a line that may go on
    };
    Path& pathOf(Rgb colour);
    // The figure being drawn as a group of its paths.
    void appendGroup(std::string& out) const;

    std::function<DrawingStart()> m_start;
    std::string m_body;  // the figures drawn before
    bool m_inGroup = false;
    int m_penWidth = 1;
    bool m_dots = false;
    std::function<std::pair<int32_t, int32_t>()> m_anchor;
    std::vector<Path> m_paths;  // of the figure being drawn
    std::unordered_map<Rgb, size_t> m_pathIndex;
    bool m_havePrevious = false;  // a plotted point to go on from
    int64_t m_x = 0, m_y = 0;     // the previous plotted point, hundredths of a pixel
    int64_t m_points = 0;
};

// How a full drawing starts, for the SVG drawing: its pen as the surface and the figure hold
// it. Notes a pen mode other than Copy Pen, which SVG does not have.
SvgFigure::DrawingStart svgDrawingStart(const render::DrawingSurface& drawing,
                                        const ProgramState& state, bool cleared,
                                        bool& otherPenMode);

}  // namespace curvana::app
