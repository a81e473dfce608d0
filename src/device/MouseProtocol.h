#pragma once

#include <cstdint>

// What the mouse and the program say to each other: its ids, the feature reports it
// takes and the status words it reports. Shared by the device link, the simulated mouse
// and the tests.
namespace mirab::device {

inline constexpr std::int32_t kMirabVendorId = 0x1D57;
inline constexpr std::int32_t kReceiverProductId = 0xFA60;
inline constexpr std::int32_t kCableProductId = 0xFA61;

inline constexpr std::uint8_t kDpiReportId = 4;
inline constexpr std::uint8_t kLightingReportId = 5;
inline constexpr std::uint8_t kPollingRateReportId = 6;
inline constexpr std::uint8_t kButtonReportId = 8;
inline constexpr std::uint8_t kMacroReportId = 9;
inline constexpr std::uint8_t kProfileReportId = 12;

inline constexpr int kDpiReportLength = 50;
inline constexpr int kLightingReportLength = 13;
inline constexpr int kPollingRateReportLength = 9;
inline constexpr int kButtonReportLength = 77;
inline constexpr int kMacroReportLength = 129;
inline constexpr int kProfileReportLength = 4;

// Status words: kind in the high 16 bits, value in the low 16.
inline constexpr std::uint32_t kLinkChangeKind = 0x7F00;
inline constexpr std::uint32_t kDpiLevelKind = 0x1000;
inline constexpr std::uint32_t kPollingRateKind = 0x2000;
inline constexpr std::uint32_t kSleepBatteryKind = 0x4000;
inline constexpr std::uint32_t kLightingModeKind = 0x7000;
inline constexpr std::uint32_t kProfileKind = 0x8000;

constexpr std::uint32_t MakeStatusWord(std::uint32_t kind, std::uint32_t value) {
    return kind << 16 | (value & 0xFFFF);
}

} // namespace mirab::device
