#pragma once
// A file written whole or not at all: the bytes go to a new file beside the target, which is
// renamed over the target once every byte is written and the file is closed without error.
// When anything fails, or the save file is dropped before commit(), the new file is removed and
// the target is left as it was. A new file gets the usual permissions of a newly created file,
// a replaced one keeps its own; a symbolic link is written through to the file it names.

#include <string>
#include <string_view>

namespace curvana::files {

class SaveFile {
public:
    // What went wrong: the target is a folder or has no name, the target may not be written,
    // the new file could not be made or renamed, or writing or closing it failed; with errno.
    enum class Stage { None, NotAFile, NotWritable, Open, Transfer };
    struct Failure {
        Stage stage = Stage::None;
        int code = 0;
        explicit operator bool() const { return stage != Stage::None; }
        // The system's words for it: "Permission denied", "No space left on device".
        std::string reason() const;
    };

    explicit SaveFile(const std::string& path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // The first failure so far (none while all went well).
    const Failure& failure() const { return m_failure; }
    // Appends the bytes; nothing happens after a failure.
    void write(std::string_view bytes);
    // Puts the file in place of the target; false (with failure() set) when that failed.
    bool commit();
    // The file the save replaces (the end of a symbolic link).
    const std::string& target() const { return m_target; }

private:
    void fail(Stage stage, int code);

    std::string m_target, m_temporary;
    int m_fd = -1;
    unsigned m_mode = 0;
    Failure m_failure;
};

}  // namespace curvana::files
