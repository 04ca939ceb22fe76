// Drawing from the parameter window: preparation and drawing, the Draw and Autorun buttons.

#include "base/fields.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

using curvana::Field;

WindowHosts& ParameterWindow::hosts() {
    if (!m_hosts) m_hosts = std::make_unique<WindowHosts>(*this);
    return *m_hosts;
}

engine::DrawingRecord& ParameterWindow::record() {
    return hosts().record();
}

void ParameterWindow::TegnFigur(bool isPreview) {
    hosts().preparer().TegnFigur(isPreview);
}

void ParameterWindow::drawCommand() {
    // Once the program ends, nothing new is drawn (a start-up still under way, a slide show).
    if (hosts().ending()) return;
    hosts().drawCommand().Command1_Click();
}

void ParameterWindow::autorunClicked() {
    RunState& run = m_state.run;
    if (run.IsDrawing == 0) {
        for (Field f :
             {Field::AmplitudeX, Field::FrequencyX, Field::AmplitudeY, Field::FrequencyY}) {
            setFieldText(f, "");
        }
        if (run.AutorunMode <= 0) run.AutorunMode = 6;
        check("chkAutoClean")->setChecked(true);
        drawCommand();
    } else {
        run.AutorunMode = 0;
        run.StopRequest = 1;
        run.stands = true;
    }
}

void ParameterWindow::showBusy(bool busy) {
    QPushButton* autorun = button("Command17");
    autorun->setText(QString::fromStdString(busy ? m_stopCaption : m_autorunCaption));
    setCancelButton(busy ? autorun : nullptr);
    if (!busy && m_previewAfterDrawing) {
        m_previewAfterDrawing = false;
        previewRefresh();
    }
}

}  // namespace curvana::ui
