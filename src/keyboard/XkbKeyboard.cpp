#include "XkbKeyboard.h"

#define explicit explicit_ // xkb.h names a member "explicit"
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

namespace mirab::keyboard {

namespace {

// What changes the keys: another keymap, or another layout (group) made active.
void SelectLayoutEvents(xcb_connection_t* connection, std::int32_t deviceId) {
    constexpr std::uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                      XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                      XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    constexpr std::uint16_t kMapParts =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
        XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
        XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    constexpr std::uint16_t kGroupParts = XCB_XKB_STATE_PART_GROUP_BASE |
                                          XCB_XKB_STATE_PART_GROUP_LATCH |
                                          XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = kGroupParts;
    details.stateDetails = kGroupParts;
    xcb_xkb_select_events_aux(connection, static_cast<xcb_xkb_device_spec_t>(deviceId), kEvents, 0,
                              0, kMapParts, kMapParts, &details);
    xcb_flush(connection);
}

} // namespace

std::unique_ptr<XkbKeyboard> XkbKeyboard::Connect(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    std::uint8_t eventBase = 0;
    if (xcb_connection_has_error(connection) != 0 ||
        xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr) != 1) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const std::int32_t deviceId = xkb_x11_get_core_keyboard_device_id(connection);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (deviceId < 0 || context == nullptr) {
        xkb_context_unref(context);
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<XkbKeyboard> keyboard(new XkbKeyboard(connection, context, deviceId));
    keyboard->eventBase_ = eventBase;
    SelectLayoutEvents(connection, deviceId);
    if (!keyboard->Reload()) {
        return nullptr;
    }
    return keyboard;
}

XkbKeyboard::XkbKeyboard(xcb_connection_t* connection, xkb_context* context, std::int32_t deviceId)
    : connection_(connection), context_(context), deviceId_(deviceId) {}

XkbKeyboard::~XkbKeyboard() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
    xcb_disconnect(connection_);
}

int XkbKeyboard::Fd() const {
    return xcb_get_file_descriptor(connection_);
}

bool XkbKeyboard::Reload() {
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, deviceId_,
                                                        XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state =
        keymap == nullptr ? nullptr : xkb_x11_state_new_from_device(keymap, connection_, deviceId_);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    keys_ = VirtualKeyMap::Build(keymap_, state_);
    return true;
}

bool XkbKeyboard::Update() {
    bool reload = false;
    bool regroup = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == eventBase_) {
            switch (reinterpret_cast<xcb_xkb_new_keyboard_notify_event_t*>(event)->xkbType) {
            case XCB_XKB_NEW_KEYBOARD_NOTIFY:
            case XCB_XKB_MAP_NOTIFY:
                reload = true;
                break;
            case XCB_XKB_STATE_NOTIFY: {
                const auto* s = reinterpret_cast<xcb_xkb_state_notify_event_t*>(event);
                xkb_state_update_mask(state_, s->baseMods, s->latchedMods, s->lockedMods,
                                      static_cast<xkb_layout_index_t>(s->baseGroup),
                                      static_cast<xkb_layout_index_t>(s->latchedGroup),
                                      s->lockedGroup);
                regroup = true;
                break;
            }
            default:
                break;
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        return false;
    }
    if (reload) {
        Reload();
    } else if (regroup) {
        keys_ = VirtualKeyMap::Build(keymap_, state_);
    }
    return true;
}

} // namespace mirab::keyboard
