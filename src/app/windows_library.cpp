#include "app/windows_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace curvana::app {

namespace fs = std::filesystem;

namespace {

// dlerror() returns nothing when no failure was recorded since the last call.
std::string lastLoaderError(const std::string& fallback) {
    const char* text = dlerror();
    return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

std::vector<fs::path> windowsLibraryPlaces(const fs::path& exeFolder) {
    return {exeFolder / kWindowsLibraryName,
            exeFolder.parent_path() / "lib" / "curvana" / kWindowsLibraryName};
}

bool displayNamed(const std::function<const char*(const char*)>& environment) {
    auto named = [&](const char* name) {
        const char* value = environment(name);
        return value != nullptr && *value != '\0';
    };
    return named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY");
}

int runWindows(int argc, char** argv, std::ostream& err) {
    if (!displayNamed([](const char* name) { return std::getenv(name); })) {
        err << kNoDisplayMessage << '\n';
        return 1;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "curvana: cannot find the program's own folder: " << ec.message() << '\n';
        return 1;
    }
    std::string why = std::string(kWindowsLibraryName) + " not found";
    for (const fs::path& place : windowsLibraryPlaces(exe.parent_path())) {
        if (!fs::is_regular_file(place, ec)) continue;
        // Kept loaded until the process ends: the windows' objects may outlive the entry.
        void* library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            why = lastLoaderError("the library could not be loaded");
            break;
        }
        // A null entry is told apart from a failure only by the error state, so it starts
        // clear.
        dlerror();
        const auto entry = reinterpret_cast<WindowsEntry>(dlsym(library, kWindowsEntryName));
        if (entry == nullptr) {
            why = lastLoaderError("the library has no entry " + std::string(kWindowsEntryName));
            break;
        }
        return entry(argc, argv);
    }
    err << "curvana: cannot open the windows: " << why << '\n';
    return 1;
}

}  // namespace curvana::app
