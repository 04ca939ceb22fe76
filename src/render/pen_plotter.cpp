#include "render/pen_plotter.h"

namespace curvana::render {

bool PenPlotter::VortaPSet(int16_t x, int16_t y, Rgb colour) {
    // Placeholder until the pen styles land: a dot.
    m_drawing.PSet(x, y, colour);
    m_run.LastPointX = x;
    m_run.LastPointY = y;
    return true;
}

}  // namespace curvana::render
