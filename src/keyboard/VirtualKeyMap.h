#pragma once

#include <array>
#include <cstdint>

struct xkb_keymap;
struct xkb_state;

namespace mirab::keyboard {

// Which Windows virtual-key code each X key gives under one XKB keymap and its active
// layout, and back. Character keys go by the keysym they type (letters and digits as
// such, the US punctuation by its OEM code); keys whose keysym says nothing take the
// US code of their position, or else a free OEM code. Every character code names one
// key only, so the key a code came from can be found again. Numpad keys give numpad
// codes whatever the Num Lock state; numpad Enter gives 108, the code the key table
// names "Num Enter" by.
class VirtualKeyMap {
public:
    static constexpr std::uint32_t kNoKeycode = 0;
    static constexpr std::int32_t kNoVirtualKey = 0;

    // Empty: no key has a code.
    VirtualKeyMap();
    static VirtualKeyMap Build(xkb_keymap* keymap, xkb_state* state);

    // kNoVirtualKey for a key without a code.
    std::int32_t VirtualKeyOf(std::uint32_t keycode) const;
    // The first key that gives the code; kNoKeycode when none does.
    std::uint32_t KeycodeOf(std::int32_t virtualKey) const;

private:
    void Assign(std::uint32_t keycode, std::int32_t virtualKey);
    bool Taken(std::int32_t virtualKey) const { return keycodeOf_[virtualKey] != kNoKeycode; }

    std::array<std::uint8_t, 256> virtualKeyOf_;
    std::array<std::uint8_t, 256> keycodeOf_;
};

// The PC scan code (set 1) of an X keycode of the evdev keyboard driver, for the keys
// of the main block and the function keys; 0 for every other key.
std::int32_t ScanCodeOfKeycode(std::uint32_t keycode);

} // namespace mirab::keyboard
