// The parameter window's set-up: start values, lists, the small-screen layout, the
// definitions file and the placing of the two windows.

#include <QAbstractItemView>
#include <QStyle>

#include "base/form_rules.h"
#include "base/numbers.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"
#include "ui/drawing/drawing_window.h"
#include "ui/parameters/layout.h"
#include "ui/parameters/parameter_window.h"
#include "ui/parameters/window_hosts.h"

namespace curvana::ui {

namespace {

constexpr const char* kLowResolutionMessage =
    "The screen resolution is 640 x 480, which is below the recommended resolution "
    "of 800 x 600. The buttons Draw and Clean are therefore moved to upper left corner of the "
    "Settings window, which makes it possible to use "
    "Curvana"
    " nevertheless, "
    "although the buttons Undo, Preserve, Exit, AutoRun/Stop and ? (Help) and the preview "
    "window will not be visible due to the low resolution. "
    "However these buttons can actually be pressed with a combination of the ALT-key on your "
    "keyboard and a letter.\r\n"
    "Use alt-u for Undo, alt-v for Preserve, alt-q for Exit, alt-g for AutoRun and alt-? for "
    "Help. To stop the drawing of a figure press ESC";

// A list's drop-down is as wide as its longest entry, so that every entry shows whole even
// where the list itself is narrow.
void showEntriesWhole(QComboBox* list) {
    QAbstractItemView* view = list->view();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

}  // namespace

void ParameterWindow::giveStartValues() {
    curvana::giveStartValues(m_state);
    m_state.EditorCommand = std::string(files::kDefaultEditor);
}

void ParameterWindow::fillLists() {
    QComboBox* modes = list("lstPenMode");
    for (const auto& m : render::kPenModeList) {
        modes->addItem(QString::fromUtf8(m.text.data(), int(m.text.size())), m.code);
    }
    modes->setCurrentIndex(0);
    QComboBox* styles = list("lstPenstyle");
    for (const render::PenStyle& p : render::penStyles()) {
        styles->addItem(QString::fromUtf8(p.text.data(), int(p.text.size())), int(p.code));
    }
    styles->setCurrentIndex(0);
    QComboBox* patterns = list("lstPattern");
    for (const auto& p : render::kPatternList) {
        patterns->addItem(QString::fromUtf8(p.text.data(), int(p.text.size())), p.code);
    }
    patterns->setCurrentIndex(0);
    for (QComboBox* l : {modes, styles, patterns}) showEntriesWhole(l);
}

void ParameterWindow::setUp(const SetUpOptions& options) {
    render::PixelSurface& drawing = m_drawing.surface();
    drawing.setAutoRedraw(true);
    m_fileDialog.defaultExt = "BMP";
    m_fileDialog.fileName.clear();
    m_fileDialog.filter =
        "Pictures (*.bmp)|*.bmp|Parameters (*.par)|*.par|PNG pictures (*.png)|*.png|"
        "Compositions (*.curvana)|*.curvana";
    m_fileDialog.initDir = m_platform.programFolder();

    giveStartValues();
    drawing.setDrawWidth(1);
    drawing.setDrawMode(render::kCopyPen);
    m_state.random.reseed(m_platform.clockSeed());

    fillLists();
    hosts();  // the drawing window's mouse works from here on

    if (m_platform.screenHeightPixels() == 480) {
        m_platform.message(kLowResolutionMessage);
        QPushButton* draw = button("Command1");
        QPushButton* clean = button("Command3");
        draw->setGeometry(40 / 15, 40 / 15, int(855 / 1.4 / 15), draw->height());
        clean->setGeometry(710 / 15, 40 / 15, int(855 / 1.4 / 15), clean->height());
        draw->raise();
        clean->raise();
        button("Command2")->setText("&Quit");
        button("Command17")->setText("&Go");
        m_autorunCaption = "&Go";
    }
    if (m_fileDialog.fileName.empty()) m_fileDialog.fileName = "*.bmp";

    this->clean();
    drawing.setAutoRedraw(true);

    if (options.readDefinitionsFile) readDefinitions();
    // "Preview on" brings back the radius as start-up scaled it to the screen; when start-up
    // left the preview off, the built-in radius scaled the same way.
    m_previewOnRadius = m_state.run.PreviewRadius != 0
                            ? m_state.run.PreviewRadius
                            : files::previewRadiusForScreen(files::kDefaultPreviewRadius,
                                                            m_platform.screenWidthPixels());

    m_drawing.show();
    // The windows are placed by their outer sizes, title bars included. The drawing window's
    // frame is known once the window manager has framed it; this window, placed before it is
    // shown (so that the window manager puts its frame exactly there), gets a frame like it.
    m_drawing.waitUntilFramed();
    const QSize frame = m_drawing.frameGeometry().size() - m_drawing.size();
    const double ownWidth = isVisible() ? widthTwips() : (width() + frame.width()) * 15.0;
    const double left = m_drawing.leftTwips() + m_drawing.widthTwips();
    const double top = m_drawing.topTwips();
    const double screenWidth = m_platform.screenWidthTwips();
    setPositionTwips(left + ownWidth > screenWidth ? screenWidth - ownWidth : left, top);
    show();
    waitUntilExposed(*this);

    // Steps back go no further than the picture the set-up leaves.
    hosts().startHistory();

    if (m_state.run.AutorunMode > 0) {
        m_state.run.AutoCleanSetting = 1;
        autorunClicked();
    }
}

}  // namespace curvana::ui
