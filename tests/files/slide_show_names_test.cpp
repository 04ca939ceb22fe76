/*
 * Tests the slide-show naming rule and its use. A name asks for a show when its stem ends in "+"
 * and its last extension is one such as bmp, par or png. slideShowPattern splits such a name into
 * folder, prefix (without the "+" or "++"), lowercased extension and a repeat flag set by "++".
 * slideShowFiles then turns that pattern into the matching files of a real folder.
 */
#include "files/slide_show_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files/temp_folder.h"

namespace curvana::files {
namespace {

TEST(SlideShowNames, WhichNamesAskForAShow) {
    for (const char* name : {"roses+.bmp", "C/pics/roses+.BMP", "roses++.par", "+.Par", "a+.png"}) {
        EXPECT_TRUE(isSlideShowName(name)) << name;
    }
    for (const char* name : {"roses.bmp", "roses+.txt", "roses+bmp", "roses+.bmp.par", ""}) {
        EXPECT_FALSE(isSlideShowName(name)) << name;
    }
}

// The folder keeps "/" for a file right under the root and is empty for a bare name; the extension
// comes back lowercased whatever case it had.
TEST(SlideShowNames, PatternOfAChosenName) {
    struct Case {
        const char* name;
        bool repeat;
        const char* folder;
        const char* prefix;
        const char* extension;
    };
    const Case cases[] = {
        {"/pics/roses+.bmp", false, "/pics", "roses", "bmp"},
        {"/pics/roses++.BMP", true, "/pics", "roses", "bmp"},
        {"roses+.PAR", false, "", "roses", "par"},
        {"/roses+.png", false, "/", "roses", "png"},
        {"/pics/+.bmp", false, "/pics", "", "bmp"},
        {"/pics/++.par", true, "/pics", "", "par"},
        // Only the first "++" loses a "+"; the prefix keeps the rest.
        {"/pics/a++b++.par", true, "/pics", "a+b+", "par"},
        // A "++" in the folder belongs to the folder.
        {"/src/c++/roses+.bmp", false, "/src/c++", "roses", "bmp"},
    };
    for (const Case& c : cases) {
        const SlideShowPattern p = slideShowPattern(c.name);
        EXPECT_EQ(p.repeat, c.repeat) << c.name;
        EXPECT_EQ(p.folder, c.folder) << c.name;
        EXPECT_EQ(p.prefix, c.prefix) << c.name;
        EXPECT_EQ(p.extension, c.extension) << c.name;
    }
}

TEST(SlideShowNames, FilesOfTheShowInNameOrder) {
    TempFolder folder;
    for (const char* name : {"roses2.bmp", "Roses1.BMP", "roses+.bmp", "tulip.bmp", "roses3.par"}) {
        std::ofstream(folder.path(name)) << "x";
    }
    const std::string f = folder.str();
    // The match ignores case and includes the chosen file itself, but not tulip.bmp or the .par
    // file; the order is by plain bytes, so "Roses1.BMP" with its capital R comes first and "+"
    // sorts before "2".
    EXPECT_EQ(slideShowFiles(slideShowPattern(f + "/roses++.bmp")),
              (std::vector<std::string>{f + "/Roses1.BMP", f + "/roses+.bmp", f + "/roses2.bmp"}));
    // A pattern that matches no file gives an empty list rather than a failure.
    EXPECT_TRUE(slideShowFiles(slideShowPattern(f + "/lilies+.bmp")).empty());
}

}  // namespace
}  // namespace curvana::files
