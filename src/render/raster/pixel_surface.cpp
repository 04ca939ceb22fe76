#include "render/raster/pixel_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "render/raster/ellipse_raster.h"
#include "render/raster/pen_masks.h"
#include "render/raster/raster_geometry.h"
#include "render/raster/raster_lines.h"

namespace curvana::render {

namespace {

// Half-axes beyond this many pixels are drawn as this long; the image lies far inside.
constexpr double kMaxRadius = 1e9;

const std::array<uint8_t, 8>& hatchFor(int fillStyle) {
    static const auto table = [] {
        std::array<std::array<uint8_t, 8>, 8> t{};
        for (int s = 2; s <= 7; ++s) t[static_cast<std::size_t>(s)] = hatchPattern(s);
        return t;
    }();
    return table[static_cast<std::size_t>(fillStyle >= 0 && fillStyle <= 7 ? fillStyle : 1)];
}

}  // namespace

PixelSurface::PixelSurface(PixelSize pixels)
    : m_image(Picture::make(pictureSize(pixels, 1))), m_smallDots(kRoundDotTableLimit + 1) {
    if (m_image.isNull()) throw std::bad_alloc();
    m_width = m_image.width();
    m_height = m_image.height();
    // A one-pixel dashed outline that meets itself combines those pixels with the pen twice,
    // as the windows' drawing library did: XOR pictures stay as they were.
    m_dashes.keepRepeats(true);
    attach();
    showBackground();
}

PixelSurface::~PixelSurface() = default;

void PixelSurface::prepareAgain() {
    const SurfaceProperties& p = props();
    m_prep.generation = generation();
    m_prep.drawMode = p.DrawMode;
    m_prep.kernels = &kernelsFor(p.DrawMode);
    // Pens grow with the pixel scale, up to the widest pen.
    m_prep.penWidth = static_cast<int>(std::min<int64_t>(
        int64_t{std::clamp(p.DrawWidth, 1, kMaxPenWidth)} * m_scale, kMaxPenWidth));
    m_prep.dot = &dotMask(m_prep.penWidth);
    m_prep.square = squareDotOf(*m_prep.dot);
    m_prep.squareDots =
        m_prep.square.side > 0 ? twipDotsFor(m_prep.drawMode, m_prep.square.side) : nullptr;
    // 6 ("inside solid") and unknown styles draw solid.
    m_prep.drawStyle = (p.DrawStyle >= 0 && p.DrawStyle <= 5) ? p.DrawStyle : 0;
    m_prep.fillStyle = (p.FillStyle >= 0 && p.FillStyle <= 7) ? p.FillStyle : 1;
    m_prep.fillPixel = pixelFromRgb(p.FillColor);
    m_prep.hatch = hatchFor(m_prep.fillStyle);
    if (p.AutoRedraw == m_onScreen) switchTarget(!p.AutoRedraw);
}

const DotMask& PixelSurface::dotMask(int width) {
    if (width <= kRoundDotTableLimit) {
        DotMask& mask = m_smallDots[static_cast<std::size_t>(width)];
        if (mask.width != width) mask = roundDotMask(width);
        return mask;
    }
    if (m_largeDot.width != width) m_largeDot = circleDotMask(width);
    return m_largeDot;
}

// The pixels drawing goes to: the persistent picture, or the screen's while AutoRedraw is off.
void PixelSurface::attach() {
    Picture& target = m_onScreen ? m_screen : m_image;
    m_target = {target.bits(), target.stride(), target.width(), target.height()};
}

void PixelSurface::markAll() {
    m_dirty.addBox(0, 0, m_width - 1, m_height - 1);
}

PixelRect PixelSurface::takeDirtyRect() {
    const DirtyBox d = m_dirty;
    m_dirty = DirtyBox{};
    if (d.empty()) return {};
    return {d.x0, d.y0, d.x1 - d.x0 + 1, d.y1 - d.y0 + 1};
}

// What Cls shows: BackColor with the background picture at the upper left.
void PixelSurface::paintBackground(Picture& picture) const {
    picture.fill(pixelFromRgb(props().BackColor));
    if (m_background) picture.paste(*m_background);
}

void PixelSurface::showBackground() {
    m_kept = Picture();
    paintBackground(m_image);
    if (m_onScreen) startScreen();
    attach();
    markAll();
}

// The screen's picture starts as a copy of the persistent one. Without memory for it, drawing
// stays on the persistent picture.
void PixelSurface::startScreen() {
    m_screen = m_image.copy();
    if (m_screen.isNull()) m_onScreen = false;
}

// The background picture as it shows at `scale`: the part of it that a picture of the largest
// size can show, enlarged or reduced from its own scale. Null when there is none, or no memory.
SharedPicture PixelSurface::backgroundAt(int scale) const {
    if (!m_backgroundSource || scale == m_backgroundScale) return m_backgroundSource;
    const Picture& source = *m_backgroundSource;
    const auto reach = [&](int side) {
        return std::min<int64_t>(side,
                                 (int64_t{kMaxImageSide} * m_backgroundScale + scale - 1) / scale);
    };
    const auto scaled = [&](int64_t side) {
        return static_cast<int>(
            std::max<int64_t>(1, (side * scale + m_backgroundScale / 2) / m_backgroundScale));
    };
    const int w = static_cast<int>(reach(source.width()));
    const int h = static_cast<int>(reach(source.height()));
    Picture part;
    if (w != source.width() || h != source.height()) {
        part = source.copy({w, h});
        if (part.isNull()) return nullptr;
    }
    // Enlarged pixel by pixel, as the screen showed it; reduced by averaging.
    Picture shown = scaledPicture(part.isNull() ? source : part, {scaled(w), scaled(h)});
    if (shown.isNull()) return nullptr;
    return std::make_shared<const Picture>(std::move(shown));
}

void PixelSurface::Cls() {
    prepare();
    showBackground();
}

void PixelSurface::setBackgroundPicture(SharedPicture picture, int pictureScale) {
    prepare();
    if (picture && picture->isNull()) picture = nullptr;
    const bool given = picture != nullptr;
    SharedPicture oldSource = std::exchange(m_backgroundSource, std::move(picture));
    const int oldScale =
        std::exchange(m_backgroundScale, std::clamp(pictureScale, 1, kMaxPixelScale));
    SharedPicture shown = backgroundAt(m_scale);
    if (!shown && given) {
        m_backgroundSource = oldSource;
        m_backgroundScale = oldScale;
        throw std::bad_alloc();
    }
    m_background = std::move(shown);
    showBackground();
}

PixelSize PixelSurface::pictureSize(PixelSize pixels, int scale) {
    const int64_t s = std::clamp(scale, 1, kMaxPixelScale);
    const auto side = [s](int n) {
        return static_cast<int>(std::min<int64_t>(std::max(n, 1) * s, kMaxImageSide));
    };
    return {side(pixels.width), side(pixels.height)};
}

bool PixelSurface::setPixelScale(int scale) {
    scale = std::clamp(scale, 1, kMaxPixelScale);
    if (scale == m_scale) return true;
    const PixelSize window{(m_width + m_scale - 1) / m_scale, (m_height + m_scale - 1) / m_scale};
    // Everything the new scale needs is made before anything changes.
    Picture picture = Picture::make(pictureSize(window, scale));
    if (picture.isNull()) return false;
    SharedPicture background = backgroundAt(scale);
    if (!background && m_backgroundSource) return false;
    prepare();
    m_image = std::move(picture);
    m_width = m_image.width();
    m_height = m_image.height();
    m_scale = scale;
    m_prep.generation = 0;  // the pen's width in pixels changes
    m_background = std::move(background);
    showBackground();
    return true;
}

void PixelSurface::switchTarget(bool onScreen) {
    m_onScreen = onScreen;
    // Drawing to the screen starts from what the window shows; back on the persistent
    // picture, what was drawn to the screen only is gone.
    m_screen = Picture();
    if (onScreen) startScreen();
    attach();
    markAll();
}

void PixelSurface::forgetScreenDrawing() {
    if (!m_onScreen) return;
    switchTarget(true);
}

// Keeps what the old picture holds beyond the new size, so that enlarging the window again
// shows it. The kept picture grows to cover every size the window had since the last Cls.
void PixelSurface::keepBeyond(const Picture& old, PixelSize size) {
    if (old.width() <= size.width && old.height() <= size.height) return;
    const PixelSize keptSize = m_kept.isNull() ? old.size()
                                               : PixelSize{std::max(old.width(), m_kept.width()),
                                                           std::max(old.height(), m_kept.height())};
    if (m_kept.size() != keptSize) {
        Picture grown = Picture::make(keptSize);
        if (grown.isNull()) return;  // out of memory: the hidden part is lost
        paintBackground(grown);
        if (!m_kept.isNull()) grown.paste(m_kept);
        m_kept = std::move(grown);
    }
    m_kept.paste(old);
}

bool PixelSurface::restorePicture(PictureParts parts,
                                  const std::function<void(uint32_t*, std::ptrdiff_t)>& fill) {
    const PixelSize size = pictureSize(parts.size, 1);
    Picture picture;
    if (size != m_image.size()) {
        picture = Picture::make(size);
        if (picture.isNull()) return false;
    }
    prepare();
    if (!picture.isNull()) m_image = std::move(picture);
    m_width = size.width;
    m_height = size.height;
    m_scale = std::clamp(parts.scale, 1, kMaxPixelScale);
    m_prep.generation = 0;  // the pen's width in pixels may change with the scale
    m_kept = std::move(parts.kept);
    m_background = std::move(parts.background);
    m_backgroundSource = std::move(parts.backgroundSource);
    m_backgroundScale = std::clamp(parts.backgroundScale, 1, kMaxPixelScale);
    fill(m_image.bits(), m_image.stride());
    // What was drawn to the screen only is gone with the picture it was drawn on.
    if (m_onScreen) startScreen();
    attach();
    markAll();
    return true;
}

bool PixelSurface::resizeImage(PixelSize pixels) {
    const PixelSize size = pictureSize(pixels, m_scale);
    if (size == m_image.size()) return true;
    Picture resized = Picture::make(size);
    if (resized.isNull()) return false;  // out of memory: the old picture stays
    prepare();
    Picture old = std::exchange(m_image, std::move(resized));
    m_width = size.width;
    m_height = size.height;
    keepBeyond(old, size);
    paintBackground(m_image);
    if (!m_kept.isNull()) m_image.paste(m_kept);
    m_image.paste(old);
    if (m_kept.width() <= size.width && m_kept.height() <= size.height) m_kept = Picture();
    // A new size repaints the window: what was drawn to the screen only is gone.
    if (m_onScreen) startScreen();
    attach();
    markAll();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Dots

void PixelSurface::PSet(double x, double y, Rgb colour) {
    prepare();
    if (m_prep.drawMode == kNop) return;
    m_work += static_cast<uint64_t>(m_prep.penWidth);
    dotAt(toPixel(x), toPixel(y), colour);
}

void PixelSurface::PSetWhole(int32_t x, int32_t y, Rgb colour) {
    prepare();
    if (m_prep.drawMode == kNop) return;
    m_work += static_cast<uint64_t>(m_prep.penWidth);
    if (m_scale != 1) {
        dotAt(toPixel(x), toPixel(y), colour);
        return;
    }
    dotAt(wholeTwipsToPixel(x), wholeTwipsToPixel(y), colour);
}

void PixelSurface::PSetWholeDots(const int16_t* x, const int16_t* y, const Rgb* colours,
                                 int count) {
    prepare();
    if (m_prep.drawMode == kNop) return;
    m_work += static_cast<uint64_t>(std::max(count, 0)) * static_cast<uint64_t>(m_prep.penWidth);
    if (m_prep.squareDots) {
        m_prep.squareDots(m_target, {x, y, colours, count, m_scale}, m_prep.square, m_dirty);
        return;
    }
    for (int k = 0; k < count; ++k) {
        if (m_scale == 1) {
            dotAt(wholeTwipsToPixel(x[k]), wholeTwipsToPixel(y[k]), colours[k]);
        } else {
            dotAt(toPixel(x[k]), toPixel(y[k]), colours[k]);
        }
    }
}

// The dot of the pen's width on pixel (px, py).
inline void PixelSurface::dotAt(int px, int py, Rgb colour) {
    const uint32_t pen = pixelFromRgb(colour);
    if (m_prep.penWidth == 1) {
        if (px < 0 || py < 0 || px >= m_width || py >= m_height) return;
        // The raster operation inline: one jump on the mode instead of a call.
        uint32_t* p = m_target.row(py) + px;
        *p = 0xFF000000u | rasterOp(m_prep.drawMode, pen, *p);
        m_dirty.addPixel(px, py);
        return;
    }
    m_prep.kernels->dot(m_target, px, py, *m_prep.dot, pen, m_dirty);
}

// ---------------------------------------------------------------------------------------------
// Lines and boxes

void PixelSurface::Line(double x1, double y1, double x2, double y2, Rgb colour, LineBox kind) {
    prepare();
    if (m_prep.drawMode == kNop) return;
    const int px1 = toPixel(x1), py1 = toPixel(y1);
    const int px2 = toPixel(x2), py2 = toPixel(y2);
    const uint32_t pen = pixelFromRgb(colour);
    m_work += static_cast<uint64_t>(
                  std::max(std::abs(int64_t{px2} - px1), std::abs(int64_t{py2} - py1)) + 1) *
              static_cast<uint64_t>(m_prep.penWidth);
    switch (kind) {
        case LineBox::None:
            strokeLine(px1, py1, px2, py2, pen);
            break;
        case LineBox::Box:
            box(px1, py1, px2, py2, pen);
            break;
        case LineBox::BoxFill: {
            // The box with its outline: the pen reaches w / 2 pixels up and left of a corner.
            const int w = m_prep.penWidth, reach = w / 2;
            fillRows(std::min(px1, px2) - reach, std::min(py1, py2) - reach,
                     std::max(px1, px2) - reach + w - 1, std::max(py1, py2) - reach + w - 1, pen);
            break;
        }
    }
}

void PixelSurface::strokeLine(int x1, int y1, int x2, int y2, uint32_t pen) {
    if (m_prep.drawStyle == 5) return;
    const bool dashed = m_prep.drawStyle != 0;
    if (m_prep.penWidth > 1) {
        // Wide dashes are round-capped dashes of the pen's width.
        if (dashed) {
            dashedLine(x1, y1, x2, y2, pen);
        } else {
            lineKernelsFor(m_prep.drawMode)
                .wideLine(m_target, x1, y1, x2, y2, *m_prep.dot, pen, m_dirty);
        }
        return;
    }
    // A thin dashed line that is cut at the image's edge has dashes there that depend on where
    // it is cut.
    const auto inside = [this](int x, int y) {
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    };
    if (dashed && !(inside(x1, y1) && inside(x2, y2))) {
        dashedLine(x1, y1, x2, y2, pen);
        return;
    }
    LineWalk walk;
    if (!thinLineWalk(x1, y1, x2, y2, m_width, m_height, walk)) return;
    if (dashed) {
        // Counted from the start point, which lies at the walk's first or last pixel.
        const bool backward = (walk.xMajor ? x1 : y1) > (walk.xMajor ? x2 : y2);
        const int first = backward ? walk.to - walk.from : 0;
        const DashRhythm rhythm = dashRhythm(m_prep.drawStyle);
        lineKernelsFor(m_prep.drawMode)
            .dashedThinLine(m_target, walk, rhythm, first % rhythm.period, backward, pen);
    } else {
        m_prep.kernels->thinLine(m_target, walk, pen);
    }
    const int a = static_cast<int>(walk.acc >> walk.shift);
    const int b = static_cast<int>((walk.acc + (walk.to - walk.from) * walk.inc) >> walk.shift);
    if (walk.xMajor) {
        m_dirty.addBox(walk.from, std::min(a, b), walk.to, std::max(a, b));
    } else {
        m_dirty.addBox(std::min(a, b), walk.from, std::max(a, b), walk.to);
    }
}

// Where a dashed shape covers the picture: each run in the pen.
SpanSink PixelSurface::penSpans(uint32_t pen) {
    return [this, pen](int y, int x0, int x1) {
        m_prep.kernels->span(m_target.row(y), x0, x1, pen);
        m_dirty.addBox(x0, y, x1, y);
    };
}

void PixelSurface::dashedLine(int x1, int y1, int x2, int y2, uint32_t pen) {
    m_dashes.line(x1, y1, x2, y2, m_prep.penWidth, m_prep.drawStyle, m_width, m_height,
                  penSpans(pen));
}

void PixelSurface::fillRows(int x0, int y0, int x1, int y1, uint32_t pen) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width - 1), y1 = std::min(y1, m_height - 1);
    if (x0 > x1 || y0 > y1) return;
    const RasterTarget& t = m_target;
    for (int y = y0; y <= y1; ++y) m_prep.kernels->span(t.row(y), x0, x1, pen);
    m_dirty.addBox(x0, y0, x1, y1);
}

