#pragma once

#include "AutoProfilesPump.h"
#include "ControlService.h"
#include "DesktopNotifier.h"
#include "DesktopTrayMenu.h"
#include "MouseControl.h"
#include "NoticeNotification.h"
#include "TrayBattery.h"
#include "TrayMenuItems.h"
#include "WirelessPage.h"

#include "model/MacroLibrary.h"
#include "pages/HookApi.h"
#include "ui/TrayIcon.h"
#include "ui/WindowImplBase.h"

#include <QPointer>

#include <array>
#include <memory>

namespace mirab::dialogs {
class CDPIMsg;
}
namespace mirab::ui {
class CMenuWnd;
} // namespace mirab::ui

namespace mirab::app {

// The one top-level window: built from "main.xml", it lives in the tray, stays with or
// without the mouse (saying which link is up, or none), and is the hub of every message
// the drivers, the worker, the pages and a second start send.
class SideBarText;

class CMainWnd : public ui::WindowImplBase {
public:
    // Created hidden: shown by Create and hidden at once, it would flash, and a desktop
    // may lose the map that follows so close on the unmap.
    static constexpr std::uint32_t kStyle = 0x96CA0000 & ~ui::kWsVisible;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 572;

    explicit CMainWnd(WirelessPageOptions options = WirelessPageOptions());
    ~CMainWnd() override;

    QString GetWindowClassName() const override { return QStringLiteral("MIRAB Wireless mouse"); }
    QString GetSkinFile() override { return QStringLiteral("main.xml"); }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    void OnClick(ui::TNotifyUI& msg) override;
    void OnDestroy() override;
    std::intptr_t HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam,
                                      bool& handled) override;
    ui::CControlUI* CreateControl(const QString& name) override;
    // The settings pages: the controller builds them when they are needed.
    bool InitLater(const ui::CControlUI& control) override {
        return CWirelessPage::IsPage(control);
    }
    // The desktop's close (Alt+F4, its title-bar button) hides the window, as "exit_btn"
    // does; only the tray menu's "exit" ends the program.
    void OnCloseRequest() override { ShowWindow(false); }
    // The session ends the program (a signal): as "exit", with the worker's last
    // sending bounded.
    void EndForSession();

    CWirelessPage& Page() { return page_; }
    MacroLibrary& Macros() { return macroLibrary_; }
    std::int32_t devicePresent() const { return devicePresent_; }
    bool NoticeOpen() const { return noticeWindow_ != nullptr; }
    SideBarText& Text() { return *sideBarText_; }
    pages::HookCaptureFlags& HookCaptureFlags() { return hookCaptureFlags_; }
    // The links open in the background: with show set, the window shows itself when
    // their start finds the mouse.
    void ShowOnceLinked(bool show);
    const ui::CTrayIcon& TrayIcon() const { return trayIcon_; }
    // The tray menu's items as they are now.
    std::vector<TrayMenuItem> TrayItems() const;
    TrayBattery* TrayBatteryShown() { return trayBattery_.get(); }
    AutoProfilesPump* AutoProfilesShown() { return autoProfiles_.get(); }

private:
    void Show();
    void ShowIfLinked();
    void ShowOnRequest();
    void OpenRestore();
    void ShowLinkState();
    void OnTray(std::intptr_t mouseMessage);
    std::intptr_t Dispatch(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam,
                           bool& handled);
    void OpenTrayMenu();
    // Brings the desktop's tray menu up to date with the list.
    void RefreshTrayMenu();
    void CreateTray(const QIcon& icon, const QString& iconFile, const QString& title);
    static void ShowTrayMenuItem(ui::CMenuWnd& menu, const TrayMenuItem& item);
    void CreateTrayBattery(const QString& title, const QString& iconFile);
    void OnMenuCommand(std::uintptr_t record);
    void OnLinkChanged();
    void ShowNotice(const QString& text);
    void CloseNotice();
    void ShowApplyRing(bool shown);
    void BindHook();
    void RouteHookEvent(std::uintptr_t code, std::intptr_t flag);
    void CreateAutoProfiles();

    // Links to the skin's controls; they read as none once the window is gone.
    QPointer<ui::CControlUI> exitButton_;
    QPointer<ui::CControlUI> minButton_;
    QPointer<ui::CControlUI> menuButton_;
    std::array<QPointer<ui::CControlUI>, 3> deviceOptions_;
    QPointer<ui::CTabLayoutUI> deviceTabSwitch_;
    QPointer<ui::CControlUI> applyRing_;
    QPointer<ui::CControlUI> linkLabel_;
    std::unique_ptr<ui::CMenuWnd> trayMenu_; // the skin menu, on X trays
    ui::CTrayIcon trayIcon_;
    std::unique_ptr<DesktopTrayMenu> desktopTrayMenu_; // where the desktop draws the tray
    std::unique_ptr<DesktopNotifier> notifier_;
    std::unique_ptr<NoticeNotification> noticeNotification_; // where windows are not placed
    std::unique_ptr<TrayBattery> trayBattery_;               // draws on trayIcon_
    std::unique_ptr<AutoProfilesPump> autoProfiles_;
    MouseControl control_{*this};
    std::unique_ptr<ControlService> service_; // on the bus from InitWindow to OnDestroy
    MacroLibrary macroLibrary_;
    pages::HookApi hookApi_;
    pages::HookCaptureFlags hookCaptureFlags_{};
    dialogs::CDPIMsg* noticeWindow_ = nullptr; // deletes itself once closed
    std::int32_t devicePresent_ = 0;
    bool showOnceLinked_ = false;
    bool linksStarted_ = false;
    bool showRequested_ = false; // a second start asked before the links' start came back
    std::unique_ptr<SideBarText> sideBarText_;
    CWirelessPage page_; // last: it stops the worker and the links before the rest goes
};

} // namespace mirab::app
