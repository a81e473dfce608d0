/*
 * Runs a callback from the event loop, at once or after an event filter has seen the window's
 * first expose.
 */
#include "AfterFirstExpose.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mirab::app {

AfterFirstExpose::AfterFirstExpose(QWidget* window, std::function<void()> then)
    : then_(std::move(then)) {
    // A widget has no window handle until its native window is created.
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (handle && window->isVisible() && !handle->isExposed()) {
        handle->installEventFilter(this);
        return;
    }
    RunSoon();
}

bool AfterFirstExpose::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        // Later exposes must not run the callback again.
        watched->removeEventFilter(this);
        RunSoon(); // once the window has drawn what the expose asks for
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstExpose::RunSoon() {
    // Having this as context drops the call if the object is destroyed first.
    QTimer::singleShot(0, this, [this] { then_(); });
}

} // namespace mirab::app
