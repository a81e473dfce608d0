#pragma once

#include "DeviceId.h"
#include "FeatureDevice.h"
#include "LineChannel.h"

#include <memory>
#include <string>

namespace mirab::hid {

// One link of the simulated mouse opened for feature reports: each report is one
// request answered by the simulator.
class SimDevice final : public FeatureDevice {
public:
    // Null when the link is unplugged or the simulator does not answer.
    static std::unique_ptr<SimDevice> Open(const std::string& socketPath, DeviceId id);

    bool SetFeature(std::span<const std::uint8_t> report) override;
    int GetFeature(std::span<std::uint8_t> report) override;
    std::optional<std::uint32_t> OpeningStatus() const override { return openingStatus_; }

private:
    SimDevice(LineChannel channel, std::uint32_t openingStatus);

    LineChannel channel_;
    std::uint32_t openingStatus_;
};

} // namespace mirab::hid
