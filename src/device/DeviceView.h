#pragma once

#include <string_view>

namespace mirab::device {

// What the device events show. The page controller implements it with its controls
// ("wireless_sleep_label", "label_power", "progress_ms_1_power", the profile buttons,
// the pages); every call comes on the UI thread.
class DeviceView {
public:
    virtual ~DeviceView() = default;

    // "wireless_sleep_label".
    virtual void ShowSleepLabel(bool shown) = 0;

    // "label_power": a language text id ("charging_text") or plain text ("70%", "").
    virtual void SetPowerText(std::string_view text, bool languageText) = 0;

    // The battery level 1..10 that the mouse reported, before it is shown.
    virtual void ShowBatteryLevel(int /*level*/) {}

    // "progress_ms_1_power", 0..100.
    virtual void SetPowerProgress(int value) = 0;

    // Timer 53, 30 ms, on "progress_ms_1_power"; each tick calls
    // DeviceLink::OnChargingTimer.
    virtual void StartChargingTimer() = 0;
    virtual void StopChargingTimer() = 0;

    // The DPI page marks level 0..7 active.
    virtual void ShowCurrentDpiLevel(int level) = 0;

    // The lighting page shows the lighting mode 0..7 that the mouse reported.
    virtual void ShowLightingMode(int /*mode*/) {}

    // Selects "wireless_profile_%d_btn" of index 0..4 without raising its notification.
    virtual void SelectProfileButton(int index) = 0;

    // All pages show the current profile again.
    virtual void RefreshPages() = 0;
};

} // namespace mirab::device
