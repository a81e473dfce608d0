#pragma once

#include <cstdint>

namespace mirab::hid {

// The vendor and product id given to Set_VIDPID.
struct DeviceId {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;

    bool IsSet() const { return vendor != 0 || product != 0; }
};

} // namespace mirab::hid
