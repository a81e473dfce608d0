#include "TestSystem.h"

#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mirab::platform {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

class FileSystemTest : public ::testing::Test {
protected:
    ~FileSystemTest() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path File(const char* name) const { return root_ / name; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path root_ = test::MakeTempFolder("mirab-fs-");
};

TEST_F(FileSystemTest, ANewFileIsNeverOneThatIsThere) {
    const Bytes bytes{'a', '\n', 'b', '\r', '\n', 0};
    ASSERT_EQ(WriteNewFile(File("new"), bytes, {}), NewFileResult::kWritten);
    EXPECT_EQ(Read(File("new")), std::string("a\nb\r\n\0", 6)) << "bytes as they are";
    EXPECT_EQ(WriteNewFile(File("new"), Bytes{'x'}, {}), NewFileResult::kExists);
    EXPECT_EQ(Read(File("new")), std::string("a\nb\r\n\0", 6)) << "what is there stays";
    EXPECT_EQ(WriteNewFile(File("missing/new"), bytes, {}), NewFileResult::kFailed);
    EXPECT_FALSE(fs::exists(File("missing")));
}

// Windows' own rename (and std::rename there) refuses an existing target.
TEST_F(FileSystemTest, RenameOverReplacesTheTarget) {
    ASSERT_EQ(WriteNewFile(File("old"), Bytes{'o', 'l', 'd'}, {}), NewFileResult::kWritten);
    ASSERT_EQ(WriteNewFile(File("temp"), Bytes{'n', 'e', 'w'}, {}), NewFileResult::kWritten);
    ASSERT_TRUE(RenameOver(File("temp"), File("old")));
    EXPECT_EQ(Read(File("old")), "new");
    EXPECT_FALSE(fs::exists(File("temp")));
    EXPECT_FALSE(RenameOver(File("temp"), File("old"))) << "nothing to move";
    EXPECT_EQ(Read(File("old")), "new");
}

TEST_F(FileSystemTest, ReadsRegularFilesUpToTheCap) {
    ASSERT_EQ(WriteNewFile(File("ten"), Bytes(10, 7), {}), NewFileResult::kWritten);
    const struct {
        std::size_t cap;
        std::size_t got;
    } cases[] = {{4, 4}, {10, 10}, {11, 10}, {1000, 10}};
    for (const auto& c : cases) {
        const auto bytes = ReadRegularFile(File("ten"), c.cap);
        ASSERT_TRUE(bytes) << c.cap;
        EXPECT_EQ(bytes->size(), c.got) << c.cap;
    }
    EXPECT_FALSE(ReadRegularFile(File("missing"), 10));
    EXPECT_FALSE(ReadRegularFile(root_, 10)) << "a folder is not read";
}

TEST_F(FileSystemTest, WritableFoldersAreFoldersThisProcessMayWriteIn) {
    EXPECT_TRUE(IsWritableFolder(root_));
    EXPECT_FALSE(IsWritableFolder(File("missing")));
    ASSERT_EQ(WriteNewFile(File("file"), Bytes{1}, {}), NewFileResult::kWritten);
    EXPECT_FALSE(IsWritableFolder(File("file")));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1)
        << "no probe is left behind";
}

TEST(KnownFolders, EnvironmentPathsAndTheExecutable) {
    const auto saved = test::Environment("MIRAB_TEST_FOLDER");
    test::SetEnvironment("MIRAB_TEST_FOLDER", "");
    EXPECT_FALSE(PathFromEnvironment("MIRAB_TEST_FOLDER")) << "empty counts as unset";
    test::SetEnvironment("MIRAB_TEST_FOLDER", "some/folder");
    EXPECT_EQ(PathFromEnvironment("MIRAB_TEST_FOLDER"), fs::path("some/folder"));
    test::SetEnvironment("MIRAB_TEST_FOLDER", saved);
    EXPECT_EQ(ExecutableFile().stem(), "platform_tests");
    EXPECT_FALSE(UserDataHome().empty());
}

} // namespace
} // namespace mirab::platform
