// The DPI page on the real program against the simulated mouse.
#include "Rig.h"
#include "SavedFiles.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/SettingsBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <thread>

namespace mirab::e2e {
namespace {

// Places inside the main window at 100 %, read off a screenshot of the DPI page.
constexpr Offset kDpiPageButton{440, 79};
constexpr Offset kPollingCombo{432, 519};
constexpr int kSliderLeft = 299;  // the groove of every level's slider
constexpr int kSliderRight = 625; // runs between these two
// A point inside level n's round number button, beside its digit.
constexpr Offset LevelButton(int number) {
    return {258, 183 + 40 * (number - 1)};
}

std::string At(Offset offset, const WindowGeometry& window) {
    return std::to_string(window.x + offset.dx) + " " + std::to_string(window.y + offset.dy);
}

class DpiPageTest : public testing::Test {
protected:
    // The program on factory settings with the DPI page shown, once the start-up profile
    // report has gone out.
    void SetUp() override {
        ASSERT_TRUE(rig.StartShown());
        const auto geometry = rig.Geometry(*rig.MainWindow());
        ASSERT_TRUE(geometry);
        window = *geometry;
        rig.ClickInMain(kDpiPageButton);
        ASSERT_TRUE(WaitUntil([&] { return Pixel(LevelButton(1)) == "#F08300"; }, kEventTimeout))
            << "the DPI page with level 1 active";
        sent = rig.ReportLog().size();
    }

    // The colour of one pixel of the window as "#RRGGBB".
    std::string Pixel(Offset offset) {
        const std::string out =
            rig.X().Run("import -window root -crop 1x1+" + std::to_string(window.x + offset.dx) +
                        "+" + std::to_string(window.y + offset.dy) + " -depth 8 txt:- 2>/dev/null");
        const std::size_t hash = out.find('#', out.find("0,0:"));
        return hash == std::string::npos ? std::string() : out.substr(hash, 7);
    }

    ProfileRecord SavedProfile(int index) const {
        ProfileRecord profile{};
        const std::string bytes = test::ReadAll(rig.SettingsFile());
        const std::size_t at = offsetof(SettingsBlock, profiles) + sizeof(ProfileRecord) * index;
        if (bytes.size() == sizeof(SettingsBlock)) {
            std::memcpy(&profile, bytes.data() + at, sizeof profile);
        }
        return profile;
    }

    // What mirabctl says the apply request (code, arg) sends for the saved settings.
    std::vector<std::string> Expected(int code, int arg) const {
        const test::CommandRun run =
            test::RunCommand(Binary("mirabctl") + " reports " + rig.SettingsFile().string() +
                             " --code " + std::to_string(code) + " --arg " + std::to_string(arg));
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) {
            lines.push_back("receiver " + line);
        }
        return run.status == 0 ? lines : std::vector<std::string>{};
    }

    // The reports sent since the page was shown, once count of them are in.
    std::vector<std::string> NewReports(std::size_t count) const {
        WaitUntil([&] { return rig.ReportLog().size() >= sent + count; }, kEventTimeout);
        const std::vector<std::string> log = rig.ReportLog();
        return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(sent), log.end());
    }

    // Exactly what mirabctl says the request (code, current profile 0) sends for the
    // settings file the worker saved after sending it. The start-up apply may save once
    // more while the user acts, so the file is compared once it has settled.
    void ExpectSentAsSaved(int code) const {
        ASSERT_EQ(NewReports(2).size(), 2u);
        WaitUntil([&] { return Expected(code, 0) == NewReports(2); }, kEventTimeout);
        EXPECT_EQ(NewReports(2), Expected(code, 0));
    }

    Rig rig;
    WindowGeometry window;
    std::size_t sent = 0;
};

TEST_F(DpiPageTest, DpiPageSliderDragSendsTheReportsOfTheSavedFile) {
    const int y = LevelButton(3).dy;
    const int thumb = kSliderLeft + (kSliderRight - kSliderLeft) * (32 - 1) / 99; // value 32
    rig.X().Run("xdotool mousemove " + At({thumb, y}, window) + " mousedown 1 mousemove " +
                At({thumb + 60, y}, window) + " sleep 0.1 mousemove " +
                At({thumb + 120, y}, window) + " sleep 0.1 mouseup 1");
    const auto released = std::chrono::steady_clock::now();
    // The DPI report, then the profile report, about 500 ms after the release.
    ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() > sent; }, kEventTimeout));
    EXPECT_GE(std::chrono::steady_clock::now() - released, std::chrono::milliseconds(400));
    ExpectSentAsSaved(2);
    EXPECT_GT(SavedProfile(0).dpiValues[2], 32);
    EXPECT_EQ(SavedProfile(0).dpiValues[1], 16) << "the other levels stay";
}

// The mouse switches profile while the slider is held: the drag's value is saved in the
// profile it began in and sent there; the other profile keeps its value.
TEST_F(DpiPageTest, DpiPageSliderHeldAcrossAProfileSwitchSendsItsOwnProfile) {
    const int y = LevelButton(3).dy;
    const int thumb = kSliderLeft + (kSliderRight - kSliderLeft) * (32 - 1) / 99; // value 32
    rig.X().Run("xdotool mousemove " + At({thumb, y}, window) + " mousedown 1 mousemove " +
                At({thumb + 60, y}, window));
    // The press must reach the program before the mouse's switch does (a slow program, as
    // under the sanitizers, could otherwise take the switch first and rightly drag in the
    // new profile).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(rig.Mouse("profile 2"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 1; }, kEventTimeout));
    rig.X().Run("xdotool mousemove " + At({thumb + 120, y}, window) + " sleep 0.1 mouseup 1");
    // The DPI report of the first profile, as the file holds it, and the profile report.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto log = rig.ReportLog();
            const auto expected = Expected(2, 0);
            return log.size() >= sent + 2 && expected.size() == 2 &&
                   std::equal(expected.begin(), expected.end(), log.end() - 2);
        },
        kEventTimeout))
        << ::testing::PrintToString(rig.ReportLog());
    EXPECT_GT(SavedProfile(0).dpiValues[2], 32);
    EXPECT_EQ(SavedProfile(1).dpiValues[2], 32) << "the profile switched to keeps its value";
}

TEST_F(DpiPageTest, DpiPagePollingChoiceSendsItsReport) {
    rig.ClickInMain(kPollingCombo);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rig.X().Run("xdotool key Down sleep 0.1 key Return"); // 500 Hz -> 1000 Hz
    ExpectSentAsSaved(4);
    EXPECT_EQ(SavedProfile(0).pollingRateIndex, 3);
    EXPECT_EQ(NewReports(2).at(0).substr(0, 17), "receiver 06090101") << "interval code 1";
}

TEST_F(DpiPageTest, DpiPageReportedLevelMovesTheHighlightAndSendsNothing) {
    rig.Mouse("dpi-level 4");
    EXPECT_TRUE(WaitUntil([&] { return SavedProfile(0).currentDpiLevel == 3; }, kEventTimeout));
    EXPECT_TRUE(WaitUntil([&] { return Pixel(LevelButton(4)) == "#F08300"; }, kEventTimeout));
    EXPECT_NE(Pixel(LevelButton(1)), "#F08300");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(rig.ReportLog().size(), sent) << "nothing went to the mouse";
}

} // namespace
} // namespace mirab::e2e
