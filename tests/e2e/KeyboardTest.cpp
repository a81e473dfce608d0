// The program with the keyboard alone: xdotool key presses do every step, and AT-SPI only
// says where the focus went (tests/e2e/keyboard_walk.py). Each change is checked in the
// saved file and in what the mouse took.
#include "AtspiSession.h"
#include "SavedFiles.h"

#include "TempDataDir.h"
#include "model/MacroRecord.h"
#include "model/Utf16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kButtons = 1; // apply request codes, as mirabctl reports takes them
constexpr int kDpi = 2;
constexpr int kLighting = 3;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop gives the focus back to the window when a dialog closes.
        ASSERT_TRUE(rig.X().Running() && rig.X().StartWindowManager());
        ASSERT_TRUE(session.Start());
        const auto window = rig.MainWindow();
        ASSERT_TRUE(window);
        rig.X().Run("xdotool windowactivate --sync " + *window);
        ASSERT_TRUE(WaitUntil([&] { return ReadSettings(rig).has_value(); }, kStartTimeout));
    }

    // Runs the steps; true when every control was reached.
    bool Keys(std::vector<std::string> steps) {
        const auto walker = TestScript(rig, "keyboard_walk.py", std::move(steps),
                                       "keys" + std::to_string(++walks) + ".log");
        const std::optional<int> status = walker->WaitExit(60s);
        EXPECT_EQ(status, std::optional<int>(0)) << walker->Output();
        return status == 0;
    }

    // The reports since from are what mirabctl says the saved file sends for (code, arg).
    void ExpectSentAsSaved(std::size_t from, int code, int arg) {
        const std::vector<std::string> expected = ReceiverReports(rig.SettingsFile(), code, arg);
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() >= from + expected.size(); },
                              kEventTimeout));
        const std::vector<std::string> log = rig.ReportLog();
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                           log.end()),
                  expected)
            << "code " << code;
    }

    template <class Changed> bool SavedSoon(Changed changed) {
        return WaitUntil(
            [&] {
                const auto block = ReadSettings(rig);
                return block && changed(block->profiles[0]);
            },
            kEventTimeout);
    }

    Rig rig;
    AtspiSession session{rig};
    int walks = 0;
};

// A key for button 9 (passing over the keyboard group with the arrows takes no key), the
// lighting mode, a DPI level's colour from the picker's presets, and a macro with two
// actions and a new name.
TEST_F(KeyboardTest, AKeyALightingModeADpiColourAndAMacroWithTheKeyboardAlone) {
    const SettingsBlock before = *ReadSettings(rig);
    const ProfileRecord& was = before.profiles[0];

    std::size_t sent = rig.ReportLog().size();
    ASSERT_TRUE(
        Keys({"to:Buttons", "keys:space", "to:Button 9:*", "keys:space", "to:Function",
              "keys:Home Down Down Down Down Down Up Return", "keys:b", "to:Apply", "keys:space"}));
    ASSERT_TRUE(SavedSoon([](const ProfileRecord& p) {
        const ButtonEntry& nine = p.buttons[8];
        return nine.functionGroup == 4 && nine.keyUsage == 5; // the B key
    }));
    ExpectSentAsSaved(sent, kButtons, 0);

    sent = rig.ReportLog().size();
    ASSERT_TRUE(Keys({"back:Lighting", "keys:space", "to:Lighting mode", "keys:Down"}));
    ASSERT_TRUE(SavedSoon([&](const ProfileRecord& p) { return p.lightMode != was.lightMode; }));
    ExpectSentAsSaved(sent, kLighting, 0);

    sent = rig.ReportLog().size();
    ASSERT_TRUE(Keys({"back:DPI", "keys:space", "to:DPI level 2 colour*", "keys:space",
                      "to:Colour #FFFF00", "keys:space Return"}));
    ASSERT_TRUE(
        SavedSoon([&](const ProfileRecord& p) { return p.dpiColours[1] != was.dpiColours[1]; }));
    ExpectSentAsSaved(sent, kDpi, 0);

    ASSERT_TRUE(Keys({"back:Macros", "keys:space", "to:New", "keys:space", "back:Name",
                      "keys:ctrl+a K e y s Return", "to:Insert clicks", "keys:space", "back:Middle",
                      "keys:space", "to:Save", "keys:space"}));
    const auto saved = [&] {
        const std::string bytes = test::ReadAll(rig.Folder() / "data" / "ms_1" / "macro.data");
        MacroRecord macro{};
        if (bytes.size() != sizeof macro) {
            return MacroRecord{};
        }
        std::memcpy(&macro, bytes.data(), sizeof macro);
        return macro;
    };
    ASSERT_TRUE(WaitUntil([&] { return saved().actionCount == 2; }, kEventTimeout));
    const MacroRecord macro = saved();
    EXPECT_EQ(FieldText(macro.name), u"Keys");
}

} // namespace
} // namespace mirab::e2e
