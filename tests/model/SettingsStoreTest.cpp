/*
 * Exercises loading and saving of the settings file against a real folder: first start, round
 * trips, and files that are short, long, out of range, unreadable or not files at all. The common
 * pattern is to put something at the settings path, call LoadSettings on a zero block, then check
 * the block, the file now in place and what was kept beside it with the ending .bad. Other tests
 * cover parallel saves, a full disk, file modes and the removal of leftover temporary files. Some
 * of them change limits, signals or the umask of the whole process and have to put them back
 * before they check anything.
 */
#include "TempDataDir.h"
#ifndef _WIN32
#include "Fifo.h"
#endif

#include "model/AtomicFile.h"
#include "model/FactoryDefaults.h"
#include "model/SettingsStore.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include <thread>
#include <vector>

namespace mirab {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDataDir;
using test::WriteAll;

constexpr std::size_t kBlockSize = sizeof(SettingsBlock);

// Loads start from zeros, not from defaults, so factory values found afterwards must have come
// from LoadSettings.
std::unique_ptr<SettingsBlock> ZeroBlock() {
    return std::make_unique<SettingsBlock>();
}

std::unique_ptr<SettingsBlock> DefaultBlock() {
    auto block = ZeroBlock();
    ApplyFactoryDefaults(*block);
    return block;
}

// The file is the memory image of the block, so this gives the exact bytes that a save should
// produce.
std::string ImageOf(const SettingsBlock& block) {
    return {reinterpret_cast<const char*>(&block), sizeof block};
}

// Compares every byte, including reserved ones and padding.
bool SameBytes(const SettingsBlock& a, const SettingsBlock& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SettingsStore : public ::testing::Test {
protected:
    TempDataDir dir;
};

TEST_F(SettingsStore, FirstStartCreatesFoldersAndSavesDefaults) {
    // The folders must not exist yet, or the test would not show that loading creates them.
    ASSERT_FALSE(fs::exists(dir.Data()));
    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_TRUE(SameBytes(*block, *DefaultBlock()));
    ASSERT_TRUE(fs::is_regular_file(dir.SettingsFile()));
    EXPECT_EQ(fs::file_size(dir.SettingsFile()), kBlockSize);

    // The second load finds the file written by the first one and has to give the same block, so
    // saved defaults survive their own reading.
    auto again = ZeroBlock();
    LoadSettings(*again);
    EXPECT_TRUE(SameBytes(*again, *block));
}

TEST_F(SettingsStore, SaveLoadRoundTripKeepsEveryByte) {
    auto block = DefaultBlock();
    block->currentProfile = 3;
    // 77 lies within the allowed range; a value outside it would be clamped on load and the round
    // trip would not match.
    block->profiles[3].dpiValues[2] = 77;
    block->profiles[3].buttons[5].keyModifiers = 0x22;
    block->profiles[2].reserved0[10] = 0x5A; // reserved bytes are carried as they are
    ASSERT_TRUE(SaveSettings(*block));

    auto loaded = ZeroBlock();
    LoadSettings(*loaded);
    EXPECT_TRUE(SameBytes(*loaded, *block));
    EXPECT_EQ(ReadAll(dir.SettingsFile()), ImageOf(*block));
    // No temporary file is left behind by the atomic write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Data() / "ms_1"), fs::directory_iterator()),
              1);
}

TEST_F(SettingsStore, ButtonAddressingInTheFile) {
    auto block = DefaultBlock();
    block->profiles[2].buttons[7].functionCode = 0x63;
    ASSERT_TRUE(SaveSettings(*block));
    const std::string image = ReadAll(dir.SettingsFile());
    // Header, two profiles, the part before the buttons, then seven buttons: 4 + 65744 + 2440 +
    // 8876 = 77064.
    const std::size_t entry = 4 + 32872 * 2 + 2440 + 1268 * 7;
    EXPECT_EQ(static_cast<std::uint8_t>(image[entry]), 7); // buttonIndex
    EXPECT_EQ(static_cast<std::uint8_t>(image[entry + 1]), 0x63);
}

// A short file keeps the whole profiles it holds; the rest are factory profiles, and the
// short file stays beside the new one for the user to look at.
TEST_F(SettingsStore, ShortFileKeepsWholeProfilesAndTheBadFile) {
    auto original = DefaultBlock();
    original->currentProfile = 1;
    original->profiles[0].lightMode = 3;
    original->profiles[1].lightMode = 4;
    original->profiles[1].dpiValues[0] = 12;
    // 66248 bytes: the header, profiles 0 and 1 in full, and 500 bytes of profile 2 that are not
    // enough to use.
    const std::size_t twoProfilesAndABit = 4 + 2 * 32872 + 500;
    const std::string shortImage = ImageOf(*original).substr(0, twoProfilesAndABit);
    WriteAll(dir.SettingsFile(), shortImage);

    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_EQ(block->currentProfile, 1);
    EXPECT_EQ(block->profiles[0].lightMode, 3);
    EXPECT_EQ(block->profiles[1].dpiValues[0], 12);
    // Profile 2 must be the factory profile byte for byte, with nothing taken from its 500 stray
    // bytes.
    EXPECT_EQ(std::memcmp(&block->profiles[2], &DefaultBlock()->profiles[2], sizeof(ProfileRecord)),
              0);
    EXPECT_EQ(ReadAll(dir.SettingsFile().string() + ".bad"), shortImage);
    EXPECT_EQ(fs::file_size(dir.SettingsFile()), kBlockSize);
}

TEST_F(SettingsStore, HundredByteFileGivesFactoryProfiles) {
    // Holds the current profile and 96 bytes of profile 0, so no profile is whole, but the first
    // field is still used.
    std::string bytes(100, '\0');
    bytes[0] = 2; // currentProfile
    WriteAll(dir.SettingsFile(), bytes);
    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_EQ(block->currentProfile, 2);
    for (const ProfileRecord& p : block->profiles) {
        // The factory value for button 0. The zeros from the file would give 0 here.
        EXPECT_EQ(p.buttons[0].functionCode, 1);
    }
    EXPECT_TRUE(fs::exists(dir.SettingsFile().string() + ".bad"));
}

TEST_F(SettingsStore, LongerFileUsesItsFirstBlock) {
    auto original = DefaultBlock();
    original->profiles[4].lightBrightness = 3;
    WriteAll(dir.SettingsFile(), ImageOf(*original) + std::string(1000, '\x7F'));
    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_TRUE(SameBytes(*block, *original));
    // Extra bytes at the end do not make a file bad, so no copy is kept aside.
    EXPECT_FALSE(fs::exists(dir.SettingsFile().string() + ".bad"));
}

TEST_F(SettingsStore, DataThatIsAFileFailsQuietly) {
    // A regular file stands where the data folder belongs, so no folder can be created below it.
    // Loading still has to give defaults, while saving reports the failure through its result.
    WriteAll(dir.Root() / "Data", "not a folder");
    auto block = ZeroBlock();
    LoadSettings(*block); // must not crash or throw
    EXPECT_TRUE(SameBytes(*block, *DefaultBlock()));
    EXPECT_FALSE(SaveSettings(*block));
    EXPECT_EQ(ReadAll(dir.Root() / "Data"), "not a folder");
}

TEST_F(SettingsStore, ResetAfterChanges) {
    auto block = DefaultBlock();
    block->currentProfile = 4;
    block->profiles[4].buttons[13].functionCode = 17;
    block->profiles[4].buttons[13].macroLibraryIndex = 2;
    // Applied over a changed block, not a zero one: every field the user may have set has to be
    // written again, including those whose factory value is 0, such as the function of button 13.
    ApplyFactoryDefaults(*block);
    const ButtonEntry& e = block->profiles[4].buttons[13];
    EXPECT_EQ(block->currentProfile, 0);
    EXPECT_EQ(e.functionCode, 0);
    EXPECT_EQ(e.macroLibraryIndex, -1);
    EXPECT_EQ(e.reserved8, 562);
}

TEST_F(SettingsStore, ForeignValuesAreClampedOnLoad) {
    auto foreign = DefaultBlock();
    // Values are pulled to the nearest end of their range: 9 becomes 4, the last profile; -3
    // becomes 0; 200 becomes 8; a DPI value of 0 becomes 1 and 5000 becomes 101.
    foreign->currentProfile = 9;
    foreign->profiles[0].currentDpiLevel = -3;
    foreign->profiles[1].lightMode = 200;
    foreign->profiles[2].dpiValues[0] = 0;
    foreign->profiles[2].dpiValues[1] = 5000;
    foreign->profiles[3].buttons[4].macroActionCount = 300;
    foreign->profiles[3].dpiLevelEnabled[0] = 7;   // not a range anybody indexes with
    foreign->profiles[4].breathingSpeed = INT_MIN; // the report sends 9 minus it
    foreign->profiles[3].breathingSpeed = 40;
    // Fills all 24 units, leaving no room for the terminator, so reading the name as text would
    // run past the field if the load did not cut it.
    std::fill(std::begin(foreign->profiles[0].buttons[1].macroName),
              std::end(foreign->profiles[0].buttons[1].macroName), u'M'); // no NUL
    WriteAll(dir.SettingsFile(), ImageOf(*foreign));

    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_EQ(block->currentProfile, 4);
    EXPECT_EQ(block->profiles[0].currentDpiLevel, 0);
    EXPECT_EQ(block->profiles[1].lightMode, 8);
    EXPECT_EQ(block->profiles[2].dpiValues[0], 1);
    EXPECT_EQ(block->profiles[2].dpiValues[1], 101);
    EXPECT_EQ(block->profiles[3].buttons[4].macroActionCount, 46);
    // This field has no range to enforce, so the odd value comes through unchanged.
    EXPECT_EQ(block->profiles[3].dpiLevelEnabled[0], 7);
    EXPECT_EQ(block->profiles[4].breathingSpeed, 0);
    EXPECT_EQ(block->profiles[3].breathingSpeed, 9);
    // Cut to 23 units, as the library cuts its names, so the two still match.
    EXPECT_EQ(FieldText(block->profiles[0].buttons[1].macroName), std::u16string(23, u'M'));
}

// Something that is there but cannot be read is moved aside, never replaced.
TEST_F(SettingsStore, UnreadableFileIsKeptAside) {
    // A non-empty folder at the path of the settings file stands for something that exists but
    // cannot be read as a file.
    fs::create_directories(dir.SettingsFile() / "inside");
    WriteAll(dir.SettingsFile() / "inside" / "keep", "mine");
    auto block = ZeroBlock();
    LoadSettings(*block);
    EXPECT_TRUE(SameBytes(*block, *DefaultBlock()));
    // The whole folder was moved with its content, so the user loses nothing.
    EXPECT_EQ(ReadAll(dir.SettingsFile().string() + ".bad/inside/keep"), "mine");
    EXPECT_EQ(fs::file_size(dir.SettingsFile()), kBlockSize);
}

TEST_F(SettingsStore, KeptFilesNeverReplaceEachOther) {
    for (const char* content : {"first", "second", "third"}) {
        // KeepAsBad moves the file away, so the same name is free again for the next round.
        WriteAll(dir.Root() / "f", content);
        ASSERT_TRUE(KeepAsBad(dir.Root() / "f"));
    }
    // The first kept file has no number; the later ones get 2 and 3, and the earlier copies stay
    // as they were.
    EXPECT_EQ(ReadAll(dir.Root() / "f.bad"), "first");
    EXPECT_EQ(ReadAll(dir.Root() / "f.bad2"), "second");
    EXPECT_EQ(ReadAll(dir.Root() / "f.bad3"), "third");
    EXPECT_FALSE(KeepAsBad(dir.Root() / "missing"));
}

TEST_F(SettingsStore, SavesFromManyThreadsNeverInterleave) {
    auto a = DefaultBlock();
    auto b = DefaultBlock();
    // Gives the two images different bytes throughout the profiles, so a file mixed from two saves
    // would match neither.
    std::memset(b->profiles, 0x11, sizeof b->profiles);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // The threads only read the two shared blocks; what they compete for is the file.
                // Threads 0 and 2 save the one image, 1 and 3 the other, 20 times each.
                SaveSettings(t % 2 == 0 ? *a : *b);
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    const std::string image = ReadAll(dir.SettingsFile());
    // Which save comes last is left open; the file just has to be one complete image.
    EXPECT_TRUE(image == ImageOf(*a) || image == ImageOf(*b));
}

#ifndef _WIN32
// The disk fills up (a file size limit stands for it, even for root) while a short
// file is repaired: the short file must still be there, and no temporary file.
TEST_F(SettingsStore, ShortFileStaysWhenTheRepairedImageCannotBeWritten) {
    // 32876 bytes, the header and one whole profile. This fits under the limit set below, while
    // the repaired image of 164364 bytes does not.
    const std::string shortImage = ImageOf(*DefaultBlock()).substr(0, 4 + 32872);
    WriteAll(dir.SettingsFile(), shortImage);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copies the old limits so that only the soft one is lowered. The hard limit stays, which lets
    // the old soft limit be set again afterwards.
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto block = ZeroBlock();
    LoadSettings(*block);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The one profile in the short file had factory values, so the repaired block equals the
    // defaults even though it could not be saved.
    EXPECT_TRUE(SameBytes(*block, *DefaultBlock())) << "memory holds the repaired block";
    EXPECT_EQ(ReadAll(dir.SettingsFile()), shortImage);
    // Allows just the settings file and a kept copy; a partly written temporary file would show up
    // here.
    for (const auto& entry : fs::directory_iterator(dir.SettingsFile().parent_path())) {
        EXPECT_TRUE(entry.path().filename() == "Config_1.data" ||
                    entry.path().filename() == "Config_1.data.bad")
            << entry.path();
    }
}
#endif

#ifndef _WIN32
class SettingsFileMode : public SettingsStore, public ::testing::WithParamInterface<mode_t> {};

// New files follow the umask; a replaced file keeps the mode the user gave it.
TEST_P(SettingsFileMode, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    const mode_t previous = ::umask(GetParam());
    // The result is stored and asserted later, because a failing ASSERT leaves the test at once
    // and the umask would then stay changed for the rest of the process.
    const bool saved = SaveSettings(*DefaultBlock());
    ::umask(previous);
    ASSERT_TRUE(saved);
    // The mode of a new file is 0666 without the bits of the umask: 022 gives 0644, 077 gives 0600
    // and 002 gives 0664.
    EXPECT_EQ(fs::status(dir.SettingsFile()).permissions(),
              static_cast<fs::perms>(0666 & ~GetParam()));

    ::chmod(dir.SettingsFile().c_str(), 0600);
    ASSERT_TRUE(SaveSettings(*DefaultBlock()));
    // The save replaces the file, so the mode has to be carried over on purpose; otherwise the
    // umask would decide again.
    EXPECT_EQ(fs::status(dir.SettingsFile()).permissions(), static_cast<fs::perms>(0600));
}

INSTANTIATE_TEST_SUITE_P(Umasks, SettingsFileMode, ::testing::Values(022, 077, 002));
#endif

TEST_F(SettingsStore, StaleTempFilesOfOurSavesGoAtStartAndNothingElse) {
    const fs::path folder = dir.SettingsFile().parent_path();
    // Two forms of temporary name: ".tmp-" with two numbers, and a suffix of six mixed letters and
    // digits. Both are removed for the settings file and the macro file alike.
    const char* stale[] = {"Config_1.data.tmp-4242-0", "Config_1.data.Ab3xY9",
                           "macro.data.tmp-17-3", "macro.data.q1W2e3"};
    // Near misses that must survive: "bad100" and "backup" have six characters just like a
    // temporary suffix, "Ab3xY9z" has one too many, and the notes file has the right ending but a
    // foreign base name.
    const char* kept[] = {"Config_1.data.bad", "Config_1.data.bad100",  "Config_1.data.backup",
                          "notes.tmp-1-1",     "Config_1.data.Ab3xY9z", "macro.data.backup"};
    for (const char* name : stale) {
        WriteAll(folder / name, "x");
    }
    for (const char* name : kept) {
        WriteAll(folder / name, "x");
    }
    auto block = ZeroBlock();
    // The clean-up is part of loading, so no separate call is needed.
    LoadSettings(*block);
    for (const char* name : stale) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
}

#ifndef _WIN32
TEST_F(SettingsStore, FifoAsSettingsFileIsABadFileNotAWait) {
    test::MakeFifo(dir.SettingsFile());
    auto block = ZeroBlock();
    // A fatal check, since the block says nothing useful if the load got stuck waiting for a
    // writer.
    ASSERT_TRUE(test::FinishesWithoutWaitingOn(dir.SettingsFile(), [&] { LoadSettings(*block); }));
    EXPECT_TRUE(SameBytes(*block, *DefaultBlock()));
    // The FIFO itself was moved aside, not copied or read, and a regular file of full size took
    // its place.
    EXPECT_TRUE(fs::is_fifo(dir.SettingsFile().string() + ".bad"));
    EXPECT_EQ(fs::file_size(dir.SettingsFile()), kBlockSize);
}
#endif

} // namespace
} // namespace mirab
