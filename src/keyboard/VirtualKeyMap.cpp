#include "VirtualKeyMap.h"

#include "model/KeyUsageTable.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace mirab::keyboard {

namespace {

struct KeysymCode {
    xkb_keysym_t keysym;
    std::int32_t virtualKey;
};

// Keys whose code does not depend on what the layout makes them type.
constexpr KeysymCode kNamedKeys[] = {
    {XKB_KEY_BackSpace, 8},
    {XKB_KEY_Tab, 9},
    {XKB_KEY_ISO_Left_Tab, 9},
    {XKB_KEY_Return, 13},
    {XKB_KEY_Pause, 19},
    {XKB_KEY_Caps_Lock, 20},
    {XKB_KEY_Escape, 27},
    {XKB_KEY_space, 32},
    {XKB_KEY_Prior, 33},
    {XKB_KEY_Next, 34},
    {XKB_KEY_End, 35},
    {XKB_KEY_Home, 36},
    {XKB_KEY_Left, 37},
    {XKB_KEY_Up, 38},
    {XKB_KEY_Right, 39},
    {XKB_KEY_Down, 40},
    {XKB_KEY_Print, 44},
    {XKB_KEY_Insert, 45},
    {XKB_KEY_Delete, 46},
    {XKB_KEY_Super_L, 91},
    {XKB_KEY_Super_R, 92},
    {XKB_KEY_Menu, 93},
    {XKB_KEY_XF86Sleep, 95},
    {XKB_KEY_KP_Multiply, 106},
    {XKB_KEY_KP_Add, 107},
    {XKB_KEY_KP_Enter, 108},
    {XKB_KEY_KP_Subtract, 109},
    {XKB_KEY_KP_Divide, 111},
    {XKB_KEY_Num_Lock, 144},
    {XKB_KEY_Scroll_Lock, 145},
    {XKB_KEY_Shift_L, 160},
    {XKB_KEY_Shift_R, 161},
    {XKB_KEY_Control_L, 162},
    {XKB_KEY_Control_R, 163},
    {XKB_KEY_Alt_L, 164},
    {XKB_KEY_Alt_R, 165},
    {XKB_KEY_ISO_Level3_Shift, 165},
    {XKB_KEY_XF86Back, 166},
    {XKB_KEY_XF86Forward, 167},
    {XKB_KEY_XF86Refresh, 168},
    {XKB_KEY_XF86Stop, 169},
    {XKB_KEY_XF86Search, 170},
    {XKB_KEY_XF86Favorites, 171},
    {XKB_KEY_XF86HomePage, 172},
    {XKB_KEY_XF86AudioMute, 173},
    {XKB_KEY_XF86AudioLowerVolume, 174},
    {XKB_KEY_XF86AudioRaiseVolume, 175},
    {XKB_KEY_XF86AudioNext, 176},
    {XKB_KEY_XF86AudioPrev, 177},
    {XKB_KEY_XF86AudioStop, 178},
    {XKB_KEY_XF86AudioPlay, 179},
    {XKB_KEY_XF86Mail, 180},
    {XKB_KEY_XF86AudioMedia, 181},
    {XKB_KEY_XF86MyComputer, 182},
    {XKB_KEY_XF86Calculator, 183},
};

// The unshifted punctuation of the US layout and its OEM codes.
constexpr KeysymCode kPunctuation[] = {
    {XKB_KEY_semicolon, 186},    {XKB_KEY_equal, 187},       {XKB_KEY_comma, 188},
    {XKB_KEY_minus, 189},        {XKB_KEY_period, 190},      {XKB_KEY_slash, 191},
    {XKB_KEY_grave, 192},        {XKB_KEY_bracketleft, 219}, {XKB_KEY_backslash, 220},
    {XKB_KEY_bracketright, 221}, {XKB_KEY_apostrophe, 222},
};

// Handed out, in this order, to character keys that nothing else places.
constexpr std::int32_t kSpareCodes[] = {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};

constexpr xkb_level_index_t kLevels = 2; // the base level and the shifted one

struct KeyLevels {
    std::array<xkb_keysym_t, kLevels> syms{XKB_KEY_NoSymbol, XKB_KEY_NoSymbol};
    bool Empty() const { return syms[0] == XKB_KEY_NoSymbol && syms[1] == XKB_KEY_NoSymbol; }
    bool Has(xkb_keysym_t sym) const { return syms[0] == sym || syms[1] == sym; }
};

KeyLevels LevelsOf(xkb_keymap* keymap, xkb_state* state, xkb_keycode_t keycode) {
    KeyLevels levels;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state, keycode);
    if (layout == XKB_LAYOUT_INVALID) {
        return levels;
    }
    for (xkb_level_index_t level = 0; level < kLevels; ++level) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms) > 0) {
            levels.syms[level] = syms[0];
        }
    }
    return levels;
}

std::int32_t Lookup(const KeysymCode* begin, const KeysymCode* end, xkb_keysym_t sym) {
    const KeysymCode* found =
        std::find_if(begin, end, [sym](const KeysymCode& k) { return k.keysym == sym; });
    return found == end ? VirtualKeyMap::kNoVirtualKey : found->virtualKey;
}

