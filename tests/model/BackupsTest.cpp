#include "DefaultBlock.h"
#include "TempDataDir.h"

#include "model/Backups.h"

#include <gtest/gtest.h>

#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace mirab {
namespace {

using test::ReadAll;
using test::WriteAll;
namespace fs = std::filesystem;

constexpr std::time_t kNoon = 1797595200; // some day at a whole hour

class BackupsTest : public ::testing::Test {
protected:
    BackupsTest() { fs::create_directories(folder); }
    // A settings image whose current profile is the given one, and a one-macro library.
    void WriteSettings(int currentProfile, char macroFill = 'm') const {
        auto block = test::DefaultBlock();
        block->currentProfile = currentProfile;
        WriteAll(folder / "Config_1.data",
                 std::string(reinterpret_cast<const char*>(block.get()), sizeof *block));
        WriteAll(folder / "macro.data", std::string(240, macroFill));
    }
    fs::path Copy(const std::string& name, const char* file) const {
        return folder / "backups" / name / file;
    }
    test::TempDataDir dir;
    fs::path folder = dir.Data() / "ms_1";
};

TEST_F(BackupsTest, ABackupIsAByteEqualCopyListedWithItsReasonAndProfile) {
    WriteSettings(3);
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon));
    const auto list = ListBackups(folder);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].reason, "reset");
    EXPECT_EQ(list[0].currentProfile, 3);
    EXPECT_EQ(list[0].name.substr(16), "reset");
    EXPECT_EQ(list[0].time.size(), 19u);
    EXPECT_EQ(ReadAll(Copy(list[0].name, "Config_1.data")), ReadAll(folder / "Config_1.data"));
    EXPECT_EQ(ReadAll(Copy(list[0].name, "macro.data")), ReadAll(folder / "macro.data"));
}

TEST_F(BackupsTest, TheTwentyFirstRemovesTheOldestAndNamesNeverClash) {
    WriteSettings(0);
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(MakeBackup(folder, "import", kNoon + i / 2)); // two a second
    }
    const auto list = ListBackups(folder);
    ASSERT_EQ(list.size(), kKeptBackups);
    EXPECT_EQ(list.front().name.substr(16), "import-2"); // the very first is gone
    EXPECT_EQ(list.back().name.substr(16), "import");
    EXPECT_FALSE(fs::exists(folder / "backups" / (list.front().name.substr(0, 16) + "import")));
}

TEST_F(BackupsTest, OneDailyBackupADayAndNothingToCopyIsNoFailure) {
    EXPECT_TRUE(MakeDailyBackup(folder, kNoon)); // first start: no files yet
    EXPECT_TRUE(ListBackups(folder).empty());
    WriteSettings(1);
    EXPECT_TRUE(MakeBackup(folder, "reset", kNoon));
    EXPECT_TRUE(MakeDailyBackup(folder, kNoon + 60));
    EXPECT_TRUE(MakeDailyBackup(folder, kNoon + 120));
    EXPECT_TRUE(MakeDailyBackup(folder, kNoon + 86400));
    int daily = 0;
    for (const auto& backup : ListBackups(folder)) {
        daily += backup.reason == "daily" ? 1 : 0;
    }
    EXPECT_EQ(daily, 2);
}

TEST_F(BackupsTest, RestoreBringsTheFilesBackAndKeepsWhatItReplaces) {
    WriteSettings(2, 'a');
    const std::string before = ReadAll(folder / "Config_1.data");
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon));
    const std::string name = ListBackups(folder)[0].name;
    WriteSettings(0, 'b'); // the reset
    const std::string replaced = ReadAll(folder / "Config_1.data");

    std::string keptAs;
    ASSERT_EQ(RestoreBackup(folder, name, kNoon + 5, &keptAs), RestoreResult::Ok);
    EXPECT_EQ(ReadAll(folder / "Config_1.data"), before);
    EXPECT_EQ(ReadAll(folder / "macro.data"), std::string(240, 'a'));
    EXPECT_EQ(keptAs.substr(16), "restore");
    EXPECT_EQ(ReadAll(Copy(keptAs, "Config_1.data")), replaced);
    EXPECT_EQ(ReadAll(Copy(keptAs, "macro.data")), std::string(240, 'b'));
}

TEST_F(BackupsTest, RestoreRefusesWhatIsNotAnIntactBackupAndChangesNothing) {
    WriteSettings(2);
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon));
    const std::string name = ListBackups(folder)[0].name;
    WriteSettings(4, 'z');
    const std::string current = ReadAll(folder / "Config_1.data");

    for (const char* bad : {"", "..", "../ms_1", "nonexistent", "backups"}) {
        EXPECT_EQ(RestoreBackup(folder, bad, kNoon), RestoreResult::NotABackup) << bad;
    }
    struct Damage {
        const char* what;
        const char* file;
        std::string bytes;
    };
    const std::string good = ReadAll(Copy(name, "Config_1.data"));
    std::string flipped = good;
    flipped[100] = static_cast<char>(flipped[100] ^ 1);
    const std::vector<Damage> damages{
        {"short settings", "Config_1.data", good.substr(0, 1000)},
        {"one flipped bit", "Config_1.data", flipped},
        {"torn library", "macro.data", std::string(100, 'm')},
        {"no manifest", "backup.info", ""},
    };
    for (const Damage& d : damages) {
        const fs::path file = Copy(name, d.file);
        const std::string original = ReadAll(file);
        WriteAll(file, d.bytes);
        EXPECT_EQ(RestoreBackup(folder, name, kNoon), RestoreResult::Damaged) << d.what;
        EXPECT_EQ(ReadAll(folder / "Config_1.data"), current) << d.what;
        WriteAll(file, original);
    }
    EXPECT_EQ(ListBackups(folder).size(), 1u); // nothing was kept for refused restores
}

