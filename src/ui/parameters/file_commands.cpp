// The parameter window's file commands: Save and Load of pictures, parameter files and
// compositions (the drawing's record), Preserve and Undo with the backup picture, Print, and the
// parameter file of the command line.

#include <QString>
#include <new>

#include "base/error_message.h"
#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/replay.h"
#include "files/composition_file.h"
#include "files/file_kind.h"
#include "files/parameter_file.h"
#include "files/slide_show_names.h"
#include "files/text_file.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

using files::FileKind;

std::optional<std::string> ParameterWindow::chooseFile(bool save, const std::string& title) {
    m_fileDialog.save = save;
    m_fileDialog.title = title;
    m_fileDialog.fileName.clear();
    std::optional<std::string> name = m_platform.fileDialog(m_fileDialog);
    if (name && name->empty()) name.reset();
    return name;
}

void ParameterWindow::showFileName(const std::string& name) {
    m_drawing.setWindowTitle(QString::fromStdString(m_platform.caption() + "  -  " + name));
}

std::string ParameterWindow::backupPicturePath() const {
    return m_platform.programFolder() + "/preserve.$$$";
}

void ParameterWindow::saveClicked() {
    m_state.CoverOnClean = true;
    try {
        const std::optional<std::string> name = chooseFile(true, "Save picture");
        if (!name) return;
        switch (files::kindOfName(*name)) {
            case FileKind::Picture:
                m_drawing.GemBillede(*name, m_platform);
                break;
            case FileKind::Parameters:
                m_state.ParameterFileName = *name;
                files::writeParameterFile(*name, captureParameterFile());
                showFileName(*name);
                break;
            case FileKind::Composition:
                // The record is the history's composition after every move: what the window
                // shows.
                files::writeCompositionFile(*name, {hosts().windowSize(), record()});
                break;
            case FileKind::Other:
                m_platform.message(files::wrongExtensionMessage(*name));
                break;
        }
    } catch (const RuntimeError& e) {
        if (e.number() != err::kPathNotFound) {
            m_platform.message(numberedErrorMessage("File save error : ", e));
        }
    }
}

void ParameterWindow::loadClicked() {
    // During a show the button is its stop button.
    if (m_slideShow != SlideShow::Idle) {
        m_slideShow = SlideShow::StopRequested;
        return;
    }
    render::PixelSurface& drawing = m_drawing.surface();
    RunState& run = m_state.run;
    const LoadRemembered remembered{drawing.props().AutoRedraw, run.PreviewRadius};
    const auto restore = [&] {
        drawing.setAutoRedraw(remembered.autoRedraw);
        run.PreviewRadius = remembered.previewRadius;
        m_slideShow = SlideShow::Idle;
    };
    run.stands = false;
    run.PreviewRadius = 0;  // filling the fields must not redraw the preview each time
    drawing.setAutoRedraw(false);
    try {
        if (const std::optional<std::string> name = chooseFile(false, "Load picture")) {
            loadChosenFile(*name, remembered);
        }
        restore();
    } catch (const RuntimeError& e) {
        restore();
        if (e.number() != err::kPathNotFound) {
            m_platform.message(numberedErrorMessage("File load error : ", e));
        }
    }
}

void ParameterWindow::loadChosenFile(const std::string& name, const LoadRemembered& remembered) {
    FileKind kind = files::kindOfName(name);
    if ((kind == FileKind::Picture || kind == FileKind::Parameters) &&
        files::isSlideShowName(name)) {
        runSlideShow(name, remembered);
        return;
    }
    // A composition is told by its first line too, whatever its name.
    if (kind != FileKind::Composition && files::looksLikeComposition(name)) {
        kind = FileKind::Composition;
    }
    switch (kind) {
        case FileKind::Picture:
            loadPicture(name);
            break;
        case FileKind::Parameters:
            // The reader itself is silent; a name that opens no file is reported here, before
            // anything changes.
            files::checkReadableFile(name);
            m_state.ParameterFileName = name;
            HentParameterfil();
            m_state.CoverOnClean = true;
            m_state.run.PreviewRadius = remembered.previewRadius;
            if (m_state.run.PreviewRadius != 0) TegnFigur(true);
            if (QCheckBox* sliders = check("chkSliders"); sliders->isChecked()) {
                // Once more, so that the sliders take the loaded values.
                emit sliders->toggled(true);
            }
            showFileName(name);
            break;
        case FileKind::Composition:
            loadComposition(name);
            break;
        case FileKind::Other:
            m_platform.message(files::wrongExtensionMessage(name));
            break;
    }
}

