#pragma once

#include "DeviceId.h"
#include "FeatureDevice.h"

#include <memory>

struct hid_device_;

namespace mirab::hid {

// The mouse's vendor interface opened through hidapi (hidraw).
class HidapiDevice final : public FeatureDevice {
public:
    // Null when no such device is attached or it cannot be opened.
    static std::unique_ptr<HidapiDevice> Open(DeviceId id);
    ~HidapiDevice() override;

    bool SetFeature(std::span<const std::uint8_t> report) override;
    int GetFeature(std::span<std::uint8_t> report) override;
    std::optional<std::uint32_t> OpeningStatus() const override { return std::nullopt; }

private:
    explicit HidapiDevice(hid_device_* device) : device_(device) {}

    hid_device_* device_;
};

} // namespace mirab::hid
