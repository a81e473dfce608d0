#pragma once

#include "model/SettingsBlock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirab::app {

// Names from callers are taken without regard to the case of their ASCII letters.
bool SameLetters(std::string_view a, std::string_view b);

// The checks of what a caller from outside the window (the session bus) gives. Each
// returns an empty text when the value is fine, else what is wrong with it, written for
// the caller to read; a refused value changes nothing.
std::string CheckProfileNumber(std::int32_t number);  // 1..5
std::string CheckDpiLevelNumber(std::int32_t number); // 1..8
std::string CheckButtonNumber(std::int32_t number);   // 1..24

// A DPI as the pages show it (100..9900 in steps of 100, and 12000 for the top level) in
// the stored units; 0 when the mouse has no such level.
std::int32_t StoredDpi(std::int32_t dpi);
std::string CheckDpi(std::int32_t dpi);
// A stored value as the pages show it.
std::int32_t ShownDpi(std::int32_t stored);

// The polling-rate choice of the DPI page for a rate in Hz; -1 when it has none.
std::int32_t PollingRateIndex(std::int32_t hz);
std::string CheckPollingRate(std::int32_t hz);
// What the mouse is sent for a stored choice.
std::int32_t PollingRateHz(std::int32_t index);

// The lighting modes by name, in mode order: "off", "steady", "breathing", ...
std::string_view LightingModeName(std::int32_t mode);  // empty outside 0..8
std::int32_t LightingModeIndex(std::string_view name); // -1 for an unknown name

// A brightness, speed or colour of kKeep leaves the profile's own.
inline constexpr std::int32_t kKeep = -1;
inline constexpr std::uint32_t kKeepColour = 0xFFFFFFFF;

struct LightingChange {
    std::string_view mode;
    std::int32_t brightness = kKeep; // 1..8
    std::int32_t speed = kKeep;      // 0..9
    std::uint32_t rgb = kKeepColour; // 0xRRGGBB
    bool reverse = false;
};
std::string CheckLighting(const LightingChange& change);
// The change, once checked, as the lighting page would store it.
void ApplyLighting(const LightingChange& change, ProfileRecord& profile);

} // namespace mirab::app
