/*
 * Turns mouse events in the drawing window into changes of the shared run state, the stored twist
 * centre and single pen marks. press first sets the drag anchor or the twist centre, but only with
 * no modifier held and no figure drawing. It then acts on the exact modifier sum: radiate point,
 * last point, a coordinate message, or a paint or erase through paint. release turns a finished
 * drag into the draw area, and doubleClick uses the centre that a press of a non-left button
 * stored. Each assignment runs through step, so a RuntimeError skips only that one assignment and
 * the next one still runs.
 */
#include "engine/drawing_mouse.h"

#include <cmath>

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana::engine {

namespace {

// Runs one step; a run-time error skips it.
template <class Step>
void step(Step s) {
    // Only RuntimeError is swallowed; any other exception leaves the step and the whole handler.
    try {
        s();
    } catch (const RuntimeError&) {
    }
}

// a / b as a single, failing like the division and the store would.
float divideSingle(double a, double b) {
    // A zero divisor throws before dividing, so a window of no size fails the step instead of
    // producing an infinity.
    if (b == 0.0) throw RuntimeError(err::kDivisionByZero, "Division by zero");
    return CSng(a / b);
}

// The pointer's place scaled to -1..1 over the window, as the colour function and the twist
// centre take it.
float scaled(double position, double size) {
    // Example: position 1500 in a width of 3000 gives 0.5 * 2 - 1 = 0, the window's middle;
    // position 0 gives -1.
    return CSng(static_cast<double>(divideSingle(position, size)) * 2.0 - 1.0);
}

}  // namespace

void DrawingMouse::press(int button, int keys, float x, float y) {
    RunState& run = m_parts.run;
    // A plain left press also sets the centre to -1, so a later doubleClick does nothing until
    // another button is pressed.
    if (keys == kNoKeys && !drawing()) {
        if (button == kLeftButton) {
            step([&] { run.DrawOffsetX = CLng(x); });
            step([&] { run.DrawOffsetY = CLng(y); });
            m_areaDragging = 1;
            m_twistCentreX = m_twistCentreY = -1;
        } else {
            step([&] { m_twistCentreX = CInt(x); });
            step([&] { m_twistCentreY = CInt(y); });
        }
    }
    // With the right button nothing below runs: Shift alone erases a mark, and any other modifier
    // sum is ignored.
    if (button == kRightButton) {
        if (keys == kShiftKey) paint(button, keys, x, y, true);
        return;
    }
    // keys is a sum, so each case needs that exact combination; Shift+Alt, for example, reaches
    // default and does nothing.
    switch (keys) {
        case kCtrlKey | kAltKey:
            step([&] { run.RadiateFromX = CInt(x); });
            step([&] { run.RadiateFromY = CInt(y); });
            break;
        case kShiftKey | kCtrlKey:
            // -1 is the value RunValues starts these fields with.
            run.RadiateFromX = run.RadiateFromY = -1;
            break;
        case kShiftKey | kCtrlKey | kAltKey:
            m_parts.host.showMessage("x=" + formatSingle(x) + "  y=" + formatSingle(y));
            break;
        case kShiftKey:
            paint(button, keys, x, y, false);
            break;
        case kAltKey:
            paint(button, keys, x, y, true);
            break;
        case kCtrlKey:
            step([&] { run.LastPointX = CLng(x); });
            step([&] { run.LastPointY = CLng(y); });
            break;
        default:
            break;
    }
}

void DrawingMouse::paint(int button, int keys, float x, float y, bool erase) {
    // The host hears of the press before any field below changes, so whatever it captures is the
    // state before the mark.
    m_parts.host.markPressed(button, keys, x, y);
    RunState& run = m_parts.run;
    render::DrawingSurface& surface = m_parts.surface;
    const MousePen pen = m_parts.host.mousePen();
    m_parts.figure.Penstyle = pen.penstyle;
    surface.setFillStyle(pen.fillStyle);
    // A size that reads as 0 draws with width 1; a failed conversion leaves the surface's width as
    // it was.
    step([&] {
        const int16_t width = CInt(Val(pen.penSizeText));
        surface.setDrawWidth(width != 0 ? width : 1);
    });
    if (!erase) {
        // Only painting sets the colour from the pointer's place; erasing uses BackgroundColour
        // and leaves the colour function untouched.
        step([&] {
            const float sx = scaled(x, surface.Width());
            const float sy = scaled(y, surface.Height());
            m_parts.colour.SaetFarve(sx, sy);
        });
    }
    // The mark goes to the drawing window, not the preview. The flag is given back as it was,
    // so that a mark made while a figure is drawn leaves the rest of that figure where it was
    // going.
    const bool previewActive = run.PreviewActive;
    run.PreviewActive = false;
    step([&] {
        const int16_t px = CInt(x), py = CInt(y);
        m_parts.plotter.VortaPSet(px, py, erase ? run.BackgroundColour : run.CurrentColour);
    });
    run.PreviewActive = previewActive;
}

// The position is not used; the answer depends only on the drag flag and the drawing state.
bool DrawingMouse::move(float, float) const {
    return m_areaDragging == 1 && !drawing();
}

void DrawingMouse::release(float x, float y) {
    RunState& run = m_parts.run;
    const render::DrawingSurface& surface = m_parts.surface;
    // Example: press at (1000, 1000), release at (500, 4000): dx = 500, dy = 3000, both above 9,
    // so DrawPartX = 500 / (Width - 2300) and the offset becomes (500, 1000).
    if (!drawing() && m_areaDragging == 1 && run.DrawOffsetX >= 0) {
        m_areaDragging = 0;
        const double dx = std::fabs(double(x) - run.DrawOffsetX);
        const double dy = std::fabs(double(y) - run.DrawOffsetY);
        if (dx > 9 && dy > 9) {
            step([&] { run.DrawPartX = divideSingle(dx, surface.Width() - 2300); });
            step([&] { run.DrawPartY = divideSingle(dy, surface.Height() - 300); });
            step([&] {
                // The anchor moves to the smaller coordinate, so the offset is the area's upper
                // left whichever way the drag went.
                if (x < run.DrawOffsetX) run.DrawOffsetX = CLng(x);
            });
            step([&] {
                if (y < run.DrawOffsetY) run.DrawOffsetY = CLng(y);
            });
        } else {
            run.DrawOffsetX = run.DrawOffsetY = -1;
        }
    }
    // Also taken right after a drag of 9 twips or less: the area goes back to the default.
    // Example: height 6000 gives offset 200 and parts of 1.
    if (run.DrawOffsetX == -1) {
        m_areaDragging = 0;
        step([&] {
            const int32_t offset = CLng(surface.Height() / 30);
            run.DrawOffsetX = run.DrawOffsetY = offset;
        });
        run.DrawPartX = run.DrawPartY = 1;
    }
}

void DrawingMouse::doubleClick() {
    // The centre starts at 0, not -1, so a double-click before any press scales (0, 0) to (-1,
    // -1).
    if (m_twistCentreX == -1 || m_twistCentreY == -1) return;
    try {
        const render::DrawingSurface& surface = m_parts.surface;
        // XValue is already changed if scaling Y then throws; the error is only reported.
        m_parts.twist.XValue = scaled(m_twistCentreX, surface.Width());
        m_parts.twist.YValue = scaled(m_twistCentreY, surface.Height());
        m_parts.host.openTwistDialog();
    } catch (const RuntimeError& e) {
        m_parts.host.showMessage("Error: " + e.description());
    }
}

void DrawingMouse::doubleClick(int button, int keys, float x, float y) {
    if (button == kRightButton && keys == kShiftKey) {
        press(button, keys, x, y);
    } else {
        doubleClick();
    }
}

void DrawingMouse::twistKey(float x, float y) {
    // While a figure draws, press keeps the old centre, so the dialog opens at that centre rather
    // than at the pointer.
    press(kRightButton, kNoKeys, x, y);
    doubleClick();
}

}  // namespace curvana::engine
