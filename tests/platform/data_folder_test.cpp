// Where the program keeps its files: beside itself in the build folder, in the user's data
// folder once installed.

#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace curvana::platform {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("curvana_data_folder_" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path m_root;
};

TEST_F(DataFolderTest, BuildFolderKeepsItsFilesBesideTheProgram) {
    const fs::path bin = m_root / "build" / "bin";
    writeFile(bin / "vortadef.txt", "shipped");
    // Even with a share/curvana beside it: the shipped files beside the program decide.
    writeFile(m_root / "build" / "share" / "curvana" / "vortadef.txt", "other");
    EXPECT_FALSE(installedDataFolder(bin));
    EXPECT_EQ(programFolder(bin, m_root / "user", true), bin);
    EXPECT_FALSE(fs::exists(m_root / "user"));
}

TEST_F(DataFolderTest, InstalledProgramWritesOnlyInTheUserFolderSeededOnce) {
    const fs::path prefix = m_root / "usr";
    const fs::path share = prefix / "share" / "curvana";
    writeFile(share / "vortadef.txt", "shipped definitions");
    writeFile(share / "readme.txt", "guide");
    fs::create_directories(prefix / "bin");
    const fs::path user = m_root / "home" / ".local" / "share" / "Curvana";

    ASSERT_EQ(installedDataFolder(prefix / "bin"), share);
    // Writable by this user (as root's /usr/bin is): still the user folder.
    EXPECT_EQ(programFolder(prefix / "bin", user, true), user);
    EXPECT_EQ(readFile(user / "vortadef.txt"), "shipped definitions");
    EXPECT_EQ(readFile(user / "readme.txt"), "guide");
    EXPECT_TRUE(fs::is_empty(prefix / "bin"));

    // The user's own definitions survive the next start; a removed guide comes back.
    writeFile(user / "vortadef.txt", "mine");
    fs::remove(user / "readme.txt");
    EXPECT_EQ(programFolder(prefix / "bin", user, true), user);
    EXPECT_EQ(readFile(user / "vortadef.txt"), "mine");
    EXPECT_EQ(readFile(user / "readme.txt"), "guide");
}

TEST_F(DataFolderTest, OtherLayoutsAreNotInstalled) {
    // No share/curvana, a share/curvana without the definitions file, a folder not named bin.
    fs::create_directories(m_root / "a" / "bin");
    writeFile(m_root / "b" / "share" / "curvana" / "readme.txt", "guide");
    fs::create_directories(m_root / "b" / "bin");
    writeFile(m_root / "c" / "share" / "curvana" / "vortadef.txt", "x");
    fs::create_directories(m_root / "c" / "tools");
    for (const fs::path& exe :
         {m_root / "a" / "bin", m_root / "b" / "bin", m_root / "c" / "tools"}) {
        EXPECT_FALSE(installedDataFolder(exe)) << exe;
        EXPECT_EQ(programFolder(exe, m_root / "user", true), exe);
    }
}

TEST_F(DataFolderTest, ReadOnlyCopyOfABuildUsesTheUserFolder) {
    const fs::path bin = m_root / "copy";
    writeFile(bin / "vortadef.txt", "shipped");
    EXPECT_EQ(programFolder(bin, m_root / "user", false), m_root / "user");
    EXPECT_EQ(readFile(m_root / "user" / "vortadef.txt"), "shipped");
}

TEST_F(DataFolderTest, UserFolderThatCannotBeMadeIsReported) {
    writeFile(m_root / "file", "x");
    EXPECT_FALSE(seedUserFolder(m_root, m_root / "file" / "sub"));
}

// A first start killed during the copy leaves the ".part" file, which may be short; one whose
// copy fails leaves nothing. Neither leaves a short user file, and the next start seeds it whole.
TEST_F(DataFolderTest, AnInterruptedSeedingNeverLeavesAShortUserFile) {
    const std::string shipped(100000, 'd');
    writeFile(m_root / "share" / "vortadef.txt", shipped);
    writeFile(m_root / "share" / "readme.txt", "guide");
    const fs::path user = m_root / "user";

    // The state a killed start leaves: half a copy under the temporary name.
    writeFile(user / "vortadef.txt.part", shipped.substr(0, 4096));
    ASSERT_TRUE(seedUserFolder(m_root / "share", user));
    EXPECT_EQ(readFile(user / "vortadef.txt"), shipped);
    EXPECT_FALSE(fs::exists(user / "vortadef.txt.part"));

    // A copy that stops half-way and fails.
    const fs::path target = m_root / "other" / "vortadef.txt";
    fs::create_directories(target.parent_path());
    const FileCopy halfCopy = [&](const fs::path&, const fs::path& to) {
        writeFile(to, shipped.substr(0, 4096));
        return false;
    };
    EXPECT_FALSE(seedFile(m_root / "share" / "vortadef.txt", target, halfCopy));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_empty(target.parent_path()));
    EXPECT_TRUE(seedFile(m_root / "share" / "vortadef.txt", target));
    EXPECT_EQ(readFile(target), shipped);

    // A missing shipped file: nothing at all.
    EXPECT_FALSE(seedFile(m_root / "share" / "none.txt", m_root / "other" / "none.txt"));
    EXPECT_FALSE(fs::exists(m_root / "other" / "none.txt.part"));
}

}  // namespace
}  // namespace curvana::platform
