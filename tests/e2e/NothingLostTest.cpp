// Endings, restores, start races and link races: whatever happens, nothing the user or
// the mouse changed is lost, and the mouse and Config_1.data end in step.
#include "OnBoard.h"
#include "Rig.h"
#include "SavedFiles.h"

#include "TempDataDir.h"
#include "model/Backups.h"
#include "model/FactoryDefaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<SettingsBlock> FactorySettings() {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    return block;
}

std::filesystem::path GuardSocket(const Rig& rig) {
    return rig.Folder() / "run" / "MIRABWireless mouse.sock";
}

// A signal, or the display going away, 150 ms after the mouse changed profile and DPI
// level (before the quiet time of its save): both are on disk, the program ends with 0
// and its guard is gone.
TEST(NothingLost, SignalsAndALostDisplayEndAsExitDoes) {
    for (const int way : {SIGTERM, SIGHUP, SIGINT, 0}) {
        Rig rig;
        Process* app = rig.StartShown();
        ASSERT_TRUE(app);
        ASSERT_TRUE(rig.MouseCommands({"profile 3", "dpi-level 4"}));
        std::this_thread::sleep_for(150ms);
        if (way != 0) {
            ::kill(app->Pid(), way);
        } else {
            rig.X().Stop();
        }
        EXPECT_EQ(app->WaitExit(kEventTimeout), 0) << way << "\n" << app->Output();
        const auto saved = ReadSettings(rig);
        ASSERT_TRUE(saved) << way;
        EXPECT_EQ(saved->currentProfile, 2) << way;
        EXPECT_EQ(saved->profiles[2].currentDpiLevel, 3) << way;
        EXPECT_FALSE(std::filesystem::exists(GuardSocket(rig))) << way;
    }
}

// A backup put back while the program was away reaches the mouse whole at the next start.
TEST(NothingLost, ARestoredBackupReachesTheMouseAtTheNextStart) {
    Rig rig;
    auto restored = FactorySettings();
    restored->currentProfile = 1;
    for (ProfileRecord& profile : restored->profiles) {
        profile.dpiValues[0] = 7;
        profile.lightMode = 4;
    }
    rig.StoreSettings(*restored);
    const auto folder = rig.SettingsFile().parent_path();
    std::string name;
    ASSERT_TRUE(MakeBackup(folder, "reset", std::time(nullptr) - 60, &name));
    rig.StoreSettings(*FactorySettings());

    Process* first = rig.StartShown();
    ASSERT_TRUE(first);
    ::kill(first->Pid(), SIGTERM);
    ASSERT_EQ(first->WaitExit(kEventTimeout), 0) << first->Output();
    ASSERT_EQ(RestoreBackup(folder, name, std::time(nullptr)), RestoreResult::Ok);

    const std::string expected = OnBoardAfterFullReset(rig, rig.SettingsFile());
    ASSERT_FALSE(expected.empty());
    Process& second = rig.StartApp();
    EXPECT_TRUE(WaitUntil([&] { return OnBoard(rig.Mouse("status")) == expected; }, 60s))
        << rig.Mouse("status") << "\n"
        << second.Output();
}

// An autostart and a user's start at once: the user's start hands "show" to the first.
TEST(NothingLost, AStartDuringAHiddenStartShowsTheWindow) {
    Rig rig;
    ASSERT_TRUE(rig.StartMouse());
    Process& hidden = rig.StartApp({"--tray"});
    Process& user = rig.StartApp();
    // Whichever takes the guard, the other knocks on it and ends, and the window shows.
    std::optional<int> hiddenEnd;
    std::optional<int> userEnd;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hiddenEnd = hidden.WaitExit(0ms);
            userEnd = user.WaitExit(0ms);
            return hiddenEnd.has_value() != userEnd.has_value();
        },
        kStartTimeout))
        << user.Output();
    EXPECT_EQ(hiddenEnd.value_or(userEnd.value_or(-1)), 1);
    EXPECT_TRUE(rig.WaitForShownMain());
}

