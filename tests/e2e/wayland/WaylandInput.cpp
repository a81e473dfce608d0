// mirab-wl-input: a keyboard with the US layout and a pointer for a Wayland compositor
// without input devices (a headless one), through the virtual keyboard and virtual
// pointer protocols. Reads one command a line on stdin and answers "ok" once the
// compositor has taken it (or "error ..."):
//   key CODE         press and release the key of that evdev code
//   move X Y         the pointer to X, Y of a WIDTH x HEIGHT output (given at start)
//   click BUTTON     press and release a button: left, right or middle
// Usage: mirab-wl-input WIDTH HEIGHT (WAYLAND_DISPLAY names the compositor).
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The key and button requests below share these two state values, which follow wl_keyboard and
// wl_pointer.
constexpr std::uint32_t kPressed = 1;
constexpr std::uint32_t kReleased = 0;
// The keymap format wl_keyboard calls xkb_v1: xkb text in a file descriptor.
constexpr std::uint32_t kKeymapXkbV1 = 1;

// OnGlobal fills this during the first roundtrip in main. A member still null after that roundtrip
// means the compositor did not announce that interface, and main gives up.
struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

// Runs once for each global the compositor announces. It binds version 1, so the rest of the
// program may use no request that came with a later version.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    // The first seat wins. A second one is left unbound, so that keyboard and pointer are both
    // created on the same seat.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

// The listener table needs an entry for this event, because libwayland calls through it. Nothing
// is cleared in Globals when an object goes away.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

// Milliseconds of a monotonic clock, cut to 32 bits, so the value wraps after about 49.7 days.
// Event times have no fixed origin; the differences between them count.
std::uint32_t Now() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The ordinary US keymap, handed over in a memory file.
bool SendUsKeymap(zwp_virtual_keyboard_v1* keyboard) {
    // Each step yields null when the one before it failed, so a single cleanup path at the end
    // serves success and failure alike.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    bool sent = false;
    if (text) {
        // The size includes the terminating null, so that the reader of the file finds a complete
        // C string.
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("mirab-us-keymap", MFD_CLOEXEC);
        // A short write counts as failure, for a cut keymap would not parse.
        if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
            // libwayland duplicates the descriptor when it queues the request, so closing ours
            // right afterwards does not take the file from the compositor.
            zwp_virtual_keyboard_v1_keymap(keyboard, kKeymapXkbV1, fd, size);
            sent = true;
        }
        if (fd >= 0) {
            close(fd);
        }
        // xkbcommon hands over a malloc'ed string that the caller must free.
        std::free(text);
    }
    // Both unref calls accept null, which they get when an earlier step failed.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return sent;
}

// Maps a name to its evdev code, BTN_LEFT, BTN_RIGHT or BTN_MIDDLE. Zero stands for an unknown
// name, and main checks for it before sending anything.
std::uint32_t ButtonCode(const std::string& name) {
    if (name == "left") {
        return 0x110;
    }
    if (name == "right") {
        return 0x111;
    }
    return name == "middle" ? 0x112 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirab-wl-input WIDTH HEIGHT\n");
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::atoi(argv[1]));
    const auto height = static_cast<std::uint32_t>(std::atoi(argv[2]));
    // With null, libwayland takes the name from WAYLAND_DISPLAY.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "mirab-wl-input: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    // The listener must be in place before the roundtrip, which is what dispatches the
    // announcements to it.
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.keyboards || !globals.pointers) {
        std::fprintf(stderr, "mirab-wl-input: the compositor lacks a seat or virtual input\n");
        return 1;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    // The virtual keyboard protocol treats a key sent before a keymap as an error, so this must
    // precede the command loop. The roundtrip also brings out a compositor that rejects the
    // keymap.
    if (!SendUsKeymap(keyboard) || wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "mirab-wl-input: no keymap\n");
        return 1;
    }
    // std::endl flushes, so a process waiting on the other end of a pipe sees the line at once.
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "key") {
            std::uint32_t code = 0;
            in >> code;
            // "key 30", for example, is KEY_A in evdev numbering.
            zwp_virtual_keyboard_v1_key(keyboard, Now(), code, kPressed);
            zwp_virtual_keyboard_v1_key(keyboard, Now(), code, kReleased);
        } else if (command == "move") {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            in >> x >> y;
            // The position is a fraction of the given extent: with a WIDTH of 1280, an x of 640
            // lands halfway across the output.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
            // A frame ends a group of pointer events that belong together; the compositor may hold
            // them back until it comes.
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "click") {
            std::string name;
            in >> name;
            const std::uint32_t button = ButtonCode(name);
            // The continue skips the roundtrip and the "ok" below, so the command still gets
            // exactly one answer.
            if (button == 0) {
                std::cout << "error unknown button " << name << std::endl;
                continue;
            }
            zwlr_virtual_pointer_v1_button(pointer, Now(), button, kPressed);
            zwlr_virtual_pointer_v1_frame(pointer);
            // Press and release go in separate frames, so they are not taken as one simultaneous
            // change.
            zwlr_virtual_pointer_v1_button(pointer, Now(), button, kReleased);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else {
            // A blank line ends up here too, with an empty command name.
            std::cout << "error unknown command " << command << std::endl;
            continue;
        }
        // The roundtrip returns after the compositor has handled the requests sent before it,
        // which is what "ok" promises. It is negative after a lost connection or a protocol error.
        if (wl_display_roundtrip(display) < 0) {
            std::cout << "error the compositor went away" << std::endl;
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
