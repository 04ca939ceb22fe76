#pragma once
// The render mode's PNG pictures, written by libpng. The drawing surface keeps a painter open
// on its image, so handing the image to QImageWriter costs a deep copy before a general
// encoder runs; here libpng reads the image's rows in place and writes them as one 8-bit RGB
// image (no alpha, every row with the "Up" filter, zlib level 1 with its run-length strategy),
// which suits figures on a plain background and is fast.

#include <QImage>
#include <string>

namespace curvana::app {

// Writes the image (any format; read as opaque RGB) to the file at `path`, replacing it
// only once the whole picture is written. Returns "" on success, otherwise the reason.
std::string writePng(const QImage& image, const std::string& path);

}  // namespace curvana::app
