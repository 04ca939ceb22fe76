/*
 * Checks the two fixed option lists of the render pen code against tables written out here: each
 * entry's text and code at its position, and that listPositionOf maps a code back to that
 * position, or to -1 when no entry carries it.
 */
#include "render/pen_lists.h"

#include <gtest/gtest.h>

#include <set>

namespace curvana::render {
namespace {

TEST(PenLists, PenModeEntriesCarryTheirDrawModes) {
    struct Row {
        int position;
        std::string_view text;
        int drawMode;
    };
    const Row rows[] = {{0, "Copy Pen", 13},     {1, "Not Copy Pen", 4},   {2, "Invert", 6},
                        {3, "Merge Pen", 15},    {4, "Merge Pen Not", 14}, {5, "Merge Not Pen", 12},
                        {6, "Not Merge Pen", 2}, {7, "XOR Pen", 7},        {8, "Not XOR Pen", 10},
                        {9, "Mask Pen", 9},      {10, "Mask Pen Not", 5},  {11, "Mask Not Pen", 3},
                        {12, "Not Mask Pen", 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(kPenModeList[static_cast<std::size_t>(r.position)].text, r.text);
        EXPECT_EQ(kPenModeList[static_cast<std::size_t>(r.position)].code, r.drawMode);
        // listPositionOf must invert the list, so each row's drawMode leads back to that row's
        // position; two entries sharing a code would fail here.
        EXPECT_EQ(listPositionOf(kPenModeList, r.drawMode), r.position);
    }
    // Blackness, Nop and Whiteness are not offered.
    for (int mode : {1, 11, 16, 0, 17}) EXPECT_EQ(listPositionOf(kPenModeList, mode), -1);
}

TEST(PenLists, PatternEntriesCarryTheirFillStyles) {
    const std::string_view texts[] = {"Transparent", "Solid",         "Horisontal",
                                      "Vertical",    "Diagonal Up",   "Diagonal Down",
                                      "Cross",       "Diagonal Cross"};
    // The fill style codes are not in list order: Transparent at position 0 carries 1 and Solid at
    // position 1 carries 0.
    const int styles[] = {1, 0, 2, 3, 4, 5, 6, 7};
    for (std::size_t i = 0; i < kPatternList.size(); ++i) {
        EXPECT_EQ(kPatternList[i].text, texts[i]);
        EXPECT_EQ(kPatternList[i].code, styles[i]);
        EXPECT_EQ(listPositionOf(kPatternList, styles[i]), static_cast<int>(i));
    }
    EXPECT_EQ(listPositionOf(kPatternList, 8), -1);
    // listPositionOf is usable in a constant expression, so this lookup is also checked at compile
    // time.
    static_assert(listPositionOf(kPatternList, 0) == 1);
}

}  // namespace
}  // namespace curvana::render
