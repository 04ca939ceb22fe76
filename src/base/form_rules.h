#pragma once
// Rules of the parameter window that need none of its controls. The window and the headless
// render mode share them, so both start and react alike.

#include <optional>

#include "base/program_state.h"

namespace curvana {

// The values the program's start-up gives before it opens the windows.
void giveOpeningValues(ProgramState& state);

// The start values the set-up gives the shared state (all but the editor command, which the
// definitions file's reader owns).
void giveStartValues(ProgramState& state);

// Choosing the pen style with this code enables the pattern list and the ink button (true),
// disables them (false) or leaves them as they are (nothing).
std::optional<bool> penStyleEnablesPattern(int code);

}  // namespace curvana
