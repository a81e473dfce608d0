/*
 * Passes each changed battery status on to the tray's picture and tooltip and, through the alerts,
 * to desktop notifications. The last status is kept in shown_, which lets repeats be dropped and
 * the picture be drawn again when its switch is turned. Each switch is written to the settings
 * file as soon as it is set.
 */
#include "TrayBattery.h"

#include "ui/ResourceFile.h"
#include "ui/TrayIcon.h"

#include <QStringList>

namespace mirab::app {

namespace {

QByteArray ReadLogo(const QString& file) {
    return ui::ReadResourceFile(file).value_or(QByteArray());
}

} // namespace

QString BatteryToolTip(const TrayTexts& texts, const device::BatteryStatus& status) {
    if (!status.linked) {
        return texts.name + QLatin1Char('\n') + texts.noMouse;
    }
    QStringList parts;
    // Level 7 reads "70%"; level 0 adds no figure. Charging hides asleep, and with no part left
    // the tooltip is the name alone.
    if (status.level > 0) {
        parts << QStringLiteral("%1%").arg(status.level * 10);
    }
    if (status.charging) {
        parts << texts.charging;
    } else if (status.asleep) {
        parts << texts.asleep;
    }
    return parts.isEmpty() ? texts.name
                           : texts.name + QLatin1Char('\n') + parts.join(QStringLiteral(", "));
}

// The settings are loaded through the member settingsFile_, as the parameter has been moved from;
// the member must therefore stay declared before settings_.
TrayBattery::TrayBattery(ui::CTrayIcon& tray, TrayTexts texts, const QString& logoFile,
                         std::filesystem::path settingsFile, DesktopNotifier& notifier)
    : tray_(tray), texts_(std::move(texts)), logoFile_(logoFile), picture_(ReadLogo(logoFile)),
      settingsFile_(std::move(settingsFile)), settings_(LoadTraySettings(settingsFile_)),
      notifier_(notifier) {}

void TrayBattery::Update(const device::BatteryStatus& status) {
    // shown_ is empty at first, so the first status goes through whatever it holds.
    if (shown_ == status) {
        return;
    }
    shown_ = status;
    ShowPicture();
    tray_.SetTooltipText(BatteryToolTip(texts_, status));
    switch (alerts_.Update(status, settings_.notifications)) {
    case BatteryAlert::Low:
        notifier_.Notify(texts_.name, texts_.low, DesktopNotifier::Urgency::Critical);
        break;
    case BatteryAlert::Full:
        notifier_.Notify(texts_.name, texts_.full, DesktopNotifier::Urgency::Normal);
        break;
    case BatteryAlert::None:
        break;
    }
}

void TrayBattery::ShowPicture() {
    // Before the first status there is no battery to draw, so the logo stands in even with the
    // switch on.
    if (!settings_.batteryIcon || !shown_) {
        tray_.SetIcon(QIcon(logoFile_));
        return;
    }
    tray_.SetIcon(picture_.Icon(*shown_));
}

void TrayBattery::SetBatteryIcon(bool on) {
    settings_.batteryIcon = on;
    ShowPicture();
    Save();
}

void TrayBattery::SetNotifications(bool on) {
    settings_.notifications = on;
    Save();
}

void TrayBattery::Save() {
    SaveTraySettings(settingsFile_, settings_);
}

} // namespace mirab::app
