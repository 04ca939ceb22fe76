// The "&Color" button: the "Colors" dialog, created on demand.

#include "base/error_message.h"
#include "ui/colours/colours_dialog.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

namespace {

// Gathers the window's state, platform, colour function, plotter and drawing window, together with
// callbacks. The lambdas hold references to the window and its hosts, so they work only while both
// exist.
ColoursDialogLinks linksOf(ParameterWindow& window) {
    WindowHosts& hosts = window.hosts();
    return {window.state(),
            window.platform(),
            hosts.colourFunction(),
            hosts.plotter(),
            window.drawingWindow(),
            [&hosts] { return hosts.penSelection().penMode; },
            [&window] { window.TegnFigur(true); },
            [&window] { window.backgroundPainted(); },
            [&hosts] { return hosts.recordWhileDrawing(); },
            [&hosts] { return hosts.captureState(); }};
}

}  // namespace

ColoursDialog* ParameterWindow::coloursDialog() const {
    // A dialog that was deleted or has finished counts as none, so the next showColours creates a
    // new one.
    return m_colours && !m_colours->isFinished() ? m_colours.data() : nullptr;
}

void ParameterWindow::showColours() {
    try {
        if (ColoursDialog* open = coloursDialog()) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
        // The dialog is created with true here, while createHiddenColours passes false.
        m_colours = new ColoursDialog(linksOf(*this), true, this);
    } catch (const RuntimeError& e) {
        m_platform.message("Error forground color : " + e.description());
    }
}

void ParameterWindow::createHiddenColours(bool sampleOff, bool persistentDrawing) {
    if (!coloursDialog()) {
        // The definitions file sets the colour of the channel minima after this; the sample
        // drawn by the set-up must not change it.
        const Rgb current = m_state.run.CurrentColour;
        m_colours = new ColoursDialog(linksOf(*this), false, this);
        m_state.run.CurrentColour = current;
    }
    // These two settings are applied whether the dialog was just created or already existed.
    if (sampleOff) m_colours->setSamplePenWidth(1);
    if (persistentDrawing) m_colours->setPersistentDrawing(true);
}

}  // namespace curvana::ui
