#pragma once
// A platform whose answers a test queues in advance and whose messages it reads afterwards.

#include <QCoreApplication>
#include <QImage>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "platform/platform.h"

namespace curvana::test {

class ScriptedPlatform : public platform::Platform {
public:
    struct Shown {
        std::string text;
        platform::Buttons buttons;
        std::string title;
    };

    std::vector<Shown> messages;
    std::deque<platform::Answer> answers;              // for Yes/No boxes; Yes when empty
    std::deque<std::optional<std::string>> fileNames;  // nullopt = cancelled
    std::vector<platform::FileDialogRequest> fileRequests;
    std::deque<std::optional<int32_t>> colours;  // nullopt = cancelled
    struct ColourRequest {
        std::string title;
        int32_t start;
    };
    std::vector<ColourRequest> colourRequests;
    std::deque<bool> printerChoices;  // false = cancelled
    std::vector<QImage> printed;
    std::optional<RuntimeError> printFailure;       // thrown when a printer is chosen
    std::vector<std::vector<std::string>> started;  // program followed by its arguments
    // What each started program is told when it ends with a failure: a test calls it to make
    // the program fail after it started.
    std::vector<ProgramFailed> startedFailures;
    bool failStart = false;
    int width = 1366, height = 768;
    std::string folder = ".";
    char separator = '.';
    // Runs at every processEvents/waitForEvents: lets a test press Stop during a drawing.
    std::function<void()> onEvents;
    int eventCalls = 0;

    platform::Answer message(const std::string& text, platform::Buttons buttons,
                             const std::string& title) override {
        messages.push_back({text, buttons, title});
        if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
        if (answers.empty()) return platform::Answer::Yes;
        const platform::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> fileDialog(const platform::FileDialogRequest& r) override {
        fileRequests.push_back(r);
        if (fileNames.empty()) return std::nullopt;
        auto n = fileNames.front();
        fileNames.pop_front();
        return n;
    }
    std::optional<int32_t> colourDialog(const std::string& title, int32_t start) override {
        colourRequests.push_back({title, start});
        if (colours.empty()) return std::nullopt;
        auto c = colours.front();
        colours.pop_front();
        return c;
    }
    bool printPicture(const std::string&, const QImage& picture) override {
        const bool chosen = !printerChoices.empty() && printerChoices.front();
        if (!printerChoices.empty()) printerChoices.pop_front();
        if (chosen && printFailure) throw *printFailure;
        if (chosen) printed.push_back(picture);
        return chosen;
    }
    void startProgram(const std::string& program, const std::vector<std::string>& args,
                      ProgramFailed failed) override {
        if (failStart) throw RuntimeError(err::kFileNotFound, "File not found");
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        started.push_back(all);
        startedFailures.push_back(std::move(failed));
    }
    int screenWidthPixels() const override { return width; }
    int screenHeightPixels() const override { return height; }
    std::string programFolder() const override { return folder; }
    uint64_t clockSeed() const override { return 12345; }
    char decimalSeparator() const override { return separator; }
    void processEvents() override {
        ++eventCalls;
        QCoreApplication::processEvents();
        if (onEvents) onEvents();
    }
    void waitForEvents() override {
        ++eventCalls;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (onEvents) onEvents();
    }
};

}  // namespace curvana::test
