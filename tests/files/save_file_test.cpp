/*
 * Checks that SaveFile keeps written bytes out of sight until commit() returns true, that an
 * uncommitted SaveFile leaves the folder as it was, and that a failed commit names its reason
 * through failure(). The helpers count folder entries and read a file back, so the tests see both
 * the target and anything left beside it.
 */
#include "files/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/temp_folder.h"

namespace curvana::files {
namespace {

// directory_iterator lists hidden names too, so a leftover temporary file would also raise the
// count.
std::size_t entries(const TempFolder& folder) {
    const std::filesystem::directory_iterator all(folder.str());
    return static_cast<std::size_t>(std::distance(begin(all), end(all)));
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Nothing shows under the target's name while the file is written, and a save given up leaves
// the folder as it was.
TEST(SaveFile, TheFileAppearsWholeAtCommitOnly) {
    TempFolder folder;
    const std::string target = folder.path("picture.png");
    {
        SaveFile file(target);
        file.write("first part");
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // The first SaveFile ended at the scope's close without a commit; zero entries means nothing
    // of it stayed.
    EXPECT_EQ(entries(folder), 0u);
    SaveFile file(target);
    file.write("whole ");
    file.write("picture");
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_TRUE(file.commit()) << file.failure().reason();
    EXPECT_EQ(contents(target), "whole picture");
    EXPECT_EQ(entries(folder), 1u);
}

TEST(SaveFile, FailuresNameTheirReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("taken"));
    SaveFile overFolder(folder.path("taken"));
    EXPECT_FALSE(overFolder.commit());
    EXPECT_EQ(overFolder.failure().reason(), "Is a directory");
    SaveFile missing(folder.path("no/such.png"));
    missing.write("x");
    EXPECT_FALSE(missing.commit());
    EXPECT_EQ(missing.failure().reason(), "No such file or directory");
    // Only the "taken" folder remains: neither failed commit left a file behind.
    EXPECT_EQ(entries(folder), 1u);
}

}  // namespace
}  // namespace curvana::files