// Columns x0..x1 of row y (not yet clipped) filled by FillStyle in FillColor.
void PixelSurface::fillInside(uint32_t* row, int x0, int x1, int y) {
    x0 = std::max(x0, 0), x1 = std::min(x1, m_width - 1);
    if (x0 > x1 || m_prep.fillStyle == 1) return;
    if (m_prep.fillStyle == 0) {
        m_prep.kernels->span(row, x0, x1, m_prep.fillPixel);
    } else {
        m_prep.kernels->patternSpan(row, x0, x1, m_prep.fillPixel, m_prep.hatch[y & 7]);
    }
    m_dirty.addBox(x0, y, x1, y);
}

// The rectangle with corners (x1, y1) and (x2, y2): an outline of the pen's width centred on
// its edges like a line's, and the inside within that outline filled by FillStyle.
void PixelSurface::box(int x1, int y1, int x2, int y2, uint32_t pen) {
    const int w = m_prep.penWidth, reach = w / 2;
    const int minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const int minY = std::min(y1, y2), maxY = std::max(y1, y2);
    const int ox0 = minX - reach, ox1 = maxX - reach + w - 1;
    const int oy0 = minY - reach, oy1 = maxY - reach + w - 1;
    const int ix0 = ox0 + w, ix1 = maxX - reach - 1;
    const int iy0 = oy0 + w, iy1 = maxY - reach - 1;
    const bool hasInside = ix0 <= ix1 && iy0 <= iy1;
    const bool solidOutline = m_prep.drawStyle == 0;
    const RasterTarget& t = m_target;
    if (solidOutline) {
        lineKernelsFor(m_prep.drawMode)
            .boxOutline(t, ox0, oy0, ox1, oy1, ix0, iy0, ix1, iy1, pen, m_dirty);
    }
    if (hasInside && m_prep.fillStyle != 1) {
        for (int y = std::max(iy0, 0), last = std::min(iy1, m_height - 1); y <= last; ++y) {
            fillInside(t.row(y), ix0, ix1, y);
        }
    }
    if (solidOutline || m_prep.drawStyle == 5) return;
    if (w == 1 && minX >= 0 && minY >= 0 && maxX < m_width && maxY < m_height && maxX - minX >= 2 &&
        maxY - minY >= 2) {
        lineKernelsFor(m_prep.drawMode)
            .dashedThinBox(t, minX, minY, maxX, maxY, dashRhythm(m_prep.drawStyle), pen);
        m_dirty.addBox(minX, minY, maxX, maxY);
        return;
    }
    m_dashes.box(minX, minY, maxX, maxY, w, m_prep.drawStyle, m_width, m_height, penSpans(pen));
}

