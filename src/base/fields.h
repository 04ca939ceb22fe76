#pragma once
// The numeric text fields of the parameter window, named once for the whole program.
// The thirteen X/Y rows come first (X then Y for each row, in the window's row order),
// then the four pen and repetition fields.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace curvana {

enum class Field : int {
    AmplitudeX,
    AmplitudeY,
    FrequencyX,
    FrequencyY,
    Power1X,
    Power1Y,
    Power2X,
    Power2Y,
    RotationX,
    RotationY,
    StretchX,
    StretchY,
    RadiusX,
    RadiusY,
    OffsetX,
    OffsetY,
    SpiralFixedX,
    SpiralFixedY,
    SpiralMoveX,
    SpiralMoveY,
    VortaX,
    VortaY,
    VortaPowerX,
    VortaPowerY,
    CombineX,
    CombineY,
    PenSize,
    PenStyleValue,
    StepSize,
    Times,
};

inline constexpr std::size_t kFieldCount = 30;
inline constexpr std::size_t kParameterFieldCount = 26;  // the X/Y rows

// Control names, in the order of Field.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "txtAmplitudeX", "txtAmplitudeY",   "txtFrequencyX",    "txtFrequencyY",  "txtPower1X",
    "txtPower1Y",    "txtPower2X",      "txtPower2Y",       "txtRotationX",   "txtRotationY",
    "txtStretchX",   "txtStretchY",     "txtRadiusX",       "txtRadiusY",     "txtOffsetX",
    "txtOffsetY",    "txtSpiralFixedX", "txtSpiralFixedY",  "txtSpiralMoveX", "txtSpiralMoveY",
    "txtVortaX",     "txtVortaY",       "txtVortaPowerX",   "txtVortaPowerY", "txtCombineX",
    "txtCombineY",   "txtPenSize",      "txtPenStyleValue", "txtStepSize",    "txtTimes",
};

constexpr std::size_t index(Field f) {
    return static_cast<std::size_t>(f);
}

// The texts of all fields.
struct FieldTexts {
    std::array<std::string, kFieldCount> text;
    std::string& operator[](Field f) { return text[index(f)]; }
    const std::string& operator[](Field f) const { return text[index(f)]; }
    bool operator==(const FieldTexts&) const = default;
};

// The option boxes of the parameter window (true = checked).
struct OptionBoxes {
    bool XMirror = false, YMirror = false, Rotate = false, CentreMirror = false;
    bool AltPower = false, AltSpiral = false, Propeller = false, Squeeze = false;
    bool Ribbon = false, Flower = false, Sliders = false, AutoClean = true;
    bool operator==(const OptionBoxes&) const = default;
};

}  // namespace curvana
