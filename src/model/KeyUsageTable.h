#pragma once

#include "KeyboardLayout.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace mirab {

struct KeyUsageRow {
    std::int32_t virtualKey;
    std::int32_t usage;    // HID keyboard usage, or a macro mouse-button code
    std::int32_t scanCode; // on the US layout; 0 where the key needs no translation
};

inline constexpr int kKeyUsageRowCount = 111;

// In search order: the first row with a matching value wins.
extern const std::array<KeyUsageRow, kKeyUsageRowCount> KeyUsageTable;

// The first row for the virtual key; none when the table has no row for it.
const KeyUsageRow* FindKeyRow(std::int32_t virtualKey);

struct UsageLookup {
    bool found;
    std::int32_t usage; // 0 when not found
};

// Character keys follow the physical position the layout gives them, because the
// device sends usages by position.
UsageLookup VirtualKeyToUsage(std::int32_t virtualKey, const KeyboardLayout& layout);

// The language text id of the key's name; empty for a usage without a name.
std::u16string_view UsageTextId(std::int32_t usage);

} // namespace mirab
