#include "HidapiDevice.h"

#include "MouseFormat.h"

#include <hidapi.h>
#include <string>

namespace mirab::hid {

namespace {

// The vendor interface when the device shows one, else its first interface.
std::string FindInterfacePath(DeviceId id) {
    hid_device_info* const list = hid_enumerate(id.vendor, id.product);
    std::string path;
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        if (info->path == nullptr) {
            continue;
        }
        if (IsVendorUsagePage(info->usage_page)) {
            path = info->path;
            break;
        }
        if (path.empty()) {
            path = info->path;
        }
    }
    hid_free_enumeration(list);
    return path;
}

hid_device* OpenInterface(DeviceId id) {
    const std::string path = FindInterfacePath(id);
    return path.empty() ? nullptr : hid_open_path(path.c_str());
}

} // namespace

// A failed search leaves its error text in hidapi's static data, which would be lost
// when the library is unloaded; on the hidraw backend hid_exit frees just that text.
std::unique_ptr<HidapiDevice> HidapiDevice::Open(DeviceId id) {
    if (!id.IsSet() || hid_init() != 0) {
        return nullptr;
    }
    hid_device* const device = OpenInterface(id);
    if (device == nullptr) {
        hid_exit();
        return nullptr;
    }
    return std::unique_ptr<HidapiDevice>(new HidapiDevice(device));
}

HidapiDevice::~HidapiDevice() {
    hid_close(device_);
}

bool HidapiDevice::SetFeature(std::span<const std::uint8_t> report) {
    return hid_send_feature_report(device_, report.data(), report.size()) > 0;
}

int HidapiDevice::GetFeature(std::span<std::uint8_t> report) {
    const int read = hid_get_feature_report(device_, report.data(), report.size());
    return read > 0 ? read : 0;
}

} // namespace mirab::hid
