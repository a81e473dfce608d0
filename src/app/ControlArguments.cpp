/*
 * Checks the values callers give in shown units (DPI, Hz, mode names, 0xRRGGBB) and converts them
 * to the stored ones and back. The checks for DPI, polling rate and mode call the converters
 * themselves, so a value passes exactly when it can be converted. ApplyLighting checks nothing:
 * CheckLighting must have accepted the change before, or an unknown mode would be stored as -1.
 */
#include "ControlArguments.h"

#include "model/DisplayText.h"
#include "model/SettingsBlock.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mirab::app {

namespace {

constexpr std::int32_t kDpiStep = 100;
constexpr std::int32_t kLowestDpi = 100;
constexpr std::int32_t kHighestStepDpi = 9900;
// The slider's top value, which DpiShownValue labels apart from the rule.
constexpr std::int32_t kTopStored = 100;

constexpr std::array<std::int32_t, 4> kPollingRates{125, 250, 500, 1000};
// What the polling-rate report sends for a stored choice it does not know.
constexpr std::int32_t kOtherPollingIndex = 2;

constexpr std::array<std::string_view, 9> kLightingModes{
    "off", "steady", "breathing", "colour-cycle", "wave", "neon", "reactive", "rain", "flicker"};

constexpr std::int32_t kMinBrightness = 1;
constexpr std::int32_t kMaxBrightness = 8;
constexpr std::int32_t kMinSpeed = 0;
constexpr std::int32_t kMaxSpeed = 9;
constexpr std::uint32_t kMaxRgb = 0xFFFFFF;

std::string CheckNumber(std::string_view what, std::int32_t number, std::int32_t last) {
    // Both ends are included: with last 5, the numbers 1 and 5 pass while 0 and 6 are refused.
    if (number >= 1 && number <= last) {
        return {};
    }
    return std::string(what) + " " + std::to_string(number) + " does not exist: it is 1 to " +
           std::to_string(last);
}

std::string CheckRange(std::string_view what, std::int32_t value, std::int32_t low,
                       std::int32_t high) {
    // kKeep passes whatever the limits are, so low has to stay above -1 or a real value would be
    // mistaken for it.
    if (value == kKeep || (value >= low && value <= high)) {
        return {};
    }
    return std::string(what) + " " + std::to_string(value) + " is out of range: it is " +
           std::to_string(low) + " to " + std::to_string(high) + " (or -1 to keep it)";
}

} // namespace

bool SameLetters(std::string_view a, std::string_view b) {
    // Given both ends, std::equal compares the lengths too, so "key" does not match "key_A". The
    // casts are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string CheckProfileNumber(std::int32_t number) {
    return CheckNumber("profile", number, kProfileCount);
}

std::string CheckDpiLevelNumber(std::int32_t number) {
    return CheckNumber("DPI level", number, kDpiLevelCount);
}

std::string CheckButtonNumber(std::int32_t number) {
    return CheckNumber("button", number, kButtonCount);
}

std::int32_t StoredDpi(std::int32_t dpi) {
    // Tested first because the top level breaks the rule of steps and would be refused below.
    // Otherwise 1600 gives 16, while 1650 and 10000 give 0.
    if (dpi == DpiShownValue(kTopStored)) {
        return kTopStored;
    }
    if (dpi < kLowestDpi || dpi > kHighestStepDpi || dpi % kDpiStep != 0) {
        // 0 is free to mean refusal, since the lowest accepted DPI gives 1.
        return 0;
    }
    return dpi / kDpiStep;
}

std::string CheckDpi(std::int32_t dpi) {
    if (StoredDpi(dpi) != 0) {
        return {};
    }
    return "DPI " + std::to_string(dpi) +
           " is not a level the mouse takes: 100 to 9900 in steps of 100, or 12000";
}

std::int32_t ShownDpi(std::int32_t stored) {
    // Stored values are clamped to 1..100 on load, so the DPI fits.
    return static_cast<std::int32_t>(DpiShownValue(stored));
}

std::int32_t PollingRateIndex(std::int32_t hz) {
    // The position in the table is the stored choice: 500 gives 2, and 300 is not found and gives
    // -1.
    const auto found = std::find(kPollingRates.begin(), kPollingRates.end(), hz);
    return found == kPollingRates.end() ? -1
                                        : static_cast<std::int32_t>(found - kPollingRates.begin());
}

std::string CheckPollingRate(std::int32_t hz) {
    if (PollingRateIndex(hz) >= 0) {
        return {};
    }
    return "polling rate " + std::to_string(hz) + " Hz is not one of 125, 250, 500, 1000";
}

std::int32_t PollingRateHz(std::int32_t index) {
    // A negative or too large index falls back to position 2, which is 500 Hz, so the array is
    // never read outside its bounds.
    const bool known = index >= 0 && index < static_cast<std::int32_t>(kPollingRates.size());
    return kPollingRates[static_cast<std::size_t>(known ? index : kOtherPollingIndex)];
}

std::string_view LightingModeName(std::int32_t mode) {
    if (mode < 0 || mode >= static_cast<std::int32_t>(kLightingModes.size())) {
        return {};
    }
    return kLightingModes[static_cast<std::size_t>(mode)];
}

std::int32_t LightingModeIndex(std::string_view name) {
    for (std::size_t i = 0; i < kLightingModes.size(); ++i) {
        if (SameLetters(name, kLightingModes[i])) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::string CheckLighting(const LightingChange& change) {
    if (LightingModeIndex(change.mode) < 0) {
        std::string known;
        for (const std::string_view mode : kLightingModes) {
            known += (known.empty() ? "" : ", ") + std::string(mode);
        }
        return "lighting mode '" + std::string(change.mode) + "' is not one of " + known;
    }
    if (std::string problem =
            CheckRange("brightness", change.brightness, kMinBrightness, kMaxBrightness);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = CheckRange("speed", change.speed, kMinSpeed, kMaxSpeed);
        !problem.empty()) {
        return problem;
    }
    // kKeepColour is itself above kMaxRgb, so it has to be let through before the limit counts.
    if (change.rgb != kKeepColour && change.rgb > kMaxRgb) {
        return "colour " + std::to_string(change.rgb) +
               " is not 0xRRGGBB (or 0xFFFFFFFF to keep it)";
    }
    return {};
}

void ApplyLighting(const LightingChange& change, ProfileRecord& profile) {
    profile.lightMode = LightingModeIndex(change.mode);
    if (change.brightness != kKeep) {
        profile.lightBrightness = change.brightness;
    }
    if (change.speed != kKeep) {
        profile.breathingSpeed = change.speed;
    }
    // Red and blue trade places: 0x112233 is stored as 0x332211.
    if (change.rgb != kKeepColour) {
        // Stored as the bytes R, G, B, 0.
        profile.lightColour =
            ((change.rgb >> 16) & 0xFF) | (change.rgb & 0xFF00) | ((change.rgb & 0xFF) << 16);
        // Cleared only along with a new colour; keeping the colour leaves this flag alone too.
        profile.lightColourIsDefault = 0;
    }
    // The direction has no keep value, so a change that does not ask for reverse sets it back to
    // 0.
    profile.lightDirection = change.reverse ? 1 : 0;
}

} // namespace mirab::app
