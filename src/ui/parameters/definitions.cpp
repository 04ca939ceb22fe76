// Reading the definitions file into the windows at start, and writing it at Exit with Shift.

#include "files/definitions_file.h"

#include "base/runtime_error.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

namespace {

// Rgb keeps red in the low byte, green in the next and blue in the third. For example, 0x00FF8000
// gives red 0x00, green 0x80 and blue 0xFF.
QColor toQColor(Rgb c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
// This is the inverse of toQColor, so a colour makes the round trip unchanged. For example, red 1,
// green 2 and blue 3 give 1 + 512 + 196608 = 197121.
Rgb fromQColor(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// applyDefinitions paints these twelve check boxes with both frame colours. chkSliders must stay
// in the list, because captureDefinitions reads the frame background back from its palette.
constexpr const char* kFrameBoxes[] = {
    "chkAutoClean", "chkSliders", "chkAltPower", "chkAltSpiral", "chkCentreMirror", "chkRibbon",
    "chkSqueeze",   "chkXMirror", "chkYMirror",  "chkFlower",    "chkPropeller",    "chkRotate",
};

}  // namespace

// Reading and writing both take this path, so the file written at exit is the one read at the next
// start.
std::string ParameterWindow::definitionsPath() const {
    return m_platform.programFolder() + "/" + std::string(files::kDefinitionsFileName);
}

// Takes a snapshot of the values the definitions file holds. readDefinitions hands it to the
// reader as the values before loading, and writeDefinitions writes it. The background parts are
// narrowed to int16_t.
files::DefinitionsState ParameterWindow::captureDefinitions() const {
    files::DefinitionsState d;
    const ProgramState& s = m_state;
    d.colours = s.colour;
    d.BackgroundRed = static_cast<int16_t>(s.BackgroundRed);
    d.BackgroundGreen = static_cast<int16_t>(s.BackgroundGreen);
    d.BackgroundBlue = static_cast<int16_t>(s.BackgroundBlue);
    // The frame colours come back from widget palettes, not from the state. The background comes
    // from chkSliders' Window colour and the foreground from Label1's WindowText, which are the
    // two that applyDefinitions sets.
    d.FrameBackColour = fromQColor(check("chkSliders")->palette().color(QPalette::Window));
    d.FrameForeColour = fromQColor(label("Label1")->palette().color(QPalette::WindowText));
    d.AutorunMode = s.run.AutorunMode;
    d.AutoCleanSetting = s.run.AutoCleanSetting;
    // Persistent drawing is the drawing surface's AutoRedraw property.
    d.PersistentDrawing = m_drawing.surface().props().AutoRedraw;
    d.StepSizeText = fieldText(Field::StepSize);
    d.TimesText = fieldText(Field::Times);
    d.PenSizeText = fieldText(Field::PenSize);
    d.PenStyleValueText = fieldText(Field::PenStyleValue);
    d.PenModeIndex = list("lstPenMode")->currentIndex();
    d.PenstyleIndex = list("lstPenstyle")->currentIndex();
    // The drawing window's geometry is kept in twips, which is the unit that setGeometryTwips
    // takes back in applyDefinitions.
    d.WindowHeight = m_drawing.heightTwips();
    d.WindowTop = m_drawing.topTwips();
    d.WindowWidth = m_drawing.widthTwips();
    d.WindowLeft = m_drawing.leftTwips();
    d.DrawOffsetX = s.run.DrawOffsetX;
    d.DrawOffsetY = s.run.DrawOffsetY;
    d.DrawPartX = s.run.DrawPartX;
    d.DrawPartY = s.run.DrawPartY;
    d.AutorunDelay = s.run.AutorunDelay;
    d.PreviewRadius = s.run.PreviewRadius;
    d.PreviewTimes = s.run.PreviewTimes;
    d.PreviewStepSize = s.run.PreviewStepSize;
    d.Sliders = check("chkSliders")->isChecked();
    d.InkColour = m_drawing.surface().props().FillColor;
    d.EditorCommand = s.EditorCommand;
    return d;
}

// The context gives the reader the screen size in pixels, the current values and
// AutoRedrawSetting. A missing file still gets a load built from the same context, and that load
// is applied before the missing-file message is shown. Any other RuntimeError leaves everything as
// it was.
void ParameterWindow::readDefinitions() {
    files::DefinitionsContext context;
    context.screen = {m_platform.screenWidthPixels(), m_platform.screenHeightPixels()};
    // The snapshot must be taken before anything is applied, so that the reader sees the start
    // values.
    context.before = captureDefinitions();
    context.AutoRedrawSetting = m_state.run.AutoRedrawSetting;
    files::DefinitionsLoad load;
    try {
        load = files::readDefinitionsFile(definitionsPath(), context);
    } catch (const RuntimeError& e) {
        if (e.number() != err::kFileNotFound) return;  // set-up goes on with the start values
        load = files::definitionsFileMissing(context);
        applyDefinitions(load);
        m_platform.message(std::string(files::kDefinitionsMissingMessage));
        return;
    }
    applyDefinitions(load);
}

// Each optional member is applied only when it is present; an absent one leaves its state or
// widget untouched. The plain values go first, through applyPlainValues.
void ParameterWindow::applyDefinitions(const files::DefinitionsLoad& load) {
    ProgramState& s = m_state;
    files::applyPlainValues(load, s.colour, s.run, s.figure);
    if (load.BackgroundRed) s.BackgroundRed = *load.BackgroundRed;
    if (load.BackgroundGreen) s.BackgroundGreen = *load.BackgroundGreen;
    if (load.BackgroundBlue) s.BackgroundBlue = *load.BackgroundBlue;
    // The frame background goes to four places: the window palette, m_surface (cleared with Cls so
    // that the new colour shows at once), and each frame box. The boxes get auto-fill so that they
    // paint their own background.
    if (load.FrameBackColour) {
        QPalette p = palette();
        p.setColor(QPalette::Window, toQColor(*load.FrameBackColour));
        setPalette(p);
        m_surface.setBackColor(*load.FrameBackColour);
        m_surface.Cls();
        for (const char* box : kFrameBoxes) {
            QPalette bp = check(box)->palette();
            bp.setColor(QPalette::Window, toQColor(*load.FrameBackColour));
            check(box)->setPalette(bp);
            check(box)->setBackgroundRole(QPalette::Window);
            check(box)->setAutoFillBackground(true);
        }
    }
    if (load.FrameForeColour) {
        // Every label, the yellow marker Label12 included, and the option boxes.
        std::vector<QWidget*> targets;
        // The targets are every QLabel among m_controls, followed by the frame boxes.
        for (const auto& [name, w] : m_controls) {
            if (qobject_cast<QLabel*>(w)) targets.push_back(w);
        }
        for (const char* box : kFrameBoxes) targets.push_back(check(box));
        for (QWidget* w : targets) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, toQColor(*load.FrameForeColour));
            w->setPalette(p);
        }
        // The colour of every preview point while the preview radius is negative.
        hosts().colourFunction().setFrameForeColour(*load.FrameForeColour);
    }
    // Turning Auto Clean off also makes the Clean button (Command3) visible.
    if (load.ClearAutoClean) {
        check("chkAutoClean")->setChecked(false);
        button("Command3")->setVisible(true);
    }
    // On turns AutoRedraw on, empties Label12, and enables Save (Command4) and Print (Command16).
    // Off puts a marker character into Label12 and disables both buttons.
    if (load.PersistentDrawing) {
        const bool on = *load.PersistentDrawing;
        m_drawing.surface().setAutoRedraw(on);
        label("Label12")->setText(on ? "" : "\u00A4");
        button("Command4")->setEnabled(on);
        button("Command16")->setEnabled(on);
    }
    if (load.StepSize) setFieldText(Field::StepSize, load.StepSize->text);
    if (load.Times) setFieldText(Field::Times, load.Times->text);
    // The numeric pen size goes to m_surface's draw width, and its text goes to the field.
    if (load.PenSize) {
        m_surface.setDrawWidth(load.PenSize->value);
        setFieldText(Field::PenSize, load.PenSize->text);
    }
    // A pen mode index at or past the list's count is ignored, which keeps the current choice.
    if (load.PenModeIndex && *load.PenModeIndex < list("lstPenMode")->count()) {
        list("lstPenMode")->setCurrentIndex(*load.PenModeIndex);
    }
    // A pen style index outside 0 to count - 1 is ignored.
    if (load.PenstyleIndex && *load.PenstyleIndex >= 0 &&
        *load.PenstyleIndex < list("lstPenstyle")->count()) {
        list("lstPenstyle")->setCurrentIndex(*load.PenstyleIndex);
    }
    if (load.PenStyleValue) setFieldText(Field::PenStyleValue, load.PenStyleValue->text);
    // If any of the four values is present, all four are set, and the missing ones keep their
    // current value. For example, a load with only WindowWidth 9000 keeps left, top and height and
    // sets the width to 9000.
    if (load.WindowHeight || load.WindowTop || load.WindowWidth || load.WindowLeft) {
        m_drawing.setGeometryTwips(load.WindowLeft.value_or(m_drawing.leftTwips()),
                                   load.WindowTop.value_or(m_drawing.topTwips()),
                                   load.WindowWidth.value_or(m_drawing.widthTwips()),
                                   load.WindowHeight.value_or(m_drawing.heightTwips()));
    }
    if (load.Sliders) check("chkSliders")->setChecked(*load.Sliders);
    if (load.InkColour) m_drawing.surface().setFillColor(*load.InkColour);
    if (load.XMirror) check("chkXMirror")->setChecked(*load.XMirror);
    if (load.YMirror) check("chkYMirror")->setChecked(*load.YMirror);
    if (load.EditorCommand) s.EditorCommand = *load.EditorCommand;
    // createHiddenColours runs when either flag is present and receives both optionals as they
    // are.
    if (load.ColourSampleOff || load.ColourDialogPersistent) {
        createHiddenColours(load.ColourSampleOff, load.ColourDialogPersistent);
    }
}

// A failed write is reported as the failure text, a CRLF line break and the error's description,
// and then the program carries on.
void ParameterWindow::writeDefinitions() {
    try {
        files::writeDefinitionsFile(
            definitionsPath(), captureDefinitions(),
            {m_platform.screenWidthPixels(), m_platform.screenHeightPixels()});
    } catch (const RuntimeError& e) {
        m_platform.message(std::string(files::kDefinitionsWriteFailure) + "\r\n" + e.description());
    }
}

}  // namespace curvana::ui
