#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mirab {

using FunctionCode = std::uint8_t;

// The device's function number followed by its two parameters.
using DeviceBytes = std::array<std::uint8_t, 3>;

struct FunctionRow {
    FunctionCode code;
    std::u16string_view textId; // empty: the label stays empty (keys and macros have their own)
    bool hasDeviceBytes;
    DeviceBytes deviceBytes;
};

inline constexpr int kFunctionRowCount = 64;

// Sorted by code; the codes without device bytes are known only by their text.
extern const std::array<FunctionRow, kFunctionRowCount> FunctionTable;

// None when the code has no row.
const FunctionRow* FindFunction(FunctionCode code);

// 0, 0, 0 for a code without device bytes.
DeviceBytes FunctionDeviceBytes(FunctionCode code);

} // namespace mirab
