#pragma once
// What the program needs from the desktop: message boxes, the file, colour and printer dialogs,
// starting another program, the screen, the program's folder, the clock and the event loop.
// The program talks to this interface only, so tests can script every answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace curvana::platform {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string fileName;    // start name
    std::string filter;      // "Pictures (*.bmp)|*.bmp|Parameters (*.par)|*.par"
    std::string defaultExt;  // "BMP": appended to a name typed without extension
    std::string initDir;
};

struct Version {
    int major = 0, minor = 0, revision = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A message box; `title` empty means the program's name.
    virtual Answer message(const std::string& text, Buttons buttons = Buttons::Ok,
                           const std::string& title = {}) = 0;
    // The chosen file name, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
    // The chosen colour (red + 256 green + 65536 blue), or nothing when cancelled.
    virtual std::optional<int32_t> colourDialog(const std::string& title, int32_t start) = 0;
    // Shows the printer dialog and prints the picture on the chosen printer. Returns false when
    // the dialog was cancelled; throws RuntimeError when printing fails.
    virtual bool printPicture(const std::string& title, const QImage& picture) = 0;
    // Starts a program without waiting for it; the arguments reach it as they are (no shell).
    // Throws RuntimeError when it cannot be started. When it ends later with a failure status
    // (or is killed), `failed` is told why from the event loop, unless this program has ended
    // first; a program still running then is left running.
    using ProgramFailed = std::function<void(const std::string& why)>;
    virtual void startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              ProgramFailed failed) = 0;

    // Screen size in pixels; twips per pixel is 15 here.
    virtual int screenWidthPixels() const = 0;
    virtual int screenHeightPixels() const = 0;
    int twipsPerPixel() const { return 15; }
    double screenWidthTwips() const { return 15.0 * screenWidthPixels(); }
    double screenHeightTwips() const { return 15.0 * screenHeightPixels(); }

    // The folder of the definitions file, the user guide and the backup picture.
    virtual std::string programFolder() const = 0;
    // A seed from the clock for the random generator.
    virtual uint64_t clockSeed() const = 0;
    // The user's decimal separator for numbers written in general format.
    virtual char decimalSeparator() const = 0;
    Version version() const;
    // The program's name and version, the caption of the drawing window: "Curvana 1.0.0".
    std::string caption() const;

    // Lets pending window events run and returns.
    virtual void processEvents() = 0;
    // Waits until at least one event arrives (or a short while passes), then runs pending ones;
    // used by pauses so waiting costs no processor time.
    virtual void waitForEvents() = 0;
};

}  // namespace curvana::platform
