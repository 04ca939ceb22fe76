#pragma once
// frmIndstil: the "Parameters" window. It owns the controls; its reactions read them and call
// the core. Its own picture holds the small preview and the progress line.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/fields.h"
#include "base/program_state.h"
#include "files/definitions_file.h"
#include "platform/platform.h"
#include "render/raster/pixel_surface.h"

namespace curvana::files {
struct ParameterFileContent;
}
namespace curvana::engine {
class DrawingRecord;
struct StepState;
}  // namespace curvana::engine

namespace curvana::ui {

class ColoursDialog;
class DrawingWindow;
class HistoryWindow;
class WindowHosts;

// The font of the parameter window's captions, lists and fields.
QFont captionFont();

struct SetUpOptions {
    // false: the set-up keeps its built-in start values and reads no definitions file (nor
    // reports one missing), as the headless render mode needs.
    bool readDefinitionsFile = true;
};

class ParameterWindow : public QWidget {
    Q_OBJECT
public:
    ~ParameterWindow() override;
    // The window belongs to the drawing window, which must outlive it.
    ParameterWindow(ProgramState& state, platform::Platform& platform, DrawingWindow& drawing);

    // The set-up that runs once when the program starts the window.
    void setUp(const SetUpOptions& options = {});

    // Commands (the buttons' click reactions) and the other reactions.
    void clean();                     // Command3
    void exitProgram(int modifiers);  // Command2 pressed with Shift/Ctrl/Alt state
    void showHelp();                  // Command10
    // The user guide in the program's own read-only window, for when no editor shows it.
    void showGuideView(const std::string& path);
    QPlainTextEdit* guideView() const { return m_guideView; }
    void editDefinitions();   // Command11
    void chooseBackground();  // Command6
    void chooseInk();         // cmdInk
    // Command7: shows the "Colors" dialog, set up anew unless it exists already.
    void showColours();
    // Creates the "Colors" dialog hidden, as the definitions file can ask at start.
    void createHiddenColours(bool sampleOff, bool persistentDrawing);
    ColoursDialog* coloursDialog() const;
    void penStyleChosen();          // lstPenstyle
    void autoCleanClicked();        // chkAutoClean
    void quadrantClicked(int box);  // Check1..Check4
    void toggleAutoRedraw();        // Label12 click
    void clearAllFields();          // Label11 double click
    // Editing: sliders mode, the sliders' changes and the labels that clear rows of fields.
    void slidersClicked();        // chkSliders
    void sliderChanged(Field f);  // scrAmplitudeX ... scrPenSize
    void backgroundGesture(int modifiers);
    // Refreshes the preview after the current event (the reaction of every parameter field and
    // option box); requests made before it runs are served together, by the latest values.
    void previewRefresh();
    // The Colors dialog's background painting has ended: a preview refresh asked for while it
    // painted is made now (unless a figure is under way, whose end makes it).
    void backgroundPainted();
    // Drawing: figure preparation and drawing (preview or full), the Draw command, Autorun.
    void TegnFigur(bool isPreview);
    void drawCommand();     // Command1
    void autorunClicked();  // Command17
    void showBusy(bool busy);
    void preserve();  // Command9
    // Reads the parameter file named by ParameterFileName into the window and the settings.
    void HentParameterfil();
    WindowHosts& hosts();
    // The drawing's record of the drawing window's persistent picture (WindowHosts::record).
    engine::DrawingRecord& record();
    // Writes the definitions file with the current start settings (Exit with Shift).
    void writeDefinitions();
    // Reads ParameterFileName and presses Draw (a file named on the command line); a
    // composition is loaded instead.
    void loadParameterFileAndDraw();
    // File commands: Save, Load (which runs the slide shows), Undo and Print.
    void saveClicked();  // Command4
    void loadClicked();  // Command5
    void undo();         // Command8
    // Loads a picture file into the drawing window (Load, Undo, the slide show of pictures).
    void loadPicture(const std::string& name);
    void printClicked();  // Command16
    // Steps back and forward: the keys (the drawing window's too, with its plain H), the
    // history window, and a step's controls put back. historyKey returns whether it took the
    // key.
    bool historyKey(const QKeyEvent& key, bool plainH);
    void showHistory();
    HistoryWindow* historyWindow() const;
    // Puts a step's field texts, option boxes and pen list positions into the controls, as a
    // parameter file loads them; nothing is drawn.
    void useParameters(const engine::StepState& state);
    // The slide show of the Load button; a Load click while it runs requests its stop.
    enum class SlideShow { Idle, Running, StopRequested };
    SlideShow slideShowState() const { return m_slideShow; }
    // Progress mark of a full drawing and the erasing of the progress line.
    void VisProgress(int32_t mark);
    void eraseProgressLine();
    void clearPicture();