// Three starts at once beside the socket a killed instance left, round after round: one
// runs and shows its window, the others knock on it and end within moments.
TEST(NothingLost, ThreeStartsBesideAStaleSocketShowOneWindow) {
    Rig rig;
    ASSERT_TRUE(rig.StartMouse());
    for (int round = 0; round < 4; ++round) {
        const auto begun = std::chrono::steady_clock::now();
        std::vector<Process*> starts;
        for (int i = 0; i < 3; ++i) {
            starts.push_back(&rig.StartApp());
        }
        ASSERT_TRUE(rig.WaitForShownMain()) << "round " << round;
        std::vector<Process*> running;
        WaitUntil(
            [&] {
                running.clear();
                for (Process* start : starts) {
                    if (start->WaitExit(0ms) != 1) {
                        running.push_back(start);
                    }
                }
                return running.size() == 1;
            },
            5s);
        ASSERT_EQ(running.size(), 1u) << "round " << round;
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 8s) << "round " << round;
        ::kill(running.front()->Pid(), SIGKILL); // the socket stays behind
        running.front()->WaitExit(kEventTimeout);
        ASSERT_TRUE(WaitUntil([&] { return !rig.MainWindow(); }, kEventTimeout));
        ASSERT_TRUE(std::filesystem::exists(GuardSocket(rig)));
    }
}

// The cable comes and, before its arrival is counted, the receiver goes: the mouse is
// still there, and so is the window.
TEST(NothingLost, TheWindowStaysWhenTheReceiverGoesAsTheCableComes) {
    Rig rig;
    ASSERT_TRUE(rig.StartShown());
    const auto window = rig.MainWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitUntil([&] { return rig.IsViewable(*window); }, kEventTimeout));
    ASSERT_TRUE(rig.MouseCommands({"plug cable", "unplug receiver"}));
    const auto sent = std::chrono::steady_clock::now();
    // The cable is counted a second after it came.
    EXPECT_FALSE(WaitUntil([&] { return !rig.IsViewable(*window); }, 2500ms));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 2500ms);
}

// The lighting modes of the five profiles in the simulator's status.
std::vector<int> MouseLightModes(const std::string& status) {
    std::vector<int> modes;
    const std::string key = "\"lighting\":{\"mode\":";
    for (auto at = status.find(key); at != std::string::npos; at = status.find(key, at + 1)) {
        modes.push_back(std::atoi(status.c_str() + at + key.size()));
    }
    return modes;
}

std::vector<int> SavedLightModes(const Rig& rig) {
    std::vector<int> modes;
    if (const auto saved = ReadSettings(rig)) {
        for (const ProfileRecord& profile : saved->profiles) {
            modes.push_back(profile.lightMode);
        }
    }
    return modes;
}

// A profile switch that fails leaves the mouse on its profile; the lighting mode it then
// reports is that profile's, on disk as on the mouse once the switch goes again.
TEST(NothingLost, ALightingModeReportedAfterAFailedSwitchGoesToTheMousesProfile) {
    Rig rig;
    ASSERT_TRUE(rig.StartShown());
    // A reset first, so that the mouse holds the whole file.
    const std::string factory = OnBoardAfterFullReset(rig, rig.SettingsFile());
    ASSERT_FALSE(factory.empty());
    rig.ClickInMain(kResetButton);
    ASSERT_TRUE(WaitUntil([&] { return OnBoard(rig.Mouse("status")) == factory; }, 60s))
        << rig.Mouse("status");
    ASSERT_EQ(rig.Mouse("fail-next 3"), "ok"); // the switch and its first two retries
    rig.ClickInMain(ProfileButton(3));
    ASSERT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 2; }, kEventTimeout));
    ASSERT_EQ(rig.Mouse("light-mode 5"), "ok"); // on the mouse's profile 1
    ASSERT_TRUE(
        WaitUntil([&] { return rig.Mouse("status").find("\"profile\":3") != std::string::npos; },
                  kEventTimeout))
        << "the switch went again";
    EXPECT_TRUE(
        WaitUntil([&] { return SavedLightModes(rig) == MouseLightModes(rig.Mouse("status")); }, 5s))
        << rig.Mouse("status");
    EXPECT_EQ(SavedLightModes(rig).at(0), 5);
}

} // namespace
} // namespace mirab::e2e
