/*
 * Turns a text file into a read-only, unwrapped, fixed-width window. decodeText makes the raw
 * bytes into text first. The view is then sized to about kColumns by kLines characters, but no
 * larger than nine tenths of the primary screen's available area, and is handed back unshown.
 */
#include "ui/parameters/guide_view.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringDecoder>

#include "base/runtime_error.h"

namespace curvana::ui {

namespace {

// The window shows this many columns and lines of the guide, as far as the screen allows.
constexpr int kColumns = 100, kLines = 40;

// Tries UTF-8 first; on any decoding error, the whole byte array is decoded as Latin-1 instead.
// Carriage returns are removed, so files with CRLF endings show single line breaks.
QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    text.remove('\r');
    return text;
}

}  // namespace

QPlainTextEdit* openGuideView(QWidget* owner, const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw RuntimeError(err::kFileNotFound, "File not found: " + path);
    }
    const QString text = decodeText(file.readAll());
    file.close();

    auto* view = new QPlainTextEdit(owner);
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setObjectName("guideView");
    view->setWindowTitle(kGuideViewTitle);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);

    // The width is the advance of 100 'x' characters plus 40 pixels, and the height is 40 line
    // spacings plus 20. For example, 8-pixel characters and 16-pixel lines give 840 x 660.
    const QFontMetrics metrics(view->font());
    QSize size(metrics.horizontalAdvance(QString(kColumns, 'x')) + 40,
               metrics.lineSpacing() * kLines + 20);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Each dimension is bounded separately. With 1000 x 600 available, the bound is 900 x 540,
        // so 840 x 660 becomes 840 x 540. Without a primary screen, the size stays as computed.
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    view->resize(size);
    return view;
}

}  // namespace curvana::ui
