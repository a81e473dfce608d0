/*
 * Finds an installed mouse settings program and starts it as a detached process. A fixed table is
 * searched twice, first for entries of the running desktop and then for the rest, and an entry
 * counts only if its program is found on the search path.
 */
#include "DesktopMouseSettings.h"

#include <QProcess>
#include <QStandardPaths>

#include <array>

namespace mirab::ui {

namespace {

struct Candidate {
    const char* desktop; // as XDG_CURRENT_DESKTOP names it
    const char* program;
    const char* argument; // the settings panel to open; nullptr: the program is the panel
};

// Order is preference: under KDE, systemsettings is tried before kcmshell5.
constexpr std::array<Candidate, 7> kCandidates{{
    {"GNOME", "gnome-control-center", "mouse"},
    {"KDE", "systemsettings", "kcm_mouse"},
    {"KDE", "kcmshell5", "mouse"},
    {"XFCE", "xfce4-mouse-settings", nullptr},
    {"LXQt", "lxqt-config-input", nullptr},
    {"X-Cinnamon", "cinnamon-settings", "mouse"},
    {"MATE", "mate-mouse-properties", nullptr},
}};

std::optional<DesktopCommand> Locate(const Candidate& candidate) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate.program));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    DesktopCommand command{path, {}};
    if (candidate.argument) {
        command.arguments << QString::fromLatin1(candidate.argument);
    }
    return command;
}

bool IsCurrentDesktop(const Candidate& candidate) {
    // The variable may hold several names, so "ubuntu:GNOME" matches the GNOME entry; unset, it
    // matches none.
    const QStringList current =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts);
    return current.contains(QString::fromLatin1(candidate.desktop), Qt::CaseInsensitive);
}

} // namespace

std::optional<DesktopCommand> FindMouseSettingsProgram() {
    // The second pass accepts entries of other desktops, so an unknown desktop can still get a
    // panel.
    for (const bool currentOnly : {true, false}) {
        for (const Candidate& candidate : kCandidates) {
            if (currentOnly && !IsCurrentDesktop(candidate)) {
                continue;
            }
            if (auto command = Locate(candidate)) {
                return command;
            }
        }
    }
    return std::nullopt;
}

bool OpenMouseSettings() {
    const std::optional<DesktopCommand> command = FindMouseSettingsProgram();
    // False means that no program was found or that it could not be started.
    return command && QProcess::startDetached(command->program, command->arguments);
}

} // namespace mirab::ui
