#pragma once

#include "model/KeyboardLayout.h"

namespace mirab::keyboard {

// The US layout: every key sits where the key table puts it. Used when no display
// tells us better.
class UsKeyboardLayout final : public KeyboardLayout {
public:
    std::int32_t ScanCodeOf(std::int32_t virtualKey) const override;
};

} // namespace mirab::keyboard
