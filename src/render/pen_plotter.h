#pragma once
// VortaPSet: turns one point into the marks of the chosen pen style.

#include <cstdint>

#include "engine/figure_parameters.h"
#include "engine/run_state.h"
#include "render/drawing_surface.h"

namespace curvana::render {

class PenPlotter {
public:
    // drawing: the drawing window's surface; preview: the parameter window's surface.
    PenPlotter(const engine::FigureParameters& figure, engine::RunState& run,
               DrawingSurface& drawing, DrawingSurface& preview)
        : m_figure(figure), m_run(run), m_drawing(drawing), m_preview(preview) {}

    // Marks the point (x, y), in twips of the drawing window, in the colour.
    // Returns false when the call failed the way a run-time error would (an overflow of the
    // preview's 16-bit position or of the squared distance); nothing after the failing
    // statement has then happened.
    bool VortaPSet(int16_t x, int16_t y, Rgb colour);

    DrawingSurface& drawing() { return m_drawing; }

private:
    const engine::FigureParameters& m_figure;
    engine::RunState& m_run;
    DrawingSurface& m_drawing;
    DrawingSurface& m_preview;
};

}  // namespace curvana::render
