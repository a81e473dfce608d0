#pragma once

#include "VirtualKeyMap.h"

#include <memory>

struct xcb_connection_t;
struct xkb_context;

namespace mirab::keyboard {

// The core keyboard of an X display as XKB describes it, following the layout the
// server switches to (setxkbmap, a group switch). Owns its own connection; one thread.
class XkbKeyboard {
public:
    // None when the display cannot be opened or lacks XKB. Null: $DISPLAY.
    static std::unique_ptr<XkbKeyboard> Connect(const char* display);
    ~XkbKeyboard();
    XkbKeyboard(const XkbKeyboard&) = delete;
    XkbKeyboard& operator=(const XkbKeyboard&) = delete;

    // Readable when the server has news for Update.
    int Fd() const;
    // Takes in what the server has said since; never waits. False once the connection is
    // gone; the last keys stay.
    bool Update();
    const VirtualKeyMap& Keys() const { return keys_; }

private:
    XkbKeyboard(xcb_connection_t* connection, xkb_context* context, std::int32_t deviceId);
    bool Reload();

    xcb_connection_t* connection_;
    xkb_context* context_;
    std::int32_t deviceId_;
    std::uint8_t eventBase_ = 0;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    VirtualKeyMap keys_;
};

} // namespace mirab::keyboard
