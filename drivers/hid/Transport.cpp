#include "Transport.h"

#include "HidapiDevice.h"
#include "SimConnection.h"
#include "SimDevice.h"
#include "SimWatch.h"
#include "UdevWatch.h"

namespace mirab::hid {

std::unique_ptr<FeatureDevice> OpenFeatureDevice(DeviceId id) {
    if (const std::string path = SimSocketPath(); !path.empty()) {
        return SimDevice::Open(path, id);
    }
    return HidapiDevice::Open(id);
}

// The socket path is read here, on the caller's thread: the environment is not for
// the monitor thread to read.
std::unique_ptr<DeviceWatch> StartDeviceWatch(DeviceId id) {
    if (std::string path = SimSocketPath(); !path.empty()) {
        return std::make_unique<SimWatch>(std::move(path), id);
    }
    return UdevWatch::Start(id);
}

} // namespace mirab::hid
