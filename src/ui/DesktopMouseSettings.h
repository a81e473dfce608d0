#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mirab::ui {

// The desktop's own mouse settings, which stand for the system's mouse control panel.
struct DesktopCommand {
    QString program; // full path, found on PATH
    QStringList arguments;
};

// The settings program of the running desktop when it is installed, else the first one
// of the known desktops found on PATH; nothing when none is installed.
std::optional<DesktopCommand> FindMouseSettingsProgram();

// Starts that program detached from this one, with a fixed argument list and no shell.
// false when there is none or it could not be started.
bool OpenMouseSettings();

} // namespace mirab::ui
