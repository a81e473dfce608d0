#pragma once

#include <cstdint>

namespace mirab::ui {

// Stored colours are bytes R, G, B, 0 (0x00BBGGRR); the controls take 0xAARRGGBB.
constexpr std::uint32_t ToDisplayColour(std::uint32_t stored) {
    const std::uint32_t r = stored & 0xFF;
    const std::uint32_t g = (stored >> 8) & 0xFF;
    const std::uint32_t b = (stored >> 16) & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

constexpr std::uint32_t ToStoredColour(std::uint32_t display) {
    const std::uint32_t r = (display >> 16) & 0xFF;
    const std::uint32_t g = (display >> 8) & 0xFF;
    const std::uint32_t b = display & 0xFF;
    return r | g << 8 | b << 16;
}

static_assert(ToDisplayColour(0x000080FF) == 0xFFFF8000);
static_assert(ToStoredColour(0xFFFF0000) == 0x000000FF);

} // namespace mirab::ui
