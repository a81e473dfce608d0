// mirab-test-window CLASS: a plain X window whose WM_CLASS is CLASS (instance and class)
// and whose _NET_WM_PID is this process. Prints "window ID" once it is mapped, then waits
// until killed or its display goes.
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Waits for the server's answer, one round trip a call. The 0 lets the server create a name it
// does not know yet; a failed request gives XCB_ATOM_NONE. The reply is malloc'd by xcb, so it is
// freed here.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The length comes from size(), so NUL bytes inside text are sent too and no terminator is added.
void SetText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             const std::string& text) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirab-test-window CLASS\n");
        return 2;
    }
    const std::string name = argv[1];
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // Values must follow the order of their mask bits, back pixel before event mask. Without the
    // structure mask no MapNotify would arrive.
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 150, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // WM_CLASS holds two NUL-terminated strings: "abc" is sent as 8 bytes, abc, NUL, abc, NUL.
    SetText(connection, window, XCB_ATOM_WM_CLASS, name + '\0' + name + '\0');
    SetText(connection, window, XCB_ATOM_WM_NAME, name);
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, window);
    // Requests are buffered; this sends them before the loop blocks.
    xcb_flush(connection);
    // A null event means the connection has broken, which ends the loop.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The top bit marks events sent by another client: 0x93 masks to 0x13, MapNotify.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            std::printf("window %u\n", window);
            // Stdout into a pipe is block-buffered, so a reader would otherwise not see the line
            // while this process waits.
            std::fflush(stdout);
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
