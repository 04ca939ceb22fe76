#pragma once
// The platform on the real desktop: Qt message boxes and dialogs, QProcess, the primary screen.

#include "platform/platform.h"

namespace curvana::platform {

class QtPlatform : public Platform {
public:
    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    std::optional<int32_t> colourDialog(const std::string& title, int32_t start) override;
    bool printPicture(const std::string& title, const QImage& picture) override;
    void startProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;
    int screenWidthPixels() const override;
    int screenHeightPixels() const override;
    std::string programFolder() const override;
    uint64_t clockSeed() const override;
    char decimalSeparator() const override;
    void processEvents() override;
    void waitForEvents() override;
};

// Turns "Pictures (*.bmp)|*.bmp|Parameters (*.par)|*.par" into Qt's "Pictures (*.bmp *.BMP);;..."
// (file names on Linux are case-sensitive, so both cases are offered).
std::string qtFileFilter(const std::string& filter);
// Appends "." + defaultExt to a name whose last path component has no extension.
std::string withDefaultExtension(const std::string& name, const std::string& defaultExt);

}  // namespace curvana::platform
