// Automatic profiles on X11: the active window's class chooses the mouse's profile.
#include "Rig.h"
#include "SavedFiles.h"

#include "RunCommand.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

// A window of the test's own, of the class it is named after.
struct TestWindow {
    std::unique_ptr<Process> process;
    std::string id;
};

TestWindow OpenWindow(Rig& rig, const std::string& name) {
    TestWindow window;
    window.process = std::make_unique<Process>(
        std::vector<std::string>{Binary("mirab-test-window"), name},
        std::map<std::string, std::string>{{"DISPLAY", rig.X().Display()}},
        rig.Folder() / (name + ".out"));
    WaitUntil(
        [&] {
            std::istringstream out(window.process->Output());
            std::string word;
            return out >> word >> window.id && word == "window";
        },
        kStartTimeout);
    return window;
}

// What a switch to the profile (1..5) sends: the profile report of the saved settings
// with that profile current.
std::vector<std::string> SwitchReports(const Rig& rig, int profile) {
    auto settings = ReadSettings(rig);
    if (!settings) {
        return {};
    }
    settings->currentProfile = profile - 1;
    const auto file = rig.Folder() / ("profile" + std::to_string(profile) + ".data");
    test::WriteAll(file, std::string(reinterpret_cast<const char*>(&*settings), sizeof *settings));
    return ReceiverReports(file, 0, 0);
}

// The reports after the first `from` of the log, once `count` of them are in.
std::vector<std::string> ReportsAfter(const Rig& rig, std::size_t from, std::size_t count) {
    std::vector<std::string> log;
    WaitUntil(
        [&] {
            log = rig.ReportLog();
            return log.size() >= from + count;
        },
        kEventTimeout);
    return log.size() < from ? log : std::vector<std::string>(log.begin() + from, log.end());
}

// The side bar's profile button shows orange while it is the current one.
bool ProfileButtonLit(Rig& rig, int number) {
    const auto window = rig.MainWindow();
    if (!window) {
        return false;
    }
    const Offset button = ProfileButton(number);
    const std::string pixel =
        rig.X().Run("import -window " + *window + " -crop 1x1+" + std::to_string(button.dx - 9) +
                    "+" + std::to_string(button.dy - 9) + " -depth 8 txt:- 2>/dev/null");
    return pixel.find("#F08300") != std::string::npos;
}

// Context switches of every thread of the process so far: each is a wake-up.
long ContextSwitches(int pid) {
    long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

TEST(AutoProfileTest, GameAndEditorSwitchTheProfileAFlickerSendsNothingIdleWakesNothing) {
    Rig rig;
    ASSERT_TRUE(rig.X().StartWindowManager());
    test::WriteAll(rig.ConfigFolder() / "automatic-profiles.conf", "game = 3\ndefault = 1\n");
    const TestWindow game = OpenWindow(rig, "game");
    const TestWindow editor = OpenWindow(rig, "editor");
    ASSERT_FALSE(game.id.empty());
    ASSERT_FALSE(editor.id.empty());
    Process* app = rig.StartShown();
    ASSERT_TRUE(app);
    ASSERT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 0; }, kEventTimeout));
    const std::vector<std::string> toGame = SwitchReports(rig, 3);
    const std::vector<std::string> toEditor = SwitchReports(rig, 1);
    ASSERT_FALSE(toGame.empty());
    ASSERT_NE(toGame, toEditor);

    std::size_t before = rig.ReportLog().size();
    rig.X().Run("xdotool windowactivate --sync " + game.id);
    EXPECT_EQ(ReportsAfter(rig, before, toGame.size()), toGame);
    EXPECT_TRUE(WaitUntil([&] { return ProfileButtonLit(rig, 3); }, kEventTimeout));
    EXPECT_FALSE(ProfileButtonLit(rig, 1));
    EXPECT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 2; }, kEventTimeout));
    rig.Screenshot("game");

    before = rig.ReportLog().size();
    rig.X().Run("xdotool windowactivate --sync " + editor.id);
    EXPECT_EQ(ReportsAfter(rig, before, toEditor.size()), toEditor);
    EXPECT_TRUE(WaitUntil([&] { return ProfileButtonLit(rig, 1); }, kEventTimeout));

    // To the game for 100 ms and back: under the 300 ms that make a switch.
    before = rig.ReportLog().size();
    rig.X().Run("xdotool windowactivate --sync " + game.id + " sleep 0.1 windowactivate --sync " +
                editor.id);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(rig.ReportLog().size(), before);
    EXPECT_TRUE(ProfileButtonLit(rig, 1));

    // Idle with the feature on: once the notice has gone, nothing wakes the program.
    EXPECT_TRUE(WaitUntil([&] { return !rig.Notice(*app); }, kEventTimeout));
    std::this_thread::sleep_for(500ms);
    const long start = ContextSwitches(app->Pid());
    std::this_thread::sleep_for(3s);
    const long wakeUps = ContextSwitches(app->Pid()) - start;
    RecordProperty("wake_ups_in_3_s", static_cast<int>(wakeUps));
    EXPECT_LE(wakeUps, 1) << wakeUps << " wake-ups in 3 s";
}

} // namespace
} // namespace mirab::e2e
