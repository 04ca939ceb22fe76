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
enum class FrameRow { Minimum, Maximum, Effect, Contrast, Randomize };
struct FrameRowSpec {
    FrameRow row;
    std::string_view suffix;  // of the control names: "Minimum" gives scrRedMinimum
    std::string_view caption;
};
inline constexpr std::array<FrameRowSpec, 5> kFrameRows = {{
    {FrameRow::Minimum, "Minimum", "Mi&nimum"},
    {FrameRow::Maximum, "Maximum", "Ma&ximum"},
    {FrameRow::Effect, "Effect", "&Effect"},
    {FrameRow::Contrast, "Contrast", "&Contrast"},
    {FrameRow::Randomize, "Randomize", "&Randomize"},
}};
inline constexpr int kFrameRowTop = 300, kFrameRowPitch = 360, kFrameRowHeight = 285;
inline constexpr int kFrameLabelLeft = 120, kFrameLabelWidth = 900;
inline constexpr int kFrameControlLeft = 1050, kFrameControlWidth = 1845;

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
    {"lblXstep", ControlKind::Label, "&dx:", "", {120, 4530, 300, 285}},
    {"txtXstep", ControlKind::Text, "", "", {420, 4515, 600, 300}},
    {"lblYstep", ControlKind::Label, "dy:", "", {1140, 4530, 300, 285}},
    {"txtYstep", ControlKind::Text, "", "", {1440, 4515, 600, 300}},
    {"lblWidth", ControlKind::Label, "&Width:", "", {2160, 4530, 540, 285}},
    {"txtWidth", ControlKind::Text, "", "", {2700, 4515, 600, 300}},
    {"cmdColorBackground", ControlKind::Button, "Draw &background", "", {3420, 4500, 1800, 330}},
}};

inline constexpr std::string_view kBackgroundCaption = "Draw &background";
inline constexpr std::string_view kStopDrawingCaption = "&Stop drawing";

}  // namespace curvana::ui
