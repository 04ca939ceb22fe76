#pragma once
// The "Colors" dialog's designed layout, in twips (15 per pixel), as tables.

#include <array>
#include <string_view>

#include "colour/dialog_rules.h"

namespace curvana::ui {

struct TwipsRect {
    int left, top, width, height;
};

inline constexpr int kColoursWidth = 6240;
inline constexpr int kColoursHeight = 4875;
inline constexpr int kColoursLeft = 500, kColoursTop = 500;
// The sample's dots are drawn this wide (pixels) as designed; 1 switches the sample off.
inline constexpr int kSamplePenWidth = 5;

// The three channel frames; the names of their controls begin with the channel's name.
struct ChannelFrame {
    std::string_view name;  // "Red": scrRedMinimum, cboRedEffect, lblRedMinimum, ...
    std::string_view caption;
    TwipsRect rect;
};
inline constexpr std::array<ChannelFrame, 3> kChannelFrames = {{
    {"Red", "Red", {60, 60, 3015, 2175}},
    {"Green", "Green", {3180, 60, 3015, 2175}},
    {"Blue", "Blue", {60, 2280, 3015, 2175}},
}};

// The rows of a frame, top to bottom: a label and its slider or list, placed in the frame.
struct FrameRowSpec {
    bool effectList;               // else a slider
    colour::ChannelSlider slider;  // which one
    std::string_view suffix;       // of the control names: "Minimum" gives scrRedMinimum
    std::string_view caption;
};
inline constexpr std::array<FrameRowSpec, 5> kFrameRows = {{
    {false, colour::ChannelSlider::Minimum, "Minimum", "Mi&nimum"},
    {false, colour::ChannelSlider::Maximum, "Maximum", "Ma&ximum"},
    {true, {}, "Effect", "&Effect"},
    {false, colour::ChannelSlider::Contrast, "Contrast", "&Contrast"},
    {false, colour::ChannelSlider::Randomize, "Randomize", "&Randomize"},
}};
inline constexpr int kFrameRowTop = 300, kFrameRowPitch = 360, kFrameRowHeight = 285;
inline constexpr int kFrameLabelLeft = 120, kFrameLabelWidth = 930;
// The effect list takes the row's width; a slider leaves room at its right for its value
// (lblRedMinimumValue), which follows it as it moves.
inline constexpr int kFrameControlLeft = 1095, kFrameControlWidth = 1800;
inline constexpr int kFrameSliderWidth = 1410;
inline constexpr int kFrameValueLeft = 2535, kFrameValueWidth = 360;

// The controls outside the frames: beside the sample and along the lower edge.
enum class ControlKind { Check, Button, Label, Text };
struct DialogControl {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    std::string_view toolTip;
    TwipsRect rect;
};
inline constexpr std::array<DialogControl, 13> kDialogControls = {{
    {"chkReverseX",
     ControlKind::Check,
     "X &Mirror",
     "Mirror in x-direction",
     {5250, 2320, 975, 255}},
    {"chkReverseY",
     ControlKind::Check,
     "Y Mirror",
     "Mirror in y-direction",
     {5250, 2600, 975, 255}},
    {"chkRotate",
     ControlKind::Check,
     "X <-> Y",
     "Switch x and y coordinates",
     {5250, 2880, 975, 255}},
    {"cmdPalette", ControlKind::Button, "&Palette...", "", {5280, 3240, 915, 330}},
    {"cmdColorOK", ControlKind::Button, "OK", "", {5280, 3660, 915, 330}},
    {"cmdColorAnnuller", ControlKind::Button, "Cancel", "", {5280, 4080, 915, 330}},
    // dx and dy show a step of up to 7 digits whole ("-123456.7"), Width any 16-bit number.
    {"lblXstep", ControlKind::Label, "&dx:", "", {120, 4530, 300, 285}},
    {"txtXstep", ControlKind::Text, "", "", {420, 4515, 1095, 300}},
    {"lblYstep", ControlKind::Label, "dy:", "", {1635, 4530, 300, 285}},
    {"txtYstep", ControlKind::Text, "", "", {1935, 4515, 1095, 300}},
    {"lblWidth", ControlKind::Label, "&Width:", "", {3150, 4530, 540, 285}},
    {"txtWidth", ControlKind::Text, "", "", {3735, 4515, 780, 300}},
    {"cmdColorBackground", ControlKind::Button, "Draw &background", "", {4635, 4500, 1560, 330}},
}};

inline constexpr std::string_view kBackgroundCaption = "Draw &background";
inline constexpr std::string_view kStopDrawingCaption = "&Stop drawing";

}  // namespace curvana::ui
