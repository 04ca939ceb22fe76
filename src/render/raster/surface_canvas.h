#pragma once
// The drawing surface as a replay canvas, for the render mode and the drawing window alike,
// and a loaded picture's pixels in and out of a picture.

#include <cstdint>
#include <memory>

#include "engine/drawing_record.h"
#include "engine/packed_pixels.h"
#include "engine/replay.h"
#include "render/raster/pixel_surface.h"

namespace curvana::render {

// The picture's pixels as the record keeps them (none for a null picture).
engine::PicturePixels picturePixels(const Picture& picture);
inline engine::PicturePixels picturePixels(const SharedPicture& picture) {
    return picture ? picturePixels(*picture) : engine::PicturePixels{};
}
// The record's pixels as a picture for a surface drawing `scale` times finer: every pixel a
// square of scale x scale. Null when there are none, or no memory.
Picture pictureOf(const engine::PicturePixels& pixels, int scale);

// The size of the window a surface belongs to: its outer size in twips and its picture in
// pixels of the window (the picture's size divided by the pixel scale).
engine::WindowSize windowSizeOf(const PixelSurface& surface);

class SurfaceCanvas final : public engine::ReplayCanvas {
public:
    explicit SurfaceCanvas(PixelSurface& surface) : m_surface(surface) {}
    DrawingSurface& surface() override { return m_surface; }
    void resize(int pixelWidth, int pixelHeight) override;
    void setBackgroundPicture(const engine::PicturePixels& picture) override;

    engine::WindowSize size() const override;
    engine::CanvasSnapshot takeSnapshot() override;
    void restoreSnapshot(const engine::CanvasSnapshot& snapshot) override;
    uint64_t workDone() const override { return m_surface.workDone(); }

private:
    // A picture beside its packed pixels, so that a loaded picture, which stays the same over
    // many snapshots, is packed once and unpacked once.
    struct Known {
        SharedPicture picture;
        std::shared_ptr<const engine::PackedPixels> packed;
    };
    std::shared_ptr<const engine::PackedPixels> packOnce(const SharedPicture& picture,
                                                         Known& known);
    SharedPicture unpackOnce(const std::shared_ptr<const engine::PackedPixels>& packed,
                             Known& known);

    PixelSurface& m_surface;
    Known m_background, m_backgroundSource;
};

}  // namespace curvana::render
