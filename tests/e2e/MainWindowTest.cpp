// The main window under a window manager (openbox): moving by the title bar, and the
// desktop's close.
#include "Rig.h"

#include <gtest/gtest.h>

#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

bool SamePlace(const WindowGeometry& a, const WindowGeometry& b) {
    return a.x == b.x && a.y == b.y;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.X().Running());
        ASSERT_TRUE(rig.X().StartWindowManager());
        ASSERT_TRUE(rig.X().StartTray());
        ASSERT_TRUE(rig.StartMouse());
        app = &rig.StartApp();
        const auto shown = rig.WaitForShownMain();
        ASSERT_TRUE(shown) << app->Output();
        window = *shown;
    }
    WindowGeometry Where() const { return rig.Geometry(window).value_or(WindowGeometry{}); }

    Rig rig;
    Process* app = nullptr;
    std::string window;
};

// A click (press and release at once) on the title bar leaves the window where it was
// when the pointer moves on; a drag still moves it.
TEST_F(MainWindowTest, TitleBarClickLeavesTheWindowInPlaceAndADragMovesIt) {
    const WindowGeometry before = Where();
    rig.ClickInMain(kTitleBarSpot);
    std::this_thread::sleep_for(300ms);
    rig.X().Run("xdotool mousemove_relative -- 150 120");
    std::this_thread::sleep_for(300ms);
    rig.X().Run("xdotool mousemove_relative -- -60 40");
    EXPECT_FALSE(WaitUntil([&] { return !SamePlace(Where(), before); }, 1s))
        << "the window followed the pointer after a click";

    rig.DragInMain(kTitleBarSpot, -120, 80);
    EXPECT_TRUE(WaitUntil(
        [&] {
            // The desktop takes the move over once the pointer has gone the drag
            // distance; the window follows from there.
            const WindowGeometry after = Where();
            return after.x <= before.x - 80 && after.y >= before.y + 50;
        },
        kEventTimeout))
        << "now at " << Where().x << "," << Where().y;
}

// Alt+F4 hides the window as its ✕ does; the program stays in the tray.
TEST_F(MainWindowTest, AltF4HidesTheWindowAndTheProgramRunsOn) {
    rig.KeyToMain("alt+F4");
    EXPECT_TRUE(WaitUntil([&] { return !rig.IsViewable(window); }, kEventTimeout));
    EXPECT_FALSE(app->WaitExit(1s)) << app->Output();
    const auto icon = rig.WaitForTrayIcon(*app);
    ASSERT_TRUE(icon);
    rig.ClickIn(*icon);
    EXPECT_TRUE(rig.WaitForShownMain());
}

} // namespace
} // namespace mirab::e2e
