/*
 * Paints the drawing window's background as a grid of dots, each coloured by the colour function
 * at its position scaled to -1..1. Each column is plotted first, then window events run. Setting
 * Width to 0 during those events ends the painting after that column.
 */
#include "colour/background_painting.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana::colour {

namespace {

// |step| rounded to 32 bits, at least 1.
int64_t gridStep(float step) {
    return std::max<int64_t>(1, CLng(std::fabs(static_cast<double>(step))));
}

// The coordinate scaled to -1..1 over the window's size, as the colour function takes it.
float scaled(int64_t at, double size) {
    // The size is rounded to single before dividing. A size of 0 gives NaN, which is raised as
    // division by zero. For example, at = 250 in a width of 500 gives 0.5 * 2 - 1 = 0.
    const double q = pdiv(static_cast<double>(at), static_cast<double>(static_cast<float>(size)));
    if (std::isnan(q)) throw divisionByZeroError();
    return psingle(q * 2 - 1);
}

}  // namespace

void TegnBaggrund(ColourSettings& settings, ColourFunction& colour, const RunState& run,
                  BackgroundHost& host) {
    const int64_t width = CLng(host.windowWidth());
    const int64_t sx = gridStep(settings.Xstep);
    for (int64_t c = 0; c <= width; c += sx) {
        const int64_t height = CLng(host.windowHeight());
        const int64_t sy = gridStep(settings.Ystep);
        const double wf = host.windowWidth();
        const double hf = host.windowHeight();
        const int16_t x = CInt(static_cast<double>(c));
        const float u = scaled(c, wf);
        for (int64_t r = 0; r <= height; r += sy) {
            colour.SaetFarve(u, scaled(r, hf));
            if (!host.plot(x, CInt(static_cast<double>(r)), run.CurrentColour)) {
                throw overflowError();
            }
        }
        host.yieldEvents();
        if (settings.Width == 0) {
            settings.Width = host.widthFieldValue();
            return;
        }
    }
}

}  // namespace curvana::colour
