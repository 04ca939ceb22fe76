#pragma once
// The drawing surface of a window, kept as a picture of 32-bit pixels that the window paints.
//
// Dots of any width, solid lines of any width, filled boxes, circles and ellipses are written
// straight into the image's pixels by routines chosen once per property change, so a drawing
// run pays no call per pixel and no allocation per point. Dashed lines, boxes and ellipses are
// cut into the spans their dashes cover and written the same way. Every shape combines each
// pixel it covers with the pen exactly once, so XOR drawing of a wide dot or line is undone by
// drawing it again. The pixels are those the windows' drawing library gives the same shapes
// (aliased), so pictures stay what they were when that library drew them.
//
// Pixel conventions (all aliased): a point in twips lands in pixel twipsToPixel(x),
// twipsToPixel(y). A dot of width w covers exactly w rows and columns: it is centred on the
// pixel's centre for odd w and on the pixel's upper-left corner for even w, and for w up to 64
// it is exactly the library's dot of a round-capped pen placed there. A one-pixel line has the
// library's pixels for an aliased round-capped one-pixel pen, both ends included; a wider line is
// the band of its width around the segment, ended by the dots of its width.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/dashed_shapes.h"
#include "render/drawing_surface.h"
#include "render/raster/picture.h"
#include "render/raster/raster_dots.h"
#include "render/raster/raster_geometry.h"
#include "render/raster/raster_kernels.h"
#include "render/raster/raster_target.h"

namespace curvana::render {

// A rectangle of pixels; null when empty.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool isNull() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class PixelSurface : public DrawingSurface {
public:
    // Pens wider than this draw as this wide.
    static constexpr int kMaxPenWidth = 32767;
    // The largest picture side; bigger sizes are cut to it.
    static constexpr int kMaxImageSide = 16384;

    explicit PixelSurface(PixelSize pixels = {1, 1});
    ~PixelSurface() override;
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // The persistent picture (AutoRedraw's): what Save, Print and Preserve take.
    const Picture& image() const { return m_image; }
    // What the window shows: the persistent picture, or while AutoRedraw is off the screen's
    // picture, which also holds what was drawn since AutoRedraw went off.
    const Picture& shown() const { return m_onScreen ? m_screen : m_image; }
    // The window was repainted: while AutoRedraw is off, what was drawn to the screen only is
    // lost and the screen shows the persistent picture again.
    void forgetScreenDrawing();

    // The picture's size for a window of `pixels` (at least 1 x 1) drawn `scale` times finer:
    // `scale` times as wide and high, cut to the largest picture side.
    static PixelSize pictureSize(PixelSize pixels, int scale);

    // A new pixel size (at least 1 x 1), in pixels of the window: the image is pixelScale()
    // times as wide and high. What was drawn keeps its place at the upper left. What a smaller
    // size hides is kept and comes back when the size grows again; parts never drawn on show
    // what Cls shows there. Cls and a new background picture replace it all.
    // False when there is no memory for the new picture: then nothing has changed.
    [[nodiscard]] bool resizeImage(PixelSize pixels);

    // Draws every pixel measure `scale` times finer (1 to kMaxPixelScale), for pictures
    // printed larger than the screen and for screens of more device pixels than logical ones:
    // the image becomes `scale` times as wide and high as the window, twips land in pixels by
    // scale / 15, and pens are `scale` times as wide. What was drawn before is cleared; the
    // background picture keeps its size in the window. False when there is no memory for the
    // new picture: then nothing has changed, neither the picture nor the scale.
    static constexpr int kMaxPixelScale = 16;
    [[nodiscard]] bool setPixelScale(int scale);
    int pixelScale() const { return m_scale; }

    // Sets the background picture (a null image removes it) and shows it on BackColor in place
    // of everything drawn before, its upper-left corner at the window's. Cls keeps it. The
    // picture is taken as drawn at `pictureScale` (1 to kMaxPixelScale) pixels for each pixel
    // of the window, by default the surface's own scale, and is shown enlarged or reduced to
    // the surface's scale, so that it covers the same part of the window at any scale.
    // Throws std::bad_alloc, changing nothing, when there is no memory for it.
    void setBackgroundPicture(SharedPicture picture) {
        setBackgroundPicture(std::move(picture), m_scale);
    }
    void setBackgroundPicture(SharedPicture picture, int pictureScale);
    // The background picture as shown, in pixels of the image (null when there is none).
    const SharedPicture& backgroundPicture() const { return m_background; }
    // The background picture as it shows at another pixel scale (null when there is none or
    // no memory): at scale 1, one pixel for each pixel of the window, as the drawing's record
    // keeps a loaded picture.
    SharedPicture backgroundPictureAt(int scale) const {
        return backgroundAt(std::clamp(scale, 1, kMaxPixelScale));
    }

    // The bounding rectangle of all pixels changed since the last call (empty when none), and
    // a fresh start for the next one.
    PixelRect takeDirtyRect();

