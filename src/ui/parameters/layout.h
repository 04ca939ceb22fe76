/*
 * Fixed tables describe the parameter window, in twips. They cover the rows of X/Y fields with
 * their labels; every other control with its kind, caption, rectangle and optional tooltip; the
 * sliders of sliders mode with their ranges and scale; and the designed sizes of the parameter
 * window, the drawing window and the progress line. Other code finds entries by control name or by
 * Field. For example, the label-clearing table uses these label names, and sliders mode walks
 * kSliders in order.
 */
#pragma once
// The parameter window's designed layout, in twips (15 per pixel), as tables.

#include <array>
#include <string_view>

#include "base/fields.h"

namespace curvana::ui {

// One row of X/Y parameter fields with its label.
struct ParameterRow {
    // This is the control name that the rest of the window looks the label up by; for example,
    // "Label13" is the amplitude row's label.
    std::string_view labelName;
    // An '&' marks the next letter as the keyboard mnemonic, as in "&Amplitude:" for Alt+A. The
    // last three rows have none.
    std::string_view caption;
    Field x, y;
    int top;     // of the fields; the label sits 60 lower
    int height;  // of the fields
};

// At 15 twips per pixel, the label starts 8 pixels in, the X fields at 68 pixels and the Y fields
// at 128 pixels.
inline constexpr int kRowLabelLeft = 120;
inline constexpr int kFieldLeftX = 1020;
inline constexpr int kFieldLeftY = 1920;
// The X and Y columns start 900 twips apart, so a 795-wide field leaves a gap of 105 twips (7
// pixels) before the next column.
inline constexpr int kFieldWidth = 795;
inline constexpr int kSliderHeight = 255;

using curvana::Field;
// The rows step 360 twips from 360 to 4680. For example, Label13's fields have their top at 360
// and the label sits at 420.
inline constexpr std::array<ParameterRow, 13> kParameterRows = {{
    {"Label13", "&Amplitude:", Field::AmplitudeX, Field::AmplitudeY, 360, 288},
    {"Label14", "&Frequency:", Field::FrequencyX, Field::FrequencyY, 720, 288},
    {"Label15", "Power &1:", Field::Power1X, Field::Power1Y, 1080, 288},
    {"Label16", "Power &2:", Field::Power2X, Field::Power2Y, 1440, 288},
    {"Label5", "&Rotation:", Field::RotationX, Field::RotationY, 1800, 285},
    {"Label6", "Stretc&h:", Field::StretchX, Field::StretchY, 2160, 285},
    {"Label7", "Ra&dius:", Field::RadiusX, Field::RadiusY, 2520, 285},
    {"Label8", "Offse&t:", Field::OffsetX, Field::OffsetY, 2880, 285},
    {"Label19", "Spiral fi&xed:", Field::SpiralFixedX, Field::SpiralFixedY, 3240, 285},
    {"Label20", "Spiral &move:", Field::SpiralMoveX, Field::SpiralMoveY, 3600, 285},
    {"Label17", "Vorta:", Field::VortaX, Field::VortaY, 3960, 288},
    {"Label21", "Vorta power:", Field::VortaPowerX, Field::VortaPowerY, 4320, 288},
    {"Label18", "Combine:", Field::CombineX, Field::CombineY, 4680, 288},
}};

// The rectangle holds a width and a height, not a right and a bottom edge. For example, Label1 at
// {1320, 60, 255, 195} spans 1320 to 1575.
struct Rect {
    int left, top, width, height;
};

// Kind tells which sort of widget an entry is: a label, a text field, a check box, a list or a
// button.
enum class Kind { Label, Text, Check, List, Button };

// Every other control of the window.
struct ControlSpec {
    std::string_view name;
    Kind kind;
    std::string_view caption;
    Rect rect;
    // The tooltip is empty unless it is given; only chkSliders and Command2 give one.
    std::string_view toolTip = {};
};

// Names here are what the code looks controls up by. For example, Command4, Command16, Command3
// and Command17 are the Save, Print, Clean and Autorun buttons, and Label12 is the label that
// persistent drawing writes its marker into.
inline constexpr ControlSpec kControls[] = {
    // Column headings and the two hidden labels.
    {"Label1", Kind::Label, "X", {1320, 60, 255, 195}},
    {"Label2", Kind::Label, "Y", {2220, 60, 255, 195}},
    {"Label11", Kind::Label, "", {1680, 0, 315, 315}},
    {"Label12", Kind::Label, "", {2520, 60, 315, 195}},
    // Pen and repetition.
    {"Label3", Kind::Label, "Pen Si&ze:", {120, 5100, 900, 255}},
    {"txtPenSize", Kind::Text, "", {1020, 5040, 795, 285}},
    {"txtPenStyleValue", Kind::Text, "", {1920, 5040, 795, 285}},
    {"Label4", Kind::Label, "Pen M&ode:", {120, 5460, 900, 255}},
    {"lstPenMode", Kind::List, "", {1020, 5400, 1695, 315}},
    {"lblPenstyle", Kind::Label, "Pen St&yle:", {120, 5880, 900, 255}},
    {"lstPenstyle", Kind::List, "", {1020, 5820, 1695, 315}},
    {"lblPattern", Kind::Label, "Pattern:", {120, 6300, 900, 255}},
    {"lstPattern", Kind::List, "", {1020, 6240, 1680, 315}},
    {"Label9", Kind::Label, "St&ep size:", {120, 6720, 900, 255}},
    {"txtStepSize", Kind::Text, "100", {1020, 6660, 650, 285}},
    {"Label10", Kind::Label, "T&imes:", {1740, 6720, 480, 255}},
    {"txtTimes", Kind::Text, "1", {2220, 6660, 480, 285}},
    // Option boxes.
    {"chkSliders",
     Kind::Check,
     "Sliders",
     {2820, 60, 855, 195},
     "Check this box if you prefer sliders instead of entering numbers"},
    {"chkXMirror", Kind::Check, "X Mirror", {2820, 420, 855, 195}},
    {"chkYMirror", Kind::Check, "Y Mirror", {2820, 780, 855, 195}},
    {"chkRotate", Kind::Check, "X <-> Y", {2820, 1140, 975, 195}},
    {"chkCentreMirror", Kind::Check, "Centre", {2820, 1500, 855, 195}},
    {"chkAltPower", Kind::Check, "Power", {2820, 1860, 855, 195}},
    {"chkAltSpiral", Kind::Check, "Spiral", {2820, 2220, 855, 195}},
    {"chkPropeller", Kind::Check, "Propeller", {2820, 2580, 915, 195}},
    {"chkSqueeze", Kind::Check, "Squeeze", {2820, 2940, 975, 195}},
    {"chkRibbon", Kind::Check, "Ribbon", {2820, 3300, 975, 195}},
    {"chkFlower", Kind::Check, "Flower", {2820, 3660, 975, 195}},
    // Buttons.
    {"Command6", Kind::Button, "&Backgnd", {2820, 4080, 855, 315}},
    {"Command7", Kind::Button, "&Color", {2820, 4500, 855, 315}},
    {"cmdInk", Kind::Button, "In&k", {2820, 4920, 855, 315}},
    {"Command4", Kind::Button, "&Save", {2820, 5400, 855, 315}},
    {"Command5", Kind::Button, "&Load", {2820, 5820, 855, 315}},
    {"Command16", Kind::Button, "&Print", {2820, 6240, 855, 315}},
    {"chkAutoClean", Kind::Check, "Auto Clean", {2820, 6600, 795, 375}},
    {"Command3", Kind::Button, "Clea&n", {2820, 7080, 855, 315}},
    {"Command8", Kind::Button, "&Undo", {2820, 7500, 855, 315}},
    {"Command9", Kind::Button, "Preser&ve", {2820, 7920, 855, 315}},
    {"Command1", Kind::Button, "Dra&w", {1860, 7080, 855, 315}},
    {"Command17", Kind::Button, "Autorun", {1860, 7500, 855, 315}},
    {"Command10", Kind::Button, "&?", {1860, 7920, 375, 315}},
    {"Command2", Kind::Button, "Exit", {2280, 7920, 435, 315}, "Exit Curvana"},
    {"Command11", Kind::Button, "&!", {0, 9000, 375, 315}},
    // Quadrant boxes around the preview area.
    {"Check1", Kind::Check, "", {120, 7080, 195, 195}},
    {"Check2", Kind::Check, "", {1460, 7080, 195, 195}},
    {"Check4", Kind::Check, "", {120, 8040, 195, 195}},
    {"Check3", Kind::Check, "", {1440, 8040, 195, 195}},
};

// The sliders that stand in for the fields in sliders mode: position = value * k.
struct SliderSpec {
    // This is the field that the slider replaces; sliders mode hides or shows the two as a pair.
    Field field;
    // Since a slider position is a whole number, k sets the value's step: k 10 gives steps of 0.1,
    // and k 1 gives whole numbers.
    int minimum, maximum, largeStep, initial, k;
};

// The table has 27 entries, and Pen Size is one of them. A lookup by field takes the first match.
inline constexpr SliderSpec kSliders[] = {
    {Field::AmplitudeX, 0, 50, 2, 10, 10},   {Field::AmplitudeY, 0, 50, 2, 10, 10},
    {Field::FrequencyX, 2, 50, 2, 2, 1},     {Field::FrequencyY, 2, 50, 2, 2, 1},
    {Field::PenSize, 1, 10, 1, 1, 1},        {Field::Power1X, 2, 30, 2, 10, 10},
    {Field::Power1Y, 2, 30, 2, 10, 10},      {Field::Power2X, 2, 30, 2, 10, 10},
    {Field::Power2Y, 2, 30, 2, 10, 10},      {Field::RadiusX, 1, 10, 2, 10, 10},
    {Field::RadiusY, 1, 10, 2, 10, 10},      {Field::RotationX, 0, 10, 2, 0, 10},
    {Field::RotationY, 0, 10, 2, 0, 10},     {Field::OffsetX, -10, 10, 2, 0, 10},
    {Field::OffsetY, -10, 10, 2, 0, 10},     {Field::SpiralFixedX, 0, 10, 2, 10, 10},
    {Field::SpiralFixedY, 0, 10, 2, 10, 10}, {Field::SpiralMoveX, 0, 10, 2, 10, 10},
    {Field::SpiralMoveY, 0, 10, 2, 10, 10},  {Field::StretchX, 0, 10, 2, 0, 10},
    {Field::StretchY, 0, 10, 2, 0, 10},      {Field::VortaX, 0, 50, 2, 0, 50},
    {Field::VortaY, 0, 50, 2, 0, 50},        {Field::VortaPowerX, 2, 30, 2, 10, 10},
    {Field::VortaPowerY, 2, 30, 2, 10, 10},  {Field::CombineX, 0, 10, 2, 0, 10},
    {Field::CombineY, 0, 10, 2, 0, 10},
};

// The designed window: 3750 x 8310 twips; the drawing window 8055 x 6990 at 1395, 1620.
inline constexpr int kParameterWindowWidth = 3750;
// The designed window is 250 x 554 pixels.
inline constexpr int kParameterWindowHeight = 8310;
// The designed drawing window is 537 x 466 pixels, placed 93 pixels from the left and 108 from the
// top.
inline constexpr Rect kDrawingWindowDesigned = {1395, 1620, 8055, 6990};

// The progress line of the drawing run.
inline constexpr int kProgressX = 1750;
// From top 7020 to bottom 8320 is 1300 twips, which at 15 twips per pixel is about 87 pixels.
inline constexpr int kProgressTop = 7020;
inline constexpr int kProgressBottom = 8320;

}  // namespace curvana::ui
