#pragma once
// The pen style list of the parameter window: 111 entries in list order, each with its text,
// its item code (the value the plotter receives as Penstyle) and the shape the plotter draws
// for that code.

#include <cstdint>
#include <span>
#include <string_view>

namespace curvana::render {

// What one point becomes.
enum class PenFamily : uint8_t {
    Dot,             // a dot at the point
    Connect,         // line or rectangle from the previous point (codes 0..14)
    PreviousCircle,  // circle or ellipse about the previous point through the point
    Radiate,         // line from a fixed anchor to the point
    FixedLine,       // stroke of fixed size centred on the point
    FixedCircle,     // circle or ellipse of fixed size centred on the point
};

// Size word of a fixed shape: picks ShapeDivisorLarge, ...Medium or ...Small.
enum class ShapeSize : uint8_t { None, Large, Medium, Small };

// Direction of a fixed stroke. The "Line hor." entries draw a vertical stroke and the
// "Line vert." entries a horizontal one; the names are the list's.
enum class Stroke : uint8_t { None, Vertical, Horizontal, Backslash, Slash };

// One coordinate of a radiate anchor: 0, the figure centre, or the far window edge (W or H).
enum class AnchorAt : uint8_t { Zero, Centre, Far };

struct PenShape {
    PenFamily family = PenFamily::Dot;
    ShapeSize size = ShapeSize::None;
    Stroke stroke = Stroke::None;
    AnchorAt anchorX = AnchorAt::Zero;
    AnchorAt anchorY = AnchorAt::Zero;
    bool hasAspect = false;
    double aspect = 1.0;  // height / width of circles and ellipses
};

struct PenStyle {
    std::string_view text;
    int16_t code;
    PenShape shape;
};

inline constexpr int16_t kDotPenCode = -1;
inline constexpr int kPenStyleCount = 111;

// The whole list; an entry's index is its list position.
std::span<const PenStyle> penStyles() noexcept;

// The entry that carries the code, or nullptr when no entry does (-28, 5, 500, ...).
// Constant time: a table indexed by the code.
const PenStyle* penStyleForCode(int code) noexcept;

}  // namespace curvana::render