    // What lies beyond the picture's size since the last Cls (null when nothing does), and the
    // background picture as it was given, with its scale. With image(), backgroundPicture() and
    // pixelScale() they are everything later drawing and resizing depend on besides the
    // properties and the outer size.
    const Picture& keptPicture() const { return m_kept; }
    const SharedPicture& backgroundSource() const { return m_backgroundSource; }
    int backgroundSourceScale() const { return m_backgroundScale; }

    // Those parts as a snapshot kept them (the pixels of the picture apart).
    struct PictureParts {
        PixelSize size;  // the picture's, in its pixels
        int scale = 1;
        Picture kept;
        SharedPicture background, backgroundSource;
        int backgroundScale = 1;
    };
    // Puts such a snapshot back: the picture becomes `parts.size` (cut to the largest side),
    // `fill` writes its pixels (rows `stride` pixels apart), and the rest is taken as given.
    // The properties and the outer size stay. False when there is no memory for the picture:
    // then nothing has changed.
    [[nodiscard]] bool restorePicture(PictureParts parts,
                                      const std::function<void(uint32_t*, std::ptrdiff_t)>& fill);

    // How much drawing the surface has done since it was made, about in pixels: one for each
    // dot, pen width times the length for a line, more for a wider pen. A step history weighs
    // its steps by it.
    uint64_t workDone() const { return m_work; }

    void PSet(double x, double y, Rgb colour) override;
    void PSetWhole(int32_t x, int32_t y, Rgb colour) override;
    void PSetWholeDots(const int16_t* x, const int16_t* y, const Rgb* colours, int count) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour,
              LineBox box = LineBox::None) override;
    void Circle(double x, double y, double radius, Rgb colour, bool hasAspect = false,
                double aspect = 1.0) override;
    void Cls() override;

private:
    // Everything that depends on the properties, worked out when one of them has changed.
    struct Prepared {
        uint64_t generation = 0;
        int drawMode = kCopyPen;
        const RasterKernels* kernels = nullptr;
        int penWidth = 1;
        const DotMask* dot = nullptr;
        // Blocks of dots of a pen whose dot is a small full square take this routine.
        SquareDot square;
        TwipDotsFn squareDots = nullptr;
        int drawStyle = 0;  // 0 solid, 1..4 dashed, 5 no outline
        int fillStyle = 1;  // 0 solid, 1 none, 2..7 hatch
        uint32_t fillPixel = 0;
        std::array<uint8_t, 8> hatch{};
    };

    // The half-widths of an ellipse outline's rows (outer and inner ellipse), entry k - first
    // for row offset k; for every row of the shape when `whole`.
    struct EllipseShape {
        double rx = -1, ry = -1;
        int penWidth = 0;
        bool whole = false;
        EllipseHalfWidths outer{0, 0, 0}, inner{0, 0, 0};
        int first = 0;
        std::vector<int32_t> outerM, innerM;
    };

    void prepare() {
        if (m_prep.generation != generation()) prepareAgain();
    }
    void prepareAgain();
    void dotAt(int px, int py, Rgb colour);
    const DotMask& dotMask(int width);
    void attach();
    void showBackground();
    SharedPicture backgroundAt(int scale) const;
    void startScreen();
    void paintBackground(Picture& picture) const;
    void switchTarget(bool onScreen);
    void keepBeyond(const Picture& old, PixelSize size);
    void markAll();

    void strokeLine(int x1, int y1, int x2, int y2, uint32_t pen);
    void dashedLine(int x1, int y1, int x2, int y2, uint32_t pen);
    SpanSink penSpans(uint32_t pen);
    void fillRows(int x0, int y0, int x1, int y1, uint32_t pen);
    void fillInside(uint32_t* row, int x0, int x1, int y);
    void box(int x1, int y1, int x2, int y2, uint32_t pen);
    void ellipseSpans(int cx, int cy, double rx, double ry, uint32_t pen, bool outline);
    const EllipseShape& ellipseShape(double rx, double ry, int penWidth, int cx, int kFirst,
                                     int kLast);

    // Twips to image pixels, with the pixel scale.
    int toPixel(double twips) const { return twipsToPixel(m_scale == 1 ? twips : twips * m_scale); }

    Picture m_image;
    int m_width = 0, m_height = 0;  // of m_image, read on every call
    int m_scale = 1;
    SharedPicture m_background;        // the background picture at the surface's scale, or null
    SharedPicture m_backgroundSource;  // as it was given, drawn at m_backgroundScale
    int m_backgroundScale = 1;
    Picture m_kept;           // what lies beyond the picture's size since the last Cls, or null
    Picture m_screen;         // the screen's picture while AutoRedraw is off, else null
    bool m_onScreen = false;  // drawing goes to m_screen (AutoRedraw off)
    RasterTarget m_target;
    DashedShapes m_dashes;
    DirtyBox m_dirty;
    Prepared m_prep;
    std::vector<DotMask> m_smallDots;  // by width, filled on first use
    DotMask m_largeDot;                // the last wide one asked for
    EllipseShape m_ellipse;            // the last ellipse's half-widths
    uint64_t m_work = 0;
};

}  // namespace curvana::render
