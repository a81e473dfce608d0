#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace mirab::hid {

// An open device that takes feature reports; closed when destroyed.
class FeatureDevice {
public:
    virtual ~FeatureDevice() = default;

    virtual bool SetFeature(std::span<const std::uint8_t> report) = 0;
    // The number of bytes read into report, 0 on failure.
    virtual int GetFeature(std::span<std::uint8_t> report) = 0;
    // A status word the device reported while it was opened, if any.
    virtual std::optional<std::uint32_t> OpeningStatus() const = 0;
};

} // namespace mirab::hid
