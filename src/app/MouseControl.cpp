/*
 * Turns requests into calls on the window's wireless page, which gives access to the settings and
 * the battery state. Indexes come in counted from 0, while State() and the error texts count from
 * 1. They are used as they come, so the caller must keep them in range. Methods that return a
 * string report a failure in it, and an empty string means success.
 */
#include "MouseControl.h"

#include "AppMessages.h"
#include "ButtonFunctionName.h"
#include "MainWnd.h"

#include "device/DeviceMessages.h"

namespace mirab::app {

ControlState MouseControl::State() const {
    CWirelessPage& page = window_.Page();
    const device::BatteryStatus battery = page.GetBatteryStatus();
    ControlState state;
    state.connected = battery.linked;
    state.link = page.ActiveLink();
    // Level 7 becomes 70; level 0 or a mouse that is not linked becomes -1, so that it is not
    // taken for an empty battery.
    state.battery = battery.linked && battery.level > 0 ? battery.level * 10 : -1;
    state.charging = battery.charging;
    state.asleep = battery.asleep;
    // Held until the return, so that the profile reference stays valid while its values are copied
    // out.
    const auto block = page.Settings().Lock();
    const ProfileRecord& profile = block->Current();
    state.currentProfile = block->CurrentIndex() + 1;
    state.dpiLevel = profile.currentDpiLevel + 1;
    for (int i = 0; i < kDpiLevelCount; ++i) {
        state.dpi[static_cast<std::size_t>(i)] = ShownDpi(profile.dpiValues[i]);
    }
    state.pollingRate = PollingRateHz(profile.pollingRateIndex);
    state.lightingMode = std::string(LightingModeName(profile.lightMode));
    return state;
}

void MouseControl::SetProfile(int index) {
    window_.Page().ChooseProfile(index);
    window_.PostMessage(device::kProfileNoticeMessage, 0, index);
}

void MouseControl::SetDpiLevel(int level) {
    CWirelessPage& page = window_.Page();
    page.ChooseDpiLevel(level);
    // Read after the level is chosen; the lock is a temporary and is gone before the message is
    // posted.
    const std::int32_t value = page.Settings().Lock()->Current().dpiValues[level];
    window_.PostMessage(device::kDpiNoticeMessage, 0, value);
}

void MouseControl::SetDpi(int profile, int level, std::int32_t stored) {
    window_.Page().SetDpiValue(profile, level, stored);
}

void MouseControl::SetPollingRate(int index) {
    window_.Page().ChoosePollingRate(index);
}

void MouseControl::SetLighting(const LightingChange& change) {
    window_.Page().SetLighting(change);
}

std::string MouseControl::SetButton(int profile, int button, std::string_view function) {
    CWirelessPage& page = window_.Page();
    // This is a copy: a refused function leaves the stored button as it was, because only
    // StoreButton() below writes the entry back.
    ButtonEntry entry = page.Settings().Lock()->profiles[profile].buttons[button];
    if (std::string problem = AssignButtonFunction(entry, button, function, window_.Macros());
        !problem.empty()) {
        return problem;
    }
    // The check needs the finished entry, so it comes after the assignment and before anything is
    // stored.
    if (TakesLastLeftClick(page.Settings().Lock()->profiles[profile], button, entry)) {
        return "button " + std::to_string(button + 1) + " is the only left click of profile " +
               std::to_string(profile + 1) + " and keeps it";
    }
    page.StoreButton(profile, button, entry);
    return {};
}

std::string MouseControl::ImportProfile(const std::filesystem::path& file) {
    switch (window_.Page().ImportProfileFile(file)) {
    case ProfileFileResult::Unreadable:
        return "cannot read " + file.string();
    case ProfileFileResult::WrongSize:
        return file.string() + " is not a profile file (" + std::to_string(sizeof(ProfileRecord)) +
               " bytes)";
    case ProfileFileResult::Ok:
        break;
    }
    return {};
}

std::string MouseControl::ExportProfile(const std::filesystem::path& file) {
    return window_.Page().ExportProfileFile(file) ? std::string() : "cannot write " + file.string();
}

void MouseControl::ResetProfiles() {
    window_.Page().ResetProfiles();
}

// As a second start asks: the caller has its answer before any warning opens.
void MouseControl::Show() {
    window_.PostMessage(kShowInstanceMessage);
}

} // namespace mirab::app
