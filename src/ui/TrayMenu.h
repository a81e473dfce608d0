#pragma once

#include "TrayMenuItem.h"

#include <QPointer>

#include <memory>

class QMenu;

namespace mirab::ui {

class WindowImplBase;

// The tray menu as a Qt menu, for the desktop to draw where the user clicked (a
// status-notifier panel reads it over D-Bus). Choosing an item posts message 1027 with a
// MenuCommand to the owner, as the skin menu does.
class TrayMenu {
public:
    explicit TrayMenu(WindowImplBase* owner);
    ~TrayMenu();
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    // Shows these items: texts, check marks and order.
    void Show(const TrayMenuItems& items);
    QMenu* Menu() const { return menu_.get(); }

private:
    WindowImplBase* owner_;
    std::unique_ptr<QMenu> menu_;
};

} // namespace mirab::ui
