#pragma once

#include "XkbKeyboard.h"

#include "model/KeyboardLayout.h"

#include <memory>
#include <mutex>

namespace mirab::keyboard {

// The layout the X display uses at the moment of each question.
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    explicit XkbKeyboardLayout(std::unique_ptr<XkbKeyboard> keyboard);

    std::int32_t ScanCodeOf(std::int32_t virtualKey) const override;

private:
    mutable std::mutex mutex_;
    std::unique_ptr<XkbKeyboard> keyboard_;
};

} // namespace mirab::keyboard
