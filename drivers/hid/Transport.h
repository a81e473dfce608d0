#pragma once

#include "DeviceId.h"
#include "DeviceWatch.h"
#include "FeatureDevice.h"

#include <memory>

namespace mirab::hid {

// The simulated mouse when MIRAB_SIM_SOCKET names its socket, else the real one through
// hidapi and udev. Chosen anew each time the device or the monitor opens.
std::unique_ptr<FeatureDevice> OpenFeatureDevice(DeviceId id);
std::unique_ptr<DeviceWatch> StartDeviceWatch(DeviceId id);

} // namespace mirab::hid
