#pragma once

#include <cstdint>

namespace mirab::device {

// Posted to the main window by the device events (wParam 0).
inline constexpr std::uint32_t kLinkChangedMessage = 1128;   // lParam 0
inline constexpr std::uint32_t kDpiNoticeMessage = 1129;     // lParam: DPI in units of 100
inline constexpr std::uint32_t kProfileNoticeMessage = 1130; // lParam: profile index

// Posted to the main window by the driver libraries.
inline constexpr std::uint32_t kReceiverStatusMessage = 1329;
inline constexpr std::uint32_t kReceiverArrivalMessage = 1330;
inline constexpr std::uint32_t kCableStatusMessage = 1331;
inline constexpr std::uint32_t kCableArrivalMessage = 1332;

// Pages and the page controller post (code, argument) to the main window, which
// forwards it to the worker's queue as kApplyMessage with the same parameters.
inline constexpr std::uint32_t kAppRequestMessage = 1333;
inline constexpr std::uint32_t kApplyMessage = 1648;

// Posted by the worker to the main window: wParam 1 shows "apply_ring", 0 hides it.
inline constexpr std::uint32_t kApplyRingMessage = 1334;

// Posted by the link thread to the main window, which hands them to the device link.
inline constexpr std::uint32_t kLinkStartedMessage =
    1335; // wParam: bit 0 cable, bit 1 receiver opened
inline constexpr std::uint32_t kLinkOpenedMessage = 1336; // wParam: link, lParam: its generation

// Posted by the worker to the main window: wParam 1 while some apply request has not
// reached the mouse, 0 once all have.
inline constexpr std::uint32_t kUnsentMessage = 1337;

// Posted to the worker's queue when the mouse becomes ready: what did not reach it goes now.
inline constexpr std::uint32_t kResendMessage = 1649;

// Posted to the worker's queue so that it knows what the mouse holds: a change the mouse
// reported by itself (wParam: kind, lParam: value of the status word), or, at start,
// that the mouse holds the settings as loaded.
inline constexpr std::uint32_t kMouseReportMessage = 1650;
inline constexpr std::uint32_t kMouseHoldsSettingsMessage = 1651;

} // namespace mirab::device
