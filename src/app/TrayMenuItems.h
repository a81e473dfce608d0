#pragma once

#include "ControlTarget.h"

#include "model/TraySettings.h"

#include <QString>

#include <functional>
#include <vector>

namespace mirab::app {

// One item of the tray menu. The skin menu (traymenu.xml) holds a control of that name
// for each; a menu drawn by the desktop's status-notifier host is built from the same list.
struct TrayMenuItem {
    enum class Kind { kCommand, kCheck, kRadio };
    QString name; // the skin control's name and the command it stands for
    QString text; // as shown
    Kind kind = Kind::kCommand;
    bool checked = false;
};

// The language text of an id.
using TextOf = std::function<QString(const QString& id)>;

// In menu order: the window, the five profiles (the current one checked), the current
// profile's eight DPI levels with their values (the active one checked), the battery
// gauge and notification switches, the automatic profiles, and "exit".
std::vector<TrayMenuItem> TrayMenuItems(const ControlState& mouse, const TraySettings& tray,
                                        const TextOf& text);

// The profile index (0..4) or DPI level index (0..7) an item chooses; -1 for other items.
int ProfileOfItem(const QString& name);
int DpiLevelOfItem(const QString& name);

} // namespace mirab::app
