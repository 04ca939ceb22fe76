#pragma once
// A PNG writer for the render mode's pictures. The drawing surface keeps a painter open on its
// image, so handing the image to QImageWriter costs a deep copy before a general-purpose
// encoder runs; this writer reads the image's rows in place and writes them as one 8-bit RGB
// image (no alpha, no filtering, one zlib stream), which suits figures on a plain background.

#include <QImage>
#include <string>

namespace curvana::app {

// Writes the image (any format; read as opaque RGB) to the file at `path`, replacing it.
// Returns "" on success, otherwise the reason.
std::string writePng(const QImage& image, const std::string& path);

}  // namespace curvana::app
