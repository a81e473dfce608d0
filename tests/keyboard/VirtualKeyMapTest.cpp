#include "keyboard/VirtualKeyMap.h"

#include "model/KeyUsageTable.h"

#include <xkbcommon/xkbcommon.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace mirab::keyboard;

namespace {

// X keycodes of the evdev driver: the evdev code + 8.
constexpr std::uint32_t Key(std::uint32_t evdev) {
    return evdev + 8;
}

// A keymap compiled from the system's XKB data, as setxkbmap would load it.
class Keymap {
public:
    explicit Keymap(const char* layout) {
        const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
        keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap_ != nullptr) {
            state_ = xkb_state_new(keymap_);
        }
    }
    ~Keymap() {
        xkb_state_unref(state_);
        xkb_keymap_unref(keymap_);
        xkb_context_unref(context_);
    }
    VirtualKeyMap Map() const { return VirtualKeyMap::Build(keymap_, state_); }
    bool Loaded() const { return state_ != nullptr; }

private:
    xkb_context* context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

struct KeyCase {
    const char* layout;
    std::uint32_t keycode;
    std::int32_t virtualKey;
    const char* what;
};

const KeyCase kKeyCases[] = {
    {"us", Key(30), 'A', "A"},
    {"us", Key(21), 'Y', "Y"},
    {"us", Key(2), '1', "digit 1"},
    {"us", Key(12), 189, "minus"},
    {"us", Key(53), 191, "slash"},
    {"us", Key(28), 13, "Return"},
    {"us", Key(57), 32, "Space"},
    {"us", Key(59), 112, "F1"},
    {"us", Key(88), 123, "F12"},
    {"us", Key(102), 36, "Home"},
    {"us", Key(111), 46, "Delete"},
    {"us", Key(42), 160, "left Shift"},
    {"us", Key(54), 161, "right Shift"},
    {"us", Key(29), 162, "left Ctrl"},
    {"us", Key(97), 163, "right Ctrl"},
    {"us", Key(56), 164, "left Alt"},
    {"us", Key(100), 165, "right Alt"},
    {"us", Key(125), 91, "left Windows"},
    {"us", Key(127), 93, "Applications"},
    {"us", Key(79), 97, "numpad 1, whatever Num Lock says"},
    {"us", Key(82), 96, "numpad 0"},
    {"us", Key(83), 110, "numpad decimal"},
    {"us", Key(96), 108, "numpad Enter"},
    {"us", Key(98), 111, "numpad divide"},
    {"us", Key(113), 173, "mute"},
    {"de", Key(21), 'Z', "the US Y key types z"},
    {"de", Key(44), 'Y', "the US Z key types y"},
    {"de", Key(53), 189, "the US slash key types minus"},
    {"de", Key(100), 165, "AltGr"},
    {"fr", Key(2), '1', "digit 1 on the shifted level"},
    {"fr", Key(16), 'A', "the US Q key types a"},
    {"fr", Key(39), 'M', "the US semicolon key types m"},
    {"fr", Key(50), 188, "the US M key types a comma"},
    {"ru", Key(30), 'A', "a Cyrillic letter keeps the US code of its place"},
};

} // namespace

TEST(VirtualKeyMap, KeysGiveTheCodeOfWhatTheyType) {
    for (const KeyCase& c : kKeyCases) {
        const Keymap keymap(c.layout);
        ASSERT_TRUE(keymap.Loaded()) << c.layout;
        EXPECT_EQ(keymap.Map().VirtualKeyOf(c.keycode), c.virtualKey) << c.layout << ": " << c.what;
    }
}

// Whatever the layout, the key a character code came from is found again, so that the
// usage stored for a captured key is the usage of the key's own position.
TEST(VirtualKeyMap, EveryCharacterKeyIsFoundAgainFromItsCode) {
    for (const char* layout : {"us", "de", "fr", "ru", "gb", "ch", "dvorak", "cz"}) {
        const Keymap keymap(layout);
        ASSERT_TRUE(keymap.Loaded()) << layout;
        const VirtualKeyMap map = keymap.Map();
        int characterKeys = 0;
        for (std::uint32_t evdev = 1; evdev <= 88; ++evdev) {
            const std::int32_t virtualKey = map.VirtualKeyOf(Key(evdev));
            const mirab::KeyUsageRow* row = mirab::FindKeyRow(virtualKey);
            if (row == nullptr || row->scanCode == 0) {
                continue; // not a key the stored usage follows the position of
            }
            ++characterKeys;
            EXPECT_EQ(ScanCodeOfKeycode(map.KeycodeOf(virtualKey)),
                      static_cast<std::int32_t>(evdev))
                << layout << ": key " << evdev << " gives " << virtualKey;
        }
        EXPECT_GE(characterKeys, 60) << layout; // letters, digits, punctuation, F1..F12
    }
}

// The German ß sits where the US minus is, and the German minus where the US slash is:
// the minus code goes to the key that types it, and ß still gets a code of its own.
TEST(VirtualKeyMap, AKeyWhoseCodeIsTakenGetsASpareOne) {
    const Keymap keymap("de");
    const VirtualKeyMap map = keymap.Map();
    const std::int32_t sharpS = map.VirtualKeyOf(Key(12));
    EXPECT_NE(sharpS, VirtualKeyMap::kNoVirtualKey);
    EXPECT_NE(sharpS, 189);
    EXPECT_EQ(map.KeycodeOf(sharpS), Key(12));
    EXPECT_EQ(map.KeycodeOf(189), Key(53));
}

TEST(VirtualKeyMap, UnknownCodesAndKeysHaveNone) {
    const Keymap keymap("us");
    const VirtualKeyMap map = keymap.Map();
    EXPECT_EQ(map.KeycodeOf(124), VirtualKeyMap::kNoKeycode); // F13 is not on the keymap's keys
    EXPECT_EQ(map.KeycodeOf(-1), VirtualKeyMap::kNoKeycode);
    EXPECT_EQ(map.KeycodeOf(4096), VirtualKeyMap::kNoKeycode);
    EXPECT_EQ(map.VirtualKeyOf(0), VirtualKeyMap::kNoVirtualKey);
    EXPECT_EQ(map.VirtualKeyOf(300), VirtualKeyMap::kNoVirtualKey);
    EXPECT_EQ(VirtualKeyMap().VirtualKeyOf(Key(30)), VirtualKeyMap::kNoVirtualKey);
}

TEST(VirtualKeyMap, ScanCodesCoverTheMainBlockOnly) {
    EXPECT_EQ(ScanCodeOfKeycode(Key(1)), 1);   // Escape
    EXPECT_EQ(ScanCodeOfKeycode(Key(88)), 88); // F12
    EXPECT_EQ(ScanCodeOfKeycode(Key(96)), 0);  // numpad Enter: set 1 needs a prefix
    EXPECT_EQ(ScanCodeOfKeycode(8), 0);
    EXPECT_EQ(ScanCodeOfKeycode(VirtualKeyMap::kNoKeycode), 0);
}
