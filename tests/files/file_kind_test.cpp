/*
 * Checks how a file name's extension decides its kind, and how the wrong-extension message is
 * built. The kind comes from the last extension only, compared without regard to case, so a bare
 * "PAR" or a trailing ".txt" gives Other. The message ends with the name's last three whole
 * characters.
 */
#include "files/file_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace curvana::files {
namespace {

TEST(FileKind, ByExtensionInAnyCase) {
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {
        {"a.PAR", FileKind::Parameters},
        {"dir/a.par", FileKind::Parameters},
        {"a.bmp", FileKind::Picture},
        {"a.Png", FileKind::Picture},
        {"a.curvana", FileKind::Composition},
        {"a.txt", FileKind::Other},
        {"PAR", FileKind::Other},
        {"a.PAR.txt", FileKind::Other},
        {"", FileKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(kindOfName(c.name), c.kind) << c.name;
}

TEST(FileKind, WrongExtensionNamesTheLastThreeCharacters) {
    EXPECT_EQ(wrongExtensionMessage("notes.txt"), "Wrong file extension: txt");
    EXPECT_EQ(wrongExtensionMessage("ab"), "Wrong file extension: ab");
    EXPECT_EQ(wrongExtensionMessage(""), "Wrong file extension: ");
    // Whole characters: "é" is two bytes in UTF-8.
    EXPECT_EQ(wrongExtensionMessage("figure.déf"), "Wrong file extension: déf");
    // Two characters of two bytes each: fewer than three characters, so the message names the
    // whole string.
    EXPECT_EQ(wrongExtensionMessage("\xC3\xA9\xC3\xA9"), "Wrong file extension: \xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace curvana::files
