#pragma once
// The QImage drawing surface as a replay canvas, and a loaded picture's pixels in and out of a
// QImage.

#include <QImage>

#include "engine/drawing_record.h"
#include "engine/replay.h"
#include "render/qt/qimage_surface.h"

namespace curvana::app {

// The picture's pixels as the record keeps them.
engine::PicturePixels picturePixels(const QImage& picture);
// The record's pixels as a picture for a surface drawing `scale` times finer: every pixel a
// square of scale x scale.
QImage pictureImage(const engine::PicturePixels& pixels, int scale);

class SurfaceCanvas final : public engine::ReplayCanvas {
public:
    explicit SurfaceCanvas(render::QImageSurface& surface) : m_surface(surface) {}
    render::DrawingSurface& surface() override { return m_surface; }
    void resize(int pixelWidth, int pixelHeight) override;
    void setBackgroundPicture(const engine::PicturePixels& picture) override;

private:
    render::QImageSurface& m_surface;
};

}  // namespace curvana::app
