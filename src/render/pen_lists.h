#pragma once
// The pen mode and pattern lists of the parameter window: each entry's text and the surface
// value it stands for, in list order. The list position is what the window selects; the code is
// the item data that goes to the surface (DrawMode or FillStyle).

#include <array>
#include <string_view>

#include "render/drawing_surface.h"

namespace curvana::render {

struct ListEntry {
    std::string_view text;
    int code;
};

inline constexpr std::array<ListEntry, 13> kPenModeList{{
    {"Copy Pen", kCopyPen},
    {"Not Copy Pen", kNotCopyPen},
    {"Invert", kInvert},
    {"Merge Pen", kMergePen},
    {"Merge Pen Not", kMergePenNot},
    {"Merge Not Pen", kMergeNotPen},
    {"Not Merge Pen", kNotMergePen},
    {"XOR Pen", kXorPen},
    {"Not XOR Pen", kNotXorPen},
    {"Mask Pen", kMaskPen},
    {"Mask Pen Not", kMaskPenNot},
    {"Mask Not Pen", kMaskNotPen},
    {"Not Mask Pen", kNotMaskPen},
}};

// FillStyle: 0 solid, 1 transparent, 2..7 hatch patterns. "Horisontal" is the list's own text.
inline constexpr std::array<ListEntry, 8> kPatternList{{
    {"Transparent", 1},
    {"Solid", 0},
    {"Horisontal", 2},
    {"Vertical", 3},
    {"Diagonal Up", 4},
    {"Diagonal Down", 5},
    {"Cross", 6},
    {"Diagonal Cross", 7},
}};

// The list position of the entry carrying `code`, or -1 when no entry does.
template <std::size_t N>
constexpr int listPositionOf(const std::array<ListEntry, N>& list, int code) {
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace curvana::render
