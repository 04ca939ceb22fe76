#pragma once
// Everything the program keeps for the whole run besides the windows' controls: one instance.

#include <cstdint>
#include <string>

#include "base/colour_settings.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "base/twist_settings.h"

namespace curvana {

struct ProgramState {
    FigureParameters figure;
    RunState run;
    TwistSettings twist;
    ColourSettings colour;
    UniformRandom random;

    std::string ParameterFileName;           // the current parameter file
    bool CoverOnClean = false;               // Clean also covers a loaded picture
    std::string EditorCommand = "xdg-open";  // opens the user guide and the definitions file
    // The background colour the definitions file gave at start (written back by Exit+Shift).
    int32_t BackgroundRed = 0, BackgroundGreen = 0, BackgroundBlue = 0;
};

}  // namespace curvana