    ProgramState& state() { return m_state; }
    platform::Platform& platform() { return m_platform; }
    DrawingWindow& drawingWindow() { return m_drawing; }
    // Set when the program ends (Exit, closing a window).
    std::function<void()> onQuit;
    // Told every progress mark of a full drawing (0 to about 1208), after it is drawn.
    std::function<void(int32_t)> onProgress;

    // Controls by their names ("txtAmplitudeX", "Command1", "chkFlower", ...).
    QLineEdit* field(Field f) const { return m_fields[index(f)]; }
    QScrollBar* slider(Field f) const { return m_sliders[index(f)]; }
    QWidget* control(const std::string& name) const;
    QPushButton* button(const std::string& name) const;
    QCheckBox* check(const std::string& name) const;
    QComboBox* list(const std::string& name) const;
    QLabel* label(const std::string& name) const;
    QTimer& timer1() { return m_timer1; }

    // The field texts and option boxes as the core reads them.
    FieldTexts fieldTexts() const;
    void setFieldText(Field f, const std::string& text);
    std::string fieldText(Field f) const;
    OptionBoxes optionBoxes() const;

    // The window's own picture: the preview dots and the progress line.
    render::PixelSurface& surface() { return m_surface; }
    double heightTwips() const;
    double widthTwips() const;
    void setPositionTwips(double left, double top);

    // The button that Escape presses (Autorun while a figure is drawn); null for none.
    void setCancelButton(QPushButton* b) { m_cancelButton = b; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    void repaintPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    std::function<void()> onClosed;

private:
    void buildControls();
    void connectReactions();
    void connectFieldEditing();
    void giveStartValues();
    void fillLists();
    void readDefinitions();
    void applyDefinitions(const files::DefinitionsLoad& load);
    files::DefinitionsState captureDefinitions() const;
    std::string definitionsPath() const;
    void place(QWidget* w, int left, int top, int width, int height);
    // File commands.
    struct LoadRemembered {
        bool autoRedraw;
        float previewRadius;
    };
    std::optional<std::string> chooseFile(bool save, const std::string& title);
    void loadChosenFile(const std::string& name, const LoadRemembered& remembered);
    // Draws the composition's record again in the drawing window, which takes its size, and
    // makes it the window's record.
    void loadComposition(const std::string& name);
    void runSlideShow(const std::string& name, const LoadRemembered& remembered);
    void slideShowPause();
    files::ParameterFileContent captureParameterFile() const;
    void showFileName(const std::string& name);
    void runPreviewRefresh();
    std::string backupPicturePath() const;

    std::array<QLineEdit*, kFieldCount> m_fields{};
    std::array<QScrollBar*, kFieldCount> m_sliders{};  // null where a field has none
    std::map<std::string, QWidget*> m_controls;
    QTimer m_timer1;
    render::PixelSurface m_surface;
    QPushButton* m_cancelButton = nullptr;
    platform::FileDialogRequest m_fileDialog;  // the Save/Load dialog's settings
    std::string m_autorunCaption = "Autorun";
    std::string m_stopCaption = "Stop";
    std::unique_ptr<WindowHosts> m_hosts;
    ProgramState& m_state;
    platform::Platform& m_platform;
    DrawingWindow& m_drawing;
    SlideShow m_slideShow = SlideShow::Idle;
    QPointer<ColoursDialog> m_colours;
    QPointer<QPlainTextEdit> m_guideView;  // a child window of this one
    QPointer<HistoryWindow> m_history;     // a child window of the drawing window
    bool m_previewRefreshQueued = false;
    bool m_previewAfterDrawing = false;  // a refresh asked for while a figure was drawn
    std::array<bool, kFieldCount> m_sliderWriting{};  // a slider's change is being written
    // The preview radius that "Preview on" gives back (set at start-up).
    float m_previewOnRadius = files::kDefaultPreviewRadius;
};

}  // namespace curvana::ui
