// The parameter window's small commands and the reactions of its boxes, lists and labels.

#include <QMouseEvent>
#include <QProcess>

#include "base/form_rules.h"
#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/clean.h"
#include "ui/colours/colours_dialog.h"
#include "ui/drawing/drawing_window.h"
#include "ui/label_clicks.h"
#include "ui/parameters/guide_view.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

using curvana::Field;

namespace {

// The Exit button acts on the mouse press itself, with the modifier keys held then.
class ExitPress : public QObject {
public:
    ExitPress(QObject* parent, std::function<void(int)> reaction)
        : QObject(parent), m_reaction(std::move(reaction)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        m_reaction(modifierState(static_cast<QMouseEvent*>(event)->modifiers()));
        return true;
    }

private:
    std::function<void(int)> m_reaction;
};

}  // namespace

void ParameterWindow::connectReactions() {
    connect(button("Command3"), &QPushButton::clicked, this, [this] { clean(); });
    connect(button("Command10"), &QPushButton::clicked, this, [this] { showHelp(); });
    connect(button("Command11"), &QPushButton::clicked, this, [this] { editDefinitions(); });
    connect(button("Command6"), &QPushButton::clicked, this, [this] { chooseBackground(); });
    connect(button("cmdInk"), &QPushButton::clicked, this, [this] { chooseInk(); });
    connect(button("Command7"), &QPushButton::clicked, this, [this] { showColours(); });
    connect(button("Command1"), &QPushButton::clicked, this, [this] { drawCommand(); });
    connect(button("Command17"), &QPushButton::clicked, this, [this] { autorunClicked(); });
    connect(button("Command4"), &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(button("Command5"), &QPushButton::clicked, this, [this] { loadClicked(); });
    connect(button("Command8"), &QPushButton::clicked, this, [this] { undo(); });
    connect(button("Command9"), &QPushButton::clicked, this, [this] { preserve(); });
    connect(button("Command16"), &QPushButton::clicked, this, [this] { printClicked(); });
    // Exit: a mouse press ends at once (Shift alone saves the start settings first); the
    // click alone comes from the keyboard.
    button("Command2")->installEventFilter(new ExitPress(this, [this](int m) { exitProgram(m); }));
    connect(button("Command2"), &QPushButton::clicked, this, [this] { exitProgram(0); });
    connect(list("lstPenstyle"), &QComboBox::currentIndexChanged, this,
            [this] { penStyleChosen(); });
    connect(check("chkAutoClean"), &QCheckBox::toggled, this, [this] { autoCleanClicked(); });
    const char* quadrants[] = {"Check1", "Check2", "Check3", "Check4"};
    for (int i = 0; i < 4; ++i) {
        connect(check(quadrants[i]), &QCheckBox::toggled, this,
                [this, i] { quadrantClicked(i + 1); });
    }
    for (const char* box :
         {"chkXMirror", "chkYMirror", "chkRotate", "chkCentreMirror", "chkAltPower", "chkAltSpiral",
          "chkPropeller", "chkSqueeze", "chkRibbon", "chkFlower"}) {
        connect(check(box), &QCheckBox::toggled, this, [this] { previewRefresh(); });
    }
    for (size_t i = 0; i < kParameterFieldCount; ++i) {
        connect(m_fields[i], &QLineEdit::textChanged, this, [this] { previewRefresh(); });
    }
    new LabelClicks(label("Label12"), LabelClicks::Kind::Click, [this] { toggleAutoRedraw(); });
    new LabelClicks(label("Label11"), LabelClicks::Kind::DoubleClick, [this] { clearAllFields(); });
    connect(&m_timer1, &QTimer::timeout, this, [this] { m_state.run.DelayElapsed = true; });
    connectFieldEditing();
    new BackgroundPresses(this, [this](int m) { backgroundGesture(m); });
}

void ParameterWindow::clean() {
    // A Clean always changes the persistent picture, with persistent drawing off too.
    WindowHosts& drawing = hosts();
    drawing.record().addClean(drawing.captureState());
    const int scale = m_drawing.surface().pixelScale();
    m_drawing.followScreenRatio();
    engine::cleanDrawing(m_drawing.surface(), m_state.run.BackgroundColour, m_state.CoverOnClean);
    m_drawing.flushDrawing(true);
    // The snapshots of another pixel scale cannot come back.
    if (m_drawing.surface().pixelScale() != scale) {
        drawing.startHistory();
    } else {
        drawing.stepsDrawn();
    }
}

void ParameterWindow::exitProgram(int modifiers) {
    if (modifiers == kShiftKey) writeDefinitions();
    if (onQuit) onQuit();
}

namespace {

// The editor command may carry arguments of its own; the file is one more argument.
void startEditor(platform::Platform& p, const std::string& command, const std::string& file,
                 platform::Platform::ProgramFailed failed) {
    QStringList parts = QProcess::splitCommand(QString::fromStdString(command));
    if (parts.isEmpty()) throw RuntimeError(err::kFileNotFound, "File not found");
    const std::string program = parts.takeFirst().toStdString();
    std::vector<std::string> args;
    for (const QString& a : parts) args.push_back(a.toStdString());
    args.push_back(file);
    p.startProgram(program, args, std::move(failed));
}

}  // namespace

// A desktop may have no program for text files (xdg-open then ends with a failure status), or
// the editor named in the definitions file may be missing: the guide is then shown in a
// read-only window of the program's own.
void ParameterWindow::showHelp() {
    const std::string guide = m_platform.programFolder() + "/readme.txt";
    const QPointer<ParameterWindow> self(this);
    try {
        startEditor(m_platform, m_state.EditorCommand, guide, [self, guide](const std::string&) {
            if (self) self->showGuideView(guide);
        });
    } catch (const RuntimeError&) {
        showGuideView(guide);
    }
}

void ParameterWindow::showGuideView(const std::string& path) {
    if (!m_guideView) {
        try {
            m_guideView = openGuideView(this, path);
        } catch (const RuntimeError& e) {
            m_platform.message("An error occurred when trying the read the help file\r\n" +
                               e.description());
            return;
        }
    }
    m_guideView->show();
    m_guideView->raise();
    m_guideView->activateWindow();
}

// The definitions file is there to be edited, which a read-only view would not allow: an
// editor that cannot be started is reported as such, and one that ends with a failure is
// reported with the file's name, so the user can open it with an editor of their own.
void ParameterWindow::editDefinitions() {
    const std::string file = m_platform.programFolder() + "/vortadef.txt";
    const QPointer<ParameterWindow> self(this);
    auto report = [self](const std::string& why) {
        if (self) {
            self->m_platform.message(
                "An error occurred when trying the read the definitions file\r\n" + why);
        }
    };
    try {
        startEditor(m_platform, m_state.EditorCommand, file,
                    [report, file](const std::string& why) { report(why + ": " + file); });
    } catch (const RuntimeError& e) {
        report(e.description());
    }
}

void ParameterWindow::chooseBackground() {
    const auto c = m_platform.colourDialog("Select background color", m_state.run.BackgroundColour);
    if (!c) return;
    m_state.run.BackgroundColour = *c;
    clean();
}

void ParameterWindow::chooseInk() {
    const auto c = m_platform.colourDialog("Select ink color", m_state.run.CurrentColour);
    if (!c) return;
    m_drawing.surface().setFillColor(*c);
}

void ParameterWindow::penStyleChosen() {
    QComboBox* styles = list("lstPenstyle");
    if (styles->currentIndex() < 0) return;
    const std::optional<bool> enable = penStyleEnablesPattern(styles->currentData().toInt());
    if (!enable) return;
    for (const char* name : {"lstPattern", "lblPattern", "cmdInk"}) {
        control(name)->setEnabled(*enable);
    }
}

void ParameterWindow::autoCleanClicked() {
    const bool on = check("chkAutoClean")->isChecked();
    button("Command3")->setEnabled(!on);
    m_state.run.AutoCleanSetting = on ? 1 : 0;
}

void ParameterWindow::quadrantClicked(int box) {
    const char* names[] = {"Check1", "Check2", "Check3", "Check4"};
    int16_t* flags[] = {&m_state.run.QuadrantOff1, &m_state.run.QuadrantOff2,
                        &m_state.run.QuadrantOff3, &m_state.run.QuadrantOff4};
    *flags[box - 1] = check(names[box - 1])->isChecked() ? 0 : 1;
    previewRefresh();
}

void ParameterWindow::toggleAutoRedraw() {
    render::PixelSurface& s = m_drawing.surface();
    s.setAutoRedraw(!s.props().AutoRedraw);
    label("Label12")->setText(s.props().AutoRedraw ? "" : "\u00A4");
}

void ParameterWindow::clearAllFields() {
    static constexpr Field order[] = {
        Field::AmplitudeX,   Field::FrequencyX,  Field::Power1X,      Field::Power2X,
        Field::RotationX,    Field::StretchX,    Field::RadiusX,      Field::OffsetX,
        Field::AmplitudeY,   Field::FrequencyY,  Field::Power1Y,      Field::Power2Y,
        Field::RotationY,    Field::StretchY,    Field::RadiusY,      Field::OffsetY,
        Field::CombineX,     Field::VortaPowerX, Field::VortaX,       Field::CombineY,
        Field::VortaPowerY,  Field::VortaY,      Field::SpiralFixedX, Field::SpiralMoveX,
        Field::SpiralFixedY, Field::SpiralMoveY,
    };
    for (Field f : order) setFieldText(f, "");
}

void ParameterWindow::backgroundGesture(int modifiers) {
    RunState& run = m_state.run;
    render::PixelSurface& drawing = m_drawing.surface();
    switch (modifiers) {
        case kShiftKey:
            if (run.PreviewRadius != 0) {
                clearPicture();
                m_platform.message("Preview off");
                run.PreviewRadius = 0;
            } else {
                m_platform.message("Preview on");
                run.PreviewRadius = m_previewOnRadius;
            }
            break;
        case kCtrlKey: {
            drawing.setAutoRedraw(!drawing.props().AutoRedraw);
            const bool on = drawing.props().AutoRedraw;
            m_platform.message(on ? "Autoredraw on"
                                  : "Autoredraw off - images cannot be saved or printed!");
            button("Command4")->setEnabled(on);
            button("Command16")->setEnabled(on);
            label("Label12")->setText(on ? "" : "\u00A4");
            break;
        }
        case kAltKey:
            m_platform.message("File name: " + m_state.ParameterFileName);
            break;
        case kShiftKey | kCtrlKey | kAltKey:
            m_platform.message(" Email: curvana@example.org \r\n https://curvana.example.org/ ",
                               platform::Buttons::Ok, "Information");
            break;
        default:
            break;
    }
}

void ParameterWindow::previewRefresh() {
    // The refresh draws, and drawing lets pending events run. Run from inside the reaction that
    // asked for it, that could delete a widget whose event handler is still on the stack (the
    // context menu of a field whose Undo changed the text), so it runs after the current
    // event. Requests made before it runs are served by one refresh that reads the fields as
    // they are then: the last value wins and none is lost.
    if (m_previewRefreshQueued) return;
    m_previewRefreshQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { runPreviewRefresh(); }, Qt::QueuedConnection);
}