// ---------------------------------------------------------------------------------------------
// Circles and ellipses

void PixelSurface::Circle(double x, double y, double radius, Rgb colour, bool hasAspect,
                          double aspect) {
    prepare();
    if (m_prep.drawMode == kNop || std::isnan(radius)) return;
    const double r = std::min(std::fabs(radius) * m_scale / kTwipsPerPixel, kMaxRadius);
    m_work += static_cast<uint64_t>(4 * r + 1) * static_cast<uint64_t>(m_prep.penWidth);
    double rx = r, ry = r;
    if (hasAspect) {
        if (std::isnan(aspect)) return;
        const double a = std::fabs(aspect);
        // The radius is the longer half-axis.
        if (a < 1.0) {
            ry = r * a;
        } else {
            rx = r / a;
        }
    }
    const int cx = toPixel(x), cy = toPixel(y);
    const uint32_t pen = pixelFromRgb(colour);
    const int w = m_prep.penWidth;
    // Dashed outlines are followed along the ellipse while it is of a size that is quick to
    // follow; larger ones draw solid.
    const double paintLimit = 4.0 * (m_width + m_height);
    const bool dashed =
        m_prep.drawStyle >= 1 && m_prep.drawStyle <= 4 && rx <= paintLimit && ry <= paintLimit;
    const bool outline = !dashed && m_prep.drawStyle != 5;
    if (outline || m_prep.fillStyle != 1) ellipseSpans(cx, cy, rx, ry, pen, outline);
    if (!dashed) return;
    m_dashes.ellipse(cx, cy, rx, ry, w, m_prep.drawStyle, m_width, m_height, penSpans(pen));
}

