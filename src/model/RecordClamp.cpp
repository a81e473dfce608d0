#include "RecordClamp.h"

#include <algorithm>
#include <cstdint>

namespace mirab {

namespace {

constexpr int kMaxLightMode = 8;
// The lighting report sends 9 minus the speed as one byte.
constexpr int kMaxBreathingSpeed = 9;
constexpr int kMinDpiValue = 1;
constexpr int kMaxDpiValue = 101;

} // namespace

void ClampButtonEntry(ButtonEntry& entry) {
    // Library names without a NUL are cut to 23 units on load; the copies must match.
    entry.macroName[kMacroNameUnits - 1] = u'\0';
    entry.macroActionCount =
        std::min<std::uint16_t>(entry.macroActionCount, std::uint16_t{kMaxMacroActions});
}

void ClampProfile(ProfileRecord& profile) {
    profile.currentDpiLevel = std::clamp(profile.currentDpiLevel, 0, kDpiLevelCount - 1);
    profile.lightMode = std::clamp(profile.lightMode, 0, kMaxLightMode);
    profile.breathingSpeed = std::clamp(profile.breathingSpeed, 0, kMaxBreathingSpeed);
    for (std::int32_t& value : profile.dpiValues) {
        value = std::clamp(value, kMinDpiValue, kMaxDpiValue);
    }
    for (ButtonEntry& entry : profile.buttons) {
        ClampButtonEntry(entry);
    }
}

void ClampSettings(SettingsBlock& block) {
    block.currentProfile = std::clamp(block.currentProfile, 0, kProfileCount - 1);
    for (ProfileRecord& profile : block.profiles) {
        ClampProfile(profile);
    }
}

} // namespace mirab
