#pragma once

#include <cstdint>

namespace mirab::app {

inline constexpr std::uint32_t kShowInstanceMessage = 1037; // from a second start
inline constexpr std::uint32_t kHookEventMessage = 1034;
inline constexpr std::uint32_t kIgnoredMessage = 5121;

inline constexpr std::uint32_t kNoticeTimer = 52;
inline constexpr int kNoticeMs = 2000;

// The arguments of the profile apply requests (code 0) the controller posts as message 1333.
inline constexpr std::intptr_t kCurrentProfileOnly = 0;
inline constexpr std::intptr_t kAllProfiles = 1;
inline constexpr std::intptr_t kProfileAndButtons = 2;

} // namespace mirab::app
