#include "platform/qt/qt_platform.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>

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

// A window manager draws a window's title between its frame buttons: a window icon on the left
// and iconify, maximise and close on the right in common themes, each about as wide as the
// title bar is high. A box as narrow as a short message would show its title cut short, so it
// is made wide enough for the title in a bold face (as title bars draw it) beside four such
// buttons and their gaps.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int button = metrics.height() + 8;
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * button + 40;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
    const bool yesNo = buttons == Buttons::YesNo;
    QMessageBox box(yesNo ? QMessageBox::Question : QMessageBox::Information, caption, qs(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    makeRoomForTitle(box);
    const int answer = box.exec();
    if (!yesNo) return Answer::Ok;
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

namespace {

constexpr const char* kFolderKey = "FileDialog/folder";
constexpr const char* kFilterKey = "FileDialog/filter";

// The widget-based dialog (used where the desktop offers none of its own) shows its files in
// columns of name, size, type and date; each is made wide enough to read a usual entry.
void widenColumns(QFileDialog& dialog) {
    dialog.resize(dialog.sizeHint().expandedTo(QSize(860, 500)));
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    if (tree == nullptr) return;
    const QFontMetrics metrics(tree->font());
    const QString widest[] = {QString(30, 'n'), "1023.9 KiB", "plain text document",
                              "31 Dec 2026 23:59:59"};
    QHeaderView* header = tree->header();
    for (int i = 0; i < header->count() && i < 4; ++i) {
        header->resizeSection(i, metrics.horizontalAdvance(widest[i]) + 32);
    }
}

}  // namespace

std::string filterMatching(const std::vector<std::string>& filters, const std::string& path,
                           const std::string& fallback) {
    const QString name = QFileInfo(qs(path)).fileName();
    for (const std::string& filter : filters) {
        const QString f = qs(filter);
        const qsizetype open = f.indexOf('('), close = f.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        const QStringList patterns =
            f.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
        if (QDir::match(patterns, name)) return filter;
    }
    return fallback;
}

std::optional<std::string> QtPlatform::fileDialog(const FileDialogRequest& request) {
    QSettings remembered(QSettings::IniFormat, QSettings::UserScope, "Curvana", "Curvana");
    const QStringList filters = qs(qtFileFilter(request.filter)).split(";;", Qt::SkipEmptyParts);
    QString folder = remembered.value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = qs(request.initDir);
    QString start = folder;
    if (!request.fileName.empty()) start = QDir(folder).filePath(qs(request.fileName));

    QFileDialog dialog(nullptr, qs(request.title), start);
    dialog.setNameFilters(filters);
    const QString filter = remembered.value(kFilterKey).toString();
    if (filters.contains(filter)) dialog.selectNameFilter(filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog takes typed names of files that do not exist too: a slide show is
    // started by a name such as "roses+.par", and the caller reports a name that opens no file.
    dialog.setFileMode(QFileDialog::AnyFile);
    widenColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return std::nullopt;
    const std::string name = withDefaultExtension(chosen.toStdString(), request.defaultExt);

    std::vector<std::string> filterNames;
    for (const QString& f : filters) filterNames.push_back(f.toStdString());
    remembered.setValue(kFolderKey, QFileInfo(qs(name)).absolutePath());
    remembered.setValue(kFilterKey, qs(filterMatching(filterNames, name,
                                                      dialog.selectedNameFilter().toStdString())));
    return name;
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

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    // Destroying a running QProcess kills its program, and the user's editor must outlive this
    // program: the ones still running are let go, kept where they can still be reached.
    static std::vector<QProcess*> leftRunning;
    for (QProcess* process : m_running.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->setParent(nullptr);
        leftRunning.push_back(process);
    }
}

void QtPlatform::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              ProgramFailed failed) {
    QStringList args;
    for (const std::string& a : arguments) args << qs(a);
    auto* process = new QProcess(&m_running);
    process->setProgram(qs(program));
    process->setArguments(args);
    // The program reads nothing from us, and what it writes goes where ours goes: no pipe is
    // held open that could fill up while nobody reads it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        throw RuntimeError(err::kFileNotFound, "File not found: " + program);
    }
    QObject::connect(process, &QProcess::finished, process,
                     [process, program, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (!failed) return;
                         if (status != QProcess::NormalExit) {
                             failed(program + " ended abnormally");
                         } else if (code != 0) {
                             failed(program + " ended with status " + std::to_string(code));
                         }
                     });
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
