#pragma once

#include "FakeDriverHarness.h"
#include "TempDataDir.h"

#include "device/DeviceLink.h"
#include "device/SharedSettings.h"
#include "platform/DynamicLibrary.h"
#include "platform/WindowHandle.h"

#include <gtest/gtest.h>

#include <chrono>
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
    explicit DeviceFixture(const std::filesystem::path& folder = FakeDriverFolder(),
                           std::chrono::milliseconds arrivalDelay = std::chrono::milliseconds(0));
    ~DeviceFixture() override;

    // Sets both fakes up (what Open_FeatureDevice returns), starts the link and waits
    // until its start has come back.
    void Start(std::int32_t cableOpen, std::int32_t receiverOpen);
    // Hands the main window's messages to the device link until the link thread has
    // nothing left to do; returns the other messages posted since the last call.
    std::vector<platform::Message> Drain();
    // What is not the device link's (kept for Drain unless a test takes it).
    virtual void OnOtherMessage(const platform::Message& message) { held_.push_back(message); }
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

private:
    void Settle();
    std::vector<platform::Message> held_;
};

} // namespace mirab::test
