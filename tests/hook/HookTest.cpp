#include "HookFixture.h"

#include "RunCommand.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace mirab::test {

namespace {

struct Case {
    const char* command;
    std::vector<HookEvent> events;
};

constexpr std::intptr_t kPress = 0;
constexpr std::intptr_t kRelease = 1;

// Waits, within a bound, until the process has this many threads.
bool WaitForThreads(std::size_t count) {
    for (int i = 0; i < 200 && ThreadCount() != count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return ThreadCount() == count;
}

} // namespace

// installhook alone reports keys; the key edit of a keyboard button relies on it.
TEST_F(HookTest, KeysArriveAsTheirVirtualKeysFromInstallOn) {
    hook_->installhook(log_.Window());
    const Case cases[] = {
        {"xdotool key a", {{'A', kPress}, {'A', kRelease}}},
        {"xdotool key 7", {{'7', kPress}, {'7', kRelease}}},
        {"xdotool key shift+a", {{160, kPress}, {'A', kPress}, {160, kRelease}, {'A', kRelease}}},
        {"xdotool key Alt_L", {{164, kPress}, {164, kRelease}}},
        {"xdotool key Super_L", {{91, kPress}, {91, kRelease}}},
        // xdotool holds the left key of a modifier while it types the right one.
        {"xdotool key Control_R", {{162, kPress}, {163, kPress}, {162, kRelease}, {163, kRelease}}},
        {"xdotool key Shift_R", {{160, kPress}, {161, kPress}, {160, kRelease}, {161, kRelease}}},
        // Numpad keys give numpad codes with Num Lock off and on (xdotool switches it).
        {"xdotool key KP_End", {{97, kPress}, {97, kRelease}}},
        {"xdotool key KP_1", {{144, kPress}, {97, kPress}, {144, kRelease}, {97, kRelease}}},
        {"xdotool key KP_Enter", {{108, kPress}, {108, kRelease}}},
        {"xdotool key F5", {{116, kPress}, {116, kRelease}}},
        {"xdotool key Return", {{13, kPress}, {13, kRelease}}},
        {"xdotool key Home", {{36, kPress}, {36, kRelease}}},
        {"xdotool key minus", {{189, kPress}, {189, kRelease}}},
        {"xdotool key XF86AudioMute", {{173, kPress}, {173, kRelease}}},
        {"xdotool keydown ctrl keydown b keyup b keyup ctrl",
         {{162, kPress}, {'B', kPress}, {'B', kRelease}, {162, kRelease}}},
    };
    for (const Case& c : cases) {
        ExpectEvents(c.command, c.events);
    }
}

TEST_F(HookTest, MouseButtonsArriveOnlyWhileEnabled) {
    hook_->installhook(log_.Window());
    ExpectEvents("xdotool click 1", {});
    hook_->enablemousehook(1);
    const Case cases[] = {
        {"xdotool click 1", {{0x201, 0}, {0x202, 0}}},
        {"xdotool click 2", {{0x207, 0}, {0x208, 0}}},
        {"xdotool click 3", {{0x204, 0}, {0x205, 0}}},
        {"xdotool click 8", {{0x20B, 2}, {0x20C, 2}}}, // back
        {"xdotool click 9", {{0x20B, 1}, {0x20C, 1}}}, // forward
        {"xdotool click 4", {{0x20A, 120}}},
        {"xdotool click 5", {{0x20A, -120}}},
        {"xdotool click 6", {{0x20E, -120}}},
        {"xdotool click 7", {{0x20E, 120}}},
    };
    for (const Case& c : cases) {
        ExpectEvents(c.command, c.events);
    }
    hook_->mousewheelenable(0);
    ExpectEvents("xdotool click 4 click 5 click 6 click 7 click 1", {{0x201, 0}, {0x202, 0}});
    hook_->enablemousehook(0);
    ExpectEvents("xdotool click 1", {});
}

TEST_F(HookTest, KeysStopWithEnableHookZeroWhileButtonsGoOn) {
    hook_->installhook(log_.Window());
    hook_->enablemousehook(1);
    hook_->enablehook(0);
    OnDisplay("xdotool key a click 1");
    EXPECT_EQ(NextEvents(2), (std::vector<HookEvent>{{0x201, 0}, {0x202, 0}}));
    hook_->enablehook(1);
    ExpectEvents("xdotool key b", {{'B', kPress}, {'B', kRelease}});
}

// A held key reads as repeated presses and one release, as the key edits expect.
TEST_F(HookTest, AutoRepeatArrivesAsRepeatedPresses) {
    hook_->installhook(log_.Window());
    OnDisplay("xdotool keydown a sleep 1.5 keyup a"); // the server repeats after 660 ms
    std::vector<HookEvent> events;
    while (events.empty() || events.back() != HookEvent{'A', kRelease}) {
        const std::vector<HookEvent> next = NextEvents(1);
        ASSERT_EQ(next.size(), 1u) << "no release came";
        events.push_back(next.front());
    }
    ASSERT_GE(events.size(), 3u) << "the key did not repeat";
    events.pop_back();
    for (const HookEvent& event : events) {
        EXPECT_EQ(event, (HookEvent{'A', kPress}));
    }
}

// The thread runs only while an installed window wants events: an idle program has none.
TEST_F(HookTest, TheThreadRunsOnlyWhileSomethingIsWanted) {
    const std::size_t idle = IdleThreads();
    hook_->enablehook(1);
    hook_->enablemousehook(1);
    EXPECT_EQ(ThreadCount(), idle) << "nothing is installed yet";
    hook_->installhook(log_.Window());
    EXPECT_EQ(ThreadCount(), idle + 1);
    hook_->enablehook(0);
    hook_->enablemousehook(0);
    EXPECT_EQ(ThreadCount(), idle);
    hook_->enablehook(1);
    EXPECT_EQ(ThreadCount(), idle + 1);
    hook_->removehook();
    EXPECT_EQ(ThreadCount(), idle);
    hook_->enablehook(1);
    EXPECT_EQ(ThreadCount(), idle) << "removehook forgot the window";
}

// Recording stops with removehook and then removemousehook; the buttons go on until then.
TEST_F(HookTest, RemoveHookLeavesButtonsUntilRemoveMouseHook) {
    const std::size_t idle = IdleThreads();
    hook_->installhook(log_.Window());
    hook_->enablemousehook(1);
    hook_->removehook();
    OnDisplay("xdotool key a click 3");
    EXPECT_EQ(NextEvents(2), (std::vector<HookEvent>{{0x204, 0}, {0x205, 0}}));
    hook_->removemousehook();
    EXPECT_EQ(ThreadCount(), idle);
}

// Keys typed while removehook runs: once it has returned nothing more arrives.
TEST_F(HookTest, NothingArrivesAfterRemoveHookReturns) {
    hook_->installhook(log_.Window());
    const CommandRun typing = RunCommand(
        "sh -c 'xdotool type --delay 5 abababababababababababababababab >/dev/null 2>&1 & "
        "echo $!'");
    ASSERT_EQ(NextEvents(1).size(), 1u) << "typing did not start";
    hook_->removehook();
    log_.TakeAll();
    OnDisplay("while kill -0 " + typing.out.substr(0, typing.out.find('\n')) +
              " 2>/dev/null; do sleep 0.05; done");
    OnDisplay("xdotool key Escape");
    EXPECT_TRUE(log_.TakeAll().empty());
}

TEST_F(HookTest, WithoutADisplayInstallSaysSoOnceAndChangesNothing) {
    const std::size_t idle = IdleThreads();
    const std::string display = std::getenv("DISPLAY");
    ::unsetenv("DISPLAY");
    {
        const StderrCapture err(WorkDir() / "no-display.err");
        hook_->installhook(log_.Window());
        hook_->installhook(log_.Window());
        EXPECT_EQ(err.Text(), "Hook: no X display; keys and buttons are not captured outside the "
                              "program's window\n");
    }
    EXPECT_EQ(ThreadCount(), idle);
    ::setenv("DISPLAY", display.c_str(), 1);
    hook_->enablehook(1);
    EXPECT_EQ(ThreadCount(), idle) << "the failed install left a window behind";
    hook_->installhook(log_.Window());
    ExpectEvents("xdotool key a", {{'A', kPress}, {'A', kRelease}});
}

TEST_F(HookTest, WithoutRecordInstallSaysSoAndChangesNothing) {
    const std::size_t idle = IdleThreads();
    const e2e::XServer bare(WorkDir(), {"-extension", "RECORD"});
    ASSERT_TRUE(bare.Running());
    const std::string display = std::getenv("DISPLAY");
    ::setenv("DISPLAY", bare.Display().c_str(), 1);
    {
        const StderrCapture err(WorkDir() / "no-record.err");
        hook_->installhook(log_.Window());
        const std::string text = err.Text();
        EXPECT_NE(text.find("no RECORD extension"), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
    EXPECT_EQ(ThreadCount(), idle);
    ::setenv("DISPLAY", display.c_str(), 1);
}

// A display that goes away ends the capture, not the program; a later install on a
// display that is there works again.
TEST_F(HookTest, ADisplayThatGoesAwayCrashesNothing) {
    const std::size_t idle = IdleThreads();
    const std::string display = std::getenv("DISPLAY");
    {
        const e2e::XServer doomed(WorkDir());
        ASSERT_TRUE(doomed.Running());
        ::setenv("DISPLAY", doomed.Display().c_str(), 1);
        hook_->installhook(log_.Window());
        hook_->enablemousehook(1);
        EXPECT_EQ(ThreadCount(), idle + 1);
    }
    EXPECT_TRUE(WaitForThreads(idle)) << "the capture thread outlived its display";
    ::setenv("DISPLAY", display.c_str(), 1);
    hook_->enablehook(1); // starts afresh, on the display that is there now
    ExpectEvents("xdotool key a click 1", {{'A', kPress}, {'A', kRelease}, {0x201, 0}, {0x202, 0}});
    hook_->removemousehook();
    hook_->removehook();
    EXPECT_EQ(ThreadCount(), idle);
}

} // namespace mirab::test
