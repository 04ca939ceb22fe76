#pragma once
// A line on standard error that shows how far a long run is, written over itself: from one
// second on, at most ten times a second, and only on a terminal. It is erased before other
// messages and when the run ends.

#include <chrono>
#include <ostream>
#include <string_view>

namespace curvana::app {

class TerminalLine {
public:
    using Clock = std::chrono::steady_clock;

    TerminalLine(std::ostream& err, bool terminal) : m_err(err), m_terminal(terminal) {}
    ~TerminalLine() { erase(); }
    TerminalLine(const TerminalLine&) = delete;
    TerminalLine& operator=(const TerminalLine&) = delete;

    // Whether the line is to be shown now: on a terminal, a second after the start and a tenth
    // of a second after it was last shown.
    bool due() const {
        if (!m_terminal) return false;
        const Clock::time_point now = Clock::now();
        if (now - m_start < std::chrono::seconds(1)) return false;
        return !m_shown || now - m_lastShown >= std::chrono::milliseconds(100);
    }
    // Shows `text` in place of the line shown before.
    void show(std::string_view text) {
        m_lastShown = Clock::now();
        m_shown = true;
        m_err << '\r' << text << "\033[K" << std::flush;
    }
    void erase() {
        if (!m_shown) return;
        m_err << "\r\033[K" << std::flush;
        m_shown = false;
    }

private:
    std::ostream& m_err;
    bool m_terminal;
    bool m_shown = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastShown;
};

}  // namespace curvana::app
