#pragma once
// The platform of the headless render mode, where no window is shown and nobody answers:
// - a message goes to a text stream (standard error), CR LF written as a plain line break,
//   after what it is about when that was set (the parameter file of a render);
// - a Yes/No question is answered Yes and the answer is written after it. The one question a
//   render meets is the load check's offer to clear Auto Clean for a file that draws a series,
//   and Yes draws the figure as the file intends;
// - file, colour and printer dialogs count as cancelled; no other program is started;
// - the screen is a fixed 1366 x 768 pixels, so every render lays the windows out alike;
// - the program's folder is the executable's; the render mode writes nothing there;
// - numbers are written with "." as decimal point, whatever the user's settings;
// - there are no window events: letting them run returns at once.
// It needs no Qt, so a render loads no window library.

#include <ostream>

#include "platform/platform.h"

namespace curvana::platform {

class HeadlessPlatform : public Platform {
public:
    static constexpr int kScreenWidth = 1366;
    static constexpr int kScreenHeight = 768;

    explicit HeadlessPlatform(std::ostream& messages) : m_messages(messages) {}

    Answer message(const std::string& text, Buttons buttons, const std::string& title) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    std::optional<int32_t> colourDialog(const std::string& title, int32_t start) override;
    bool printPicture(const std::string& title, const QImage& picture) override;
    void startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      ProgramFailed failed) override;
    int screenWidthPixels() const override { return kScreenWidth; }
    int screenHeightPixels() const override { return kScreenHeight; }
    std::string programFolder() const override;
    uint64_t clockSeed() const override;
    char decimalSeparator() const override { return '.'; }
    void processEvents() override {}
    void waitForEvents() override {}

    // How many messages were written.
    int messageCount() const { return m_count; }
    // Names what later messages are about ("curvana: FIGURE.PAR: Overflow"); "" for nothing.
    void setSubject(const std::string& subject) { m_subject = subject; }

private:
    std::ostream& m_messages;
    int m_count = 0;
    std::string m_subject;
};

}  // namespace curvana::platform
