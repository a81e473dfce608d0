#include "XkbKeyboardLayout.h"

#include <utility>

namespace mirab::keyboard {

XkbKeyboardLayout::XkbKeyboardLayout(std::unique_ptr<XkbKeyboard> keyboard)
    : keyboard_(std::move(keyboard)) {}

std::int32_t XkbKeyboardLayout::ScanCodeOf(std::int32_t virtualKey) const {
    std::lock_guard guard(mutex_);
    keyboard_->Update();
    return ScanCodeOfKeycode(keyboard_->Keys().KeycodeOf(virtualKey));
}

} // namespace mirab::keyboard
