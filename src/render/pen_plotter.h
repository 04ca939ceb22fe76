#pragma once
// VortaPSet: turns one point into the marks of the chosen pen style.

#include <cstdint>

#include "base/figure_parameters.h"
#include "base/run_state.h"
#include "render/drawing_surface.h"
#include "render/pen_styles.h"

namespace curvana::render {

// LastPointX/LastPointY hold this (in either coordinate) while there is no previous point.
inline constexpr int32_t kNoPreviousPoint = -999;

class PenPlotter {
public:
    // drawing: the drawing window's surface; preview: the parameter window's surface.
    PenPlotter(const FigureParameters& figure, RunState& run, DrawingSurface& drawing,
               DrawingSurface& preview)
        : m_figure(figure), m_run(run), m_drawing(drawing), m_preview(preview) {}

    // Marks the point (x, y), in twips of the drawing window, in the colour.
    // Returns false when the call failed the way a run-time error would (an overflow of the
    // preview's 16-bit position or of the squared distance); nothing after the failing
    // statement has then happened.
    bool VortaPSet(int16_t x, int16_t y, Rgb colour);

    // Whether the points are plain dots on the drawing window (the dot pen outside the
    // preview), which VortaPSetDots may take.
    bool plotsPlainDots() const { return m_figure.Penstyle == kDotPenCode && !m_run.PreviewActive; }
    // VortaPSet for each of `count` points in turn while plotsPlainDots(), with the same
    // pixels and the same previous point afterwards, in one call to the surface. Never fails.
    void VortaPSetDots(const int16_t* x, const int16_t* y, const Rgb* colours, int count);

    DrawingSurface& drawing() { return m_drawing; }

private:
    bool previewDot(int16_t x, int16_t y, Rgb colour);
    bool moveToAnchor(const PenShape& shape);
    bool drawFixedShape(const PenShape& shape, int16_t x, int16_t y, Rgb colour);
    bool drawCircleAboutPrevious(const PenShape& shape, int16_t x, int16_t y, Rgb colour);
    void connectFromPrevious(int code, int16_t x, int16_t y, Rgb colour);
    int32_t shapeDivisor(ShapeSize size) const;
    void remember(int16_t x, int16_t y) {
        m_run.LastPointX = x;
        m_run.LastPointY = y;
    }

    const FigureParameters& m_figure;
    RunState& m_run;
    DrawingSurface& m_drawing;
    DrawingSurface& m_preview;
};

}  // namespace curvana::render
