// The controller's changes that callers outside the window ask for (the session bus, the
// tray menu): each is what the click that makes it does on its page, for pages that may
// be hidden or not built yet.
#include "WirelessPage.h"

#include "AppMessages.h"

#include "device/ApplyRequest.h"
#include "device/DeviceMessages.h"
#include "ui/WindowImplBase.h"

namespace mirab::app {

std::string CWirelessPage::ActiveLink() const {
    if (!link_) {
        return {};
    }
    // The worker sends through the cable while it is up.
    if (link_->cableLink() == device::kLinkUp) {
        return "cable";
    }
    return link_->receiverLink() == device::kLinkUp ? "receiver" : "";
}

void CWirelessPage::PostRequest(std::int32_t code, std::intptr_t argument) {
    window_->PostMessage(device::kAppRequestMessage, static_cast<std::uintptr_t>(code), argument);
}

void CWirelessPage::ChooseProfile(int index) {
    SelectProfileButton(index);
    SwitchProfile(index);
}

// As a click on the level's number on the DPI page.
void CWirelessPage::ChooseDpiLevel(int level) {
    int profile = 0;
    {
        const auto block = settings_.Lock();
        block->Current().currentDpiLevel = level;
        profile = block->CurrentIndex();
    }
    if (auto* page = DpiPage()) {
        page->ShowCurrentDpiLevel(level);
    }
    PostRequest(device::kApplyDpi, profile);
}

// As a release of the level's slider, for any profile.
void CWirelessPage::SetDpiValue(int profile, int level, std::int32_t value) {
    settings_.Lock()->profiles[profile].dpiValues[level] = value;
    RefreshPage(kDpiPage);
    PostRequest(device::kApplyDpi, profile);
}

void CWirelessPage::ChoosePollingRate(int index) {
    int profile = 0;
    {
        const auto block = settings_.Lock();
        block->Current().pollingRateIndex = index;
        profile = block->CurrentIndex();
    }
    RefreshPage(kDpiPage);
    PostRequest(device::kApplyPollingRate, profile);
}

void CWirelessPage::SetLighting(const LightingChange& change) {
    int profile = 0;
    {
        const auto block = settings_.Lock();
        ApplyLighting(change, block->Current());
        profile = block->CurrentIndex();
    }
    RefreshPage(kLightPage);
    PostRequest(device::kApplyLighting, profile);
}

// As Apply on the button page.
void CWirelessPage::StoreButton(int profile, int button, const ButtonEntry& entry) {
    settings_.Lock()->profiles[profile].buttons[button] = entry;
    RefreshPage(kButtonPage);
    PostRequest(device::kApplyButtons, 0);
}

} // namespace mirab::app
