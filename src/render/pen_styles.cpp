/*
 * Holds the parameter window's pen style list, giving each entry's text, its item code and the
 * shape that PenPlotter::VortaPSet draws for it, and looks entries up by code. Small constexpr
 * builders fill in each PenShape, so the list reads as one row per entry. A lookup table built at
 * compile time maps every code in -101..14 to its list position. static_asserts check the
 * numbering when the program is built. penStyles() hands out the list in order, and
 * penStyleForCode() turns a stored Penstyle code back into its entry, or null.
 */
#include "render/pen_styles.h"

#include <array>

namespace curvana::render {

namespace {

// The default PenShape is the shape the list gives "Dot" at position 0; VortaPSet plots that pen
// as a single dot without ever reading the shape.
constexpr PenShape dot() {
    return {};
}
// Joins the previous point to the new one. connectFromPrevious derives the look from the code
// alone: code % 7 is the DrawStyle, codes below 7 draw a line, 7..13 an outlined rectangle and 14
// a filled one. For example, code 9 gives 9 % 7 = 2, a dotted Box.
constexpr PenShape connect() {
    return {.family = PenFamily::Connect};
}
// A circle centred on the previous point that passes through the new point;
// drawCircleAboutPrevious takes the radius as the square root of the squared distance and fails
// when that distance overflows 32 bits.
constexpr PenShape circleAbout() {
    return {.family = PenFamily::PreviousCircle};
}
// As circleAbout, with aspect being height / width as Circle takes it, so values below 1 give an
// ellipse wider than tall.
constexpr PenShape ellipseAbout(double aspect) {
    return {.family = PenFamily::PreviousCircle, .hasAspect = true, .aspect = aspect};
}
// Before each line VortaPSet moves the previous point to an anchor chosen per axis: Zero is 0,
// Centre is the figure centre, and Far is the drawing's outer Width() or Height() rounded to whole
// twips. It then draws a solid line to the point, as code 0 would.
constexpr PenShape radiate(AnchorAt x, AnchorAt y) {
    return {.family = PenFamily::Radiate, .anchorX = x, .anchorY = y};
}
// The segment is centred on the point. Its half-length h is the drawing's Height() divided by the
// figure's divisor for this size, and the stroke picks the direction from strokeStart. A divisor
// of 0 makes VortaPSet return false.
constexpr PenShape fixedLine(Stroke stroke, ShapeSize size) {
    return {.family = PenFamily::FixedLine, .size = size, .stroke = stroke};
}
// The radius is the drawing's Width() divided by the size's divisor, taken as an absolute value,
// so a negative divisor still gives a positive radius.
constexpr PenShape fixedCircle(ShapeSize size) {
    return {.family = PenFamily::FixedCircle, .size = size};
}
// Digit N of a fixed horizontal ellipse: aspect (10 - N) / 10, from 0.9 for 1 to 0.1 for 9.
constexpr PenShape fixedEllipseHor(ShapeSize size, int digit) {
    // For example, digit 3 gives 7 / 10 = 0.7, an ellipse 0.7 times as high as it is wide.
    return {.family = PenFamily::FixedCircle,
            .size = size,
            .hasAspect = true,
            .aspect = (10 - digit) / 10.0};
}
// Digit N of a fixed vertical ellipse: aspect 10 / (10 - N), from 1/0.9 for 1 to 10 for 9.
constexpr PenShape fixedEllipseVert(ShapeSize size, int digit) {
    // The list passes only the digits 1 through 9, so the divisor 10 - digit stays between 1 and
    // 9. For example, digit 3 gives 10 / 7, about 1.43.
    return {.family = PenFamily::FixedCircle,
            .size = size,
            .hasAspect = true,
            .aspect = 10.0 / (10 - digit)};
}

// The list in list order; the comment gives each entry's position. The ellipses about the
// previous point keep their own aspects: 0.51 (not 0.5) for "Ellipse hor. 5", 0.01 for
// "Ellipse hor. 0", and 100 for "Ellipse vert. 0".
constexpr std::array<PenStyle, kPenStyleCount> kPenStyles{{
    {"Dot", -1, dot()},                                                          // 0
    {"Line", 0, connect()},                                                      // 1
    {"Line -", 1, connect()},                                                    // 2
    {"Line .", 2, connect()},                                                    // 3
    {"Line -.", 3, connect()},                                                   // 4
    {"Line -..", 4, connect()},                                                  // 5
    {"Rectangle", 7, connect()},                                                 // 6
    {"Rectangle -", 8, connect()},                                               // 7
    {"Rectangle .", 9, connect()},                                               // 8
    {"Rectangle -.", 10, connect()},                                             // 9
    {"Rectangle -..", 11, connect()},                                            // 10
    {"Rectangle Fill", 14, connect()},                                           // 11
    {"Circle", -2, circleAbout()},                                               // 12
    {"Ellipse hor. 1", -3, ellipseAbout(0.9)},                                   // 13
    {"Ellipse hor. 2", -4, ellipseAbout(0.8)},                                   // 14
    {"Ellipse hor. 3", -5, ellipseAbout(0.7)},                                   // 15
    {"Ellipse hor. 4", -6, ellipseAbout(0.6)},                                   // 16
    {"Ellipse hor. 5", -7, ellipseAbout(0.51)},                                  // 17
    {"Ellipse hor. 6", -8, ellipseAbout(0.4)},                                   // 18
    {"Ellipse hor. 7", -9, ellipseAbout(0.3)},                                   // 19
    {"Ellipse hor. 8", -10, ellipseAbout(0.2)},                                  // 20
    {"Ellipse hor. 9", -11, ellipseAbout(0.1)},                                  // 21
    {"Ellipse hor. 0", -12, ellipseAbout(0.01)},                                 // 22
    {"Ellipse vert. 1", -13, ellipseAbout(1 / 0.9)},                             // 23
    {"Ellipse vert. 2", -14, ellipseAbout(1 / 0.8)},                             // 24
    {"Ellipse vert. 3", -15, ellipseAbout(1 / 0.7)},                             // 25
    {"Ellipse vert. 4", -16, ellipseAbout(1 / 0.6)},                             // 26
    {"Ellipse vert. 5", -17, ellipseAbout(2)},                                   // 27
    {"Ellipse vert. 6", -18, ellipseAbout(1 / 0.4)},                             // 28
    {"Ellipse vert. 7", -19, ellipseAbout(1 / 0.3)},                             // 29
    {"Ellipse vert. 8", -20, ellipseAbout(5)},                                   // 30
    {"Ellipse vert. 9", -21, ellipseAbout(10)},                                  // 31
    {"Ellipse vert. 0", -22, ellipseAbout(100)},                                 // 32
    {"Radiate from centre", -23, radiate(AnchorAt::Centre, AnchorAt::Centre)},   // 33
    {"Radiate left/upper", -24, radiate(AnchorAt::Zero, AnchorAt::Zero)},        // 34
    {"Radiate middle/upper", -25, radiate(AnchorAt::Centre, AnchorAt::Zero)},    // 35
    {"Radiate right/upper", -26, radiate(AnchorAt::Far, AnchorAt::Zero)},        // 36
    {"Radiate left/middle", -27, radiate(AnchorAt::Zero, AnchorAt::Centre)},     // 37
    {"Radiate right/middle", -29, radiate(AnchorAt::Far, AnchorAt::Centre)},     // 38
    {"Radiate left/down", -30, radiate(AnchorAt::Zero, AnchorAt::Far)},          // 39
    {"Radiate middle/down", -31, radiate(AnchorAt::Centre, AnchorAt::Far)},      // 40
    {"Radiate right/down", -32, radiate(AnchorAt::Far, AnchorAt::Far)},          // 41
    {"Line hor. large", -33, fixedLine(Stroke::Vertical, ShapeSize::Large)},     // 42
    {"Line hor. med.", -34, fixedLine(Stroke::Vertical, ShapeSize::Medium)},     // 43
    {"Line hor. small", -35, fixedLine(Stroke::Vertical, ShapeSize::Small)},     // 44
    {"Line vert. large", -36, fixedLine(Stroke::Horizontal, ShapeSize::Large)},  // 45
    {"Line vert. med.", -37, fixedLine(Stroke::Horizontal, ShapeSize::Medium)},  // 46
    {"Line vert. small", -38, fixedLine(Stroke::Horizontal, ShapeSize::Small)},  // 47
    {"Line \\ large", -39, fixedLine(Stroke::Backslash, ShapeSize::Large)},      // 48
    {"Line \\ med.", -40, fixedLine(Stroke::Backslash, ShapeSize::Medium)},      // 49
    {"Line \\ small", -41, fixedLine(Stroke::Backslash, ShapeSize::Small)},      // 50
    {"Line / large", -42, fixedLine(Stroke::Slash, ShapeSize::Large)},           // 51
    {"Line / med.", -43, fixedLine(Stroke::Slash, ShapeSize::Medium)},           // 52
    {"Line / small", -44, fixedLine(Stroke::Slash, ShapeSize::Small)},           // 53
    {"Circle large", -45, fixedCircle(ShapeSize::Large)},                        // 54
    {"Circle med.", -46, fixedCircle(ShapeSize::Medium)},                        // 55
    {"Circle small", -47, fixedCircle(ShapeSize::Small)},                        // 56
    {"Ellipse hor. large 1", -48, fixedEllipseHor(ShapeSize::Large, 1)},         // 57
    {"Ellipse hor. med. 1", -49, fixedEllipseHor(ShapeSize::Medium, 1)},         // 58
    {"Ellipse hor. small 1", -50, fixedEllipseHor(ShapeSize::Small, 1)},         // 59
    {"Ellipse hor. large 2", -51, fixedEllipseHor(ShapeSize::Large, 2)},         // 60
    {"Ellipse hor. med. 2", -52, fixedEllipseHor(ShapeSize::Medium, 2)},         // 61
    {"Ellipse hor. small 2", -53, fixedEllipseHor(ShapeSize::Small, 2)},         // 62
    {"Ellipse hor. large 3", -54, fixedEllipseHor(ShapeSize::Large, 3)},         // 63
    {"Ellipse hor. med. 3", -55, fixedEllipseHor(ShapeSize::Medium, 3)},         // 64
    {"Ellipse hor. small 3", -56, fixedEllipseHor(ShapeSize::Small, 3)},         // 65
    {"Ellipse hor. large 4", -57, fixedEllipseHor(ShapeSize::Large, 4)},         // 66
    {"Ellipse hor. med. 4", -58, fixedEllipseHor(ShapeSize::Medium, 4)},         // 67
    {"Ellipse hor. small 4", -59, fixedEllipseHor(ShapeSize::Small, 4)},         // 68
    {"Ellipse hor. large 5", -60, fixedEllipseHor(ShapeSize::Large, 5)},         // 69
    {"Ellipse hor. med. 5", -61, fixedEllipseHor(ShapeSize::Medium, 5)},         // 70
    {"Ellipse hor. small 5", -62, fixedEllipseHor(ShapeSize::Small, 5)},         // 71
    {"Ellipse hor. large 6", -63, fixedEllipseHor(ShapeSize::Large, 6)},         // 72
    {"Ellipse hor. med. 6", -64, fixedEllipseHor(ShapeSize::Medium, 6)},         // 73
    {"Ellipse hor. small 6", -65, fixedEllipseHor(ShapeSize::Small, 6)},         // 74
    {"Ellipse hor. large 7", -66, fixedEllipseHor(ShapeSize::Large, 7)},         // 75
    {"Ellipse hor. med. 7", -67, fixedEllipseHor(ShapeSize::Medium, 7)},         // 76
    {"Ellipse hor. small 7", -68, fixedEllipseHor(ShapeSize::Small, 7)},         // 77
    {"Ellipse hor. large 8", -69, fixedEllipseHor(ShapeSize::Large, 8)},         // 78
    {"Ellipse hor. med. 8", -70, fixedEllipseHor(ShapeSize::Medium, 8)},         // 79
    {"Ellipse hor. small 8", -71, fixedEllipseHor(ShapeSize::Small, 8)},         // 80
    {"Ellipse hor. large 9", -72, fixedEllipseHor(ShapeSize::Large, 9)},         // 81
    {"Ellipse hor. med. 9", -73, fixedEllipseHor(ShapeSize::Medium, 9)},         // 82
    {"Ellipse hor. small 9", -74, fixedEllipseHor(ShapeSize::Small, 9)},         // 83
    {"Ellipse vert. large 1", -75, fixedEllipseVert(ShapeSize::Large, 1)},       // 84
    {"Ellipse vert. med. 1", -76, fixedEllipseVert(ShapeSize::Medium, 1)},       // 85
    {"Ellipse vert. small 1", -77, fixedEllipseVert(ShapeSize::Small, 1)},       // 86
    {"Ellipse vert. large 2", -78, fixedEllipseVert(ShapeSize::Large, 2)},       // 87
    {"Ellipse vert. med. 2", -79, fixedEllipseVert(ShapeSize::Medium, 2)},       // 88
    {"Ellipse vert. small 2", -80, fixedEllipseVert(ShapeSize::Small, 2)},       // 89
    {"Ellipse vert. large 3", -81, fixedEllipseVert(ShapeSize::Large, 3)},       // 90
    {"Ellipse vert. med. 3", -82, fixedEllipseVert(ShapeSize::Medium, 3)},       // 91
    {"Ellipse vert. small 3", -83, fixedEllipseVert(ShapeSize::Small, 3)},       // 92
    {"Ellipse vert. large 4", -84, fixedEllipseVert(ShapeSize::Large, 4)},       // 93
    {"Ellipse vert. med. 4", -85, fixedEllipseVert(ShapeSize::Medium, 4)},       // 94
    {"Ellipse vert. small 4", -86, fixedEllipseVert(ShapeSize::Small, 4)},       // 95
    {"Ellipse vert. large 5", -87, fixedEllipseVert(ShapeSize::Large, 5)},       // 96
    {"Ellipse vert. med. 5", -88, fixedEllipseVert(ShapeSize::Medium, 5)},       // 97
    {"Ellipse vert. small 5", -89, fixedEllipseVert(ShapeSize::Small, 5)},       // 98
    {"Ellipse vert. large 6", -90, fixedEllipseVert(ShapeSize::Large, 6)},       // 99
    {"Ellipse vert. med. 6", -91, fixedEllipseVert(ShapeSize::Medium, 6)},       // 100
    {"Ellipse vert. small 6", -92, fixedEllipseVert(ShapeSize::Small, 6)},       // 101
    {"Ellipse vert. large 7", -93, fixedEllipseVert(ShapeSize::Large, 7)},       // 102
    {"Ellipse vert. med. 7", -94, fixedEllipseVert(ShapeSize::Medium, 7)},       // 103
    {"Ellipse vert. small 7", -95, fixedEllipseVert(ShapeSize::Small, 7)},       // 104
    {"Ellipse vert. large 8", -96, fixedEllipseVert(ShapeSize::Large, 8)},       // 105
    {"Ellipse vert. med. 8", -97, fixedEllipseVert(ShapeSize::Medium, 8)},       // 106
    {"Ellipse vert. small 8", -98, fixedEllipseVert(ShapeSize::Small, 8)},       // 107
    {"Ellipse vert. large 9", -99, fixedEllipseVert(ShapeSize::Large, 9)},       // 108
    {"Ellipse vert. med. 9", -100, fixedEllipseVert(ShapeSize::Medium, 9)},      // 109
    {"Ellipse vert. small 9", -101, fixedEllipseVert(ShapeSize::Small, 9)},      // 110
}};

// Item codes run from -101 to 14; the lookup table maps code - kLowestCode to a list position.
constexpr int kLowestCode = -101;
// 14 is the code of "Rectangle Fill", the highest code in the list.
constexpr int kHighestCode = 14;
// This marks table slots that no entry carries. It fits int8_t and can never be a list position.
constexpr int kNoEntry = -1;

// Every slot starts as kNoEntry, and then each position writes itself into slot code -
// kLowestCode. If two entries shared a code, the later one would overwrite the earlier, and
// codesAreUnique below detects exactly that. The int8_t slots need every position to stay below
// 128.
constexpr auto makeIndexByCode() {
    // There is one slot per code from -101 to 14, which is 14 - (-101) + 1 = 116 slots.
    std::array<int8_t, kHighestCode - kLowestCode + 1> index{};
    for (auto& slot : index) slot = kNoEntry;
    for (int pos = 0; pos < kPenStyleCount; ++pos) {
        index[kPenStyles[pos].code - kLowestCode] = static_cast<int8_t>(pos);
    }
    return index;
}
// Because the table is computed at compile time, a lookup at run time costs one subtraction and
// one load.
constexpr auto kIndexByCode = makeIndexByCode();

// Build-time checks of the list's numbering: from position 12 on the codes count down, one
// per position, with -28 left out; no code is carried twice.
constexpr bool codesFollowPositions() {
    // Entries 0..11 keep their own codes (-1, and 0..14 with gaps), so the counting rule starts at
    // position 12.
    for (int pos = 12; pos < kPenStyleCount; ++pos) {
        // Up to position 37 the code is -(pos - 10); after the gap at -28 it is -(pos - 9). For
        // example, position 12 expects -2, 37 expects -27, 38 expects -29 and 110 expects -101.
        const int expected = pos <= 37 ? -(pos - 10) : -(pos - 9);
        if (kPenStyles[pos].code != expected) return false;
    }
    return true;
}
constexpr bool codesAreUnique() {
    // Overwritten slots count only once, so any shared code leaves fewer filled slots than there
    // are entries.
    int count = 0;
    for (const int8_t slot : kIndexByCode) count += slot != kNoEntry;
    return count == kPenStyleCount;
}
// If any of these checks fails, the build stops, so a change to the list that breaks its numbering
// cannot be compiled.
static_assert(codesFollowPositions());
static_assert(codesAreUnique());
// No entry carries -28, so penStyleForCode returns null for it.
static_assert(kIndexByCode[-28 - kLowestCode] == kNoEntry);
// VortaPSet's fast path and plotsPlainDots compare Penstyle with kDotPenCode, so the dot entry
// must carry exactly that code.
static_assert(kPenStyles[0].code == kDotPenCode);

}  // namespace

// The span views the constexpr table, which has static storage and lives for the whole program,
// and lists the entries in list order.
std::span<const PenStyle> penStyles() noexcept {
    return kPenStyles;
}

// Returns null for every code that no entry carries: anything outside -101..14, -28, and the
// unused 5, 6, 12 and 13. VortaPSet then plots such a point as a plain dot.
const PenStyle* penStyleForCode(int code) noexcept {
    // Checking the range first keeps code - kLowestCode within the table's slots.
    if (code < kLowestCode || code > kHighestCode) return nullptr;
    // For example, code 14 reads slot 14 + 101 = 115, which holds position 11, and code -101 reads
    // slot 0, which holds position 110.
    const int pos = kIndexByCode[code - kLowestCode];
    return pos == kNoEntry ? nullptr : &kPenStyles[pos];
}

}  // namespace curvana::render
