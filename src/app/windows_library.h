#pragma once
// The windows live in a library of their own, which the program loads only when it opens them:
// a render, --help and --version then load no window library (Qt Widgets and what it needs),
// which would cost most of a small render's time.
//
// The library is looked for beside the executable (the build folder) and in
// PREFIX/lib/curvana for an executable in PREFIX/bin, by the running executable's own path:
// never by a name from the command line, the environment or the current folder.

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace curvana::app {

inline constexpr const char* kWindowsLibraryName = "libcurvana_windows.so";
// The library's entry: opens the windows for the command line and runs them until the program
// ends; returns the exit status.
inline constexpr const char* kWindowsEntryName = "curvana_windows_main";
using WindowsEntry = int (*)(int argc, char** argv);

// Where the library may be, in the order to try, for an executable in `exeFolder`.
std::vector<std::filesystem::path> windowsLibraryPlaces(const std::filesystem::path& exeFolder);

// Whether the environment names a display the windows can open (X11 or Wayland), or a Qt
// platform chosen by hand (such as offscreen). `environment` reads a variable, null when unset.
bool displayNamed(const std::function<const char*(const char*)>& environment);
inline constexpr const char* kNoDisplayMessage =
    "curvana: the windows need a display (DISPLAY or WAYLAND_DISPLAY is not set); "
    "curvana --render draws a figure without one";

// Loads the library and runs its entry; when no display is named or the library cannot be
// loaded, says why on `err` and returns 1.
int runWindows(int argc, char** argv, std::ostream& err);

}  // namespace curvana::app
