// The side bar's profile actions: reset, export and import.
#include "Rig.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/FactoryDefaults.h"
#include "model/SettingsBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace mirab::e2e {
namespace {

std::string Bytes(const void* data, std::size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

// index counts from 0. A file of another size, such as one not fully written, gives an empty
// string, so the polls below see a mismatch instead of an exception from substr.
std::string ProfileBytes(const std::string& settings, int index) {
    const std::size_t offset = offsetof(SettingsBlock, profiles) + sizeof(ProfileRecord) * index;
    return settings.size() == sizeof(SettingsBlock) ? settings.substr(offset, sizeof(ProfileRecord))
                                                    : std::string();
}

// Factory settings whose first profile differs from the others, with another profile
// current: what the tests start from.
std::unique_ptr<SettingsBlock> EditedSettings(int current) {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    block->currentProfile = current;
    ProfileRecord& first = block->profiles[0];
    first.dpiValues[1] += 2;
    first.lightColour = 0x00336699;
    first.lightColourIsDefault = 0;
    return block;
}

// What is expected comes from mirabctl: its default settings file, and the reports it prints for
// that file.
TEST(ProfileTest, ResetSendsTheFullResetInOrderAndStoresTheFactorySettings) {
    Rig rig;
    rig.StoreSettings(*EditedSettings(3));
    ASSERT_TRUE(rig.StartShown());
    // StartShown returns only after something has been logged; what is there by now stays out of
    // the comparison.
    const std::size_t before = rig.ReportLog().size();

    const auto factory = rig.Folder() / "factory.data";
    ASSERT_EQ(test::RunCommand(Binary("mirabctl") + " defaults " + factory.string()).status, 0);
    const std::vector<std::string> expected = ReceiverReports(factory, 0, 1);
    // ReceiverReports gives an empty list when mirabctl fails, and the wait below would then hold
    // at once.
    ASSERT_EQ(expected.size(), 21u);

    rig.ClickInMain(kResetButton);
    // 21 reports with a 400 ms pause after each.
    EXPECT_TRUE(WaitUntil([&] { return rig.ReportLog().size() >= before + expected.size(); },
                          std::chrono::seconds(60)));
    // The tail is compared whole, so a missing, extra or swapped report fails the test. The size
    // is asserted first because begin() plus before must not pass the end.
    const std::vector<std::string> log = rig.ReportLog();
    ASSERT_GE(log.size(), before);
    EXPECT_EQ(
        std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(before), log.end()),
        expected);
    EXPECT_TRUE(
        WaitUntil([&] { return test::ReadAll(rig.SettingsFile()) == test::ReadAll(factory); },
                  kEventTimeout));
}

// Profile 1 starts out current and edited, so its bytes differ from the factory ones in profile 2
// that the import has to replace.
TEST(ProfileTest, ExportThenImportIntoAnotherProfileGivesItTheSameBytes) {
    Rig rig;
    const auto seeded = EditedSettings(0);
    rig.StoreSettings(*seeded);
    ASSERT_TRUE(rig.StartShown());
    const std::string first = Bytes(&seeded->profiles[0], sizeof(ProfileRecord));

    const auto file = rig.Folder() / "exported.pro";
    rig.ClickInMain(kExportButton);
    ASSERT_TRUE(rig.AnswerFileDialog("Save As", file.string()));
    // The file may exist before it is fully written; its size tells when it can be compared.
    ASSERT_TRUE(WaitUntil([&] { return test::ReadAll(file).size() == sizeof(ProfileRecord); },
                          kEventTimeout));
    EXPECT_EQ(test::ReadAll(file), first);

    rig.ClickInMain(ProfileButton(2));
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The import goes to the current profile, so the switch must be on disk first: button
            // 2 stores index 1, seen in the low byte at the start of the file. The size check
            // keeps stored[0] off an empty string.
            const std::string stored = test::ReadAll(rig.SettingsFile());
            return stored.size() == sizeof(SettingsBlock) && stored[0] == 1;
        },
        kEventTimeout));
    rig.ClickInMain(kImportButton);
    ASSERT_TRUE(rig.AnswerFileDialog("Open", file.string()));
    EXPECT_TRUE(
        WaitUntil([&] { return ProfileBytes(test::ReadAll(rig.SettingsFile()), 1) == first; },
                  kEventTimeout));

    // Only the current profile took the file.
    const std::string stored = test::ReadAll(rig.SettingsFile());
    EXPECT_EQ(stored.substr(0, 4), std::string("\1\0\0\0", 4)); // currentProfile 1
    EXPECT_EQ(ProfileBytes(stored, 0), first);
    // Index 2 is the third profile; from there on the seeded bytes must be unchanged.
    for (int index = 2; index < kProfileCount; ++index) {
        EXPECT_EQ(ProfileBytes(stored, index),
                  Bytes(&seeded->profiles[index], sizeof(ProfileRecord)))
            << "profile " << index;
    }
}

} // namespace
} // namespace mirab::e2e
