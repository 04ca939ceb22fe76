#include "platform/qt/qt_platform.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include "base/runtime_error.h"
#include "platform/data_folder.h"

namespace curvana::platform {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QColor toQColor(int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

}  // namespace

std::string qtFileFilter(const std::string& filter) {
    // Pairs of description|pattern.
    QStringList parts = qs(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        QStringList patterns;
        for (const QString& p : pattern.split(';', Qt::SkipEmptyParts)) {
            patterns << p << p.toUpper();
        }
        const int open = description.indexOf('(');
        if (open >= 0) description = description.left(open).trimmed();
        out << QString("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out.join(";;").toStdString();
}

std::string withDefaultExtension(const std::string& name, const std::string& defaultExt) {
    if (name.empty() || defaultExt.empty()) return name;
    const QFileInfo info(qs(name));
    if (!info.fileName().contains('.')) return name + "." + defaultExt;
    return name;
}

Answer QtPlatform::message(const std::string& text, Buttons buttons, const std::string& title) {
    const QString caption = title.empty() ? QStringLiteral("Curvana") : qs(title);
    if (buttons == Buttons::YesNo) {
        const auto r = QMessageBox::question(nullptr, caption, qs(text),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    QMessageBox::information(nullptr, caption, qs(text));
    return Answer::Ok;
}

std::optional<std::string> QtPlatform::fileDialog(const FileDialogRequest& request) {
    const QString filter = qs(qtFileFilter(request.filter));
    QString start = qs(request.initDir);
    if (!request.fileName.empty()) start = QDir(start).filePath(qs(request.fileName));
    QString chosen;
    if (request.save) {
        chosen = QFileDialog::getSaveFileName(nullptr, qs(request.title), start, filter);
    } else {
        // The open dialog takes typed names of files that do not exist: a slide show is
        // started by a name such as "roses+.par", and the caller reports a name that opens
        // no file.
        QFileDialog dialog(nullptr, qs(request.title), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
        }
    }
    if (chosen.isEmpty()) return std::nullopt;
    return withDefaultExtension(chosen.toStdString(), request.defaultExt);
}

std::optional<int32_t> QtPlatform::colourDialog(const std::string& title, int32_t start) {
    const QColor c = QColorDialog::getColor(toQColor(start), nullptr, qs(title));
    if (!c.isValid()) return std::nullopt;
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

bool QtPlatform::printPicture(const std::string& title, const QImage& picture) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(qs(title));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    QPainter painter;
    if (!painter.begin(&printer)) throw RuntimeError(482, "Printer error");
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawImage(0, 0, picture);
    painter.end();
    return true;
}

void QtPlatform::startProgram(const std::string& program,
                              const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << qs(a);
    if (!QProcess::startDetached(qs(program), args)) {
        throw RuntimeError(err::kFileNotFound, "File not found: " + program);
    }
}

int QtPlatform::screenWidthPixels() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int QtPlatform::screenHeightPixels() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

std::string QtPlatform::programFolder() const {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return platform::programFolder(exeDir.toStdString(), data.toStdString(),
                                   QFileInfo(exeDir).isWritable())
        .string();
}

uint64_t QtPlatform::clockSeed() const {
    return static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 6364136223846793005ULL +
           static_cast<uint64_t>(QCoreApplication::applicationPid());
}

char QtPlatform::decimalSeparator() const {
    const QString point = QLocale::system().decimalPoint();
    return (!point.isEmpty() && point[0].unicode() < 128) ? static_cast<char>(point[0].unicode())
                                                          : '.';
}

void QtPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::waitForEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace curvana::platform
