#pragma once
// TegnBaggrund: covers the drawing window with a grid of dots coloured by the colour function.

#include <cstdint>

#include "base/colour_settings.h"
#include "base/run_state.h"
#include "colour/colour_function.h"

namespace curvana::colour {

// What the painting needs from the windows.
class BackgroundHost {
public:
    virtual ~BackgroundHost() = default;
    // The drawing window's outer Width and Height in twips.
    virtual double windowWidth() const = 0;
    virtual double windowHeight() const = 0;
    // Marks one grid point (twips) in the colour with the current pen; false when the plotter
    // failed the way a run-time error would.
    virtual bool plot(int16_t x, int16_t y, Rgb colour) = 0;
    // Lets pending window events run: after every column, so the Stop button can be clicked.
    virtual void yieldEvents() = 0;
    // The number of the dialog's Width field rounded to 16 bits; throws RuntimeError when it
    // does not fit.
    virtual int16_t widthFieldValue() const = 0;
};

// Paints the grid: columns c = 0, sx, 2 sx, ... up to the window's width W, in each column
// rows r = 0, sy, 2 sy, ... up to its height H, with sx = |Xstep| and sy = |Ystep| rounded
// (sy and H read again for every column, since events run between columns). The point (c, r)
// gets the colour of (c / W * 2 - 1, r / H * 2 - 1).
//
// A stop is asked for by setting the Width setting to 0 while events run: the painting then
// takes Width from the Width field again and returns after that column.
//
// Throws RuntimeError when a coordinate does not fit 16 bits (a window wider than 32767
// twips), a size does not fit 32 bits, or the plotter fails; what was painted stays.
// A step that rounds to 0 paints every twip, so the loop always ends.
void TegnBaggrund(ColourSettings& settings, ColourFunction& colour, const RunState& run,
                  BackgroundHost& host);

}  // namespace curvana::colour
