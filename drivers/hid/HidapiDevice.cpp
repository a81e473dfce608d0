#include "HidapiDevice.h"

#include "MouseFormat.h"

#include <hidapi.h>
#include <mutex>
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

} // namespace

std::unique_ptr<HidapiDevice> HidapiDevice::Open(DeviceId id) {
    static std::once_flag initialised;
    static int initResult = -1;
    std::call_once(initialised, [] { initResult = hid_init(); });
    if (initResult != 0 || !id.IsSet()) {
        return nullptr;
    }
    const std::string path = FindInterfacePath(id);
    if (path.empty()) {
        return nullptr;
    }
    hid_device* const device = hid_open_path(path.c_str());
    if (device == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<HidapiDevice>(new HidapiDevice(device));
}

HidapiDevice::~HidapiDevice() { hid_close(device_); }

bool HidapiDevice::SetFeature(std::span<const std::uint8_t> report) {
    return hid_send_feature_report(device_, report.data(), report.size()) > 0;
}

int HidapiDevice::GetFeature(std::span<std::uint8_t> report) {
    const int read = hid_get_feature_report(device_, report.data(), report.size());
    return read > 0 ? read : 0;
}

} // namespace mirab::hid
