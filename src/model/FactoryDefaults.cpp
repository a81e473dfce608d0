/*
 * Fills a settings block with the factory state in memory. ApplyFactoryDefaults selects profile 0
 * and runs ApplyProfileDefaults on each profile, which sets the plain fields, copies the DPI
 * tables and lets ApplyButtonDefaults rebuild the buttons last. Profile fields that no step
 * assigns keep their old content, whereas the button entries are zeroed first.
 */
#include "FactoryDefaults.h"

#include <algorithm>
#include <cstring>

namespace mirab {

// Indexed by button position; the values are codes of FunctionTable, so position 6 with code 44
// gets the show-desktop shortcut.
const std::array<std::uint8_t, kButtonCount> DefaultButtonFunctions = {
    1, 2, 3, 4, 5, 6, 44, 0, 68, 67, 70, 69, 23, 0, 9, 0, 0, 0, 0, 0, 0, 0, 12, 11,
};

namespace {

// Units of 100 DPI: 8 is shown as 800 and 100 as 12000. The last three levels start disabled.
constexpr std::int32_t kDefaultDpiValues[kDpiLevelCount] = {8, 16, 32, 64, 100, 50, 50, 50};
constexpr std::int32_t kDefaultDpiEnabled[kDpiLevelCount] = {1, 1, 1, 1, 1, 0, 0, 0};
constexpr std::uint32_t kDefaultDpiColours[kDpiLevelCount] = {
    0x000000FF, 0x00FF0000, 0x0000FF00, 0x00FF00FF, 0x00FFFF00, 0x00FF00FF, 0x000080FF, 0x00FFFFFF,
};
constexpr std::uint32_t kDefaultSpareDpiColours[kDpiLevelCount] = {
    0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FF00FF, 0x0000FFFF, 0x00FFFFFF, 0x00FFFFFF, 0x000080FF,
};

void ApplyButtonDefaults(ProfileRecord& profile) {
    // Clears what the loop leaves unset, such as the key usage and the macro name.
    std::memset(profile.buttons, 0, sizeof profile.buttons);
    for (int k = 0; k < kButtonCount; ++k) {
        ButtonEntry& entry = profile.buttons[k];
        entry.buttonIndex = static_cast<std::uint8_t>(k);
        entry.functionCode = DefaultButtonFunctions[k];
        entry.functionGroup = 0;
        // Not the 0 that memset left, because 0 is a valid library index.
        entry.macroLibraryIndex = -1;
        entry.reserved1076 = -1;
        entry.reserved8 = 562;
    }
}

} // namespace

void ApplyProfileDefaults(ProfileRecord& profile) {
    // Only the first unit is cleared: the text reads as empty while the units behind it stay.
    profile.reservedTextA[0] = u'\0';
    profile.reservedTextB[0] = u'\0';
    profile.reserved2200 = 420;
    profile.reserved2204 = 3;
    profile.reserved2208 = 0;
    profile.reserved2212 = 6;
    profile.reserved2224 = 0;
    profile.dpiReportByte3 = 8;
    profile.dpiReportByte4 = 8;
    std::copy(std::begin(kDefaultDpiValues), std::end(kDefaultDpiValues), profile.dpiValues);
    std::copy(std::begin(kDefaultDpiValues), std::end(kDefaultDpiValues), profile.spareDpiValues);
    std::copy(std::begin(kDefaultDpiEnabled), std::end(kDefaultDpiEnabled),
              profile.dpiLevelEnabled);
    profile.currentDpiLevel = 0;
    profile.pollingRateIndex = 2;
    profile.lightBrightness = 8;
    profile.breathingSpeed = 5;
    profile.lightAux = 1;
    profile.lightMode = 7;
    profile.lightColourIsDefault = 1;
    profile.lightDirection = 1;
    profile.lightColour = 0x000000FF;
    std::copy(std::begin(kDefaultDpiColours), std::end(kDefaultDpiColours), profile.dpiColours);
    std::copy(std::begin(kDefaultSpareDpiColours), std::end(kDefaultSpareDpiColours),
              profile.spareDpiColours);
    ApplyButtonDefaults(profile);
}

void ApplyFactoryDefaults(SettingsBlock& block) {
    block.currentProfile = 0;
    for (ProfileRecord& profile : block.profiles) {
        ApplyProfileDefaults(profile);
    }
}

} // namespace mirab
