/*
 * An event filter on the application object sees key events before their receivers do, and
 * swallows those meant for widgets while TrapKeys is on.
 */
#include "MacroPageGuard.h"

#include <QCoreApplication>
#include <QEvent>

namespace mirab::pages {

MacroPageGuard::~MacroPageGuard() {
    TrapKeys(false);
}

void MacroPageGuard::TrapKeys(bool on) {
    // Without an application object the state stays as it was, so trapping_ is true only after the
    // filter was installed.
    if (on == trapping_ || !QCoreApplication::instance()) {
        return;
    }
    trapping_ = on;
    if (on) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool MacroPageGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    return trapping_ && key && watched->isWidgetType();
}

} // namespace mirab::pages
