#pragma once

#include <cstdint>

namespace mirab {

// The current keyboard layout's answer to "which physical key does this virtual key
// sit on". Provided by the platform layer so that the model stays free of it.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The PC scan code (set 1) of the key, 0 when the layout has no such key.
    virtual std::int32_t ScanCodeOf(std::int32_t virtualKey) const = 0;
};

} // namespace mirab