TEST_F(BackupsTest, AnUnwritableBackupFolderFailsQuietlyAndLeavesNoHalfBackup) {
    WriteSettings(0);
    WriteAll(folder / "backups", "a file where the folder should be");
    EXPECT_FALSE(MakeBackup(folder, "reset", kNoon));
    fs::remove(folder / "backups");
    fs::create_directories(folder / "backups" / ".incomplete-20200101-000000-reset");
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon));
    EXPECT_FALSE(fs::exists(folder / "backups" / ".incomplete-20200101-000000-reset"));
    EXPECT_EQ(ListBackups(folder).size(), 1u);
}

TEST_F(BackupsTest, TheBackupJustMadeStaysWhateverTheOthersAreDated) {
    WriteSettings(1, 'a');
    constexpr std::time_t kTenYearsOn = kNoon + 10 * 365 * 86400; // a clock set back since
    for (int i = 0; i < static_cast<int>(kKeptBackups); ++i) {
        ASSERT_TRUE(MakeBackup(folder, "import", kTenYearsOn + i));
    }
    const std::string oldestMade = ListBackups(folder).front().name;
    const std::string future = ListBackups(folder).back().name;
    WriteSettings(2, 'b');
    std::string keptAs;
    ASSERT_EQ(RestoreBackup(folder, future, kNoon, &keptAs), RestoreResult::Ok);
    ASSERT_TRUE(fs::is_directory(folder / "backups" / keptAs)) << "the safety copy was pruned";
    EXPECT_EQ(ReadAll(Copy(keptAs, "macro.data")), std::string(240, 'b'));
    std::string reset;
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon + 1, &reset));
    const auto list = ListBackups(folder);
    ASSERT_EQ(list.size(), kKeptBackups);
    EXPECT_EQ(list.back().name, reset); // newest made, though its name sorts first
    EXPECT_EQ(list[list.size() - 2].name, keptAs);
    EXPECT_FALSE(fs::exists(folder / "backups" / oldestMade));
}

#ifndef _WIN32
TEST_F(BackupsTest, BackupsArePrivateAndCopiesKeepTheirFilesModes) {
    WriteSettings(0);
    fs::create_directories(folder / "backups");
    fs::permissions(folder / "backups", fs::perms(0755)); // as earlier versions left it
    for (const auto mode : {fs::perms(0600), fs::perms(0640)}) {
        fs::permissions(folder / "Config_1.data", mode);
        fs::permissions(folder / "macro.data", mode);
        std::string name;
        ASSERT_TRUE(MakeBackup(folder, "reset", kNoon, &name));
        const auto permsOf = [](const fs::path& p) { return fs::status(p).permissions(); };
        EXPECT_EQ(permsOf(folder / "backups"), fs::perms::owner_all);
        EXPECT_EQ(permsOf(folder / "backups" / name), fs::perms::owner_all);
        EXPECT_EQ(permsOf(Copy(name, "Config_1.data")), mode);
        EXPECT_EQ(permsOf(Copy(name, "macro.data")), mode);
        EXPECT_EQ(permsOf(Copy(name, "backup.info")), mode);
        fs::permissions(folder / "Config_1.data", fs::perms(0644));
        ASSERT_EQ(RestoreBackup(folder, name, kNoon), RestoreResult::Ok);
        EXPECT_EQ(permsOf(folder / "Config_1.data"), fs::perms(0644)) << "the replaced file's";
    }
}

TEST_F(BackupsTest, LinksNamedLikeBackupsAreNeitherRestoredNorPruned) {
    WriteSettings(3);
    const fs::path outside = dir.Root() / "elsewhere";
    fs::create_directories(outside);
    ASSERT_TRUE(MakeBackup(folder, "reset", kNoon));
    const std::string real = ListBackups(folder)[0].name;
    fs::copy(folder / "backups" / real, outside / real);
    fs::create_directory_symlink(outside / real, folder / "backups" / "20000101-000000-reset");
    EXPECT_EQ(ListBackups(folder).size(), 1u);
    EXPECT_EQ(RestoreBackup(folder, "20000101-000000-reset", kNoon), RestoreResult::NotABackup);

    // A link to a file inside a real backup is not a copy either.
    fs::rename(Copy(real, "macro.data"), outside / "macro.data");
    fs::create_symlink(outside / "macro.data", Copy(real, "macro.data"));
    EXPECT_EQ(RestoreBackup(folder, real, kNoon), RestoreResult::Damaged);

    for (int i = 0; i < static_cast<int>(kKeptBackups) + 2; ++i) {
        ASSERT_TRUE(MakeBackup(folder, "import", kNoon + i));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "backups" / "20000101-000000-reset"));
    EXPECT_TRUE(fs::exists(outside / real / "Config_1.data"));
}
#endif

} // namespace
} // namespace mirab
