#pragma once

#include "platform/DynamicLibrary.h"

#include "mirab_hid_driver.h"

#include <filesystem>

namespace mirab::device {

// One driver library and its seven entry points, bound by name. Whatever the library
// lacks stays unbound and calling it does nothing (results 0), so a missing library
// simply means a link that is never up.
// The driver library of a link (1 the receiver, 2 the cable): "hiddriver_N" in the
// system's library file form.
std::filesystem::path DriverFileName(int link);

class HidDriverApi {
public:
    // Binds what the file offers; false when it cannot be loaded at all.
    bool Load(const std::filesystem::path& file);
    void Unload();

    std::int32_t Set_VIDPID(std::int32_t vendorId, std::int32_t productId) const;
    std::int32_t Open_DevMonitor(const MirabWindowHandle* window, std::int32_t statusMessage,
                                 std::int32_t arrivalMessage) const;
    std::int32_t Close_DevMonitor() const;
    std::int32_t Open_FeatureDevice() const;
    std::int32_t Close_FeatureDevice() const;
    std::int32_t SetFeature(const std::uint8_t* report, std::int32_t length) const;

private:
    platform::DynamicLibrary module_;
    Set_VIDPID_Fn setVidPid_ = nullptr;
    Open_DevMonitor_Fn openDevMonitor_ = nullptr;
    Close_DevMonitor_Fn closeDevMonitor_ = nullptr;
    Open_FeatureDevice_Fn openFeatureDevice_ = nullptr;
    Close_FeatureDevice_Fn closeFeatureDevice_ = nullptr;
    SetFeature_Fn setFeature_ = nullptr;
    GetFeature_Fn getFeature_ = nullptr; // bound like the others, never called
};

} // namespace mirab::device
