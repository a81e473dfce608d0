/*
 * Keeps one request under way at a time: Show() passes its text to Send() or parks it, and the
 * reply stores the id and sends the parked text.
 */
#include "NoticeNotification.h"

namespace mirab::app {

void NoticeNotification::Show(const QString& text) {
    if (waiting_) {
        // Only the newest text is kept: if B and C come while A waits, B is never sent.
        next_ = text;
        return;
    }
    Send(text);
}

void NoticeNotification::Send(const QString& text) {
    waiting_ = true;
    DesktopNotifier::Notification notification;
    notification.summary = text;
    notification.replacesId = shownId_;
    notification.timeoutMs = kShownMs;
    notification.transient = true;
    notifier_.Notify(notification, [this](std::uint32_t id) {
        waiting_ = false;
        if (id != 0) {
            shownId_ = id;
        }
        if (next_) {
            const QString text = *std::exchange(next_, std::nullopt);
            Send(text);
        }
    });
}

} // namespace mirab::app
