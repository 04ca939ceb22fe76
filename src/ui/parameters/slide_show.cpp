// The slide shows of the Load button: every picture, or every parameter file, of a folder
// whose name begins like the chosen one, with the autorun delay between them.

#include "files/slide_show_names.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

void ParameterWindow::runSlideShow(const std::string& name, const LoadRemembered& remembered) {
    m_slideShow = SlideShow::Running;
    RunState& run = m_state.run;
    const files::SlideShowPattern pattern = files::slideShowPattern(name);
    const bool pictures = pattern.extension != "par";
    // Figures are drawn with the persistent drawing the user had.
    if (!pictures) m_drawing.surface().setAutoRedraw(remembered.autoRedraw);

    for (bool firstRound = true;; firstRound = false) {
        if (!pictures && !firstRound) clean();
        const std::vector<std::string> names = files::slideShowFiles(pattern);
        // A round without names ends the show, repeating or not: it would have nothing to
        // pause for and would list the folder again and again.
        if (names.empty()) return;
        for (const std::string& file : names) {
            if (pictures) {
                loadPicture(file);
            } else {
                m_state.ParameterFileName = file;
                HentParameterfil();
                m_state.CoverOnClean = true;
                clean();
                run.PreviewRadius = remembered.previewRadius;
                drawCommand();
            }
            slideShowPause();
            if (run.stands) return;
        }
        if (!pattern.repeat) return;
    }
}

void ParameterWindow::slideShowPause() {
    // The pause of autorun: Timer1 with AutorunDelay; a delay of 0 or below ends as soon as
    // pending events have run. A Load click during it requests the stop.
    hosts().autorunPause();
    if (m_slideShow == SlideShow::StopRequested) m_state.run.stands = true;
}

}  // namespace curvana::ui
