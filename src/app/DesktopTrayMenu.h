#pragma once

#include "TrayMenuItems.h"

#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace mirab::ui {
class WindowImplBase;
}

namespace mirab::app {

// The tray menu as a Qt menu, for a status-notifier panel to draw where the user clicked
// (it reads the menu over D-Bus). It shows the same items as the skin menu of X trays;
// choosing one posts message 1027 with a MenuCommand of the item's name to the owner.
class DesktopTrayMenu {
public:
    explicit DesktopTrayMenu(ui::WindowImplBase* owner);
    ~DesktopTrayMenu();
    DesktopTrayMenu(const DesktopTrayMenu&) = delete;
    DesktopTrayMenu& operator=(const DesktopTrayMenu&) = delete;

    // Shows these items, their texts and marks, in their order; the profiles and the DPI
    // levels each as a group of which one is chosen, set apart by separators.
    void Show(const std::vector<TrayMenuItem>& items);
    // Runs before the panel opens the menu (where the panel says so).
    void OnAboutToShow(std::function<void()> refresh);
    QMenu* Menu() const { return menu_.get(); }

private:
    ui::WindowImplBase* owner_;
    std::unique_ptr<QMenu> menu_;
};

} // namespace mirab::app
