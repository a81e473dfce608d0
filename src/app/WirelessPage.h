#pragma once

#include "ControlArguments.h"
#include "SideBarStatus.h"

#include "device/ApplyWorker.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/SharedSettings.h"
#include "model/MacroLibrary.h"
#include "model/ProfileFile.h"
#include "pages/PageContracts.h"
#include "ui/ButtonsUI.h"
#include "ui/ContainerUI.h"
#include "ui/NotifyPump.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace mirab::ui {
class WindowImplBase;
} // namespace mirab::ui

namespace mirab::app {

class AfterFirstExpose;
class ShownWatch;

// How the controller reaches the mouse: where the driver libraries are, how long to
// wait after a link appears, and the pause after each report.
struct WirelessPageOptions {
    device::DeviceLink::Options link;
    std::chrono::milliseconds pause{400};
    std::filesystem::path hookFile; // the input hook; empty: Hook.so beside the executable
};

// The controller behind the main window's skin: owns the settings, the two driver links
// and the apply worker, switches pages and profiles, and resets, exports and imports
// profiles. It is the virtual window "WirelessPage" of the main window.
class CWirelessPage : public ui::CNotifyPump, public device::DeviceView {
public:
    using Options = WirelessPageOptions;
    // Asks the user for a profile file; empty when cancelled. folder: where to start.
    using FileChooser = std::function<QString(bool save, const QString& folder)>;

    // The four settings pages, as the tab switch holds them.
    static constexpr int kLightPage = 0;
    static constexpr int kButtonPage = 1;
    static constexpr int kDpiPage = 2;
    static constexpr int kMacroPage = 3;
    static constexpr int kPageCount = 4;

    // A settings page of the skin: the skin makes it empty and the controller builds it,
    // the one shown first at Attach and the others once the window is on the screen (or
    // at once when one is about to show).
    static bool IsPage(const ui::CControlUI& control);

    explicit CWirelessPage(Options options = Options());
    ~CWirelessPage() override;
    CWirelessPage(const CWirelessPage&) = delete;
    CWirelessPage& operator=(const CWirelessPage&) = delete;

    // The window whose paint manager holds the controls and whose handle the links and
    // the worker post to. Set before Init.
    void SetWindow(ui::WindowImplBase* window) { window_ = window; }
    void SetMacroLibrary(MacroLibrary* library) { macroLibrary_ = library; }
    void SetHook(const pages::HookApi* api, pages::HookCaptureFlags* flags) {
        hookApi_ = api;
        captureFlags_ = flags;
    }
    const Options& GetOptions() const { return options_; }
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Runs once the links' start has come back and deviceShown says what it found.
    void SetStartedCallback(std::function<void()> onStarted) { onStarted_ = std::move(onStarted); }

    void Init();
    void Attach();
    // How long the worker may go on sending once the program ends (a signal or a logout
    // bounds it; "exit" lets it finish).
    void EndWithin(std::chrono::milliseconds within) { stopWithin_ = within; }

    // A button edit or unsaved macro changes are open: a switch of the profile would
    // end the one and must not happen under the other.
    bool Editing() const;
    // Runs after every change of the current profile: a click, the mouse's own switch.
    void SetProfileListener(std::function<void()> listener) {
        profileListener_ = std::move(listener);
    }

    void ExportProfile();
    void ImportProfile();
    void ResetProfiles();

    // Changes asked for from outside the window (the session bus, the tray menu), each
    // taking the path of the click that makes it; indexes from 0, checked by the caller.
    void ChooseProfile(int index);
    void ChooseDpiLevel(int level);
    void SetDpiValue(int profile, int level, std::int32_t value);
    void ChoosePollingRate(int index);
    void SetLighting(const LightingChange& change);
    void StoreButton(int profile, int button, const ButtonEntry& entry);
    bool ExportProfileFile(const std::filesystem::path& file);
    ProfileFileResult ImportProfileFile(const std::filesystem::path& file);
    // The link the reports go through: "cable", "receiver" or "" (none up).
    std::string ActiveLink() const;

