// "Draw background": paints the drawing window with the current colour effect, one grid
// column at a time; while it paints, the same button stops it.

#include <QCursor>
#include <cstdlib>

#include "base/error_message.h"
#include "colour/background_painting.h"
#include "ui/colours/colours_dialog.h"
#include "ui/colours/colours_layout.h"
#include "ui/drawing/drawing_window.h"

namespace curvana::ui {

namespace {

// The drawing window as the painting sees it.
class DrawingWindowGrid final : public colour::BackgroundHost {
public:
    DrawingWindowGrid(DrawingWindow& drawing, render::PenPlotter& plotter,
                      platform::Platform& platform, const QLineEdit& width,
                      const ColourSettings& settings, engine::DrawingRecord* record)
        : m_drawing(drawing),
          m_plotter(plotter),
          m_platform(platform),
          m_width(width),
          m_settings(settings),
          m_record(record) {}

    double windowWidth() const override { return m_drawing.surface().Width(); }
    double windowHeight() const override { return m_drawing.surface().Height(); }
    bool plot(int16_t x, int16_t y, Rgb colour) override {
        return m_plotter.VortaPSet(x, y, colour);
    }
    void yieldEvents() override {
        if (m_record) m_record->backgroundColumn();
        m_drawing.flushDrawing(false);
        m_platform.processEvents();
        // What ends the painting after this column: a Width setting of 0 (Stop, or the dialog
        // closed while it paints).
        if (m_settings.Width == 0) stopped = true;
    }
    int16_t widthFieldValue() const override {
        return colour::widthFieldValue(m_width.text().toStdString());
    }

    bool stopped = false;

private:
    DrawingWindow& m_drawing;
    render::PenPlotter& m_plotter;
    platform::Platform& m_platform;
    const QLineEdit& m_width;
    const ColourSettings& m_settings;
    engine::DrawingRecord* m_record;
};

}  // namespace

void ColoursDialog::backgroundClicked() {
    QPushButton* command = button("cmdColorBackground");
    if (command->text() == QString::fromUtf8(kStopDrawingCaption.data())) {
        m_settings.Width = 0;  // the painting stops after its current column
        return;
    }
    setCursor(Qt::WaitCursor);
    const std::string widthText = field("txtWidth")->text().toStdString();
    colour::readBackgroundSteps(field("txtXstep")->text().toStdString(),
                                field("txtYstep")->text().toStdString(), widthText, m_settings);
    // Every grid point is one dot; the next figure's preparation sets its own pen style.
    m_links.state.figure.Penstyle = -1;
    m_links.state.run.PreviewActive = false;

    render::PixelSurface& drawing = m_links.drawing.surface();
    const int drawMode = drawing.props().DrawMode;
    const int drawWidth = drawing.props().DrawWidth;
    drawing.setDrawMode(colour::widthAsksForPenMode(widthText) && m_links.penModeDrawMode
                            ? m_links.penModeDrawMode()
                            : render::kCopyPen);
    drawing.setDrawWidth(std::abs(m_settings.Width));  // never -32768 here

    command->setText(QString::fromUtf8(kStopDrawingCaption.data()));
    m_painting = true;
    engine::DrawingRecord* record = m_links.record ? m_links.record() : nullptr;
    if (record) {
        record->beginBackground(m_links.captureState(), colour::recordedWidthField(widthText));
    }
    DrawingWindowGrid grid(m_links.drawing, m_links.plotter, m_links.platform, *field("txtWidth"),
                           m_settings, record);
    try {
        colour::TegnBaggrund(m_settings, m_links.colour, m_links.state.run, grid);
    } catch (const RuntimeError& e) {
        m_links.platform.message(errorOccurredMessage(e));
    }
    if (record) record->endBackground(grid.stopped);
    m_painting = false;
    command->setText(QString::fromUtf8(kBackgroundCaption.data()));

    drawing.setDrawMode(drawMode);
    drawing.setDrawWidth(drawWidth);
    m_links.drawing.flushDrawing(true);
    unsetCursor();
    if (m_links.backgroundPainted) m_links.backgroundPainted();

    // OK, Cancel or the close box pressed while painting.
    const Closing pending = m_pendingClose;
    m_pendingClose = Closing::None;
    switch (pending) {
        case Closing::Ok:
            okClicked();
            break;
        case Closing::Cancel:
            cancelClicked();
            break;
        case Closing::CloseBox:
            finish();
            break;
        case Closing::None:
            break;
    }
}

}  // namespace curvana::ui