// The outline in the pen (when `outline`) and the inside by FillStyle, row by row, straight
// into the pixels.
void PixelSurface::ellipseSpans(int cx, int cy, double rx, double ry, uint32_t pen, bool outline) {
    const int w = m_prep.penWidth;
    EllipseBand band = ellipseBand(cy, ry, w, m_height);
    if (band.empty()) return;
    const EllipseShape& shape = ellipseShape(rx, ry, w, cx, band.kFirst, band.kLast);
    // Only the rows that meet the outer ellipse.
    band.kLast = static_cast<int>(std::min<int64_t>(band.kLast, shape.outer.lastRow()));
    if (band.kFirst > band.kLast) return;
    band.yFirst = static_cast<int>(std::max<int64_t>(band.yFirst, int64_t{cy} - band.kLast));
    band.yLast = static_cast<int>(std::min<int64_t>(band.yLast, int64_t{cy} + band.kLast));
    if (band.empty()) return;
    const std::size_t at = static_cast<std::size_t>(band.kFirst - shape.first);
    EllipseJob job;
    job.cx = cx, job.cy = cy;
    job.kFirst = band.kFirst, job.count = band.kLast - band.kFirst + 1;
    job.yFirst = band.yFirst, job.yLast = band.yLast;
    job.outerM = shape.outerM.data() + at, job.innerM = shape.innerM.data() + at;
    job.outerA = shape.outer.a(), job.outerB = shape.outer.b();
    job.innerA = shape.inner.a(), job.innerB = shape.inner.b();
    job.pen = pen;
    job.outline = outline;
    job.fillStyle = m_prep.fillStyle;
    job.fillPixel = m_prep.fillPixel;
    job.hatch = m_prep.hatch;
    drawEllipse(m_prep.drawMode, m_target, job, m_dirty);
}

