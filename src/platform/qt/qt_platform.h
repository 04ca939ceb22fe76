#pragma once
// The platform on the real desktop: Qt message boxes and dialogs, QProcess, the primary screen.

#include <QObject>

#include "platform/platform.h"

namespace curvana::platform {

// The Save and Load dialogs start in the folder of the last file chosen in them, with the filter
// of its kind (pictures or parameter files) chosen, also in a later run: both are kept in
// $XDG_CONFIG_HOME/Curvana/Curvana.ini (~/.config/Curvana/Curvana.ini), group [FileDialog].
// Without a remembered folder (or when it is gone) a dialog starts in the request's folder.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    std::optional<int32_t> colourDialog(const std::string& title, int32_t start) override;
    bool printPicture(const std::string& title, const QImage& picture) override;
    void startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      ProgramFailed failed) override;
    int screenWidthPixels() const override;
    int screenHeightPixels() const override;
    std::string programFolder() const override;
    uint64_t clockSeed() const override;
    char decimalSeparator() const override;
    void processEvents() override;
    void waitForEvents() override;

private:
    // The parent of the programs started and not yet ended.
    QObject m_running;
};

// Turns "Pictures (*.bmp)|*.bmp|Parameters (*.par)|*.par" into Qt's "Pictures (*.bmp *.BMP);;..."
// (file names on Linux are case-sensitive, so both cases are offered).
std::string qtFileFilter(const std::string& filter);
// The Qt filter of `filters` ("Pictures (*.bmp *.BMP)") whose patterns the name of the file at
// `path` matches, or `fallback` when none does.
std::string filterMatching(const std::vector<std::string>& filters, const std::string& path,
                           const std::string& fallback);
// Appends "." + defaultExt to a name whose last path component has no extension.
std::string withDefaultExtension(const std::string& name, const std::string& defaultExt);

}  // namespace curvana::platform
