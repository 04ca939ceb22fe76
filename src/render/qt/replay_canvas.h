#pragma once
// The QImage drawing surface as a replay canvas, a loaded picture's pixels in and out of a
// QImage, and the window's size as the drawing's record keeps it. The render mode and the
// windows both record and replay through these.

#include <QImage>

#include "engine/drawing_record.h"
#include "engine/replay.h"
#include "render/qt/qimage_surface.h"

namespace curvana::render {

// The picture's pixels as the record keeps them.
engine::PicturePixels picturePixels(const QImage& picture);
// The record's pixels as a picture for a surface drawing `scale` times finer: every pixel a
// square of scale x scale.
QImage pictureImage(const engine::PicturePixels& pixels, int scale);

// The size of the window a surface belongs to: its outer size in twips and its picture in
// pixels of the window (the image's size divided by the pixel scale).
engine::WindowSize windowSizeOf(const QImageSurface& surface);

class SurfaceCanvas final : public engine::ReplayCanvas {
public:
    explicit SurfaceCanvas(QImageSurface& surface) : m_surface(surface) {}
    DrawingSurface& surface() override { return m_surface; }
    void resize(int pixelWidth, int pixelHeight) override;
    void setBackgroundPicture(const engine::PicturePixels& picture) override;

private:
    QImageSurface& m_surface;
};

}  // namespace curvana::render
