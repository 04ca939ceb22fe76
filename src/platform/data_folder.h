#pragma once
// Where the program finds the files it ships (the definitions file, the user guide, the
// examples) and where it keeps the files it writes (the user's definitions file, the backup
// picture). A program run from its build folder has its shipped files beside the executable
// and keeps everything there. An installed program (the executable in PREFIX/bin, its shipped
// files in PREFIX/share/curvana) never writes beside the executable, also when run by a user
// who could: it keeps its writable files in the user's data folder, which starts as a copy of
// the shipped definitions file and user guide.

#include <filesystem>
#include <functional>
#include <optional>

namespace curvana::platform {

// The names of the shipped files that are copied into a new user data folder.
inline constexpr const char* kSeededFiles[] = {"vortadef.txt", "readme.txt"};

// PREFIX/share/curvana for an executable in PREFIX/bin that has no shipped definitions file
// beside it, when that folder holds one; otherwise nothing (a program in its build folder).
std::optional<std::filesystem::path> installedDataFolder(const std::filesystem::path& exeFolder);

// Writes the whole of the file `from` to `to` (replacing what `to` holds); false when that
// failed, in which case `to` may hold part of it.
using FileCopy =
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
bool copyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts a copy of `from` at `target`, which does not exist yet: the copy goes to `target`
// followed by ".part" and is renamed to `target` only once it is complete, so a start that is
// interrupted or a copy that fails never leaves a short `target` (which, being the user's, would
// never be replaced); a ".part" left over from such a start is overwritten. Returns whether
// `target` now holds the copy.
bool seedFile(const std::filesystem::path& from, const std::filesystem::path& target,
              const FileCopy& copy = copyWholeFile);

// Makes the user data folder and copies into it each seeded file it does not yet hold from
// `shipped` (by seedFile). A file the user has (changed or not) is left alone. Returns false
// when the folder cannot be made; a file that cannot be copied is simply missing, as the
// program reports a missing definitions file itself.
bool seedUserFolder(const std::filesystem::path& shipped, const std::filesystem::path& user);

// The folder the program keeps its files in: the executable's folder when it runs from its
// build folder (and may write there), else the seeded user data folder.
std::filesystem::path programFolder(const std::filesystem::path& exeFolder,
                                    const std::filesystem::path& userFolder, bool exeWritable);

}  // namespace curvana::platform
