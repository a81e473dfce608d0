#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirab::sim {

enum class Link { kReceiver, kCable };

std::string_view LinkName(Link link);
std::optional<Link> ParseLink(std::string_view name);

using Rgb = std::array<std::uint8_t, 3>;

// One on-board profile as the reports last set it, in the reports' own bytes.
struct ProfileState {
    std::uint8_t dpiByte3 = 0;
    std::uint8_t dpiByte4 = 0;
    std::uint8_t dpiEnabled = 0;
    std::uint8_t dpiHigh = 0;
    std::array<std::uint8_t, 8> dpiCodes{};
    std::uint8_t dpiLevel = 1;
    std::array<Rgb, 8> dpiColours{};
    std::uint8_t lightMode = 0;
    std::uint8_t lightSpeed = 0;
    std::uint8_t lightBrightness = 0;
    Rgb lightColour{};
    std::uint8_t lightAux = 0;
    std::uint8_t lightDirection = 0;
    std::uint8_t pollingCode = 0;
    std::array<std::array<std::uint8_t, 3>, 24> buttons{};
};

// One macro as its report numbered and carried it.
struct MacroState {
    std::uint8_t runMode = 0;
    std::uint8_t fill = 0;
    std::uint8_t repeat = 0;
    std::string name;
    std::uint8_t pairCount = 0;
    std::vector<std::uint8_t> pairs;
};

// Everything the simulated mouse keeps. Numbers of profiles and DPI levels are the
// mouse's own, counted from 1.
struct MouseState {
    static constexpr int kProfiles = 5;

    std::array<bool, 2> plugged{true, false};
    bool awake = true;
    int battery = 8;
    int profile = 1;
    int failNext = 0;
    std::array<ProfileState, kProfiles> profiles{};
    std::map<int, MacroState> macros;

    bool IsPlugged(Link link) const { return plugged[static_cast<std::size_t>(link)]; }
    ProfileState& Current() { return profiles[static_cast<std::size_t>(profile - 1)]; }
    // The battery and sleep word (kind 0x4000) the mouse reports.
    std::uint32_t BatteryWord() const;

    // Takes what a feature report sets; reports it does not know, or too short for
    // their kind, change nothing.
    void ApplyReport(std::span<const std::uint8_t> report);

    // The whole state as one line of JSON.
    std::string ToJson() const;
};

} // namespace mirab::sim
