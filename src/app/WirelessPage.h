#pragma once

#include "device/ApplyWorker.h"
#include "device/BatteryStatus.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/SharedSettings.h"
#include "model/MacroLibrary.h"
#include "pages/PageContracts.h"
#include "ui/ButtonsUI.h"
#include "ui/ContainerUI.h"
#include "ui/NotifyPump.h"
#include "ui/RangeUI.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mirab::ui {
class WindowImplBase;
} // namespace mirab::ui

namespace mirab::app {

class AfterFirstExpose;
class ShownWatch;
class SideBarStatus;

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

    static constexpr int kChargingTimer = 53;
    // Two steps a second: plenty for a battery bar (each step is a timer, a paint and the
    // display's answer, about three wake-ups); and it runs only while shown.
    static constexpr int kChargingStepMs = 500;
    static constexpr int kBannerInTimer = 50;
    static constexpr int kBannerOutTimer = 51;
    static constexpr int kBannerHidden = -212;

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

    void ExportProfile();
    void ImportProfile();
    void ResetProfiles();

    // Where the side bar says what is going on and offers Undo; set before Attach.
    void SetStatus(SideBarStatus* status) { status_ = status; }
    // Puts the named backup back (what it replaces is kept as a backup), shows it on
    // the pages and sends every profile.
    void RestoreSettings(const std::string& backup);
    // The text id naming the link in use: the cable's, the receiver's, or none.
    QString LinkTextId() const;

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
    int bannerOffset() const { return bannerOffset_; }

    // The battery as the side bar shows it, and who hears of each change the mouse
    // reports (the link coming or going is message 1128 instead).
    device::BatteryStatus GetBatteryStatus() const;
    void SetBatteryListener(std::function<void()> listener) {
        batteryListener_ = std::move(listener);
    }

    // device::DeviceView
    void ShowSleepLabel(bool shown) override;
    void SetPowerText(std::string_view text, bool languageText) override;
    void ShowBatteryLevel(int level) override;
    void SetPowerProgress(int value) override;
    // "wireless_unsent_label": shown while some apply request has not reached the mouse.
    void ShowUnsent(bool shown);
    void StartChargingTimer() override;
    void StopChargingTimer() override;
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
    void OnTimer(ui::TNotifyUI& msg);
    void SwitchPage(int page);
    void MarkDpiLevel();
    void RunChargingAnimation(bool run);
    void SwitchProfile(int index);
    void SlideBanner(int step, int timer);
    void ShowBannerOffset();
    void ShowPowerText();
    void BatteryChanged() const;
    void PostApply(std::intptr_t argument);
    void Warn(const QString& messageId);
    void ShowMacroLibrary();
    void OfferUndo(const std::optional<std::string>& backup, const QString& doneTextId);
    void PutBack(const std::string& backup, const QString& doneTextId);
    QString ChooseProfileFile(bool save);

    Options options_;
    ui::WindowImplBase* window_ = nullptr;
    MacroLibrary* macroLibrary_ = nullptr;
    const pages::HookApi* hookApi_ = nullptr;
    pages::HookCaptureFlags* captureFlags_ = nullptr;
    FileChooser chooseFile_;
    SideBarStatus* status_ = nullptr;
    std::function<void()> onStarted_;
    device::SharedSettings settings_;
    std::unique_ptr<device::DeviceLink> link_;
    std::unique_ptr<device::ApplyWorker> worker_; // after the link: it goes first

    // Links to the skin's controls; they read as none once the window is gone.
    std::array<QPointer<ui::COptionUI>, 4> pageButtons_; // lighting, buttons, DPI, macros
    std::array<QPointer<ui::COptionUI>, 5> profileButtons_;
    QPointer<ui::CProgressUI> powerProgress_;
    QPointer<ui::CControlUI> powerLabel_;
    QPointer<ui::CControlUI> sleepLabel_;
    QPointer<ui::CControlUI> unsentLabel_;
    QPointer<ui::CControlUI> lowPowerLabel_;
    QPointer<ui::CTabLayoutUI> tabSwitch_;
    std::array<QPointer<ui::CControlUI>, kPageCount> pages_;
    std::array<bool, kPageCount> pageBuilt_{};
    bool attached_ = false;
    int bannerOffset_ = kBannerHidden;
    int shownDpiLevel_ = -1;
    QTimer dpiLevelTimer_;   // shows the latest level the mouse reported
    QMargins bannerPadding_; // the banner's styled padding, the slide's resting place
    bool bannerPaddingKnown_ = false;

    // What the side bar shows of the battery: "charging_text" from the cable's arrival
    // until it goes, whatever levels the mouse reports meanwhile; otherwise the last
    // level the mouse reported, kept while the mouse has not reported again.
    bool charging_ = false;
    QString chargingTextId_;
    QString levelText_;
    int levelPercent_ = -1;
    bool asleep_ = true;
    std::function<void()> batteryListener_;
    bool animating_ = false; // the charging animation is wanted; it runs while shown
    std::unique_ptr<AfterFirstExpose> pageBuilder_;
    std::unique_ptr<ShownWatch> shownWatch_; // last: it goes first
};

} // namespace mirab::app
