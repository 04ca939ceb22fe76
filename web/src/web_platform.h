#pragma once
// The platform of the web page. The page itself answers what a desktop would:
// - a message is shown in the page (its title and text); a Yes/No question is asked with the
//   browser's confirm box, the one synchronous question a page has;
// - file, colour and printer dialogs count as cancelled and no other program is started: the
//   page opens and saves files itself, outside the core;
// - the screen is the render mode's fixed 1366 x 768 pixels, so a figure is laid out in the page
//   exactly as `curvana --render` lays it out;
// - numbers are written with "." as decimal point;
// - letting events run hands the browser its turn: a drawing runs on the page's thread, so every
//   slice of about a frame's time the page takes its clicks (Stop), and every other slice shows
//   the picture and the progress, before the drawing goes on.

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace curvana::web {

class WebPlatform : public platform::Platform {
public:
    // The time a drawing runs before the browser gets its turn, in milliseconds: a frame's.
    static constexpr double kSliceMilliseconds = 15;
    // The picture and the progress are shown at most this often (every other turn): showing
    // and painting them costs the browser a few milliseconds each time, a turn without them
    // next to nothing.
    static constexpr double kShowMilliseconds = 30;

    platform::Answer message(const std::string& text, platform::Buttons buttons,
                             const std::string& title) override;
    std::optional<std::string> fileDialog(const platform::FileDialogRequest& request) override;
    std::optional<int32_t> colourDialog(const std::string& title, int32_t start) override;
    bool printPicture(const std::string& title, const QImage& picture) override;
    void startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      ProgramFailed failed) override;
    int screenWidthPixels() const override;
    int screenHeightPixels() const override;
    std::string programFolder() const override { return "/"; }
    uint64_t clockSeed() const override;
    char decimalSeparator() const override { return '.'; }
    void processEvents() override;
    void waitForEvents() override;

    // The picture the page shows while it draws, asked for at every turn of the browser: its
    // pixels as the canvas takes them (red, green, blue, alpha bytes), width and height.
    struct Picture {
        const uint8_t* rgba = nullptr;
        int width = 0, height = 0;
    };
    std::function<Picture()> picture;
    // Starts a slice: the next yield comes a slice's time from now.
    void startSlice();
    // True once when Stop was pressed in the page since the last call.
    bool takeStop();
    // How many messages were shown.
    int messageCount() const { return m_count; }

private:
    void yieldToBrowser(bool always);

    double m_sliceStart = 0;
    double m_shown = 0;  // when the picture was last shown
    bool m_stop = false;
    int m_count = 0;
};

}  // namespace curvana::web
