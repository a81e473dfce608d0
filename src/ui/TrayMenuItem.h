#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace mirab::ui {

enum class TrayMenuItemKind { Command, Check, Separator };

// One item of the tray menu. Both menus are built from one list of these: the desktop's
// (a status-notifier panel draws it) and the skin menu of X trays. Choosing an item posts
// message 1027 with its name; its owner runs the item's action.
struct TrayMenuItem {
    QString name;   // the command name, also the skin menu control's name
    QString textId; // a language text id
    TrayMenuItemKind kind = TrayMenuItemKind::Command;
    bool checked = false; // for a Check item
    std::function<void()> action;
};

using TrayMenuItems = std::vector<TrayMenuItem>;

// Runs the action of the item named name (in any letter case, as the skin names are
// compared); false when the list has none.
bool RunTrayMenuItem(const TrayMenuItems& items, const QString& name);

} // namespace mirab::ui
