#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What the library assumes of the mouse's HID interfaces (README.md beside this file).
namespace mirab::hid {

inline constexpr std::uint8_t kStatusReportId = 0x07;
inline constexpr std::size_t kStatusReportLength = 5;

// Usage pages 0xFF00..0xFFFF are vendor-defined: the mouse's configuration interface.
bool IsVendorUsagePage(unsigned usagePage);
// Whether a report descriptor declares a vendor-defined usage page.
bool DescribesVendorInterface(std::span<const std::uint8_t> descriptor);

// The status word of an input report: id 7, then the word in four bytes, low byte first.
std::optional<std::uint32_t> ParseStatusReport(std::span<const std::uint8_t> report);

} // namespace mirab::hid
