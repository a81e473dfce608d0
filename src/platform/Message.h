#pragma once

#include <cstdint>

namespace mirab::platform {

// A numbered window or thread message, as posted between threads and libraries.
struct Message {
    std::uint32_t id;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

inline constexpr std::uint32_t kQuitMessage = 0x0012;
inline constexpr std::uint32_t kTimerMessage = 275;

} // namespace mirab::platform