void ParameterWindow::runPreviewRefresh() {
    m_previewRefreshQueued = false;
    if (m_state.run.PreviewRadius == 0) return;
    try {
        const std::string frequency = fieldText(Field::FrequencyX);
        if (Val(fieldText(Field::AmplitudeX)) == 0 ||
            (Val(frequency) == 0 && !startsWith(frequency, "/"))) {
            clearPicture();
            return;
        }
        // The background painting draws its grid with its own pen, which the preview's would
        // replace (and send the rest of the grid to the preview): the preview waits for it.
        if (const ColoursDialog* colours = coloursDialog(); colours && colours->isPainting()) {
            m_previewAfterDrawing = true;
            return;
        }
        // While a figure is under way the preparation only refills the figure, which the
        // running drawing follows; the preview itself is drawn once the window is idle again.
        if (m_state.run.IsDrawing != 0 || m_state.run.DrawGuard) m_previewAfterDrawing = true;
        TegnFigur(true);
    } catch (const RuntimeError&) {
        // A failed preview leaves the preview as it was.
    }
}

void ParameterWindow::backgroundPainted() {
    hosts().stepsDrawn();
    const RunState& run = m_state.run;
    if (!m_previewAfterDrawing || run.IsDrawing != 0 || run.DrawGuard) return;
    m_previewAfterDrawing = false;
    previewRefresh();
}

void ParameterWindow::VisProgress(int32_t mark) {
    if (m_state.run.PreviewActive) return;
    const QColor c = label("lblPattern")->palette().color(QPalette::WindowText);
    m_surface.PSet(1750, 7020.0 + mark, c.red() + 256 * c.green() + 65536 * c.blue());
    if (onProgress) onProgress(mark);
}

void ParameterWindow::eraseProgressLine() {
    m_surface.Line(1750, 7020, 1750, 8320, m_surface.props().BackColor);
}

void ParameterWindow::clearPicture() {
    m_surface.Cls();
    repaintPicture();
}

}  // namespace curvana::ui
