#pragma once
// The canvas every drawing routine uses: the drawing window's picture, the parameter window's
// preview area and the colours dialog's sample. Coordinates are twips (15 per pixel here),
// origin at the upper left, y downwards; colours are red + 256 * green + 65536 * blue.

#include <cmath>
#include <cstdint>

namespace curvana::render {

using Rgb = int32_t;

inline constexpr int kTwipsPerPixel = 15;

// Twips to the pixel whose area holds them: pixel = round(twips / 15), halves up.
// Values far outside the image are clamped so the result always fits an int.
inline int twipsToPixelByDivision(double twips) noexcept {
    const double p = std::floor(twips / kTwipsPerPixel + 0.5);
    if (!(p > -1.0e8)) return -100000000;  // NaN and far left/up
    if (p > 1.0e8) return 100000000;
    return static_cast<int>(p);
}
// The same result, cheaper: this runs for both coordinates of every point drawn. Multiplying
// by 1/15 lands within a few units in the last place of the quotient, which can change the
// result only when the value lies that close to a whole number; those rare cases divide.
// (Rounded down by hand, since std::floor is a library call on baseline x86-64.) Whole twips,
// which most callers pass, never come close.
inline int twipsToPixel(double twips) noexcept {
    const double p = twips * (1.0 / kTwipsPerPixel) + 0.5;
    if (!(p > -1.0e8) || p > 1.0e8) return twipsToPixelByDivision(twips);
    // p + 2^27 is positive, so truncating it rounds down; the sum may round up to the next
    // whole number only when p lies within 2^-25 below it, which the check below catches.
    constexpr double kShift = 134217728.0;
    const int t = static_cast<int>(p + kShift) - static_cast<int>(kShift);
    const double frac = p - t;
    if (frac < 1e-6 || frac > 1.0 - 1e-6) return twipsToPixelByDivision(twips);
    return t;
}

// The same for whole twips, in integer arithmetic: x / 15 never lies halfway between two
// pixels for whole x, so round-half-up is floor((x + 7) / 15).
inline int wholeTwipsToPixel(int32_t twips) noexcept {
    // Shifted to a positive value so that the division rounds down; 2^31 / 15 fits an int.
    constexpr int64_t kShift = int64_t{kTwipsPerPixel} * 143165577;  // > 2^31
    return static_cast<int>((int64_t{twips} + 7 + kShift) / kTwipsPerPixel - 143165577);
}

// Raster combinations of pen P and destination D, numbered as the pen mode list stores them.
enum DrawModes : int {
    kBlackness = 1,     // 0
    kNotMergePen = 2,   // not (P or D)
    kMaskNotPen = 3,    // (not P) and D
    kNotCopyPen = 4,    // not P
    kMaskPenNot = 5,    // P and not D
    kInvert = 6,        // not D
    kXorPen = 7,        // P xor D
    kNotMaskPen = 8,    // not (P and D)
    kMaskPen = 9,       // P and D
    kNotXorPen = 10,    // not (P xor D)
    kNop = 11,          // D
    kMergeNotPen = 12,  // (not P) or D
    kCopyPen = 13,      // P
    kMergePenNot = 14,  // P or not D
    kMergePen = 15,     // P or D
    kWhiteness = 16,    // 1
};

// Combines pen and destination colour by one of the sixteen modes (per bit, 24-bit RGB).
// Modes outside 1..16 draw as copy pen.
inline uint32_t rasterOp(int drawMode, uint32_t pen, uint32_t dst) noexcept {
    switch (drawMode) {
        case kBlackness:
            return 0;
        case kNotMergePen:
            return ~(pen | dst);
        case kMaskNotPen:
            return ~pen & dst;
        case kNotCopyPen:
            return ~pen;
        case kMaskPenNot:
            return pen & ~dst;
        case kInvert:
            return ~dst;
        case kXorPen:
            return pen ^ dst;
        case kNotMaskPen:
            return ~(pen & dst);
        case kMaskPen:
            return pen & dst;
        case kNotXorPen:
            return ~(pen ^ dst);
        case kNop:
            return dst;
        case kMergeNotPen:
            return ~pen | dst;
        case kMergePenNot:
            return pen | ~dst;
        case kMergePen:
            return pen | dst;
        case kWhiteness:
            return 0xFFFFFFu;
        default:
            return pen;
    }
}

enum class LineBox { None, Box, BoxFill };  // Line, Line ... B, Line ... BF

// The properties that drawing operations read. Setting one through the surface marks the
// surface's prepared state stale, so implementations can cache per-mode work between calls.
struct SurfaceProperties {
    Rgb ForeColor = 0xFFFFFF;
    Rgb BackColor = 0;
    int DrawMode = kCopyPen;  // 1..16
    int DrawStyle = 0;        // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int DrawWidth = 1;        // pixels; a PSet dot has this diameter
    int FillStyle = 1;        // 0 solid, 1 transparent, 2..7 patterns
    Rgb FillColor = 0;
    bool AutoRedraw = true;
    bool operator==(const SurfaceProperties&) const = default;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Outer size of the window in twips (frame included), which all scaling uses.
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void setOuterSize(double widthTwips, double heightTwips) {
        m_width = widthTwips;
        m_height = heightTwips;
    }

