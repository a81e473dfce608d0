// The lighting page, the main window's first page: what its controls send to the mouse,
// and the lighting mode that the mouse chooses by itself.
#include "Rig.h"

#include "TempDataDir.h"
#include "model/FactoryDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace mirab::e2e {
namespace {

// Places on the lighting page while it shows the colour group (steady and breathing),
// read off a screenshot of the main window.
inline constexpr Offset kModeCombo{346, 172};
inline constexpr Offset kColourButton7{613, 297};
inline constexpr Offset kForwardButton{306, 450};

constexpr int kLightingCode = 3;
constexpr int kProfile = 2;

// Factory settings with the third profile current, lit steadily.
std::unique_ptr<SettingsBlock> SteadySettings() {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    block->currentProfile = kProfile;
    block->profiles[kProfile].lightMode = 1;
    return block;
}

std::optional<ProfileRecord> SavedProfile(const Rig& rig) {
    const std::string bytes = test::ReadAll(rig.SettingsFile());
    if (bytes.size() != sizeof(SettingsBlock)) {
        return std::nullopt;
    }
    ProfileRecord profile;
    std::memcpy(&profile,
                bytes.data() + offsetof(SettingsBlock, profiles) + sizeof(ProfileRecord) * kProfile,
                sizeof profile);
    return profile;
}

// Once the saved profile shows the change, the mouse has taken, since report number from,
// exactly what mirabctl prints for the saved file: the lighting report, then the profile
// report.
void ExpectSentAsSaved(const Rig& rig, std::size_t from,
                       const std::function<bool(const ProfileRecord&)>& changed) {
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto saved = SavedProfile(rig);
            return saved && changed(*saved);
        },
        kEventTimeout));
    const std::vector<std::string> expected =
        ReceiverReports(rig.SettingsFile(), kLightingCode, kProfile);
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_TRUE(
        WaitUntil([&] { return rig.ReportLog().size() >= from + expected.size(); }, kEventTimeout));
    const std::vector<std::string> log = rig.ReportLog();
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(from), log.end()),
              expected);
}

// Opens the mode list and takes the item below the highlighted one, with the keyboard.
void PickNextMode(Rig& rig, const Process& app) {
    const std::size_t windows = rig.VisibleWindows(app).size();
    rig.ClickInMain(kModeCombo);
    ASSERT_TRUE(WaitUntil([&] { return rig.VisibleWindows(app).size() > windows; }, kEventTimeout));
    rig.X().Run("xdotool key Down");
    rig.X().Run("xdotool key Return");
}

TEST(LightPageTest, ModeColourButtonAndDirectionEachSendWhatTheSavedFileGives) {
    Rig rig;
    rig.StoreSettings(*SteadySettings());
    Process* app = rig.StartShown();
    ASSERT_TRUE(app);
    rig.Screenshot("lighting");

    std::size_t before = rig.ReportLog().size();
    PickNextMode(rig, *app);
    ExpectSentAsSaved(rig, before, [](const ProfileRecord& p) { return p.lightMode == 2; });

    before = rig.ReportLog().size();
    rig.ClickInMain(kColourButton7);
    ExpectSentAsSaved(rig, before, [](const ProfileRecord& p) {
        return p.lightColour == 0x000054FF && p.lightColourIsDefault == 0;
    });

    before = rig.ReportLog().size();
    rig.ClickInMain(kForwardButton);
    ExpectSentAsSaved(rig, before, [](const ProfileRecord& p) { return p.lightDirection == 0; });
}

TEST(LightPageTest, AModeFromTheMouseMovesTheHighlightAndSendsNothing) {
    Rig rig;
    rig.StoreSettings(*SteadySettings());
    Process* app = rig.StartShown();
    ASSERT_TRUE(app);
    const std::size_t before = rig.ReportLog().size();

    ASSERT_EQ(rig.Mouse("light-mode 3"), "ok");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto saved = SavedProfile(rig);
            return saved && saved->lightMode == 3;
        },
        kEventTimeout));
    // Well past the page's pause, nothing went to the mouse.
    EXPECT_FALSE(WaitUntil([&] { return rig.ReportLog().size() > before; },
                           std::chrono::milliseconds(1500)));

    // The list now stands on mode 3: the next item is mode 4.
    PickNextMode(rig, *app);
    ExpectSentAsSaved(rig, before, [](const ProfileRecord& p) { return p.lightMode == 4; });
}

} // namespace
} // namespace mirab::e2e
