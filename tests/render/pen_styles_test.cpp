/*
 * Checks the pen style list: its size of 111 entries, the text and code at the first and last
 * positions of each group, that penStyleForCode finds each entry again by its code, and that codes
 * in the gaps between groups or far outside them find nothing.
 */
#include "render/pen_styles.h"

#include <gtest/gtest.h>

#include <climits>

namespace curvana::render {
namespace {

TEST(PenStyleList, EntriesAtTheBoundariesOfEachGroup) {
    struct Case {
        int position;
        const char* text;
        int code;
    };
    // Codes run downward through the negative groups with gaps: -28 is skipped between left/middle
    // (-27) and right/middle (-29). Codes 5, 6, 12 and 13 fall between the line, rectangle and
    // fill entries.
    const Case cases[] = {
        {0, "Dot", -1},
        {1, "Line", 0},
        {5, "Line -..", 4},
        {6, "Rectangle", 7},
        {10, "Rectangle -..", 11},
        {11, "Rectangle Fill", 14},
        {12, "Circle", -2},
        {13, "Ellipse hor. 1", -3},
        {21, "Ellipse hor. 9", -11},
        {22, "Ellipse hor. 0", -12},
        {23, "Ellipse vert. 1", -13},
        {32, "Ellipse vert. 0", -22},
        {33, "Radiate from centre", -23},
        {37, "Radiate left/middle", -27},
        {38, "Radiate right/middle", -29},
        {41, "Radiate right/down", -32},
        {42, "Line hor. large", -33},
        {45, "Line vert. large", -36},
        {48, "Line \\ large", -39},
        {53, "Line / small", -44},
        {54, "Circle large", -45},
        {56, "Circle small", -47},
        {57, "Ellipse hor. large 1", -48},
        {71, "Ellipse hor. small 5", -62},
        {83, "Ellipse hor. small 9", -74},
        {84, "Ellipse vert. large 1", -75},
        {109, "Ellipse vert. med. 9", -100},
        {110, "Ellipse vert. small 9", -101},
    };
    const auto list = penStyles();
    ASSERT_EQ(list.size(), 111u);
    for (const Case& c : cases) {
        EXPECT_EQ(list[c.position].text, c.text) << "position " << c.position;
        EXPECT_EQ(list[c.position].code, c.code) << "position " << c.position;
    }
}

TEST(PenStyleList, EveryCodeLeadsBackToItsEntry) {
    for (const PenStyle& style : penStyles()) {
        // Addresses are compared, not texts, so penStyleForCode must point into the same storage
        // that penStyles returns.
        EXPECT_EQ(penStyleForCode(style.code), &style) << style.text;
    }
}

TEST(PenStyleList, CodesThatNoEntryCarriesFindNothing) {
    // INT_MIN and INT_MAX, outside the 16-bit range, must find nothing instead of being narrowed
    // onto a code some entry carries.
    for (int code :
         {-28, 5, 6, 12, 13, 15, 500, -102, -1000, SHRT_MIN, SHRT_MAX, INT_MIN, INT_MAX}) {
        EXPECT_EQ(penStyleForCode(code), nullptr) << code;
    }
}

}  // namespace
}  // namespace curvana::render
