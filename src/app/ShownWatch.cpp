#include "ShownWatch.h"

#include <QEvent>
#include <QWidget>

namespace mirab::app {

ShownWatch::ShownWatch(QWidget* window, std::function<void(bool)> changed)
    : changed_(std::move(changed)) {
    window->installEventFilter(this);
}

bool ShownWatch::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous ones come from the desktop (iconified, restored): they count as well.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        changed_(event->type() == QEvent::Show);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mirab::app
