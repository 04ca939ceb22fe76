#pragma once
// Clean: wipes the drawing window to the background colour.

#include "base/run_state.h"
#include "render/drawing_surface.h"

namespace curvana::engine {

// Sets BackColor to `background` and clears the surface (Cls) in Copy Pen, the draw mode put
// back afterwards. With `cover` (the CoverOnClean latch) the whole window is then filled with
// the background colour too, covering a loaded picture that Cls leaves beneath.
void cleanDrawing(render::DrawingSurface& surface, Rgb background, bool cover);

}  // namespace curvana::engine
