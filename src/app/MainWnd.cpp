#include "MainWnd.h"

#include "Activation.h"
#include "AppMessages.h"
#include "SideBarFit.h"
#include "SideBarText.h"

#include "device/DeviceMessages.h"
#include "dialogs/AboutWnd.h"
#include "dialogs/DPIMsg.h"
#include "dialogs/RestoreWnd.h"
#include "model/DataPaths.h"
#include "model/DisplayText.h"
#include "pages/PageContracts.h"
#include "pages/WirelessButtonUI.h"
#include "pages/WirelessDPIUI.h"
#include "pages/WirelessLightUI.h"
#include "pages/WirelessMacroUI.h"
#include "platform/DynamicLibrary.h"
#include "ui/Announce.h"
#include "ui/ContainerUI.h"
#include "ui/MenuWnd.h"
#include "ui/ResourceManager.h"
#include "ui/UserLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace mirab::app {

namespace {

// A logout leaves a program a few seconds; what has not gone by then goes at the next start.
constexpr std::chrono::seconds kSessionEndBound{2};

QString IconFile() {
    return ui::CResourceManager::Instance().ResourceFile("skins/logo.svg");
}

// A Wayland client cannot place its windows: the notice goes to the desktop instead.
bool PlacesOwnWindows() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

CMainWnd::CMainWnd(WirelessPageOptions options) : page_(std::move(options)) {}

CMainWnd::~CMainWnd() {
    service_.reset();
    CloseNotice();
    RemoveVirtualWnd(QStringLiteral("WirelessPage"));
    RemoveVirtualWnd(QString::fromLatin1(AutoProfilesPump::kVirtualWnd));
    trayIcon_.DeleteTrayIcon();
}

ui::CControlUI* CMainWnd::CreateControl(const QString& name) {
    if (name.compare(QStringLiteral("WirelessLight"), Qt::CaseInsensitive) == 0) {
        return new pages::CWirelessLightUI;
    }
    if (name.compare(QStringLiteral("WirelessDPI"), Qt::CaseInsensitive) == 0) {
        return new pages::CWirelessDPIUI;
    }
    if (name.compare(QStringLiteral("WirelessButton"), Qt::CaseInsensitive) == 0) {
        return new pages::CWirelessButtonUI;
    }
    if (name.compare(QStringLiteral("WirelessMacro"), Qt::CaseInsensitive) == 0) {
        return new pages::CWirelessMacroUI;
    }
    return nullptr;
}

void CMainWnd::InitWindow() {
    AddVirtualWnd(QStringLiteral("WirelessPage"), &page_);
    page_.SetWindow(this);
    page_.SetStartedCallback([this] {
        linksStarted_ = true;
        ShowLinkState();
        ShowIfLinked();
        if (showRequested_) {
            showRequested_ = false;
            ShowOnRequest();
        }
    });
    sideBarText_ = std::make_unique<SideBarText>(m_pm);
    page_.SetSideBarText(sideBarText_.get());
    linkLabel_ = m_pm.FindControl(QStringLiteral("wireless_link_label"));
    new SideBarFit(GetWidget()); // goes with the window
    page_.Init();
    const QString iconFile = IconFile();
    const QIcon icon(iconFile);
    SetIcon(icon);
    ui::UseUserLanguage();
    const QString title = m_pm.GetText(QStringLiteral("mouse_name_text"));
    notifier_ = std::make_unique<DesktopNotifier>(title, iconFile);
    noticeNotification_ = std::make_unique<NoticeNotification>(*notifier_);
    CreateTray(icon, iconFile, title);
    SetWindowText(title);
    BindHook();
    LoadMacroLibrary(macroLibrary_);
    page_.SetMacroLibrary(&macroLibrary_);
    page_.SetHook(&hookApi_, &hookCaptureFlags_);
    page_.Attach();
    CreateAutoProfiles();
    service_ = std::make_unique<ControlService>(control_);
    service_->Start();

    exitButton_ = m_pm.FindControl(QStringLiteral("exit_btn"));
    minButton_ = m_pm.FindControl(QStringLiteral("min_btn"));
    menuButton_ = m_pm.FindControl(QStringLiteral("main_menu_btn"));
    for (std::size_t i = 0; i < deviceOptions_.size(); ++i) {
        deviceOptions_[i] = m_pm.FindControl(QStringLiteral("option_device_%1").arg(i + 1));
    }
    deviceTabSwitch_ =
        dynamic_cast<ui::CTabLayoutUI*>(m_pm.FindControl(QStringLiteral("device_tab_switch")));
    applyRing_ = m_pm.FindControl(QStringLiteral("apply_ring"));
}

void CMainWnd::Notify(ui::TNotifyUI& msg) {
    if (autoProfiles_) {
        autoProfiles_->Profiles().EditMayHaveEnded();
    }
    if (!msg.sVirtualWnd.isEmpty()) {
        NotifyPump(msg);
        return;
    }
    if (msg.sType == QStringLiteral("click")) {
        OnClick(msg);
        return;
    }
    if (msg.sType != QStringLiteral("selectchanged") || !deviceTabSwitch_) {
        return;
    }
    for (int i = 0; i < static_cast<int>(deviceOptions_.size()); ++i) {
        if (deviceOptions_[i] && msg.pSender == deviceOptions_[i].data()) {
            deviceTabSwitch_->SelectItem(i);
        }
    }
}

void CMainWnd::OnClick(ui::TNotifyUI& msg) {
    if (!msg.pSender) {
        return;
    }
    if (msg.pSender == exitButton_.data()) {
        ShowWindow(false);
    } else if (msg.pSender == minButton_.data()) {
        Minimize();
    } else if (msg.pSender == menuButton_.data()) {
        dialogs::CAboutWnd about;
        about.Create(this, QString(), ui::kDialogStyle, ui::kWsExToolWindow, 0, 0, 800, 800);
        about.CenterWindow();
        if (about.ShowModal() == dialogs::CAboutWnd::kRestoreChosen) {
            OpenRestore();
        }
    }
}

// Whatever a message changed, the bus hears of it.
std::intptr_t CMainWnd::HandleCustomMessage(std::uint32_t id, std::uintptr_t wParam,
                                            std::intptr_t lParam, bool& handled) {
    const std::intptr_t result = Dispatch(id, wParam, lParam, handled);
    if (service_) {
        service_->Refresh();
    }
    return result;
}

std::intptr_t CMainWnd::Dispatch(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam,
                                 bool& handled) {
    handled = true;
    switch (id) {
    case platform::kTimerMessage:
        if (wParam == kNoticeTimer) {
            KillTimer(kNoticeTimer);
            CloseNotice();
        }
        handled = false;
        return 0;
    case ui::kDestroyMessage:
        QCoreApplication::exit(0);
        return 0;
    case ui::kTrayMessage:
        OnTray(lParam);
        return 0;
    case ui::kMenuCommandMessage:
        OnMenuCommand(wParam);
        return 0;
    case kShowInstanceMessage:
        ShowOnRequest();
        return 0;
    case device::kLinkChangedMessage:
        OnLinkChanged();
        return 0;
    case device::kDpiNoticeMessage:
        ShowNotice(QStringLiteral("DPI :") +
                   (wParam <= 2 ? QString::fromStdU16String(DpiDisplayText(lParam)) : QString()));
        return 0;
    case device::kProfileNoticeMessage: {
        const QString text = m_pm.GetText(QStringLiteral("profile_text"));
        ShowNotice(wParam == 0 ? QStringLiteral("%1 %2").arg(text).arg(lParam + 1) : text);
        return 0;
    }
    case device::kAppRequestMessage:
        page_.ForwardApplyRequest(wParam, lParam);
        return 0;
    case device::kApplyRingMessage:
        ShowApplyRing(wParam != 0);
        if (wParam == 0) {
            sideBarText_->EndProgress(lParam == 1);
        }
        return 0;
    case device::kApplyProgressMessage:
        sideBarText_->ShowProgress(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case kHookEventMessage:
        RouteHookEvent(wParam, lParam);
        return 0;
    case kIgnoredMessage:
        return 0;
    default:
        if (page_.HandleDeviceMessage(id, wParam, lParam)) {
            // A second link coming or going changes which one is in use, and says nothing.
            ShowLinkState();
            return 0;
        }
        handled = false;
        return 0;
    }
}

// The start may end before or after the caller says whether to show: whichever comes
// second decides, once.
void CMainWnd::ShowOnceLinked(bool show) {
    showOnceLinked_ = show;
    if (linksStarted_) {
        ShowIfLinked();
    }
}

// With or without the mouse: without, the window says so and its pages still work.
void CMainWnd::ShowIfLinked() {
    if (showOnceLinked_) {
        Show();
    }
    showOnceLinked_ = false;
}

void CMainWnd::Show() {
    ShowWindow(true);
    if (IsMinimized()) {
        Restore();
    }
    BringToFront();
}

// Until the links' start has come back, a request waits for it.
void CMainWnd::ShowOnRequest() {
    if (!linksStarted_) {
        showRequested_ = true;
        return;
    }
    UseActivationToken(GetWidget(), TakeActivationToken());
    Show();
}

// From the tray or the about window: over the window, which shows itself first.
void CMainWnd::OpenRestore() {
    Show();
    dialogs::CRestoreWnd restore;
    restore.Create(this, QString(), ui::kDialogStyle, ui::kWsExToolWindow, 0, 0, 800, 800);
    restore.CenterWindow();
    if (restore.ShowModal() == 1) {
        page_.RestoreSettings(restore.chosenBackup);
    }
}

// A switch takes the path of a click on the profile button and shows the notice, as a
// switch from outside does.
void CMainWnd::CreateAutoProfiles() {
    AutoProfileTarget target;
    target.currentProfile = [this] { return page_.Settings().Lock()->CurrentIndex() + 1; };
    target.editing = [this] { return page_.Editing(); };
    target.switchTo = [this](int profile) { control_.SetProfile(profile - 1); };
    autoProfiles_ = std::make_unique<AutoProfilesPump>(*this, std::move(target));
    AddVirtualWnd(QString::fromLatin1(AutoProfilesPump::kVirtualWnd), autoProfiles_.get());
    page_.SetProfileListener([this] { autoProfiles_->Profiles().ProfileChanged(); });
}

void CMainWnd::EndForSession() {
    page_.EndWithin(kSessionEndBound);
    DestroyWindow();
}

// The window, its pages and its dialogs stay as they are: only what it says changes.
void CMainWnd::OnLinkChanged() {
    devicePresent_ = page_.deviceShown();
    trayBattery_->Update(page_.GetBatteryStatus());
    if (deviceTabSwitch_) {
        deviceTabSwitch_->SelectItem(0);
    }
    ShowLinkState();
}

void CMainWnd::ShowLinkState() {
    const bool offline = page_.deviceShown() == 0;
    sideBarText_->SetOffline(offline);
    page_.Status().SetOffline(offline);
    if (linkLabel_) {
        linkLabel_->SetText(page_.LinkTextId());
    }
}

void CMainWnd::ShowNotice(const QString& text) {
    if (!PlacesOwnWindows()) {
        noticeNotification_->Show(text);
        return;
    }
    KillTimer(kNoticeTimer);
    SetTimer(kNoticeTimer, kNoticeMs);
    if (noticeWindow_) {
        noticeWindow_->SetNoticeText(text);
        return;
    }
    noticeWindow_ = new dialogs::CDPIMsg;
    noticeWindow_->noticeText = text;
    noticeWindow_->Create(this);
}

void CMainWnd::CloseNotice() {
    if (noticeWindow_) {
        noticeWindow_->Close();
        noticeWindow_ = nullptr;
    }
}

void CMainWnd::ShowApplyRing(bool shown) {
    if (applyRing_) {
        applyRing_->SetVisible(shown);
        // Said quietly, as a change of value: it comes with every change.
        ui::AnnounceValue(applyRing_->GetWidget(),
                          shown ? applyRing_->GetWidget()->accessibleName() : QString());
    }
}

void CMainWnd::BindHook() {
    const std::filesystem::path file = page_.GetOptions().hookFile.empty()
                                           ? ExecutableFolder() / platform::LibraryFileName("Hook")
                                           : page_.GetOptions().hookFile;
    hookApi_.Load(file);
}

// Each capture clears all four bytes and sets its own, so at most one user takes an event.
void CMainWnd::RouteHookEvent(std::uintptr_t code, std::intptr_t flag) {
    if (hookCaptureFlags_[pages::kButtonKeyFlag] == 1) {
        auto* page = dynamic_cast<pages::IButtonPage*>(
            m_pm.FindControl(QStringLiteral("wireless_button_tab")));
        if (page && page->iSelButton() >= 0) {
            page->OnButtonKeyCaptured(code);
        }
    }
    auto* macroPage =
        dynamic_cast<pages::IMacroPage*>(m_pm.FindControl(QStringLiteral("wireless_macro_tab")));
    if (!macroPage) {
        return;
    }
    if (hookCaptureFlags_[pages::kRecordFlag] != 0) {
        macroPage->OnRecordEvent(code, flag);
    }
    if (hookCaptureFlags_[pages::kActionKeyFlag] != 0) {
        macroPage->OnActionKeyCaptured(code);
    }
}

void CMainWnd::OnDestroy() {
    // The name goes at once: a call from now on starts a new instance, which waits for
    // this one to end.
    service_.reset();
    CloseNotice();
    trayMenu_.reset();
    trayIcon_.SetContextMenu(nullptr);
    hookApi_.removemousehook();
    hookApi_.removehook();
    hookApi_.Unload();
    QCoreApplication::exit(0);
}

} // namespace mirab::app
