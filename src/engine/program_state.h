#pragma once
// Everything the program keeps for the whole run besides the windows' controls: one instance.

#include <cstdint>
#include <string>

#include "colour/colour_settings.h"
#include "engine/figure_parameters.h"
#include "engine/random.h"
#include "engine/run_state.h"
#include "engine/twist_settings.h"

namespace curvana::engine {

struct ProgramState {
    FigureParameters figure;
    RunState run;
    TwistSettings twist;
    colour::ColourSettings colour;
    UniformRandom random;

    std::string ParameterFileName;           // the current parameter file
    bool CoverOnClean = false;               // Clean also covers a loaded picture
    std::string EditorCommand = "xdg-open";  // opens the user guide and the definitions file
    // The background colour the definitions file gave at start (written back by Exit+Shift).
    int32_t BackgroundRed = 0, BackgroundGreen = 0, BackgroundBlue = 0;
};

}  // namespace curvana::engine