void ParameterWindow::loadComposition(const std::string& name) {
    // A figure under way would go on drawing over the composition, unrecorded.
    const RunState& run = m_state.run;
    if (run.IsDrawing != 0 || run.DrawGuard) {
        m_platform.message("Load composition: stop the drawing first.");
        return;
    }
    files::CompositionRead read = files::readCompositionFile(name);
    if (!read.composition) {
        m_platform.message("Load composition: " + name + "\r\n" + read.error);
        return;
    }
    files::Composition& composition = *read.composition;
    // The window takes the composition's size; the picture follows at once, whatever the window
    // system makes of the window afterwards.
    const engine::WindowSize& size = composition.window;
    if (!(hosts().windowSize() == size)) {
        m_drawing.setGeometryTwips(m_drawing.leftTwips(), m_drawing.topTwips(), size.widthTwips,
                                   size.heightTwips);
    }
    // The replay starts on a black picture without a loaded one; the window keeps its pen.
    render::PixelSurface& surface = m_drawing.surface();
    const render::SurfaceProperties pen = surface.props();
    try {
        surface.setBackgroundPicture(nullptr);
        surface.setBackColor(0);
        surface.Cls();
        render::SurfaceCanvas canvas(surface);
        engine::replay(composition.record, size, canvas);
    } catch (const RuntimeError& e) {
        m_platform.message("Load composition: An error has occurred\r\n" + e.description());
    } catch (const std::bad_alloc&) {
        m_platform.message("Load composition: Out of memory");
    }
    surface.setProps(pen);
    hosts().setRecord(std::move(composition.record));
    hosts().startHistory();
    m_state.CoverOnClean = true;
    m_drawing.flushDrawing(true);
    showFileName(name);
}

void ParameterWindow::preserve() {
    m_drawing.SavePic(backupPicturePath(), m_platform);
}

void ParameterWindow::undo() {
    loadPicture(backupPicturePath());
}

void ParameterWindow::loadPicture(const std::string& name) {
    if (m_drawing.LoadPic(name, m_platform)) {
        // Loading changes the persistent picture, with persistent drawing off too.
        WindowHosts& drawing = hosts();
        drawing.record().addPicture(
            drawing.captureState(),
            render::picturePixels(m_drawing.surface().backgroundPictureAt(1)));
        drawing.stepsDrawn();
    }
    m_state.CoverOnClean = true;
}

void ParameterWindow::printClicked() {
    eraseProgressLine();
    repaintPicture();
    try {
        // false: the printer dialog was cancelled, nothing to do.
        m_platform.printPicture(
            "Select printer",
            render::imageOf(m_drawing.surface().image(), m_drawing.surface().pixelScale()));
    } catch (const RuntimeError& e) {
        if (e.number() != err::kCancel) {
            m_platform.message(numberedErrorMessage("Print error : ", e));
        }
    }
}

void ParameterWindow::loadParameterFileAndDraw() {
    const std::string& name = m_state.ParameterFileName;
    try {
        files::checkReadableFile(name);
    } catch (const RuntimeError& e) {
        m_platform.message("The parameter file '" + name +
                           "' could not be opened: " + e.description());
        return;
    }
    // A composition named on the command line (a file manager opening one) is loaded, not drawn.
    if (files::looksLikeComposition(name)) {
        loadComposition(name);
        return;
    }
    HentParameterfil();
    drawCommand();
}

}  // namespace curvana::ui
