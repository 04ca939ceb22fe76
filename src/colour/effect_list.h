#pragma once
// The texts of the colour effect list, in list order: the list position is the Effect index.

#include <array>
#include <string_view>

#include "colour/colour_effects.h"

namespace curvana::colour {

// clang-format off
inline constexpr std::array<std::string_view, kColourEffectCount> kColourEffectNames = {
    /*  0 */ "Self-colored",
    /*  1 */ "Color effect 1",  "Color effect 2",  "Color effect 3",  "Color effect 4",
    /*  5 */ "Color effect 5",  "Color effect 6",  "Color effect 7",  "Color effect 8",
    /*  9 */ "Color effect 9",  "Color effect 10", "Color effect 11", "Color effect 12",
    /* 13 */ "Color effect 13", "Color effect 14", "Color effect 15", "Color effect 16",
    /* 17 */ "Color effect 17", "Color effect 18", "Color effect 19", "Color effect 20",
    /* 21 */ "Color effect 21", "Color effect 22", "Color effect 23", "Color effect 24",
    /* 25 */ "Color effect 25", "Color effect 26", "Color effect 27", "Color effect 28",
    /* 29 */ "Color effect 29", "Color effect 30", "Color effect 31", "Color effect 32",
    /* 33 */ "Color effect 33", "Color effect 34", "Color effect 35", "Color effect 36",
    /* 37 */ "Color effect 37", "Color effect 38", "Color effect 39", "Color effect 40",
    /* 41 */ "Color effect 41", "Color effect 42", "Color effect 43", "Color effect 44",
    /* 45 */ "Color effect 45", "Color effect 46", "Color effect 47", "Color effect 48",
    /* 49 */ "Color effect 49", "Color effect 50", "Color effect 51", "Color effect 52",
    /* 53 */ "Color effect 53", "Color effect 54", "Color effect 55", "Color effect 56",
    /* 57 */ "Color effect 57", "Color effect 58", "Color effect 59", "Color effect 60",
    /* 61 */ "Two color effect 1", "Two color effect 2", "Two color effect 3",
    /* 64 */ "Two color effect 4", "Two color effect 5", "Two color effect 6",
    /* 67 */ "Two color effect 7", "Two color effect 8", "Two color effect 9",
    /* 70 */ "Two color effect 10",
    /* 71 */ "Two color square 1", "Two color square 2", "Two color square 3",
    /* 74 */ "Two color square 4",
    /* 75 */ "Two color diagonal 1", "Two color diagonal 2",
    /* 77 */ "Two color vertical", "Two color horisontal",
    /* 79 */ "Two color vert. line", "Two color hor. line",
    /* 81 */ "Two color cross", "Two color double sq.",
    /* 83 */ "Two color triangle 1", "Two color triangle 2", "Two color triangle 3",
    /* 86 */ "Two color triangle 4",
    /* 87 */ "Random",
};
// clang-format on

}  // namespace curvana::colour
