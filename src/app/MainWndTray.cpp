// The main window's tray: the icon with its battery gauge, and the tray menu (the skin menu on
// X trays, the desktop's own where a status-notifier host draws it), built from one list.
#include "MainWnd.h"

#include "AppMessages.h"

#include "ui/ButtonsUI.h"
#include "ui/MenuWnd.h"

#include <QCursor>
#include <QIcon>
#include <QWidget>

namespace mirab::app {

namespace {

const QString kBatteryIconItem = QStringLiteral("tray_battery_icon");
const QString kNotificationsItem = QStringLiteral("tray_notifications");
const QString kRestoreItem = QStringLiteral("restore_settings");

} // namespace

void CMainWnd::OnTray(std::intptr_t mouseMessage) {
    if (mouseMessage == ui::kTrayLeftButtonUp) {
        ShowOnRequest();
    } else if (mouseMessage == ui::kTrayRightButtonUp) {
        OpenTrayMenu();
    }
}

// Where the desktop draws the tray, it opens the menu itself.
void CMainWnd::OpenTrayMenu() {
    if (trayIcon_.DrawnByDesktop()) {
        return;
    }
    // The member keeps the menu object alive after this function returns; opening the menu again
    // replaces it and destroys the one before.
    trayMenu_ = std::make_unique<ui::CMenuWnd>(QStringLiteral("traymenu.xml"));
    // The anchor point lies 50 pixels above the cursor: a click at (800, 1060) gives (800, 1010).
    trayMenu_->Init(this, QCursor::pos() - QPoint(0, 50), ui::kMenuAlignLeft | ui::kMenuAlignBottom,
                    [this](ui::CMenuWnd& menu) {
                        for (const TrayMenuItem& item : TrayItems()) {
                            ShowTrayMenuItem(menu, item);
                        }
                    });
}

void CMainWnd::RefreshTrayMenu() {
    // The skin menu needs no refresh, since its callback asks TrayItems() for the current state
    // whenever it fills a menu.
    if (trayIcon_.DrawnByDesktop()) {
        desktopTrayMenu_->Show(TrayItems());
    }
}

void CMainWnd::CreateTray(const QIcon& icon, const QString& iconFile, const QString& title) {
    // The order matters: the icon takes the menu's pointer, so the menu is made first, and
    // TrayItems() dereferences trayBattery_, so the first refresh comes after CreateTrayBattery().
    desktopTrayMenu_ = std::make_unique<DesktopTrayMenu>(this);
    desktopTrayMenu_->OnAboutToShow([this] { RefreshTrayMenu(); });
    trayIcon_.SetContextMenu(desktopTrayMenu_->Menu());
    trayIcon_.CreateTrayIcon(this, icon, title);
    CreateTrayBattery(title, iconFile);
    RefreshTrayMenu();
}

std::vector<TrayMenuItem> CMainWnd::TrayItems() const {
    return TrayMenuItems(control_.State(), trayBattery_->Settings(),
                         [this](const QString& id) { return m_pm.GetText(id); });
}

void CMainWnd::CreateTrayBattery(const QString& title, const QString& iconFile) {
    const TrayTexts texts{title,
                          m_pm.GetText(QStringLiteral("tray_no_mouse_text")),
                          m_pm.GetText(QStringLiteral("tray_asleep_text")),
                          m_pm.GetText(QStringLiteral("tray_charging_text")),
                          m_pm.GetText(QStringLiteral("low_power_text")),
                          m_pm.GetText(QStringLiteral("battery_full_text"))};
    trayBattery_ = std::make_unique<TrayBattery>(trayIcon_, texts, iconFile, TraySettingsFilePath(),
                                                 *notifier_);
    // The first update shows the state already known; the listener only runs on later changes.
    trayBattery_->Update(page_.GetBatteryStatus());
    page_.Status().SetBatteryListener([this] { trayBattery_->Update(page_.GetBatteryStatus()); });
}

void CMainWnd::ShowTrayMenuItem(ui::CMenuWnd& menu, const TrayMenuItem& item) {
    ui::CControlUI* control = menu.GetPaintManager().FindControl(item.name);
    if (!control) {
        return;
    }
    // The text arrives ready to show, so it must not be looked up as a language id.
    control->SetResourceText(false);
    control->SetText(item.text);
    control->GetWidget()->setAccessibleName(item.text);
    // A control that is neither a check box nor an option gets only its text.
    if (auto* check = dynamic_cast<ui::CCheckBoxUI*>(control)) {
        check->SetCheck(item.checked);
    } else if (auto* option = dynamic_cast<ui::COptionUI*>(control)) {
        option->Selected(item.checked, false);
    }
}

void CMainWnd::OnMenuCommand(std::uintptr_t record) {
    // The message carries the command as a plain number; the unique_ptr takes ownership, so the
    // command is freed on every path out of here.
    const std::unique_ptr<ui::MenuCommand> command = ui::TakeMenuCommand(record);
    if (!command) {
        return;
    }
    if (command->name.compare(QStringLiteral("configuration"), Qt::CaseInsensitive) == 0) {
        ShowOnRequest();
    } else if (command->name == QStringLiteral("exit")) {
        DestroyWindow();
    } else if (command->name == kBatteryIconItem) {
        // The command carries only a name and no new value, so the stored setting is flipped: true
        // becomes false, and choosing the item again turns it back.
        trayBattery_->SetBatteryIcon(!trayBattery_->Settings().batteryIcon);
    } else if (command->name == kNotificationsItem) {
        trayBattery_->SetNotifications(!trayBattery_->Settings().notifications);
    } else if (command->name == kRestoreItem) {
        OpenRestore();
    } else if (const int profile = ProfileOfItem(command->name); profile >= 0) {
        // Index 0 is a valid profile, so a name that is no profile item has to give a negative
        // number, and the test is >= 0; the DPI levels work the same way.
        control_.SetProfile(profile);
    } else if (const int level = DpiLevelOfItem(command->name); level >= 0) {
        control_.SetDpiLevel(level);
    } else if (command->name == QLatin1String(AutoProfilesPump::kMenuItem)) {
        autoProfiles_->OpenDialog();
    }
    // Runs after the action, so that the desktop's menu shows the new checks and not those from
    // before the click.
    RefreshTrayMenu();
}

} // namespace mirab::app
