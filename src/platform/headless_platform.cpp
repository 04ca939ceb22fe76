/*
 * The platform for render mode, where no window is shown. Each message goes to the stream given at
 * construction, after "curvana: " and then the subject and title when set, and it raises the
 * count. Every dialog returns nothing and starting a program throws.
 */
#include "platform/headless_platform.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/runtime_error.h"

namespace curvana::platform {

namespace {

// The message's text with CR LF (and a lone CR) as plain line breaks.
std::string plainLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // CR LF gives one break, not two: "a\r\nb" and "a\rb" both become "a\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

Answer HeadlessPlatform::message(const std::string& text, Buttons buttons,
                                 const std::string& title) {
    ++m_count;
    m_messages << "curvana: ";
    if (!m_subject.empty()) m_messages << m_subject << ": ";
    if (!title.empty()) m_messages << title << ": ";
    m_messages << plainLines(text) << '\n';
    if (buttons == Buttons::YesNo) {
        m_messages << "curvana: (answered Yes)\n";
        // Flushed per message, so each is in the stream before the render goes on.
        m_messages.flush();
        return Answer::Yes;
    }
    m_messages.flush();
    return Answer::Ok;
}

std::optional<std::string> HeadlessPlatform::fileDialog(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<int32_t> HeadlessPlatform::colourDialog(const std::string&, int32_t) {
    return std::nullopt;
}

bool HeadlessPlatform::printPicture(const std::string&, const QImage&) {
    return false;
}

void HeadlessPlatform::startProgram(const std::string& program, const std::vector<std::string>&,
                                    ProgramFailed) {
    throw RuntimeError(err::kInvalidCall, "No program is started in render mode: " + program);
}

std::string HeadlessPlatform::programFolder() const {
    // The running executable as the kernel names it, never a name from outside.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty folder when the link cannot be read.
    return ec ? std::string() : exe.parent_path().string();
}

uint64_t HeadlessPlatform::clockSeed() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Milliseconds times a large constant (wrapping modulo 2^64) plus the process id, so two
    // renders started in the same millisecond still get different seeds.
    return static_cast<uint64_t>(ms.count()) * 6364136223846793005ULL +
           static_cast<uint64_t>(getpid());
}

}  // namespace curvana::platform
