#pragma once

#include "SettingsReports.h"

#include <cstdint>

namespace mirab::device {

// What the pages ask for: code in wParam, argument in lParam of the request messages.
struct ApplyRequest {
    std::int32_t code;
    std::int32_t argument;
};

inline constexpr std::int32_t kApplyProfiles = 0; // argument 1 all, 2 current, else none
inline constexpr std::int32_t kApplyButtons = 1;
inline constexpr std::int32_t kApplyDpi = 2; // argument: profile index
inline constexpr std::int32_t kApplyLighting = 3;
inline constexpr std::int32_t kApplyPollingRate = 4;

inline constexpr std::int32_t kResetArgument = 1;
inline constexpr std::int32_t kImportArgument = 2;

// Sends what the request stands for, then always the profile report.
void SendApplyReports(SettingsReports& reports, const SettingsBlock& block, ApplyRequest request);

// How many reports SendApplyReports sends for the request, sending none.
int CountApplyReports(const SettingsBlock& block, ApplyRequest request);

} // namespace mirab::device
