/*
 * Fills the shared program state with the values it starts from and decides how a pen style code
 * affects the pattern controls. The opening values reset only the preview and delay flags and the
 * colour painting steps. The start values reset the colour channels and mirrors, most run
 * settings, the figure's repetition fields, the background colour and the twist settings, and
 * clear the parameter file name. The editor command is left untouched.
 */
#include "base/form_rules.h"

namespace curvana {

void giveOpeningValues(ProgramState& s) {
    s.run.PreviewActive = false;
    s.run.DelayElapsed = false;
    s.colour.Xstep = 15;
    s.colour.Ystep = 15;
    s.colour.Width = 1;
}

void giveStartValues(ProgramState& s) {
    RunState& run = s.run;
    ColourSettings& c = s.colour;
    // Red and green start at 255 and blue at 0, for Minimum, Maximum and both end values.
    // Everything else in each channel goes back to the Channel defaults: contrast, effect and
    // randomize are 0.
    for (Channel* ch : {&c.Red, &c.Green, &c.Blue}) {
        const int16_t v = ch == &c.Blue ? 0 : 255;
        *ch = Channel{};
        ch->Minimum = ch->Maximum = ch->EndMinimum = ch->EndMaximum = v;
    }
    c.ReverseX = c.ReverseY = c.Rotate = false;
    s.ParameterFileName.clear();
    s.figure.Penstyle = -1;
    run.PreviewTimes = 2;
    run.PreviewRadius = 0.12f;
    run.PreviewStepSize = 7003;
    run.RadiateFromX = run.RadiateFromY = -1;
    run.stands = false;
    run.AutorunDelay = 0;
    run.IsDrawing = 0;
    run.StopRequest = 0;
    s.figure.StepSize = 100;
    s.figure.TimesFrom = 0;
    s.figure.Times = 1;
    run.AutoCleanSetting = 1;
    // A one-character text holding "0", not an empty one.
    run.AutoRedrawSetting = std::string(1, '0');
    run.AutoPreserve = false;
    s.figure.PenModeSpecial = 0;
    run.AutorunMode = 0;
    run.DrawPartX = run.DrawPartY = 1;
    run.DrawOffsetX = run.DrawOffsetY = 250;
    s.BackgroundRed = s.BackgroundGreen = s.BackgroundBlue = 0;
    run.QuadrantOff1 = run.QuadrantOff2 = run.QuadrantOff3 = run.QuadrantOff4 = 0;
    s.twist = TwistSettings{};
    run.DrawGuard = false;
}

// Codes 7..199, -22..-2 and -199..-45 give true; -1..6 and -44..-23 give false. So 0 and -30 give
// false and -50 gives true. Anything outside these ranges, such as 200 or -200, gives nothing, and
// the controls keep their state.
std::optional<bool> penStyleEnablesPattern(int code) {
    if ((code >= 7 && code <= 199) || (code >= -22 && code <= -2) ||
        (code >= -199 && code <= -45)) {
        return true;
    }
    if ((code >= -1 && code <= 6) || (code >= -44 && code <= -23)) return false;
    return std::nullopt;
}

}  // namespace curvana
