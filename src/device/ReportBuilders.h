#pragma once

#include "MouseProtocol.h"

#include "model/SettingsBlock.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirab::device {

// Bytes 29..128 of a macro report hold at most this many pairs.
inline constexpr int kMaxMacroPairs = 50;

// Sensor code of (index + 1) × 100 CPI.
extern const std::array<std::uint8_t, 50> DpiLevelCodeTable;

// The macro number that the button report sends for each profile and button position.
using MacroSlots = std::array<std::array<std::uint8_t, kButtonCount>, kProfileCount>;

// Each report exactly as long as the device expects; p is the profile index 0..4.
using Report = std::vector<std::uint8_t>;

Report BuildDpiReport(const ProfileRecord& profile, int p);
Report BuildLightingReport(const ProfileRecord& profile, int p);
Report BuildPollingRateReport(const ProfileRecord& profile, int p);
Report BuildButtonReport(const ProfileRecord& profile, int p,
                         const std::array<std::uint8_t, kButtonCount>& slots);
// n is the macro number; the name is encoded in codePage (an iconv name).
Report BuildMacroReport(const ButtonEntry& entry, int n, std::string_view codePage);
Report BuildProfileReport(const SettingsBlock& block);

} // namespace mirab::device
