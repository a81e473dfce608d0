// A flaky mouse: failing reports, a link unplugged in the middle of an apply, a
// simulator that dies and comes back, links that flap and a flood of status words.
// Whatever happens, the mouse ends with what Config_1.data holds, and the window
// keeps answering.
#include "OnBoard.h"
#include "Pinger.h"
#include "Rig.h"

#include "RunCommand.h"
#include "TempDataDir.h"
#include "model/SettingsBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

int SavedDpiLevel(const Rig& rig) {
    const std::string saved = test::ReadAll(rig.SettingsFile());
    const std::size_t at =
        offsetof(SettingsBlock, profiles) + offsetof(ProfileRecord, currentDpiLevel);
    if (saved.size() != sizeof(SettingsBlock)) {
        return -1;
    }
    std::int32_t level = 0;
    std::memcpy(&level, saved.data() + at, sizeof level);
    return level;
}

class LinkFaultTest : public ::testing::Test {
protected:
    // The program, shown, on factory settings, with the start-up report gone out.
    void SetUp() override {
        ASSERT_TRUE(rig.StartShown());
        factory = rig.Folder() / "factory.data";
        ASSERT_EQ(test::RunCommand(Binary("mirabctl") + " defaults " + factory.string()).status, 0);
        expected = OnBoardAfterFullReset(rig, factory);
        ASSERT_FALSE(expected.empty());
    }

    // Clicks reset and waits until some of its reports reached the mouse.
    void ResetAndWaitFor(std::size_t reports) {
        const std::size_t before = rig.ReportLog().size();
        rig.ClickInMain(kResetButton);
        ASSERT_TRUE(
            WaitUntil([&] { return rig.ReportLog().size() >= before + reports; }, kEventTimeout));
    }

    // The mouse and the disk in step: both hold the factory settings.
    void ExpectMouseAndFileInStep() {
        EXPECT_TRUE(WaitUntil([&] { return OnBoard(rig.Mouse("status")) == expected; }, 60s))
            << rig.Mouse("status");
        EXPECT_EQ(test::ReadAll(rig.SettingsFile()), test::ReadAll(factory));
    }

    Rig rig;
    std::filesystem::path factory;
    std::string expected;
};

TEST_F(LinkFaultTest, FailedReportsOfAResetAreSentAgainUntilTheMouseHoldsTheFile) {
    ASSERT_EQ(rig.Mouse("fail-next 3"), "ok");
    rig.ClickInMain(kResetButton);
    ExpectMouseAndFileInStep();
}

TEST_F(LinkFaultTest, AReceiverUnpluggedMidResetGetsTheWholeResetWhenItIsBack) {
    ResetAndWaitFor(4);
    ASSERT_EQ(rig.Mouse("unplug receiver"), "ok");
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(rig.Mouse("plug receiver"), "ok");
    ExpectMouseAndFileInStep();
}

TEST_F(LinkFaultTest, ASimulatorKilledMidResetGetsTheWholeResetWhenItIsBack) {
    ResetAndWaitFor(4);
    rig.KillMouse();
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(rig.StartMouse());
    ExpectMouseAndFileInStep();
}

// The window answers a window manager's ping within 50 ms while the receiver flaps 20
// times and then 20 000 DPI-level words arrive. The times are printed.
TEST_F(LinkFaultTest, WindowAnswersPingsWithin50msThroughLinkFlapsAndAFloodOfStatusWords) {
    const std::optional<std::string> window = rig.MainWindow();
    ASSERT_TRUE(window);
    Pinger pinger(rig.X().Display());
    ASSERT_TRUE(pinger.Connected());
    std::atomic<bool> done{false};
    std::vector<std::chrono::microseconds> times;
    int unanswered = 0;
    std::thread pinging([&] {
        while (!done) {
            const auto time = pinger.Ping(*window, 1000ms);
            time ? times.push_back(*time) : void(++unanswered);
            std::this_thread::sleep_for(10ms);
        }
    });
    std::vector<std::string> flaps;
    for (int flap = 0; flap < 20; ++flap) {
        flaps.insert(flaps.end(), {"unplug receiver", "plug receiver"});
    }
    EXPECT_TRUE(rig.MouseCommands(flaps));
    // The last arrival opens after its second; then the words can reach the program.
    std::this_thread::sleep_for(2s);
    // In batches that the socket between simulator and library holds: the simulator
    // drops a watcher whose socket is full, which would be a flap of its own.
    for (int batch = 0; batch < 200; ++batch) {
        std::vector<std::string> words;
        for (int word = 0; word < 100; ++word) {
            words.push_back("dpi-level " + std::to_string(1 + word % 8));
        }
        if (!rig.MouseCommands(words)) {
            ADD_FAILURE() << "the simulator stopped answering in batch " << batch;
            break;
        }
    }
    // The words reached the program and were saved once they stopped.
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(rig.Mouse("dpi-level 8"), "ok");
    EXPECT_TRUE(WaitUntil([&] { return SavedDpiLevel(rig) == 7; }, kEventTimeout));
    done = true;
    pinging.join();

    ASSERT_FALSE(times.empty());
    std::sort(times.begin(), times.end());
    const auto max = times.back();
    std::printf("pings: %zu answered, %d unanswered; median %lld us, max %lld us\n", times.size(),
                unanswered, static_cast<long long>(times[times.size() / 2].count()),
                static_cast<long long>(max.count()));
    EXPECT_EQ(unanswered, 0);
    EXPECT_LE(max, std::chrono::microseconds(50ms));
}

} // namespace
} // namespace mirab::e2e
