// The tray icon under a real tray (trayer): left click shows or warns, the menu's "exit"
// ends the program.
#include "Rig.h"

#include <gtest/gtest.h>

#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

TEST(TrayTest, LeftClickShowsTheWindowAndTheMenusExitEndsTheProgram) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp({"autostart"});
    const auto icon = rig.WaitForTrayIcon(app);
    ASSERT_TRUE(icon) << app.Output();
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout));
    EXPECT_FALSE(rig.MainShown());

    rig.ClickIn(*icon);
    EXPECT_TRUE(rig.WaitForShownMain());

    rig.ClickIn(*icon, 3);
    std::vector<WindowGeometry> menu;
    ASSERT_TRUE(WaitUntil(
        [&] {
            menu = rig.Popups(app);
            return menu.size() == 1;
        },
        kEventTimeout));
    rig.Screenshot("tray-menu");
    // Fully on the screen (1920 x 1080) although the tray is at its top right.
    EXPECT_GE(menu[0].x, 0);
    EXPECT_GE(menu[0].y, 0);
    EXPECT_LE(menu[0].x + menu[0].width, 1920);
    EXPECT_LE(menu[0].y + menu[0].height, 1080);
    // "exit" is the last item.
    rig.ClickAt(menu[0].x + menu[0].width / 2, menu[0].y + menu[0].height - kLastMenuItem);
    EXPECT_EQ(app.WaitExit(kEventTimeout), 0) << app.Output();
}

TEST(TrayTest, LeftClickWithoutAMouseShowsTheWindowWithoutAWarning) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse(/*unplugged=*/true));
    Process& app = rig.StartApp({"--tray"});
    const auto icon = rig.WaitForTrayIcon(app);
    ASSERT_TRUE(icon) << app.Output();
    EXPECT_FALSE(rig.MainShown()) << "an autostart starts hidden";

    rig.ClickIn(*icon);
    ASSERT_TRUE(rig.WaitForShownMain());
    rig.Screenshot("offline-from-the-tray");
    // A second click and a second start show the same window, and no warning.
    rig.ClickIn(*icon);
    EXPECT_EQ(rig.StartApp().WaitExit(kStartTimeout), 1);
    EXPECT_FALSE(WaitUntil([&] { return !rig.Popups(app).empty(); }, 1500ms));
    EXPECT_TRUE(rig.MainShown());
}

// The panel starts after the program (an autostart entry runs first): the icon comes
// when the tray does, and works.
TEST(TrayTest, TrayStartedAfterTheProgramGetsTheIcon) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp({"autostart"});
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout)) << app.Output();
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(rig.X().StartTray());
    const auto icon = rig.WaitForTrayIcon(app);
    ASSERT_TRUE(icon) << app.Output();
    rig.ClickIn(*icon);
    EXPECT_TRUE(rig.WaitForShownMain());
}

// A modal window blocks its owner only: the tray menu still ends the program.
TEST(TrayTest, MenuExitWorksWhileTheAboutWindowIsOpen) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp();
    ASSERT_TRUE(rig.WaitForShownMain()) << app.Output();
    ASSERT_TRUE(rig.WaitForTrayIcon(app));
    rig.ClickInMain(kAboutButton);
    ASSERT_TRUE(WaitUntil([&] { return rig.Popups(app).size() == 1; }, kEventTimeout));
    rig.Screenshot("about-open");
    ASSERT_TRUE(rig.ChooseExitFromTray(app));
    EXPECT_EQ(app.WaitExit(kEventTimeout), 0) << app.Output();
}

} // namespace
} // namespace mirab::e2e
