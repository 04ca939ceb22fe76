/*
 * Decides where the program keeps its files and fills a new user data folder from the shipped
 * ones. programFolder uses the user folder when installedDataFolder finds a share/curvana folder
 * for a bin folder, or when the executable's folder cannot be written. In both cases
 * seedUserFolder first copies each missing seeded file through seedFile, which renames a finished
 * .part copy into place.
 */
#include "platform/data_folder.h"

#include <system_error>

namespace curvana::platform {

namespace fs = std::filesystem;

std::optional<fs::path> installedDataFolder(const fs::path& exeFolder) {
    std::error_code ec;
    if (fs::exists(exeFolder / kSeededFiles[0], ec)) return std::nullopt;
    if (exeFolder.filename() != "bin") return std::nullopt;
    const fs::path share = exeFolder.parent_path() / "share" / "curvana";
    if (!fs::is_regular_file(share / kSeededFiles[0], ec)) return std::nullopt;
    return share;
}

bool copyWholeFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool seedFile(const fs::path& from, const fs::path& target, const FileCopy& copy) {
    fs::path part = target;
    part += ".part";
    std::error_code ec;
    if (copy(from, part)) {
        fs::rename(part, target, ec);
        if (!ec) return true;
    }
    // Reached also when the copy succeeded but the rename failed, so no .part file stays behind.
    fs::remove(part, ec);
    return false;
}

bool seedUserFolder(const fs::path& shipped, const fs::path& user) {
    std::error_code ec;
    fs::create_directories(user, ec);
    if (!fs::is_directory(user, ec)) return false;
    for (const char* name : kSeededFiles) {
        const fs::path target = user / name;
        // symlink_status makes a link the user put there count as present even when it points
        // nowhere, so it is never overwritten.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        seedFile(shipped / name, target);
    }
    return true;
}

fs::path programFolder(const fs::path& exeFolder, const fs::path& userFolder, bool exeWritable) {
    if (const std::optional<fs::path> share = installedDataFolder(exeFolder)) {
        seedUserFolder(*share, userFolder);
        return userFolder;
    }
    if (exeWritable) return exeFolder;
    // A build copied to a folder the user cannot write: its shipped files are beside it.
    seedUserFolder(exeFolder, userFolder);
    return userFolder;
}

}  // namespace curvana::platform
