// The tray icon under a real tray (trayer): left click shows or warns, the menu's "exit"
// ends the program.
#include "Rig.h"

#include <gtest/gtest.h>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

// Windows of the program that are neither its main window nor its tray icon.
std::vector<WindowGeometry> Popups(const Rig& rig, const Process& app) {
    const auto main = rig.MainWindow();
    const auto icon = rig.TrayIcon(app);
    std::vector<WindowGeometry> popups;
    for (const WindowGeometry& window : rig.VisibleWindows(app)) {
        if ((!main || window.id != *main) && (!icon || window.id != icon->id)) {
            popups.push_back(window);
        }
    }
    return popups;
}

std::optional<WindowGeometry> WaitForIcon(const Rig& rig, const Process& app) {
    std::optional<WindowGeometry> icon;
    WaitUntil(
        [&] {
            icon = rig.TrayIcon(app);
            return icon.has_value();
        },
        kStartTimeout);
    return icon;
}

TEST(TrayTest, LeftClickShowsTheWindowAndTheMenusExitEndsTheProgram) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse());
    Process& app = rig.StartApp({"autostart"});
    const auto icon = WaitForIcon(rig, app);
    ASSERT_TRUE(icon) << app.Output();
    ASSERT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout));
    const auto window = rig.MainWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(rig.IsViewable(*window));

    rig.ClickIn(*icon);
    EXPECT_TRUE(rig.WaitForShownMain());

    rig.ClickIn(*icon, 3);
    std::vector<WindowGeometry> menu;
    ASSERT_TRUE(WaitUntil(
        [&] {
            menu = Popups(rig, app);
            return menu.size() == 1;
        },
        kEventTimeout));
    rig.Screenshot("tray-menu");
    // Fully on the screen (1920 x 1080) although the tray is at its top right.
    EXPECT_GE(menu[0].x, 0);
    EXPECT_GE(menu[0].y, 0);
    EXPECT_LE(menu[0].x + menu[0].width, 1920);
    EXPECT_LE(menu[0].y + menu[0].height, 1080);
    // "configuration" above, "exit" below.
    rig.ClickAt(menu[0].x + menu[0].width / 2, menu[0].y + menu[0].height * 3 / 4);
    EXPECT_EQ(app.WaitExit(kEventTimeout), 0) << app.Output();
}

TEST(TrayTest, LeftClickWithoutAMouseWarnsOnce) {
    Rig rig;
    ASSERT_TRUE(rig.X().Running());
    ASSERT_TRUE(rig.X().StartTray());
    ASSERT_TRUE(rig.StartMouse(/*unplugged=*/true));
    Process& app = rig.StartApp();
    const auto icon = WaitForIcon(rig, app);
    ASSERT_TRUE(icon) << app.Output();
    const auto window = rig.MainWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(rig.IsViewable(*window));

    rig.ClickIn(*icon);
    ASSERT_TRUE(WaitUntil([&] { return Popups(rig, app).size() == 1; }, kEventTimeout));
    rig.Screenshot("no-device-warning");

    // A second click and a second start while the warning is open add no second one.
    rig.ClickIn(*icon);
    EXPECT_EQ(rig.StartApp().WaitExit(kStartTimeout), 1);
    EXPECT_FALSE(WaitUntil([&] { return Popups(rig, app).size() != 1; }, 1500ms));
    EXPECT_FALSE(rig.IsViewable(*window));
}

} // namespace
} // namespace mirab::e2e
