/*
 * Implements the web page's platform. Messages go to the page, and only a Yes/No question's answer
 * is used; file, colour and print dialogs give nothing back, and starting a program throws.
 * processEvents yields to the browser only once a slice's time has passed since startSlice, while
 * waitForEvents always yields. Each yield may pass the picture, waits for the page's answer, holds
 * a Stop press for takeStop, and starts a new slice.
 */
#include "web_platform.h"

#include <emscripten.h>

#include <chrono>

#include "base/runtime_error.h"
#include "platform/headless_platform.h"

namespace curvana::web {

namespace {

// The page's answers, in web/page/curvana.js.
// clang-format off
EM_JS(int, pageMessage, (const char* text, const char* title, int question), {
    return Module.page.message(UTF8ToString(text), UTF8ToString(title), question !== 0) ? 1 : 0;
});
// Shows the picture, lets the browser run its events and returns whether Stop was pressed.
EM_ASYNC_JS(int, pageYield, (const uint8_t* rgba, int width, int height), {
    return await Module.page.yieldToBrowser(rgba, width, height) ? 1 : 0;
});
// clang-format on

}  // namespace

platform::Answer WebPlatform::message(const std::string& text, platform::Buttons buttons,
                                      const std::string& title) {
    ++m_count;
    const bool question = buttons == platform::Buttons::YesNo;
    const bool yes = pageMessage(text.c_str(), title.c_str(), question ? 1 : 0) != 0;
    // Every other kind of button gets Ok, whatever the page answered.
    if (!question) return platform::Answer::Ok;
    return yes ? platform::Answer::Yes : platform::Answer::No;
}

std::optional<std::string> WebPlatform::fileDialog(const platform::FileDialogRequest&) {
    return std::nullopt;
}

std::optional<int32_t> WebPlatform::colourDialog(const std::string&, int32_t) {
    return std::nullopt;
}

bool WebPlatform::printPicture(const std::string&, const QImage&) {
    return false;
}

void WebPlatform::startProgram(const std::string& program, const std::vector<std::string>&,
                               ProgramFailed) {
    throw RuntimeError(53, "A web page starts no program: " + program);
}

int WebPlatform::screenWidthPixels() const {
    return platform::HeadlessPlatform::kScreenWidth;
}

int WebPlatform::screenHeightPixels() const {
    return platform::HeadlessPlatform::kScreenHeight;
}

uint64_t WebPlatform::clockSeed() const {
    // Microseconds since 1970, spread over the seed's bits.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The unsigned product wraps modulo 2^64.
    return static_cast<uint64_t>(us.count()) * 6364136223846793005ULL;
}

void WebPlatform::startSlice() {
    m_sliceStart = emscripten_get_now();
}

void WebPlatform::yieldToBrowser(bool always) {
    const double now = emscripten_get_now();
    // If a slice started at 100 ms, a call at 110 returns at once and a call at 115 yields.
    if (!always && now - m_sliceStart < kSliceMilliseconds) return;
    Picture shown;
    // Between shows, shown stays empty, so pageYield gets a null pointer and a size of zero.
    if (picture && now - m_shown >= kShowMilliseconds) {
        shown = picture();
        m_shown = now;
    }
    // Only takeStop clears m_stop, so a press is kept until the drawing asks for it.
    if (pageYield(shown.rgba, shown.width, shown.height) != 0) m_stop = true;
    // The new slice starts after the await, so time spent in the browser does not count against
    // the next slice.
    startSlice();
}

void WebPlatform::processEvents() {
    yieldToBrowser(false);
}

void WebPlatform::waitForEvents() {
    yieldToBrowser(true);
}

bool WebPlatform::takeStop() {
    const bool stop = m_stop;
    m_stop = false;
    return stop;
}

}  // namespace curvana::web
