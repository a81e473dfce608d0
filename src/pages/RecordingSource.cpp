#include "RecordingSource.h"

#include <QGuiApplication>

namespace mirab::pages {

// Through XWayland the hook would see X programs only, so a Wayland session counts even
// when the program itself runs on X.
bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace mirab::pages
