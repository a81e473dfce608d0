#pragma once

#include "mirab_hid_driver.h"

#include <string>

namespace mirab::test {

// One driver library loaded from the build's bin folder, as the program loads it.
// Unloading closes its device and monitor first, as the program does.
class DriverLibrary {
public:
    explicit DriverLibrary(const std::string& fileName);
    ~DriverLibrary();
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }

    Set_VIDPID_Fn setVidPid = nullptr;
    Open_DevMonitor_Fn openDevMonitor = nullptr;
    Close_DevMonitor_Fn closeDevMonitor = nullptr;
    Open_FeatureDevice_Fn openFeatureDevice = nullptr;
    Close_FeatureDevice_Fn closeFeatureDevice = nullptr;
    SetFeature_Fn setFeature = nullptr;
    GetFeature_Fn getFeature = nullptr;

private:
    void* handle_ = nullptr;
};

} // namespace mirab::test