std::int32_t NumpadCode(const KeyLevels& key) {
    for (xkb_keysym_t sym : key.syms) {
        if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) {
            return 96 + static_cast<std::int32_t>(sym - XKB_KEY_KP_0);
        }
    }
    return key.Has(XKB_KEY_KP_Decimal) || key.Has(XKB_KEY_KP_Separator)
               ? 110
               : VirtualKeyMap::kNoVirtualKey;
}

// The code of a key that is the same on every layout; none for a character key.
std::int32_t NamedCode(const KeyLevels& key) {
    const xkb_keysym_t base = key.syms[0];
    if (base >= XKB_KEY_F1 && base <= XKB_KEY_F24) {
        return 112 + static_cast<std::int32_t>(base - XKB_KEY_F1);
    }
    const std::int32_t numpad = NumpadCode(key);
    if (numpad != VirtualKeyMap::kNoVirtualKey) {
        return numpad;
    }
    return Lookup(std::begin(kNamedKeys), std::end(kNamedKeys), base);
}

// Letters and digits by what they type, digits on either level (as on AZERTY).
std::int32_t CharacterCode(const KeyLevels& key) {
    const xkb_keysym_t base = key.syms[0];
    if (base >= XKB_KEY_a && base <= XKB_KEY_z) {
        return static_cast<std::int32_t>(base - XKB_KEY_a) + 'A';
    }
    if (base >= XKB_KEY_A && base <= XKB_KEY_Z) {
        return static_cast<std::int32_t>(base);
    }
    for (xkb_keysym_t sym : key.syms) {
        if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) {
            return static_cast<std::int32_t>(sym);
        }
    }
    return Lookup(std::begin(kPunctuation), std::end(kPunctuation), base);
}

// The code of the US key at the same position.
std::int32_t PositionalCode(xkb_keycode_t keycode) {
    const std::int32_t scanCode = ScanCodeOfKeycode(keycode);
    if (scanCode == 0) {
        return VirtualKeyMap::kNoVirtualKey;
    }
    const auto row =
        std::find_if(KeyUsageTable.begin(), KeyUsageTable.end(),
                     [scanCode](const KeyUsageRow& r) { return r.scanCode == scanCode; });
    return row == KeyUsageTable.end() ? VirtualKeyMap::kNoVirtualKey : row->virtualKey;
}

} // namespace

VirtualKeyMap::VirtualKeyMap() {
    virtualKeyOf_.fill(kNoVirtualKey);
    keycodeOf_.fill(kNoKeycode);
}

void VirtualKeyMap::Assign(std::uint32_t keycode, std::int32_t virtualKey) {
    virtualKeyOf_[keycode] = static_cast<std::uint8_t>(virtualKey);
    if (!Taken(virtualKey)) {
        keycodeOf_[virtualKey] = static_cast<std::uint8_t>(keycode);
    }
}

VirtualKeyMap VirtualKeyMap::Build(xkb_keymap* keymap, xkb_state* state) {
    VirtualKeyMap map;
    const xkb_keycode_t first = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(keymap), 1);
    const xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), 255);
    std::vector<xkb_keycode_t> unplaced;
    for (xkb_keycode_t keycode = first; keycode <= last; ++keycode) {
        const KeyLevels key = LevelsOf(keymap, state, keycode);
        if (key.Empty()) {
            continue;
        }
        if (const std::int32_t named = NamedCode(key); named != kNoVirtualKey) {
            map.Assign(keycode, named); // shared codes (Tab and ISO_Left_Tab) find the first
            continue;
        }
        const std::int32_t character = CharacterCode(key);
        if (character != kNoVirtualKey && !map.Taken(character)) {
            map.Assign(keycode, character);
            continue;
        }
        unplaced.push_back(keycode);
    }
    std::vector<xkb_keycode_t> homeless;
    for (xkb_keycode_t keycode : unplaced) {
        const std::int32_t positional = PositionalCode(keycode);
        if (positional != kNoVirtualKey && !map.Taken(positional)) {
            map.Assign(keycode, positional);
        } else {
            homeless.push_back(keycode);
        }
    }
    for (xkb_keycode_t keycode : homeless) {
        const auto spare = std::find_if(std::begin(kSpareCodes), std::end(kSpareCodes),
                                        [&map](std::int32_t code) { return !map.Taken(code); });
        if (spare != std::end(kSpareCodes)) {
            map.Assign(keycode, *spare);
        }
    }
    return map;
}

std::int32_t VirtualKeyMap::VirtualKeyOf(std::uint32_t keycode) const {
    return keycode < virtualKeyOf_.size() ? virtualKeyOf_[keycode] : kNoVirtualKey;
}

std::uint32_t VirtualKeyMap::KeycodeOf(std::int32_t virtualKey) const {
    return virtualKey > 0 && virtualKey < static_cast<std::int32_t>(keycodeOf_.size())
               ? keycodeOf_[virtualKey]
               : kNoKeycode;
}

std::int32_t ScanCodeOfKeycode(std::uint32_t keycode) {
    constexpr std::uint32_t kEvdevOffset = 8;        // X keycode = evdev code + 8
    constexpr std::uint32_t kLastPlainScanCode = 88; // F12; beyond it set 1 needs prefixes
    if (keycode <= kEvdevOffset || keycode - kEvdevOffset > kLastPlainScanCode) {
        return 0;
    }
    return static_cast<std::int32_t>(keycode - kEvdevOffset);
}

} // namespace mirab::keyboard