    // Messages 1329..1332 from the driver libraries, the link thread's and the worker's
    // kUnsentMessage; false for any other.
    bool HandleDeviceMessage(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam);
    // Message 1333, handed on to the worker as its apply message.
    void ForwardApplyRequest(std::uintptr_t code, std::intptr_t argument);

    std::int32_t deviceShown() const { return link_ ? link_->deviceShown() : 0; }
    // The links' start has come back and nothing waits on the link thread (tests).
    bool LinkSettled() const { return link_ && link_->Settled(); }
    // Every page of the skin is built (tests).
    bool PagesBuilt() const;
    device::SharedSettings& Settings() { return settings_; }
    SideBarStatus& Status() { return status_; }

    // The battery as the side bar shows it; who hears of each change the mouse reports is
    // the side bar's listener (the link coming or going is message 1128 instead).
    device::BatteryStatus GetBatteryStatus() const;

    // device::DeviceView
    void ShowSleepLabel(bool shown) override { status_.ShowSleepLabel(shown); }
    void SetPowerText(std::string_view text, bool languageText) override {
        status_.SetPowerText(text, languageText);
    }
    void ShowBatteryLevel(int level) override { status_.ShowBatteryLevel(level); }
    void SetPowerProgress(int value) override { status_.SetPowerProgress(value); }
    void StartChargingTimer() override { status_.StartChargingTimer(); }
    void StopChargingTimer() override { status_.StopChargingTimer(); }
    void ShowCurrentDpiLevel(int level) override;
    void ShowLightingMode(int mode) override;
    void SelectProfileButton(int index) override;
    void RefreshPages() override;

private:
    // The page when it is built; a page not built yet has nothing to show or undo, and
    // shows the settings once it is built.
    pages::IButtonPage* ButtonPage() const;
    pages::ILightPage* LightPage() const;
    pages::IDpiPage* DpiPage() const;
    pages::IMacroPage* MacroPage() const;
    ui::CControlUI* BuiltPage(int index) const;
    void FindControls();
    void BuildPage(int index);
    void BuildOtherPagesSoon();
    void ReadyPage(int index);
    void RefreshPage(int index);
    void OnClick(ui::TNotifyUI& msg);
    void OnSelectChanged(ui::TNotifyUI& msg);
    void SwitchPage(int page);
    void MarkDpiLevel();
    void SendIfChangedMeanwhile();
    void SwitchProfile(int index);
    void ProfileChanged() const;
    void PostApply(std::intptr_t argument);
    void PostRequest(std::int32_t code, std::intptr_t argument);
    QString ProfileFolder() const;
    void Warn(const QString& messageId);

    Options options_;
    ui::WindowImplBase* window_ = nullptr;
    MacroLibrary* macroLibrary_ = nullptr;
    const pages::HookApi* hookApi_ = nullptr;
    pages::HookCaptureFlags* captureFlags_ = nullptr;
    FileChooser chooseFile_;
    std::function<void()> onStarted_;
    std::function<void()> profileListener_;
    device::SharedSettings settings_;
    std::unique_ptr<device::DeviceLink> link_;
    std::chrono::milliseconds stopWithin_ = std::chrono::milliseconds::max();
    std::unique_ptr<device::ApplyWorker> worker_; // after the link: it goes first
    SideBarStatus status_;

    // Links to the skin's controls; they read as none once the window is gone.
    std::array<QPointer<ui::COptionUI>, 4> pageButtons_; // lighting, buttons, DPI, macros
    std::array<QPointer<ui::COptionUI>, 5> profileButtons_;
    QPointer<ui::CTabLayoutUI> tabSwitch_;
    std::array<QPointer<ui::CControlUI>, kPageCount> pages_;
    std::array<bool, kPageCount> pageBuilt_{};
    bool attached_ = false;
    int shownDpiLevel_ = -1;
    QTimer dpiLevelTimer_; // shows the latest level the mouse reported
    std::unique_ptr<AfterFirstExpose> pageBuilder_;
    std::unique_ptr<ShownWatch> shownWatch_; // last: it goes first
};

} // namespace mirab::app
