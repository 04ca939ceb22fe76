#pragma once
// The mouse in the drawing window: a plain left drag chooses the part of the window the next
// figures fill; a press of another button marks the twist centre and a double-click then
// opens the twisting dialog; Shift paints and Alt erases one pen mark; Ctrl and Ctrl+Alt set
// the points line pen styles start from; Shift+Ctrl+Alt shows the pointer's coordinates.
// Shift with the right button erases too, for desktops whose window manager takes Alt+click
// (to move windows), and a key opens the twisting dialog at the pointer.
// Positions are twips of the drawing window.

#include <cstdint>
#include <string>

#include "base/figure_parameters.h"
#include "base/run_state.h"
#include "base/twist_settings.h"
#include "colour/colour_function.h"
#include "render/drawing_surface.h"
#include "render/pen_plotter.h"

namespace curvana::engine {

// Buttons and the modifier keys held, as the window reports them (modifiers are summed).
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum MouseKeys : int { kNoKeys = 0, kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// The pen the parameter window has chosen, as a painting click uses it.
struct MousePen {
    int16_t penstyle = -1;    // item data of the selected pen style
    int fillStyle = 1;        // item data of the selected pattern
    std::string penSizeText;  // the pen size field's text
    bool operator==(const MousePen&) const = default;
};

class MouseHost {
public:
    virtual ~MouseHost() = default;
    virtual MousePen mousePen() const = 0;
    virtual void showMessage(const std::string& text) = 0;
    // Shows the twisting dialog (non-modal), or brings it forward when it is open. May throw
    // RuntimeError.
    virtual void openTwistDialog() = 0;
    // Told when a press is about to paint or erase a mark, before it has changed anything:
    // the drawing's record takes the press here (engine/drawing_record.h).
    virtual void markPressed(int /*button*/, int /*keys*/, float /*x*/, float /*y*/) {}
};

struct MouseParts {
    FigureParameters& figure;
    RunState& run;
    TwistSettings& twist;
    colour::ColourFunction& colour;
    render::PenPlotter& plotter;
    render::DrawingSurface& surface;  // the drawing window's; its Width and Height scale
    MouseHost& host;
};

class DrawingMouse {
public:
    explicit DrawingMouse(const MouseParts& parts) : m_parts(parts) {}

    // Each step of a press runs on its own: one that fails (a position beyond the 16-bit
    // range, a window of no size) is skipped and the next one runs. The right button stops
    // after the twist centre, erasing first when Shift alone is held.
    void press(int button, int keys, float x, float y);
    // True while a drag's area is to be shown: a plain left drag while no figure is drawn.
    bool move(float x, float y) const;
    void release(float x, float y);
    // Sets the twisting record's centre from the last press of another button and opens the
    // dialog; reports a failure as "Error: " and its description. Nothing without a centre.
    void doubleClick();
    // The window's double-click event, whose second press has no press of its own: a second
    // Shift+right press erases again, as quick erasing is no request for the dialog; any
    // other double-click is doubleClick().
    void doubleClick(int button, int keys, float x, float y);
    // The twisting dialog's key: a right press and a double-click at the pointer, so the centre
    // is set there as the right double-click sets it (kept as it was while a figure is drawn).
    void twistKey(float x, float y);

    bool areaDragging() const { return m_areaDragging != 0; }
    // The drag's anchor is the drawing offset of the run state.
    const RunState& run() const { return m_parts.run; }
    int16_t twistCentreX() const { return m_twistCentreX; }
    int16_t twistCentreY() const { return m_twistCentreY; }

private:
    void paint(int button, int keys, float x, float y, bool erase);
    bool drawing() const { return m_parts.run.IsDrawing != 0; }

    MouseParts m_parts;
    int16_t m_areaDragging = 0;
    int16_t m_twistCentreX = 0, m_twistCentreY = 0;
};

}  // namespace curvana::engine
