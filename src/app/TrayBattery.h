#pragma once

#include "BatteryAlerts.h"
#include "DesktopNotifier.h"

#include "device/BatteryStatus.h"
#include "model/TraySettings.h"
#include "ui/BatteryTrayIcon.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace mirab::ui {
class CTrayIcon;
} // namespace mirab::ui

namespace mirab::app {

// The language texts the tray shows.
struct TrayTexts {
    QString name;     // "mouse_name_text"
    QString noMouse;  // "tray_no_mouse_text"
    QString asleep;   // "tray_asleep_text"
    QString charging; // "tray_charging_text"
    QString low;      // "low_power_text"
    QString full;     // "battery_full_text"
};

// The tray icon's "MIRAB Wireless Mouse", then on a second line the level and
// "charging" or "asleep", or "no mouse" while no link is up.
QString BatteryToolTip(const TrayTexts& texts, const device::BatteryStatus& status);

// What the tray shows of the battery: the picture (while its switch is on), the tooltip
// and the desktop notifications (while theirs is on). It changes only when the mouse
// reports something; the two switches are kept in the tray settings file.
class TrayBattery {
public:
    TrayBattery(ui::CTrayIcon& tray, TrayTexts texts, const QString& logoFile,
                std::filesystem::path settingsFile, DesktopNotifier& notifier);

    void Update(const device::BatteryStatus& status);
    const TraySettings& Settings() const { return settings_; }
    void SetBatteryIcon(bool on);
    void SetNotifications(bool on);

private:
    void ShowPicture();
    void Save();

    ui::CTrayIcon& tray_;
    TrayTexts texts_;
    QString logoFile_;
    ui::BatteryTrayIcon picture_;
    std::filesystem::path settingsFile_;
    TraySettings settings_;
    BatteryAlerts alerts_;
    DesktopNotifier& notifier_;
    std::optional<device::BatteryStatus> shown_;
};

} // namespace mirab::app
