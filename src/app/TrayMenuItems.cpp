/*
 * Builds the tray menu as a plain list from the mouse's state, the tray settings and the language
 * texts, and reads a chosen item's name back into an index. Both directions share the two name
 * prefixes, so the names made here are the ones the parsers accept. Names, texts and the current
 * values in ControlState count from 1, the parsed indexes from 0.
 */
#include "TrayMenuItems.h"

namespace mirab::app {

namespace {

const QString kProfilePrefix = QStringLiteral("tray_profile_");
const QString kDpiLevelPrefix = QStringLiteral("tray_dpi_level_");

// The number n of an item named prefix + n, 1..last, as an index; -1 otherwise.
int NumberedItem(const QString& name, const QString& prefix, int last) {
    if (!name.startsWith(prefix)) {
        return -1;
    }
    // With last 5, "tray_profile_3" gives 2, while "tray_profile_6" and "tray_profile_0" give -1.
    // A bare prefix or a suffix that is no number fails in toInt and gives -1 too.
    bool ok = false;
    const int number = name.mid(prefix.size()).toInt(&ok);
    return ok && number >= 1 && number <= last ? number - 1 : -1;
}

} // namespace

std::vector<TrayMenuItem> TrayMenuItems(const ControlState& mouse, const TraySettings& tray,
                                        const TextOf& text) {
    using Kind = TrayMenuItem::Kind;
    std::vector<TrayMenuItem> items;
    items.push_back({QStringLiteral("configuration"), text(QStringLiteral("configuration_text")),
                     Kind::kCommand, false});
    const QString profileText = text(QStringLiteral("tray_profile_item_text"));
    for (int number = 1; number <= kProfileCount; ++number) {
        // Compared without an offset: currentProfile is taken as 1 for the first profile. A value
        // outside the range leaves no profile checked.
        items.push_back({kProfilePrefix + QString::number(number), profileText.arg(number),
                         Kind::kRadio, number == mouse.currentProfile});
    }
    const QString levelText = text(QStringLiteral("tray_dpi_level_item_text"));
    for (int number = 1; number <= kDpiLevelCount; ++number) {
        // The array counts from 0, so level 1 shows dpi[0]. The text takes the level number in its
        // lowest-numbered place and the DPI value in the next.
        const std::int32_t dpi = mouse.dpi[static_cast<std::size_t>(number - 1)];
        items.push_back({kDpiLevelPrefix + QString::number(number), levelText.arg(number).arg(dpi),
                         Kind::kRadio, number == mouse.dpiLevel});
    }
    items.push_back({QStringLiteral("tray_battery_icon"),
                     text(QStringLiteral("tray_battery_icon_text")), Kind::kCheck,
                     tray.batteryIcon});
    items.push_back({QStringLiteral("tray_notifications"),
                     text(QStringLiteral("tray_notifications_text")), Kind::kCheck,
                     tray.notifications});
    items.push_back({QStringLiteral("auto_profiles"), text(QStringLiteral("auto_profiles_link_text")),
                     Kind::kCommand, false});
    items.push_back(
        {QStringLiteral("exit"), text(QStringLiteral("exit_text")), Kind::kCommand, false});
    return items;
}

int ProfileOfItem(const QString& name) {
    return NumberedItem(name, kProfilePrefix, kProfileCount);
}

int DpiLevelOfItem(const QString& name) {
    return NumberedItem(name, kDpiLevelPrefix, kDpiLevelCount);
}

} // namespace mirab::app
