/*
 * Joins the main window's controls to the settings, the device link and the apply worker. Init
 * makes link and worker and starts them; Attach loads the settings, builds the page shown first
 * and decides whether the mouse needs them sent. A click on a profile changes the shared settings,
 * refreshes the pages and posts a request, which comes back through ForwardApplyRequest to the
 * worker's queue. Messages from the device side enter through HandleDeviceMessage.
 */
#include "WirelessPage.h"

#include "AfterFirstExpose.h"
#include "AppMessages.h"
#include "ShownWatch.h"

#include "device/DeviceMessages.h"
#include "model/MouseImage.h"
#include "model/SettingsStore.h"
#include "ui/WindowImplBase.h"

namespace mirab::app {

CWirelessPage::CWirelessPage(Options options)
    : options_(std::move(options)), status_([this] {
          // The link exists only from Init on, while status_ is built with the controller.
          if (link_) {
              link_->OnChargingTimer();
          }
      }) {
    dpiLevelTimer_.setSingleShot(true);
    // With an interval of 0 the timer fires once the events already waiting are handled, so
    // several levels reported in a burst are marked once.
    dpiLevelTimer_.setInterval(0);
    QObject::connect(&dpiLevelTimer_, &QTimer::timeout, [this] { MarkDpiLevel(); });
    SetHandler(QStringLiteral("click"), [this](ui::TNotifyUI& msg) { OnClick(msg); });
    SetHandler(QStringLiteral("selectchanged"),
               [this](ui::TNotifyUI& msg) { OnSelectChanged(msg); });
    SetHandler(QStringLiteral("timer"), [this](ui::TNotifyUI& msg) { status_.OnTimer(msg); });
}

CWirelessPage::~CWirelessPage() {
    // The worker may be sending through a link: it stops first.
    if (worker_) {
        worker_->Stop(stopWithin_);
    }
    if (link_) {
        link_->StopDeviceLink();
    }
}

void CWirelessPage::Init() {
    FindControls();
    shownWatch_ = std::make_unique<ShownWatch>(
        window_->GetWidget(), [this](bool shown) { status_.RunChargingAnimation(shown); });
    platform::WindowHandle& handle = *window_->GetHWND();
    link_ = std::make_unique<device::DeviceLink>(settings_, handle, *this, options_.link);
    worker_ = std::make_unique<device::ApplyWorker>(settings_, *link_, handle, options_.pause);
    // Both callbacks use worker_, so they are set once it exists and before the link starts. They
    // only post to its queue; the work itself is left to the worker.
    link_->SetReadyCallback([this] { worker_->Queue().Post(device::kResendMessage); });
    link_->SetReportCallback([this](std::uint32_t kind, std::uint32_t v) {
        worker_->Queue().Post(device::kMouseReportMessage, kind, static_cast<std::intptr_t>(v));
    });
    worker_->SetMouseImageFile(MouseImageFilePath());
    worker_->Start();
    link_->StartDeviceLink();
}

// The page shown first is built now; the others wait until the window is on the screen.
void CWirelessPage::Attach() {
    // Loaded before any page is built, as a page shows the settings it finds.
    LoadSettings(*settings_.Lock());
    if (tabSwitch_ && tabSwitch_->GetCurSel() >= 0 && tabSwitch_->GetCurSel() < kPageCount) {
        BuildPage(tabSwitch_->GetCurSel());
    }
    attached_ = true;
    for (int i = 0; i < kPageCount; ++i) {
        if (pageBuilt_[i]) {
            ReadyPage(i);
        }
    }
    const int current = settings_.Lock()->CurrentIndex();
    if (profileButtons_[current]) {
        profileButtons_[current]->Selected(true, true);
    }
    SendIfChangedMeanwhile();
}

// The settings the mouse last confirmed are those of the file unless something changed it
// while the program did not run (a restore, edits that a kill kept from the mouse): then
// every profile goes, as a reset's do. With nothing known yet, the mouse is taken to
// hold the file.
void CWirelessPage::SendIfChangedMeanwhile() {
    const auto confirmed = LoadMouseImage(MouseImageFilePath());
    // Either no confirmed image or a matching fingerprint ends here; only a known difference sends
    // all profiles.
    if (!confirmed || *confirmed == ImageFingerprint(*settings_.Snapshot())) {
        worker_->Queue().Post(device::kMouseHoldsSettingsMessage);
        return;
    }
    PostApply(kAllProfiles);
}

void CWirelessPage::OnClick(ui::TNotifyUI& msg) {
    const QString name = msg.pSender ? msg.pSender->GetName() : QString();
    if (name == QStringLiteral("wireless_import_profile_btn")) {
        ImportProfile();
    } else if (name == QStringLiteral("wireless_export_profile_btn")) {
        ExportProfile();
    } else if (name == QStringLiteral("wireless_reset_profile_btn")) {
        ResetProfiles();
    }
}

void CWirelessPage::OnSelectChanged(ui::TNotifyUI& msg) {
    for (int page = 0; page < static_cast<int>(pageButtons_.size()); ++page) {
        // The button is tested first: once the controls are gone it reads as null and would equal
        // a message's null sender.
        if (pageButtons_[page] && msg.pSender == pageButtons_[page].data()) {
            SwitchPage(page);
            return;
        }
    }
    for (int index = 0; index < static_cast<int>(profileButtons_.size()); ++index) {
        if (profileButtons_[index] && msg.pSender == profileButtons_[index].data()) {
            SwitchProfile(index);
            return;
        }
    }
}

void CWirelessPage::SwitchProfile(int index) {
    // The lock ends with this statement, before the pages and the listener run. The new index must
    // be in place by then, as they and the request work from the current profile.
    settings_.Lock()->currentProfile = index;
    RefreshPages();
    PostApply(kCurrentProfileOnly);
    ProfileChanged();
}

// Marks the button and tells the listener, but neither changes the settings nor posts a request;
// SwitchProfile does that. The listener runs even when the index has no button.
void CWirelessPage::SelectProfileButton(int index) {
    if (index >= 0 && index < static_cast<int>(profileButtons_.size()) && profileButtons_[index]) {
        profileButtons_[index]->Selected(true, false);
    }
    ProfileChanged();
}

void CWirelessPage::ProfileChanged() const {
    if (profileListener_) {
        profileListener_();
    }
}

void CWirelessPage::PostApply(std::intptr_t argument) {
    PostRequest(device::kApplyProfiles, argument);
}

void CWirelessPage::ForwardApplyRequest(std::uintptr_t code, std::intptr_t argument) {
    if (worker_) {
        worker_->Queue().Post(device::kApplyMessage, code, argument);
    }
}

bool CWirelessPage::HandleDeviceMessage(std::uint32_t id, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    // Answered before the link is asked, so it is handled with no link too.
    if (id == device::kUnsentMessage) {
        status_.ShowUnsent(wParam != 0);
        return true;
    }
    if (!link_ || !link_->HandleMessage({id, wParam, lParam})) {
        return false;
    }
    // The started callback runs after the link has handled the message, so it finds the link's
    // result in place, and before the remaining pages are set to be built.
    if (id == device::kLinkStartedMessage) {
        if (onStarted_) {
            onStarted_();
        }
        BuildOtherPagesSoon();
    }
    return true;
}

device::BatteryStatus CWirelessPage::GetBatteryStatus() const {
    // Either link being up is enough; before Init there is none and the mouse counts as not
    // linked.
    const bool linked = link_ && (link_->receiverLink() == device::kLinkUp ||
                                  link_->cableLink() == device::kLinkUp);
    return status_.GetBatteryStatus(linked);
}

} // namespace mirab::app
