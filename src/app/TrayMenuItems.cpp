// The tray menu's items: both menus (the desktop's and the skin's) are built from this
// list, so an item added here shows in both and runs its action from either.
#include "MainWnd.h"

namespace mirab::app {

ui::TrayMenuItems CMainWnd::TrayMenuItems() {
    using Kind = ui::TrayMenuItemKind;
    const TraySettings& tray = trayBattery_->Settings();
    return {
        {QStringLiteral("configuration"), QStringLiteral("configuration_text"), Kind::Command,
         false, [this] { ShowOnRequest(); }},
        {QStringLiteral("tray_battery_icon"), QStringLiteral("tray_battery_icon_text"), Kind::Check,
         tray.batteryIcon,
         [this] { trayBattery_->SetBatteryIcon(!trayBattery_->Settings().batteryIcon); }},
        {QStringLiteral("tray_notifications"), QStringLiteral("tray_notifications_text"),
         Kind::Check, tray.notifications,
         [this] { trayBattery_->SetNotifications(!trayBattery_->Settings().notifications); }},
        {QStringLiteral("exit"), QStringLiteral("exit_text"), Kind::Command, false,
         [this] { DestroyWindow(); }},
    };
}

} // namespace mirab::app