    const SurfaceProperties& props() const { return m_props; }
    void setForeColor(Rgb c) {
        m_props.ForeColor = c;
        touch();
    }
    void setBackColor(Rgb c) {
        m_props.BackColor = c;
        touch();
    }
    void setDrawMode(int m) {
        m_props.DrawMode = m;
        touch();
    }
    void setDrawStyle(int s) {
        m_props.DrawStyle = s;
        touch();
    }
    void setDrawWidth(int w) {
        m_props.DrawWidth = w < 1 ? 1 : w;
        touch();
    }
    void setFillStyle(int s) {
        m_props.FillStyle = s;
        touch();
    }
    void setFillColor(Rgb c) {
        m_props.FillColor = c;
        touch();
    }
    void setAutoRedraw(bool on) {
        m_props.AutoRedraw = on;
        touch();
    }

    // A dot of diameter DrawWidth centred on the point, combined by DrawMode.
    virtual void PSet(double x, double y, Rgb colour) = 0;
    // The same for a point in whole twips, which the pens plot most; a surface may take a
    // quicker way.
    virtual void PSetWhole(int32_t x, int32_t y, Rgb colour) { PSet(x, y, colour); }
    // PSetWhole for each of `count` points in turn, (x[k], y[k]) in colours[k]; a surface may
    // set them all in one go, with the same pixels as one call after the other.
    virtual void PSetWholeDots(const int16_t* x, const int16_t* y, const Rgb* colours, int count) {
        for (int k = 0; k < count; ++k) PSetWhole(x[k], y[k], colours[k]);
    }
    // A line with DrawWidth, DrawStyle and DrawMode; Box: the rectangle with these corners,
    // filled by FillStyle/FillColor; BoxFill: the rectangle filled with the line colour.
    virtual void Line(double x1, double y1, double x2, double y2, Rgb colour,
                      LineBox box = LineBox::None) = 0;
    // A circle, or an ellipse when hasAspect (aspect = height / width). The radius is the
    // longer half-axis. The inside is filled by FillStyle and FillColor.
    virtual void Circle(double x, double y, double radius, Rgb colour, bool hasAspect = false,
                        double aspect = 1.0) = 0;
    // Clears the drawing to BackColor, keeping a loaded background picture beneath.
    virtual void Cls() = 0;

protected:
    // Increases whenever a property changes.
    uint64_t generation() const { return m_generation; }

private:
    void touch() { ++m_generation; }

    SurfaceProperties m_props;
    double m_width = 0;
    double m_height = 0;
    uint64_t m_generation = 1;
};

}  // namespace curvana::render