// The half-widths of the ellipse's rows kFirst..kLast at least. A pen style draws the same
// shape at every point, so the rows of a shape of modest size are kept, for every row, and
// serve the next ellipse of the same size wherever its centre lies nearby.
const PixelSurface::EllipseShape& PixelSurface::ellipseShape(double rx, double ry, int penWidth,
                                                             int cx, int kFirst, int kLast) {
    // Centres within this many pixels of column 0 share the kept rows.
    constexpr double kNearCentres = 1 << 20;
    constexpr int64_t kKeptRows = 8192;
    EllipseShape& s = m_ellipse;
    const bool nearby = std::abs(cx) <= kNearCentres;
    if (s.whole && nearby && s.rx == rx && s.ry == ry && s.penWidth == penWidth) return s;
    const double h = penWidth / 2.0;
    const double cxBound = nearby ? kNearCentres : std::abs(double(cx));
    s.outer = EllipseHalfWidths(rx + h, ry + h, cxBound);
    s.inner = EllipseHalfWidths(rx - h, ry - h, cxBound);
    // All rows when most of them are wanted anyway.
    s.whole = nearby && s.outer.lastRow() < kKeptRows &&
              s.outer.lastRow() < 2 * (int64_t{kLast} - kFirst + 1) + 64;
    s.rx = rx, s.ry = ry, s.penWidth = penWidth;
    if (s.whole) kFirst = 0, kLast = static_cast<int>(s.outer.lastRow());
    kLast = static_cast<int>(std::min<int64_t>(kLast, s.outer.lastRow()));
    s.first = kFirst;
    const std::size_t count = kFirst <= kLast ? static_cast<std::size_t>(kLast - kFirst) + 1 : 0;
    s.outerM.resize(count + EllipseHalfWidths::kPadding);
    s.innerM.resize(count + EllipseHalfWidths::kPadding);
    if (count > 0) {
        s.outer.halfWidths(kFirst, kLast, s.outerM.data());
        s.inner.halfWidths(kFirst, kLast, s.innerM.data());
    }
    return s;
}

}  // namespace curvana::render
