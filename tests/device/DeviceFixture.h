#pragma once

#include "FakeDriver.h"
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

struct DriverCall {
    int link;
    std::string call;
    std::vector<std::int32_t> args;
    std::vector<std::uint8_t> bytes;

    bool operator==(const DriverCall&) const = default;
};

// Every call the fake libraries saw, in order, from whichever thread made it.
class DriverLog {
public:
    static void Record(void* context, int link, const char* call, const std::int32_t* args,
                       int argCount, const std::uint8_t* bytes, std::int32_t length);
    std::vector<DriverCall> Calls() const;
    // The reports sent, with the link that carried each.
    std::vector<DriverCall> Sent() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<DriverCall> calls_;
};

// Holds the fake libraries open so that they can be set up before the device link
// binds them; the link then gets the same instances.
class FakeDrivers {
public:
    explicit FakeDrivers(const std::filesystem::path& folder);
    bool Loaded(int link) const { return libraries_[link - 1].IsOpen(); }
    void Setup(int link, DriverLog& log, std::int32_t openResult, std::int32_t sendResult = 1);
    void PostStatus(int link, std::uint32_t status);
    void PostArrival(int link, std::uintptr_t flag);

private:
    platform::DynamicLibrary libraries_[2];
};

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
    void SelectProfileButton(int index) override;
    void RefreshPages() override;
};

std::filesystem::path FakeDriverFolder();        // both fake libraries
std::filesystem::path PartialFakeDriverFolder(); // only link 1, without SetFeature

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
