#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The words spoken between the driver libraries and the simulated mouse over its socket
// (tools/sim/README.md describes the exchange).
namespace mirab::hid::sim {

inline constexpr std::string_view kWatch = "watch";
inline constexpr std::string_view kOpen = "open";
inline constexpr std::string_view kFeature = "feature";
inline constexpr std::string_view kPlugged = "plugged";
inline constexpr std::string_view kUnplugged = "unplugged";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kFail = "fail";
inline constexpr std::string_view kError = "error";

inline constexpr std::string_view kReceiver = "receiver";
inline constexpr std::string_view kCable = "cable";

inline constexpr std::size_t kMaxReport = 129;

// Lower-case hex, two digits a byte.
std::string ToHex(std::span<const std::uint8_t> bytes);
// Refuses odd lengths, non-hex digits and more than kMaxReport bytes.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text);

// A status word as exactly eight hex digits.
std::string FormatWord(std::uint32_t word);
std::optional<std::uint32_t> ParseWord(std::string_view text);

// Splits "verb rest" at the first space; rest is empty when there is none.
std::pair<std::string_view, std::string_view> SplitVerb(std::string_view line);

} // namespace mirab::hid::sim
