/*
 * Clears the drawing to a background colour in Copy Pen, optionally box-fills the whole window,
 * then puts back the caller's draw mode.
 */
#include "engine/clean.h"

namespace curvana::engine {

void cleanDrawing(render::DrawingSurface& surface, Rgb background, bool cover) {
    const int mode = surface.props().DrawMode;
    surface.setDrawMode(render::kCopyPen);
    surface.setBackColor(background);
    surface.Cls();
    if (cover) {
        surface.Line(0, 0, surface.Width(), surface.Height(), surface.props().BackColor,
                     render::LineBox::BoxFill);
    }
    surface.setDrawMode(mode);
}

}  // namespace curvana::engine
