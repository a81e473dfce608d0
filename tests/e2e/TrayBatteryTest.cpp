// The battery in the tray against the simulated mouse: the icon's picture follows what
// the mouse reports, and a low battery reaches the desktop's notification service on a
// private session bus.
#include "Rig.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace mirab::e2e {
namespace {

using namespace std::chrono_literals;

// Starts the program hidden in the tray against the plugged mouse, after the bus.
struct TrayRig {
    explicit TrayRig(bool notificationService) {
        EXPECT_TRUE(rig.X().Running());
        EXPECT_TRUE(rig.X().StartTray());
        EXPECT_TRUE(rig.StartSessionBus(notificationService));
        EXPECT_TRUE(rig.StartMouse());
        app = &rig.StartApp({"autostart"});
        icon = rig.WaitForTrayIcon(*app);
        EXPECT_TRUE(icon) << app->Output();
        EXPECT_TRUE(WaitUntil([&] { return !rig.ReportLog().empty(); }, kStartTimeout));
    }
    // True once the number of Notify calls seen is count, and it stays so for a while.
    bool NotifyCallsSettleAt(std::size_t count) {
        return WaitUntil([&] { return rig.NotifyCalls().size() >= count; }, kEventTimeout) &&
               !WaitUntil([&] { return rig.NotifyCalls().size() > count; }, 1500ms) &&
               rig.NotifyCalls().size() == count;
    }
    // The icon's picture once it is no longer before.
    std::string PictureAfter(const std::string& before) {
        std::string now;
        WaitUntil(
            [&] {
                now = rig.PictureHash(*icon);
                return now != before;
            },
            kEventTimeout);
        return now;
    }

    Rig rig;
    Process* app = nullptr;
    std::optional<WindowGeometry> icon;
};

TEST(TrayBatteryTest, ALowBatteryNotifiesOnceAndAgainOnlyAfterACharge) {
    TrayRig tray(/*notificationService=*/true);
    ASSERT_TRUE(tray.icon);
    // The mouse reports level 8 when the link opens: nothing to say.
    EXPECT_TRUE(tray.NotifyCallsSettleAt(0));

    EXPECT_EQ(tray.rig.Mouse("battery 1 awake"), "ok");
    ASSERT_TRUE(tray.NotifyCallsSettleAt(1)) << tray.app->Output();
    EXPECT_EQ(tray.rig.Mouse("battery 1 awake"), "ok");
    EXPECT_TRUE(tray.NotifyCallsSettleAt(1));
    // With the product icon, from the program, as the service took it.
    const std::string served = test::ReadAll(tray.rig.Folder() / "notifications.log");
    EXPECT_NE(served.find("notify file://"), std::string::npos) << served;
    EXPECT_NE(served.find("/res/skins/logo.svg MIRAB Wireless Mouse"), std::string::npos) << served;

    // A charge in between: the cable going makes the mouse report level 1 again.
    EXPECT_EQ(tray.rig.Mouse("plug cable"), "ok");
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(tray.rig.Mouse("unplug cable"), "ok");
    EXPECT_TRUE(tray.NotifyCallsSettleAt(2)) << tray.app->Output();
    EXPECT_EQ(tray.app->Output().find("no desktop notifications"), std::string::npos);
}

TEST(TrayBatteryTest, NoNotificationServiceIsSaidOnceAndChangesNothingElse) {
    TrayRig tray(/*notificationService=*/false);
    ASSERT_TRUE(tray.icon);
    const std::string full = tray.rig.PictureHash(*tray.icon);
    EXPECT_EQ(tray.rig.Mouse("battery 1 awake"), "ok");
    ASSERT_TRUE(tray.NotifyCallsSettleAt(1));
    const std::string low = tray.PictureAfter(full);
    EXPECT_NE(low, full);
    EXPECT_EQ(tray.rig.Mouse("plug cable"), "ok");
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(tray.rig.Mouse("unplug cable"), "ok");
    EXPECT_TRUE(tray.NotifyCallsSettleAt(2));
    const std::string output = tray.app->Output();
    const std::string said = "mirab: no desktop notifications";
    const auto first = output.find(said);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(said, first + said.size()), std::string::npos) << output;
    // The program still answers the tray.
    tray.rig.ClickIn(*tray.icon);
    EXPECT_TRUE(tray.rig.WaitForShownMain());
}

TEST(TrayBatteryTest, TheTrayPictureChangesWithTheLevelAndWhileCharging) {
    TrayRig tray(/*notificationService=*/true);
    ASSERT_TRUE(tray.icon);
    EXPECT_EQ(tray.rig.Mouse("battery 8 awake"), "ok");
    std::this_thread::sleep_for(1s);
    const std::string eight = tray.rig.PictureHash(*tray.icon);
    tray.rig.Screenshot("tray-battery-8");

    EXPECT_EQ(tray.rig.Mouse("battery 1 awake"), "ok");
    const std::string one = tray.PictureAfter(eight);
    EXPECT_NE(one, eight);
    tray.rig.Screenshot("tray-battery-1");

    EXPECT_EQ(tray.rig.Mouse("plug cable"), "ok");
    const std::string charging = tray.PictureAfter(one);
    EXPECT_NE(charging, one);
    EXPECT_NE(charging, eight);
    tray.rig.Screenshot("tray-charging");

    // Back to level 8 on the receiver: the first picture again.
    EXPECT_EQ(tray.rig.Mouse("unplug cable"), "ok");
    EXPECT_EQ(tray.rig.Mouse("battery 8 awake"), "ok");
    EXPECT_TRUE(
        WaitUntil([&] { return tray.rig.PictureHash(*tray.icon) == eight; }, kEventTimeout));
}

} // namespace
} // namespace mirab::e2e
