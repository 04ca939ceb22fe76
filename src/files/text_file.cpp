/*
 * Reads and writes the program's text files and lists folder contents, turning POSIX failures into
 * numbered RuntimeErrors. Reading opens a regular file and feeds 64 KiB chunks into a
 * LineSplitter, which ends lines at CR, LF or CR LF, caps their length and count, and converts
 * each line from Latin-1 to UTF-8. Writing goes the other way: each line becomes Latin-1 with CR
 * LF after it, and the bytes go through SaveFile, whose failure stage picks the error.
 * listMatchingFiles scans one folder for regular files by prefix and extension, ignoring ASCII
 * case.
 */
#include "files/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/runtime_error.h"
#include "files/save_file.h"

namespace curvana::files {

namespace {

constexpr int32_t kDeviceIoError = 57;
constexpr int32_t kTooManyFiles = 67;

// Known numbers get their own message; any other number yields the generic access error under
// err::kPathFileAccess, not under the number passed in.
RuntimeError fileError(int32_t number) {
    switch (number) {
        case err::kFileNotFound:
            return RuntimeError(number, "File not found");
        case err::kPathNotFound:
            return RuntimeError(number, "Path not found");
        case err::kDiskFull:
            return RuntimeError(number, "Disk full");
        case kDeviceIoError:
            return RuntimeError(number, "Device I/O error");
        case kTooManyFiles:
            return RuntimeError(number, "Too many files");
        default:
            return RuntimeError(err::kPathFileAccess, "Path/File access error");
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "." for a bare name and "/" for a file in the root, so isFolder always has a path to stat;
    // 'a/b.txt' gives "a".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error for a failed open or create of `path` with errno `e`.
RuntimeError openError(const std::string& path, int e) {
    switch (e) {
        case ENOENT:
            // A missing file in an existing folder is File not found; a missing folder on the way
            // is Path not found.
            return fileError(isFolder(folderOf(path)) ? err::kFileNotFound : err::kPathNotFound);
        case ENOTDIR:
            return fileError(err::kPathNotFound);
        case ENOSPC:
        case EDQUOT:
            return fileError(err::kDiskFull);
        case EIO:
            return fileError(kDeviceIoError);
        case EMFILE:
        case ENFILE:
            return fileError(kTooManyFiles);
        default:
            return fileError(err::kPathFileAccess);
    }
}

// The error for a failed read or write with errno `e`.
RuntimeError transferError(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
        // EFBIG, a file grown past its limit, is reported like a full disk.
        case EFBIG:
            return fileError(err::kDiskFull);
        case EIO:
            return fileError(kDeviceIoError);
        default:
            return fileError(err::kPathFileAccess);
    }
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        // A negative descriptor owns nothing, so a failed open or a released descriptor is never
        // closed here.
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Gives up ownership without closing.
    void release() { m_fd = -1; }
    // Closes now and reports the result (a delayed write error shows here).
    int close() {
        const int r = ::close(m_fd);
        // Cleared even when close fails, so the destructor never closes the same number a second
        // time.
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

// Gathers lines from bytes that arrive in pieces; a CR at the end of one piece may be the
// first half of a CR LF split across two pieces.
class LineSplitter {
public:
    explicit LineSplitter(size_t maxLines) : m_maxLines(maxLines) {}

    // Once the cap is reached, feed consumes nothing more and finish adds no partial line.
    bool full() const { return m_lines.size() >= m_maxLines; }

    void feed(std::string_view bytes) {
        for (size_t i = 0; i < bytes.size() && !full(); ++i) {
            const char c = bytes[i];
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n') continue;  // the LF of a CR LF
            }
            if (c == '\r' || c == '\n') {
                // A lone CR, a lone LF and CR LF each end exactly one line, so "a\n\nb" gives "a",
                // "", "b".
                m_afterCr = c == '\r';
                endLine();
            } else {
                // Bytes past kMaxLineBytes are dropped, but the line still ends at its own break.
                if (m_current.size() < kMaxLineBytes) m_current += c;
                // Set only by a content byte, so "abc" and "abc\n" both give one line and empty
                // input gives none.
                m_open = true;
            }
        }
    }

    std::vector<std::string> finish() {
        if (m_open && !full()) endLine();
        return std::move(m_lines);
    }

private:
    void endLine() {
        m_lines.push_back(latin1ToUtf8(m_current));
        m_current.clear();
        m_open = false;
    }

    size_t m_maxLines;
    std::vector<std::string> m_lines;
    std::string m_current;
    bool m_open = false;
    bool m_afterCr = false;
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte 0x80 to 0xFF becomes two bytes: 0xE9 gives 0xC3 0xA9.
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += utf8[i++];
            continue;
        }
        // Length and first bits of a multi-byte sequence; 0 for a byte that cannot start one.
        size_t length = 0;
        uint32_t code = 0;
        // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would
        // exceed U+10FFFF, so these start no sequence.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        }
        // A sequence cut off by the end of the text is invalid.
        bool valid = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not valid UTF-8 either.
        if (valid && ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
                      (length == 4 && (code < 0x10000 || code > 0x10FFFF)))) {
            valid = false;
        }
        if (!valid) {
            out += '?';
            // Only the lead byte is consumed, so each continuation byte after it also becomes its
            // own '?'.
            ++i;
            continue;
        }
        // C3 A9 decodes to 0xE9 and stays one byte; a valid code point above 0xFF has no Latin-1
        // byte and the whole sequence becomes one '?'.
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

std::vector<std::string> splitTextLines(std::string_view bytes, size_t maxLines) {
    LineSplitter splitter(maxLines);
    splitter.feed(bytes);
    return splitter.finish();
}

std::string joinTextLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += utf8ToLatin1(line);
        // Every line, the last included, ends in CR LF; no lines give an empty file.
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// Opens a plain file for reading.
int openForReading(const std::string& path) {
    if (path.empty()) throw fileError(err::kPathFileAccess);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw openError(path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) throw transferError(errno);
    // Folders and devices can be opened for reading but are refused here.
    if (!S_ISREG(st.st_mode)) throw fileError(err::kPathFileAccess);
    const int opened = fd.get();
    // The caller takes over the open descriptor; on each throw above, the local Descriptor closes
    // it instead.
    fd.release();
    return opened;
}

}  // namespace

void checkReadableFile(const std::string& path) {
    // Opens and at once closes the file, throwing whatever readTextLines would throw on opening
    // it.
    Descriptor fd(openForReading(path));
}

std::vector<std::string> readTextLines(const std::string& path, size_t maxLines) {
    Descriptor fd(openForReading(path));

    LineSplitter splitter(maxLines);
    // Not cleared: the pages of a buffer are only touched as far as the file fills them.
    constexpr std::size_t kChunk = 64 * 1024;
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    // Reading stops at the line cap, so the rest of a large file is never read.
    while (!splitter.full()) {
        const ssize_t n = ::read(fd.get(), buffer.get(), kChunk);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            throw transferError(errno);
        }
        if (n == 0) break;
        splitter.feed(std::string_view(buffer.get(), static_cast<size_t>(n)));
    }
    return splitter.finish();
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    writeFileBytes(path, joinTextLines(lines));
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    SaveFile file(path);
    file.write(bytes);
    if (file.commit()) return;
    const SaveFile::Failure& f = file.failure();
    // The failure stage picks the mapping: an open failure uses the path and errno rules of
    // openError, while None and Transfer fall through to transferError.
    switch (f.stage) {
        case SaveFile::Stage::NotAFile:
        case SaveFile::Stage::NotWritable:
            throw fileError(err::kPathFileAccess);
        case SaveFile::Stage::Open:
            throw openError(file.target(), f.code);
        case SaveFile::Stage::None:
        case SaveFile::Stage::Transfer:
            break;
    }
    throw transferError(f.code);
}

std::vector<std::string> listMatchingFiles(const std::string& folder, std::string_view prefix,
                                           std::string_view extension) {
    std::vector<std::string> names;
    // An empty folder means the current one for opendir, but the names returned then stay bare.
    const std::string where = folder.empty() ? "." : folder;
    DIR* dir = ::opendir(where.c_str());
    // A missing or unreadable folder gives an empty list, not an error.
    if (dir == nullptr) return names;
    std::string suffix(1, '.');
    suffix.append(extension);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The length check keeps both substrings in range and stops prefix and suffix from sharing
        // characters of the name.
        if (name.size() < prefix.size() + suffix.size()) continue;
        if (!equalNoCase(name.substr(0, prefix.size()), prefix)) continue;
        if (!equalNoCase(name.substr(name.size() - suffix.size()), suffix)) continue;
        struct stat st;
        const std::string full = where + "/" + std::string(name);
        // stat follows links, so a link to a regular file is listed, while folders and broken
        // links are skipped.
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    // Byte order, before any folder is prepended: 'roses10.bmp' sorts before 'roses2.bmp', and
    // capitals before small letters.
    std::sort(names.begin(), names.end());

    if (!folder.empty()) {
        // A folder that already ends in "/" gets no second one.
        const std::string lead = folder.back() == '/' ? folder : folder + "/";
        for (std::string& name : names) name.insert(0, lead);
    }
    return names;
}

}  // namespace curvana::files
