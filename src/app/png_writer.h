#pragma once
// The render mode's pictures. PNG by libpng, which reads the picture's rows in place and writes
// them as one 8-bit RGB image (no alpha, every row with the "Up" filter, zlib level 1 with its
// run-length strategy), which suits figures on a plain background and is fast. BMP as 24-bit
// rows from the bottom. Both carry the pixel scale in their resolution (96 dots per inch times
// the scale), as the drawing window's saved pictures do, and replace the file only once the
// whole picture is written.

#include <string>

#include "render/raster/picture.h"

namespace curvana::app {

// Write the picture to the file at `path`; "" on success, otherwise the reason.
std::string writePng(const render::Picture& picture, int scale, const std::string& path);
std::string writeBmp(const render::Picture& picture, int scale, const std::string& path);

}  // namespace curvana::app
