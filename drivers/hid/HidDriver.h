#pragma once

#include "DeviceId.h"
#include "EventPoster.h"
#include "FeatureDevice.h"
#include "MonitorThread.h"

#include <memory>
#include <mutex>

namespace mirab::hid {

// The state behind the seven entry points of one driver library. Every operation may
// be called in any order, more than once, and from any thread.
class HidDriver {
public:
    ~HidDriver();

    bool SetIds(std::int32_t vendor, std::int32_t product);
    bool OpenMonitor(const MirabWindowHandle* window, std::int32_t statusMessage,
                     std::int32_t arrivalMessage);
    void CloseMonitor();
    bool OpenDevice();
    void CloseDevice();
    bool SetFeature(const std::uint8_t* report, std::int32_t length);
    int GetFeature(std::uint8_t* report, std::int32_t length);

private:
    DeviceId Ids();
    void CloseDeviceLocked();

    std::mutex idsMutex_;
    DeviceId ids_;

    std::mutex monitorMutex_;
    MonitorThread monitor_;

    std::mutex deviceMutex_;
    std::unique_ptr<FeatureDevice> device_;

    EventPoster poster_;
};

// The one driver of this library.
HidDriver& Driver();

} // namespace mirab::hid
