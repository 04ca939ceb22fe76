#pragma once
// The messages that commands show for a run-time error. Most show "An error has occurred", a
// line break, and the error's description.

#include <string>

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana {

inline std::string errorOccurredMessage(const RuntimeError& e) {
    return "An error has occurred\r\n" + e.description();
}

// The message of the file commands: the fixed text, the error number with one leading blank,
// one blank and the description ("File save error :  61 Disk full").
inline std::string numberedErrorMessage(const std::string& text, const RuntimeError& e) {
    return text + formatSpaced(static_cast<int64_t>(e.number())) + " " + e.description();
}

}  // namespace curvana
