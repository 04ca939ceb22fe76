#include "app/windows_library.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace curvana::app {

namespace fs = std::filesystem;

std::vector<fs::path> windowsLibraryPlaces(const fs::path& exeFolder) {
    return {exeFolder / kWindowsLibraryName,
            exeFolder.parent_path() / "lib" / "curvana" / kWindowsLibraryName};
}

int runWindows(int argc, char** argv, std::ostream& err) {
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
            why = dlerror();
            break;
        }
        const auto entry = reinterpret_cast<WindowsEntry>(dlsym(library, kWindowsEntryName));
        if (entry == nullptr) {
            why = dlerror();
            break;
        }
        return entry(argc, argv);
    }
    err << "curvana: cannot open the windows: " << why << '\n';
    return 1;
}

}  // namespace curvana::app
