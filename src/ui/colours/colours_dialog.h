#pragma once
// frmFarve: the "Colors" dialog. It edits the colour settings channel by channel while a live
// sample shows the colour function; OK keeps the result, Cancel puts the channels back. Its
// "Draw background" button paints the drawing window with the current colour effect.
// Modeless: it does not block the other windows.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "base/program_state.h"
#include "colour/colour_function.h"
#include "colour/dialog_rules.h"
#include "engine/drawing_record.h"
#include "platform/platform.h"
#include "render/pen_plotter.h"
#include "render/raster/pixel_surface.h"
#include "ui/colours/channel_slider.h"

namespace curvana::ui {

class DrawingWindow;

// What the dialog works with besides its own controls.
struct ColoursDialogLinks {
    ProgramState& state;
    platform::Platform& platform;
    colour::ColourFunction& colour;  // SætFarve, shared with the drawing run
    render::PenPlotter& plotter;     // VortaPSet onto the drawing window
    DrawingWindow& drawing;
    // The DrawMode of the entry selected in the parameter window's pen mode list.
    std::function<int()> penModeDrawMode;
    // Refreshes the parameter window's preview (TegnFigur with IsPreview true).
    std::function<void()> refreshPreview;
    // Told when "Draw background" has ended.
    std::function<void()> backgroundPainted;
    // The drawing's record while persistent drawing is on (null while it is off or where
    // nothing records), and the state a step of it holds.
    std::function<engine::DrawingRecord*()> record;
    std::function<engine::StepState()> captureState;
};

class ColoursDialog : public QWidget {
    Q_OBJECT
public:
    // Creates the dialog and runs its set-up. `show` false leaves it hidden (the definitions
    // file can ask for that at start); the set-up still draws the sample.
    ColoursDialog(const ColoursDialogLinks& links, bool show, QWidget* parent = nullptr);
    ~ColoursDialog() override;

    // True once OK, Cancel or the close box has closed the dialog; it is deleted soon after
    // and a new one is set up for the next opening.
    bool isFinished() const { return m_finished; }

    // The click reactions of the buttons.
    void okClicked();          // cmdColorOK
    void cancelClicked();      // cmdColorAnnuller
    void paletteClicked();     // cmdPalette
    void backgroundClicked();  // cmdColorBackground
    // A mouse press on the dialog's background with the Shift/Ctrl/Alt state (1, 2, 4).
    void backgroundGesture(int modifiers);

    // Draws the sample with the current settings (nothing while the pen width is 1).
    void drawSample();
    // Pen width of the sample: 1 switches it off, 5 on.
    void setSamplePenWidth(int width);
    int samplePenWidth() const { return m_penWidth; }
    // The dialog's persistent drawing.
    void setPersistentDrawing(bool on) { m_surface.setAutoRedraw(on); }
    bool persistentDrawing() const { return m_surface.props().AutoRedraw; }
    bool isPainting() const { return m_painting; }

    // Controls by their names ("scrRedMinimum", "lblRedMinimumValue", "cboBlueEffect",
    // "txtXstep", "cmdColorOK").
    QWidget* control(const std::string& name) const;
    QScrollBar* slider(const std::string& name) const;
    QComboBox* effectList(const std::string& name) const;
    QCheckBox* check(const std::string& name) const;
    QPushButton* button(const std::string& name) const;
    QLineEdit* field(const std::string& name) const;
    QLabel* label(const std::string& name) const;

    // The dialog's own picture, which holds the sample.
    render::PixelSurface& surface() { return m_surface; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One channel frame's controls and the settings they edit.
    struct ChannelControls {
        Channel* settings = nullptr;
        // Minimum, Maximum, Contrast, Randomize (by colour::ChannelSlider).
        std::array<ChannelSliderBar*, 4> sliders{};
        ChannelSliderBar* slider(colour::ChannelSlider s) const {
            return sliders[static_cast<size_t>(s)];
        }
        QComboBox* effect = nullptr;
        QLabel* maximumLabel = nullptr;
        QLabel* contrastLabel = nullptr;
        QLabel* maximumValue = nullptr;  // the value beside the slider
        QLabel* contrastValue = nullptr;
    };
    enum class Closing { None, Ok, Cancel, CloseBox };

    void buildControls();
    void buildFrame(ChannelControls& channel, int frame);
    void connectReactions();
    void connectChannel(ChannelControls& channel);
    // Where the number fields get the key filter of the program's number fields.
    void attachNumberKeyFilter(QLineEdit* field);
    void setUp();
    void setChannelControls(ChannelControls& channel);
    void effectChosen(ChannelControls& channel);
    void takeChannelControls(ChannelControls& channel);
    bool keyOnSlider(QObject* watched, int key);
    void requestClose(Closing how);
    void finish();
    void showError(const std::string& text, const RuntimeError& e);

    ColoursDialogLinks m_links;
    ColourSettings& m_settings;
    std::array<ChannelControls, 3> m_channels;  // red, green, blue
    std::map<std::string, QWidget*> m_controls;
    colour::CancelCopies m_copies;
    render::PixelSurface m_surface;
    int m_penWidth = 5;
    bool m_painting = false;
    Closing m_pendingClose = Closing::None;
    bool m_finished = false;
};

}  // namespace curvana::ui
