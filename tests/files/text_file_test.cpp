/*
 * Tests how text files are split, converted and stored: lines end at CRLF, LF or a lone CR, bytes
 * are read as Latin-1 and handed out as UTF-8, and writes go out as Latin-1 with CRLF. Failures
 * surface as RuntimeError, and errorOf turns each action into one error number so a case compares
 * a single integer. Permission and disk-full cases run in a forked child through errorInChild,
 * which can drop root and cap the file size without changing the test process.
 */
#include "files/text_file.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/runtime_error.h"
#include "files/temp_folder.h"

namespace curvana::files {
namespace {

namespace fs = std::filesystem;

// Binary mode with istreambuf_iterator keeps every byte, NULs and CRs included, so tests compare
// exact file contents.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes with no line-end conversion; a path that cannot be opened writes nothing and
// raises nothing.
void putBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The error number `action` fails with, 0 when it succeeds.
int errorOf(const std::function<void()>& action) {
    try {
        action();
        return 0;
    } catch (const RuntimeError& e) {
        // Only RuntimeError is caught; any other exception leaves errorOf and fails the test.
        return e.number();
    }
}

// Runs `action` in a child process and returns its error number (see errorOf). With
// `unprivileged` the child first drops root, which would pass every permission check.
int errorInChild(const std::function<void()>& action, bool unprivileged = false) {
    const pid_t pid = ::fork();
    // The child ends with _exit so it runs none of the parent's exit handlers and flushes none of
    // its copied stdio buffers.
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0) {
            // Groups are dropped before the user, because once setuid leaves root the process can
            // no longer change them; any failure exits with 255, which no case expects.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(255);
            }
        }
        ::_exit(errorOf(action));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status holds only 8 bits, so the numbers compared must stay below 256; a child
    // killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SplitTextLines, LineEnds) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end at the very end adds no empty line, so "a\n\n" gives two lines and empty input
    // none; in "a\r\r\nb" the lone CR ends an empty line before the CRLF.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},  // a lone CR ends a line too
        {"\r\n", {""}},
        {"a\n\n", {"a", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n\r\n\r\n", {"", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitTextLines(c.bytes), c.lines) << c.bytes;
}

TEST(SplitTextLines, KeepsEveryByteAsLatin1AndStopsAtTheLimit) {
    // The explicit length keeps the embedded NUL from ending the literal.
    const std::string bytes("a\0b\r\n\xE9\x80\xFF\r\nthird\r\nfourth", 24);
    const std::vector<std::string> lines = splitTextLines(bytes, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("a\0b", 3));
    // 0xE9 is 11101001: the top two bits go into 0xC0|0x03 = C3, the low six into 0x80|0x29 = A9.
    EXPECT_EQ(lines[1], "\xC3\xA9\xC2\x80\xC3\xBF");  // é, U+0080, ÿ
    EXPECT_TRUE(splitTextLines(bytes, 0).empty());
}

TEST(Latin1, EveryByteSurvivesTheWayThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // All 256 bytes survive, since Latin-1 maps each byte to the code point of the same value.
    EXPECT_EQ(utf8ToLatin1(latin1ToUtf8(all)), all);
}

TEST(Latin1, WhatLatin1CannotHoldBecomesAQuestionMark) {
    struct Case {
        const char* utf8;
        const char* latin1;
    };
    // A complete character outside Latin-1 becomes one "?", but each byte of an invalid sequence
    // becomes its own, so the surrogate gives three and the emoji one.
    const Case cases[] = {
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC 5", "? 5"},    // the euro sign
        {"\xF0\x9F\x98\x80!", "?!"},  // beyond the first plane
        {"\xC3", "?"},                // cut short
        {"\xC3(", "?("},              // not followed by a continuation byte
        {"\xC0\x80", "??"},           // overlong form of NUL
        {"\xED\xA0\x80", "???"},      // a surrogate
        {"\xFF\xFE", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(TextFile, WritesCrLfLatin1AndReadsItBack) {
    TempFolder folder;
    const std::string path = folder.path("figure.par");
    // The euro sign has no Latin-1 byte, so it is stored and read back as "?", the one line that
    // does not round-trip.
    writeTextLines(path, {"1,5", "\xC3\xA9t\xC3\xA9", "", "\xE2\x82\xAC"});
    EXPECT_EQ(bytesOf(path), "1,5\r\n\xE9t\xE9\r\n\r\n?\r\n");
    EXPECT_EQ(readTextLines(path), (std::vector<std::string>{"1,5", "\xC3\xA9t\xC3\xA9", "", "?"}));
    // A limit of 2 stops the read after two lines.
    EXPECT_EQ(readTextLines(path, 2), (std::vector<std::string>{"1,5", "\xC3\xA9t\xC3\xA9"}));
}

TEST(TextFile, LargeFilesLongLinesAndBinaryBytes) {
    TempFolder folder;
    std::vector<std::string> many(10000);
    for (size_t i = 0; i < many.size(); ++i) many[i] = std::to_string(i);
    writeTextLines(folder.path("many.txt"), many);
    EXPECT_EQ(readTextLines(folder.path("many.txt")), many);

    // One line of 1 MB that spans many read blocks, and every byte but CR and LF.
    std::string binary;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') binary += static_cast<char>(b);
    }
    const std::string longLine(1 << 20, 'x');
    putBytes(folder.path("odd.txt"), longLine + "\r\n" + binary + "\n" + binary);
    const std::vector<std::string> lines = readTextLines(folder.path("odd.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], longLine);
    // Bytes from 0x80 up come back as two-byte UTF-8, so the line is compared with its conversion,
    // not with the raw bytes.
    EXPECT_EQ(lines[1], latin1ToUtf8(binary));
    EXPECT_EQ(lines[2], latin1ToUtf8(binary));
}

TEST(TextFile, OverlongLinesAreCut) {
    TempFolder folder;
    // The read keeps the first kMaxLineBytes of the line, drops the rest up to its end and carries
    // on with "next", so the overflow never becomes a line of its own.
    putBytes(folder.path("huge.txt"), std::string(kMaxLineBytes + 10, 'h') + "\r\nnext");
    const std::vector<std::string> lines = readTextLines(folder.path("huge.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), kMaxLineBytes);
    EXPECT_EQ(lines[1], "next");
}

TEST(TextFile, CrLfSplitAcrossReadBlocks) {
    TempFolder folder;
    // The CR is the last byte of the first 64 KiB block, its LF the first of the next.
    const std::string first(64 * 1024 - 1, 'a');
    putBytes(folder.path("split.txt"), first + "\r\nb\r\n");
    // Taking the block-ending CR as a lone line end would make the LF end an extra empty line,
    // giving three lines instead of two.
    EXPECT_EQ(readTextLines(folder.path("split.txt")), (std::vector<std::string>{first, "b"}));
}

TEST(TextFile, FailuresCarryTheProgramsErrorNumbers) {
    TempFolder folder;
    putBytes(folder.path("plain.txt"), "x\r\n");
    fs::create_directory(folder.path("sub"));
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    // The numbers are the program's own codes, compared as they stand: a missing file differs from
    // a missing folder, a path below a plain file counts as a missing folder, and a folder, an
    // empty name and a device share one code.
    const Case cases[] = {
        {"read a missing file", [&] { readTextLines(folder.path("none.par")); }, 53},
        {"read in a missing folder", [&] { readTextLines(folder.path("no/x.par")); }, 76},
        {"read below a file", [&] { readTextLines(folder.path("plain.txt/x")); }, 76},
        {"read a folder", [&] { readTextLines(folder.path("sub")); }, 75},
        {"read an empty name", [&] { readTextLines(""); }, 75},
        {"read a device", [&] { readTextLines("/dev/zero"); }, 75},
        {"write in a missing folder", [&] { writeTextLines(folder.path("no/x.par"), {"1"}); }, 76},
        {"write over a folder", [&] { writeTextLines(folder.path("sub"), {"1"}); }, 75},
        {"write an empty name", [&] { writeTextLines("", {"1"}); }, 75},
        {"check a readable file", [&] { checkReadableFile(folder.path("plain.txt")); }, 0},
        {"check a missing file", [&] { checkReadableFile(folder.path("none.bmp")); }, 53},
        {"check in a missing folder", [&] { checkReadableFile(folder.path("no/x.bmp")); }, 76},
        {"check a folder", [&] { checkReadableFile(folder.path("sub")); }, 75},
        {"bytes in a missing folder", [&] { writeFileBytes(folder.path("no/x.bmp"), "B"); }, 76},
        {"bytes over a folder", [&] { writeFileBytes(folder.path("sub"), "B"); }, 75},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.number) << c.what;
}

TEST(TextFile, NoPermissionIsAnAccessError) {
    TempFolder folder;
    const std::string secret = folder.path("secret.txt");
    putBytes(secret, "x\r\n");
    fs::permissions(secret, fs::perms(0600));
    // Mode 0600 leaves reading to the owner alone; the check depends on the child running as
    // another user.
    EXPECT_EQ(errorInChild([&] { readTextLines(secret); }, true), 75);

    // A folder the user may not write to: neither a new file nor a replaced one.
    fs::create_directory(folder.path("locked"));
    const std::string kept = folder.path("locked/kept.par");
    putBytes(kept, "old\r\n");
    fs::permissions(kept, fs::perms(0666));
    // The folder is locked only after kept is in place, and kept's 0666 mode shows that the
    // refusal comes from the folder, not from the file.
    fs::permissions(folder.path("locked"), fs::perms(0555));
    EXPECT_EQ(errorInChild([&] { writeTextLines(folder.path("locked/new.par"), {"1"}); }, true),
              75);
    EXPECT_EQ(errorInChild([&] { writeTextLines(kept, {"new"}); }, true), 75);
    // Both refusals kept the old contents and made no new file.
    EXPECT_EQ(bytesOf(kept), "old\r\n");
    EXPECT_FALSE(fs::exists(folder.path("locked/new.par")));

    // A read-only file is not replaced either, though its folder would allow it.
    fs::create_directory(folder.path("open"));
    // 0777 lets any user create and rename entries here, so only the file's 0444 mode can refuse
    // the replacement.
    fs::permissions(folder.path("open"), fs::perms(0777));
    const std::string readOnly = folder.path("open/readonly.par");
    putBytes(readOnly, "old\r\n");
    fs::permissions(readOnly, fs::perms(0444));
    EXPECT_EQ(errorInChild([&] { writeTextLines(readOnly, {"new"}); }, true), 75);
    EXPECT_EQ(bytesOf(readOnly), "old\r\n");
}

TEST(TextFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string target = folder.path("vortadef.txt");
    putBytes(target, "old\r\n");
    // The file size limit lets the write run out of room part way, as a full disk would.
    const int number = errorInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child, which would give -1.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // 1000 lines of 100 bytes plus CRLF come to 102000 bytes, far past 4096, so the write
        // fails part way.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeTextLines(target, std::vector<std::string>(1000, std::string(100, 'y')));
    });
    EXPECT_EQ(number, 61);
    EXPECT_EQ(bytesOf(target), "old\r\n");
    // The old bytes remain and the folder holds only the target, so the partial output was never
    // left in view.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.str()), fs::directory_iterator()), 1);
}

TEST(TextFile, BytesAreWrittenAsTheyStand) {
    TempFolder folder;
    const std::string target = folder.path("picture.bmp");
    putBytes(target, "an older and longer file");
    // The bytes go out unchanged, with no CRLF or Latin-1 mapping, and the shorter write truncates
    // the older, longer file.
    const std::string bytes("BM\0\r\n\xFF\x80\n", 8);
    writeFileBytes(target, bytes);
    EXPECT_EQ(bytesOf(target), bytes);
    // An empty string leaves an empty file, not the old content.
    writeFileBytes(target, "");
    EXPECT_EQ(bytesOf(target), "");
}

TEST(TextFile, ReplacingKeepsModeAndWritesThroughALink) {
    TempFolder folder;
    const std::string target = folder.path("figure.par");
    putBytes(target, "old\r\n");
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink(target, folder.path("link.par"));

    // Writing through the link replaces the file it points to, not the link.
    writeTextLines(folder.path("link.par"), {"new"});
    EXPECT_TRUE(fs::is_symlink(folder.path("link.par")));
    EXPECT_EQ(bytesOf(target), "new\r\n");
    // Masking with perms::all drops the special bits so only the 0640 permission bits are
    // compared.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
}

TEST(ListMatchingFiles, NamesLikePrefixStarExtensionWithoutRegardToCase) {
    TempFolder folder;
    for (const char* name : {"roses1.par", "ROSES2.PAR", "roses.par", "rose.par", "roses1.bmp",
                             "roses3.par.bak", "xroses.par", "Roses+.par"}) {
        putBytes(folder.path(name), "");
    }
    fs::create_directory(folder.path("roses4.par"));  // a folder is no file

    const std::string f = folder.str();
    // "roses.par" matches with nothing between prefix and extension, while "rose.par",
    // "xroses.par", "roses3.par.bak" and the folder "roses4.par" do not; the list is in plain byte
    // order.
    EXPECT_EQ(listMatchingFiles(f, "roses", "par"),
              (std::vector<std::string>{f + "/ROSES2.PAR", f + "/Roses+.par", f + "/roses.par",
                                        f + "/roses1.par"}));
    // A trailing slash on the folder is not doubled in the results, and prefix and extension may
    // come in capitals.
    EXPECT_EQ(listMatchingFiles(f + "/", "ROSES", "BMP"),
              (std::vector<std::string>{f + "/roses1.bmp"}));
    EXPECT_TRUE(listMatchingFiles(f, "tulips", "par").empty());
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(listMatchingFiles(folder.path("missing"), "roses", "par").empty());
}

}  // namespace
}  // namespace curvana::files
