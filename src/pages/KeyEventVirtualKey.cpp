#include "KeyEventVirtualKey.h"

#include "model/KeyUsageTable.h"

#include <QKeyEvent>

namespace mirab::pages {

namespace {

struct KeyCode {
    int qtKey;
    std::uint32_t virtualKey;
};

// Keys whose code does not depend on where they sit (and the unshifted US punctuation,
// which the position fallback would give as well).
constexpr KeyCode kFixedKeys[] = {
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Space, 32},
    {Qt::Key_Minus, 189},
    {Qt::Key_Equal, 187},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_Comma, 188},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Pause, 19},
    {Qt::Key_Insert, 45},
    {Qt::Key_Home, 36},
    {Qt::Key_PageUp, 33},
    {Qt::Key_Delete, 46},
    {Qt::Key_End, 35},
    {Qt::Key_PageDown, 34},
    {Qt::Key_Right, 39},
    {Qt::Key_Left, 37},
    {Qt::Key_Down, 40},
    {Qt::Key_Up, 38},
    {Qt::Key_NumLock, 144},
    {Qt::Key_Menu, 93},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Meta, 91},
    {Qt::Key_AltGr, 165},
};

// Keys of the numeric keypad (Qt marks them with the keypad modifier).
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Slash, 111}, {Qt::Key_Asterisk, 106}, {Qt::Key_Minus, 109},  {Qt::Key_Plus, 107},
    {Qt::Key_Enter, 108}, {Qt::Key_Return, 108},   {Qt::Key_Period, 110}, {Qt::Key_Comma, 110},
};

// Native scan codes are XKB key codes (the evdev code + 8) on X11 and Wayland; other
// platforms give 0, and then the left-hand modifier and no position are taken.
constexpr int kRightShift = 62;
constexpr int kRightControl = 105;
constexpr int kRightAlt = 108;
constexpr int kXkbKeyCodeOffset = 8;

std::uint32_t Lookup(const KeyCode* begin, const KeyCode* end, int key) {
    for (const KeyCode* k = begin; k != end; ++k) {
        if (k->qtKey == key) {
            return k->virtualKey;
        }
    }
    return 0;
}

std::uint32_t ModifierKey(int key, int nativeCode) {
    switch (key) {
    case Qt::Key_Shift:
        return nativeCode == kRightShift ? 161 : 160;
    case Qt::Key_Control:
        return nativeCode == kRightControl ? 163 : 162;
    case Qt::Key_Alt:
        return nativeCode == kRightAlt ? 165 : 164;
    default:
        return 0;
    }
}

// A character key the tables above do not name (a shifted or foreign character): the
// code of the US key at the same position.
std::uint32_t PositionKey(int nativeCode) {
    if (nativeCode <= kXkbKeyCodeOffset) {
        return 0;
    }
    const int scanCode = nativeCode - kXkbKeyCodeOffset; // evdev codes are set-1 scan codes here
    for (const KeyUsageRow& row : KeyUsageTable) {
        if (row.scanCode == scanCode) {
            return static_cast<std::uint32_t>(row.virtualKey);
        }
    }
    return 0;
}

} // namespace

std::uint32_t VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const int nativeCode = static_cast<int>(event.nativeScanCode());
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        return 96 + static_cast<std::uint32_t>(key - Qt::Key_0);
    }
    if (keypad) {
        if (const std::uint32_t code =
                Lookup(std::begin(kKeypadKeys), std::end(kKeypadKeys), key)) {
            return code;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint32_t>(key); // the ASCII capital or digit
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + static_cast<std::uint32_t>(key - Qt::Key_F1);
    }
    if (const std::uint32_t code = ModifierKey(key, nativeCode)) {
        return code;
    }
    if (const std::uint32_t code = Lookup(std::begin(kFixedKeys), std::end(kFixedKeys), key)) {
        return code;
    }
    return PositionKey(nativeCode);
}

} // namespace mirab::pages
