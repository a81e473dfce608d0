#pragma once

#include "DesktopNotifier.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace mirab::app {

// The DPI or profile notice as a desktop notification, where the program cannot place a
// window of its own (Wayland): each change replaces the one before, for 2 s, and stays
// out of the desktop's history. A change that comes while the service has not yet said
// the id of the last one waits for it, so that it still replaces instead of adding.
class NoticeNotification {
public:
    static constexpr int kShownMs = 2000;

    explicit NoticeNotification(DesktopNotifier& notifier) : notifier_(notifier) {}

    void Show(const QString& text);

private:
    void Send(const QString& text);

    DesktopNotifier& notifier_;
    std::uint32_t shownId_ = 0;
    bool waiting_ = false;
    std::optional<QString> next_;
};

} // namespace mirab::app
