/*
 * Picks the keyboard layout once: the display's own if DISPLAY is set and the connection succeeds,
 * the US layout otherwise.
 */
#include "CurrentKeyboardLayout.h"

#include "UsKeyboardLayout.h"
#include "XkbKeyboardLayout.h"

#include <cstdlib>
#include <memory>

namespace mirab::keyboard {

namespace {

std::unique_ptr<KeyboardLayout> OpenLayout() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        if (auto keyboard = XkbKeyboard::Connect(display)) {
            return std::make_unique<XkbKeyboardLayout>(std::move(keyboard));
        }
    }
    return std::make_unique<UsKeyboardLayout>();
}

} // namespace

const KeyboardLayout& CurrentKeyboardLayout() {
    // Opened on the first call and kept until exit, so later changes to DISPLAY have no effect.
    static const std::unique_ptr<KeyboardLayout> layout = OpenLayout();
    return *layout;
}

} // namespace mirab::keyboard
