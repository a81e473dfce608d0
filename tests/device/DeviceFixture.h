#pragma once

#include "FakeDriverHarness.h"
#include "TempDataDir.h"

#include "device/DeviceLink.h"
#include "device/SharedSettings.h"
#include "platform/DynamicLibrary.h"
#include "platform/WindowHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mirab::test {

// The device view as a list of what was shown, one line per call.
class RecordingView : public device::DeviceView {
public:
    std::vector<std::string> shown;
    void ShowSleepLabel(bool visible) override;
    void SetPowerText(std::string_view text, bool languageText) override;
    void SetPowerProgress(int value) override;
    void StartChargingTimer() override;
    void StopChargingTimer() override;
    void ShowCurrentDpiLevel(int level) override;
    void ShowLightingMode(int mode) override;
    void SelectProfileButton(int index) override;
    void RefreshPages() override;
};

// Factory settings, the fake drivers, a main window whose messages the test collects,
// and the device link bound to the fakes (arrival delay 0).
class DeviceFixture : public ::testing::Test {
protected:
    explicit DeviceFixture(const std::filesystem::path& folder = FakeDriverFolder());

    // Sets both fakes up (what Open_FeatureDevice returns) and starts the link.
    void Start(std::int32_t cableOpen, std::int32_t receiverOpen);
    // Hands the main window's messages to the device link; returns the others.
    std::vector<platform::Message> Drain();
    // Unlocked access: only while no worker runs.
    ProfileRecord& Profile(int p) { return settings.Lock()->profiles[p]; }
    bool Saved() const { return std::filesystem::exists(dir.SettingsFile()); }
    // Config_1.data holds exactly the block as it is now.
    bool SavedFileIsCurrent() const;

    TempDataDir dir;
    device::SharedSettings settings;
    platform::WindowHandle mainWindow;
    RecordingView view;
    DriverLog log;
    FakeDrivers drivers;
    device::DeviceLink link;
};

} // namespace mirab::test
