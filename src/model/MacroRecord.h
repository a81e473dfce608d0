#pragma once

#include <cstddef>
#include <cstdint>

namespace mirab {

inline constexpr int kMacroNameUnits = 24; // 23 characters and the NUL
inline constexpr int kMaxMacroActions = 46;

// Mouse buttons share the key byte of a macro action with HID keyboard usages.
inline constexpr std::uint8_t kMacroMouseLeft = 241;
inline constexpr std::uint8_t kMacroMouseRight = 242;
inline constexpr std::uint8_t kMacroMouseMiddle = 243;
inline constexpr std::uint8_t kMacroMouseBack = 244;
inline constexpr std::uint8_t kMacroMouseForward = 245;

inline constexpr std::uint8_t kMacroPress = 1;
inline constexpr std::uint8_t kMacroRelease = 2;

struct MacroAction {
    std::uint8_t key;
    std::uint8_t direction;
    std::uint16_t delay; // milliseconds until the next action
};

struct MacroRecord {
    char16_t name[kMacroNameUnits];
    std::int32_t repeatCount;
    std::int32_t actionCount;
    MacroAction actions[kMaxMacroActions];
};

static_assert(sizeof(MacroAction) == 4);
static_assert(offsetof(MacroAction, key) == 0);
static_assert(offsetof(MacroAction, direction) == 1);
static_assert(offsetof(MacroAction, delay) == 2);

static_assert(sizeof(MacroRecord) == 240);
static_assert(offsetof(MacroRecord, name) == 0);
static_assert(offsetof(MacroRecord, repeatCount) == 48);
static_assert(offsetof(MacroRecord, actionCount) == 52);
static_assert(offsetof(MacroRecord, actions) == 56);

} // namespace mirab
