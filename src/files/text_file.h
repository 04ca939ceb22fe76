#pragma once
// Text files as the program keeps them: lines of 8-bit Latin-1 text ending in CR LF on disk,
// UTF-8 strings in memory. Reading accepts CR LF, LF and a lone CR as line ends; writing
// replaces the file in one step, so a failed write never loses the old file.
//
// Every failure is a RuntimeError with the program's error numbers:
//   53 "File not found"          the file does not exist (its folder does)
//   76 "Path not found"          the folder does not exist
//   75 "Path/File access error"  a folder where a file is meant, no permission, an empty name
//   61 "Disk full"               no room left (or the file size limit reached) while writing
//   57 "Device I/O error"        the device failed
//   67 "Too many files"          no file handle left

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace curvana::files {

inline constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();
// A line keeps at most this many bytes of the file; the rest of a longer line is passed over.
inline constexpr std::size_t kMaxLineBytes = 16 << 20;

// Splits file bytes into lines. A line ends at CR LF, LF or a lone CR; a last line without an
// end still counts, an empty text has no lines. Bytes are taken as Latin-1 and each line is
// returned in UTF-8. Any byte value (NUL included) is kept as a character. Stops after
// maxLines lines.
std::vector<std::string> splitTextLines(std::string_view bytes, std::size_t maxLines = kAllLines);

// The bytes of a file holding these lines: each line converted to Latin-1 and ended by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);

// Latin-1 bytes to UTF-8.
std::string latin1ToUtf8(std::string_view latin1);
// UTF-8 to Latin-1. A character outside Latin-1 becomes "?", and so does every byte of a
// sequence that is not valid UTF-8.
std::string utf8ToLatin1(std::string_view utf8);

// Reads the lines of a text file (see splitTextLines). Reading stops after maxLines lines, so
// a reader that needs only the first lines of a file never holds a huge file in memory. Only
// plain files are read: a folder or a device is an access error (75).
std::vector<std::string> readTextLines(const std::string& path, std::size_t maxLines = kAllLines);

// Writes the lines to the file, replacing it: the text goes to a new file beside the target,
// which is renamed over the target once every byte is written and the file is closed without
// error. When anything fails the new file is removed and the target is left as it was. (No
// waiting for the disk: a save takes a fraction of a millisecond, and the file systems in
// common use write a file replaced by a rename before the rename itself.) A new file gets the usual
// permissions of a newly created file, a replaced one keeps its own.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// Writes the bytes to the file, replacing it exactly as writeTextLines does.
void writeFileBytes(const std::string& path, std::string_view bytes);

// Throws the error that opening the file for reading would give; returns when it can be read.
// Only plain files count, as for readTextLines.
void checkReadableFile(const std::string& path);

// The files of a folder whose names match "prefix*.extension", compared without regard to
// ASCII case ("*" stands for any text, the empty one included). Returns the folder joined to
// each name with "/" (just the name when the folder is empty, which means the current
// folder), sorted by name. A folder that cannot be listed gives an empty list.
std::vector<std::string> listMatchingFiles(const std::string& folder, std::string_view prefix,
                                           std::string_view extension);

}  // namespace curvana::files
