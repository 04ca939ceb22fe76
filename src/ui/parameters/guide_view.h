#pragma once
// The user guide in a read-only window of the program's own, for a desktop whose text editor
// cannot show it.

#include <QPlainTextEdit>
#include <string>

namespace curvana::ui {

// The window's title.
inline constexpr const char* kGuideViewTitle = "Curvana - User guide";

// Reads the text file at `path` (UTF-8, or Latin-1 when it is not valid UTF-8) into a new
// read-only window in a fixed-width font, a child window of `owner`, deleted when closed.
// It is not shown yet. Throws RuntimeError when the file cannot be read.
QPlainTextEdit* openGuideView(QWidget* owner, const std::string& path);

}  // namespace curvana::ui
