#pragma once
// The message that most commands show for a run-time error: "An error has occurred", a line
// break, and the error's description.

#include <string>

#include "engine/runtime_error.h"

namespace curvana::engine {

inline std::string errorOccurredMessage(const RuntimeError& e) {
    return "An error has occurred\r\n" + e.description();
}

}  // namespace curvana::engine
