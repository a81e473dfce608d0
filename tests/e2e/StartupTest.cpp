// Start-up, the notices of what the mouse reports, following the link, one instance.
#include "Rig.h"
#include "SavedFiles.h"

#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// From the cause (the simulator's command) until the notice has gone: measured from
// when the test first saw the notice, a slow look would shorten it.
Clock::duration NoticeLifetime(const Rig& rig, const Process& app, Clock::time_point cause) {
    WaitUntil([&] { return !rig.Notice(app); }, kEventTimeout);
    return Clock::now() - cause;
}

TEST(StartupTest, SendsTheProfileShowsTheWindowAndTheMouseNotices) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp();

    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout)) << app.Output();
    EXPECT_EQ(rig.ReportLog().front(), "receiver 0c040105");
    const auto window = rig.WaitForShownMain();
    ASSERT_TRUE(window) << app.Output();
    const auto geometry = rig.Geometry(*window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 800);
    EXPECT_EQ(geometry->height, 572);
    EXPECT_NE(app.Output().find("ilen = 0"), std::string::npos);
    rig.Screenshot("main");

    const auto command = Clock::now();
    ASSERT_EQ(rig.Mouse("profile 3"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return rig.Notice(app).has_value(); }, kEventTimeout));
    const auto notice = rig.Notice(app);
    ASSERT_TRUE(notice);
    rig.Screenshot("profile-notice");
    // Bottom right of the screen (1920 x 1080), clear of the edges.
    EXPECT_GT(notice->x + notice->width, 1920 - 40);
    EXPECT_LE(notice->x + notice->width, 1920);
    EXPECT_GT(notice->y + notice->height, 1080 - 80);
    EXPECT_LE(notice->y + notice->height, 1080);
    const auto lifetime = NoticeLifetime(rig, app, command);
    EXPECT_GE(lifetime, 1500ms);
    EXPECT_LE(lifetime, 6s);
    EXPECT_TRUE(WaitUntil([&] { return SavedCurrentProfile(rig) == 2; }, kEventTimeout));

    // A second change within the two seconds updates the one notice and restarts its time.
    ASSERT_EQ(rig.Mouse("dpi-level 2"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return rig.Notice(app).has_value(); }, kEventTimeout));
    rig.Screenshot("dpi-notice");
    ASSERT_EQ(rig.Mouse("dpi-level 3"), "ok");
    const auto second = Clock::now();
    EXPECT_FALSE(WaitUntil(
        [&] {
            int notices = 0;
            for (const WindowGeometry& w : rig.VisibleWindows(app)) {
                notices += w.width == 200 && w.height == 50 ? 1 : 0;
            }
            return notices > 1;
        },
        1s));
    WaitUntil([&] { return !rig.Notice(app); }, kEventTimeout);
    EXPECT_GE(Clock::now() - second, 1500ms);
}

TEST(StartupTest, ArgumentStartsHiddenSecondStartShowsLinkLossHides) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.StartMouse());
    Process& first = rig.StartApp({"autostart"});

    // The profile goes out from the running message loop, after the start-up has hidden
    // the window.
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout))
        << first.Output();
    EXPECT_FALSE(rig.MainShown());
    EXPECT_NE(first.Output().find("ilen = 9"), std::string::npos);

    Process& second = rig.StartApp();
    EXPECT_EQ(second.WaitExit(kStartTimeout), 1);
    EXPECT_NE(second.Output().find("shown the running instance"), std::string::npos);
    const auto window = rig.WaitForShownMain();
    ASSERT_TRUE(window);
    EXPECT_FALSE(first.WaitExit(0ms));

    ASSERT_EQ(rig.Mouse("unplug receiver"), "ok");
    EXPECT_TRUE(WaitUntil([&] { return !rig.IsViewable(*window); }, kEventTimeout));

    ASSERT_EQ(rig.Mouse("plug receiver"), "ok");
    // Status words reach the program only once it has opened the link again: a notice
    // means the arrival has been handled.
    int level = 1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            rig.Mouse("dpi-level " + std::to_string(level++ % 8 + 1));
            return WaitUntil([&] { return rig.Notice(first).has_value(); }, 1s);
        },
        kStartTimeout));
    EXPECT_FALSE(WaitUntil([&] { return rig.IsViewable(*window); }, 1500ms));
}

// "exit" while the worker still sends (a reset: every profile) and a start right after:
// the new start waits for the old one to end, then shows its window.
TEST(StartupTest, StartRightAfterExitShowsAWindow) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& first = rig.StartApp();
    ASSERT_TRUE(rig.WaitForShownMain()) << first.Output();
    ASSERT_TRUE(rig.WaitForTrayIcon(first));
    const std::size_t before = rig.ReportLog().size();
    rig.ClickInMain(kResetButton);
    ASSERT_TRUE(WaitUntil([&] { return rig.ReportLog().size() > before; }, kEventTimeout));
    ASSERT_TRUE(rig.ChooseExitFromTray(first));
    ASSERT_TRUE(WaitUntil([&] { return !rig.MainWindow(); }, kEventTimeout));
    EXPECT_FALSE(first.WaitExit(0ms)) << "the first is still sending the reset";

    Process& second = rig.StartApp();
    const auto shown = rig.WaitForShownMain();
    EXPECT_TRUE(shown) << second.Output();
    // Never two instances at the mouse: the first had sent the whole reset (21 reports)
    // before the second started.
    EXPECT_GE(rig.ReportLog().size(), before + 21);
    EXPECT_EQ(first.WaitExit(kEventTimeout), 0);
    EXPECT_FALSE(second.WaitExit(0ms));
}

// The cable goes while the receiver stays: the mouse reports on the receiver at once, so
// a change reaches it without waiting for its next battery report.
TEST(StartupTest, CableUnpluggedWithTheReceiverInKeepsApplying) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp();
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();
    ASSERT_EQ(rig.Mouse("plug cable"), "ok");
    // The cable counts a moment after it arrives; each click is a new choice, so it sends.
    int next = 2;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto log = rig.ReportLog();
            rig.ClickInMain(ProfileButton(next));
            next = next == 2 ? 3 : 2;
            return !log.empty() && log.back().rfind("cable 0c", 0) == 0;
        },
        kStartTimeout))
        << "the cable is in use";
    ASSERT_EQ(rig.Mouse("unplug cable"), "ok");
    std::this_thread::sleep_for(1500ms);
    const std::size_t before = rig.ReportLog().size();
    rig.ClickInMain(ProfileButton(4));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto log = rig.ReportLog();
            return log.size() > before && log.back().rfind("receiver 0c", 0) == 0;
        },
        kEventTimeout))
        << "the choice went nowhere";
}

} // namespace
} // namespace mirab::e2e
