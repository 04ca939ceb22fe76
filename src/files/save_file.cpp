#include "files/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace curvana::files {

namespace {

// The mode a newly created file gets: 0666 less the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string SaveFile::Failure::reason() const {
    switch (stage) {
        case Stage::None:
            return {};
        case Stage::NotAFile:
            return std::strerror(EISDIR);
        case Stage::NotWritable:
            return std::strerror(EACCES);
        case Stage::Open:
        case Stage::Transfer:
            break;
    }
    return std::strerror(code);
}

SaveFile::SaveFile(const std::string& path) : m_target(path) {
    if (path.empty()) {
        fail(Stage::NotAFile, ENOENT);
        return;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) m_target = resolved;
    }
    m_mode = newFileMode();
    if (::stat(m_target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fail(Stage::NotAFile, EISDIR);
            return;
        }
        // A file that may not be written is not replaced either.
        if (::access(m_target.c_str(), W_OK) != 0) {
            fail(Stage::NotWritable, EACCES);
            return;
        }
        m_mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail(Stage::Open, errno);
        return;
    }
    // A file without a name in the target's folder, where the file system offers one: a
    // process killed while writing leaves nothing behind. Otherwise a named one beside the target.
    const std::size_t slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : m_target.substr(0, slash + 1);
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd >= 0) return;
    m_temporary = m_target + ".~XXXXXX";
    m_fd = ::mkstemp(m_temporary.data());
    if (m_fd < 0) {
        m_temporary.clear();
        fail(Stage::Open, errno);
    }
}

SaveFile::~SaveFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
}

void SaveFile::fail(Stage stage, int code) {
    if (!m_failure) m_failure = {stage, code};
}

void SaveFile::write(std::string_view bytes) {
    while (!m_failure && !bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR) fail(Stage::Transfer, errno);
            continue;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

bool SaveFile::commit() {
    if (m_failure) return false;
    if (::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) {
        fail(Stage::Transfer, errno);
        return false;
    }
    if (m_temporary.empty()) {
        // The unnamed file gets a name beside the target, then takes the target's place.
        const std::string fdPath = "/proc/self/fd/" + std::to_string(m_fd);
        for (int attempt = 0; attempt < 100 && m_temporary.empty(); ++attempt) {
            std::string name = m_target + ".~XXXXXX";
            // mkstemp makes the unique name, which linkat then needs to be free.
            const int probe = ::mkstemp(name.data());
            if (probe < 0) break;
            ::close(probe);
            ::unlink(name.c_str());
            if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_temporary = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (m_temporary.empty()) {
            fail(Stage::Open, errno != 0 ? errno : EEXIST);
            return false;
        }
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0) {
        fail(Stage::Transfer, errno);
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        fail(Stage::Open, errno);
        return false;
    }
    m_temporary.clear();
    return true;
}

}  // namespace curvana::files
