/*
 * Lays out one button of a profile as a fixed record of 1268 bytes inside the settings image,
 * including the button's own copy of its macro. The image is read from disk as raw bytes, so the
 * assertions stop the build if a field moves.
 */
#pragma once

#include "MacroRecord.h"

#include <cstddef>
#include <cstdint>

namespace mirab {

inline constexpr int kButtonCount = 24;

inline constexpr std::uint8_t kFunctionKey = 16;
inline constexpr std::uint8_t kFunctionMacro = 17;

struct ButtonEntry {
    std::uint8_t buttonIndex;
    std::uint8_t functionCode;
    std::uint8_t functionGroup;
    std::uint8_t keyUsage;
    // Reserved fields carry their byte offset in their name.
    std::uint8_t reserved4[3];
    std::uint8_t keyModifiers;
    std::uint16_t reserved8; // 562 by default
    std::uint8_t reserved10[2];
    std::int32_t macroRunMode;
    // This name, not macroLibraryIndex, is what the sync code uses to find the macro in the
    // library.
    char16_t macroName[kMacroNameUnits];
    std::int32_t macroRepeatCount;
    std::uint16_t macroActionCount;
    // Fills the gap up to the next field: 70 + 1002 = 1072.
    std::uint8_t reserved70[1002];
    std::int32_t macroLibraryIndex;
    std::int32_t reserved1076; // -1 by default
    std::uint8_t macroFillByte;
    std::uint8_t reserved1081[3];
    MacroAction macroActions[kMaxMacroActions];
};

// A different size would shift every later button in the image.
static_assert(sizeof(ButtonEntry) == 1268);
static_assert(offsetof(ButtonEntry, buttonIndex) == 0);
static_assert(offsetof(ButtonEntry, functionCode) == 1);
static_assert(offsetof(ButtonEntry, functionGroup) == 2);
static_assert(offsetof(ButtonEntry, keyUsage) == 3);
static_assert(offsetof(ButtonEntry, reserved4) == 4);
static_assert(offsetof(ButtonEntry, keyModifiers) == 7);
static_assert(offsetof(ButtonEntry, reserved8) == 8);
static_assert(offsetof(ButtonEntry, reserved10) == 10);
static_assert(offsetof(ButtonEntry, macroRunMode) == 12);
static_assert(offsetof(ButtonEntry, macroName) == 16);
static_assert(offsetof(ButtonEntry, macroRepeatCount) == 64);
static_assert(offsetof(ButtonEntry, macroActionCount) == 68);
static_assert(offsetof(ButtonEntry, reserved70) == 70);
static_assert(offsetof(ButtonEntry, macroLibraryIndex) == 1072);
static_assert(offsetof(ButtonEntry, reserved1076) == 1076);
static_assert(offsetof(ButtonEntry, macroFillByte) == 1080);
static_assert(offsetof(ButtonEntry, reserved1081) == 1081);
static_assert(offsetof(ButtonEntry, macroActions) == 1084);

} // namespace mirab
