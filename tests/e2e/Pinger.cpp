/*
 * Times how long a window takes to answer a ping, over an X connection of its own. The constructor
 * subscribes to the root window's events; Ping then sends its message to the window and reads
 * events until the answer turns up or the time is over. A serial that goes up with each ping ties
 * an answer to its question.
 */
#include "Pinger.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <cstdlib>

namespace mirab::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The answer is our own message, sent back to the root window.
bool IsAnswer(const XEvent& event, Atom protocols, Atom ping, unsigned long serial) {
    return event.type == ClientMessage && event.xclient.message_type == protocols &&
           static_cast<Atom>(event.xclient.data.l[0]) == ping &&
           static_cast<unsigned long>(event.xclient.data.l[1]) == serial;
}

} // namespace

Pinger::Pinger(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        return;
    }
    pingAtom_ = XInternAtom(display_, "_NET_WM_PING", False);
    protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    // Toolkits send the answer to the root window under the substructure masks, so it arrives here
    // only with this selection. The sync puts it in force before the first ping.
    XSelectInput(display_, DefaultRootWindow(display_),
                 SubstructureNotifyMask | StructureNotifyMask);
    XSync(display_, False);
}

Pinger::~Pinger() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::optional<std::chrono::microseconds> Pinger::Ping(const std::string& windowId,
                                                      std::chrono::milliseconds timeout) {
    if (display_ == nullptr) {
        return std::nullopt;
    }
    const Window window = std::strtoul(windowId.c_str(), nullptr, 0);
    // A late answer to a ping that timed out carries a lower serial and is passed over.
    const unsigned long serial = ++serial_; // stands in for the timestamp; echoed back
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = protocolsAtom_;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(pingAtom_);
    ping.xclient.data.l[1] = static_cast<long>(serial);
    ping.xclient.data.l[2] = static_cast<long>(window);
    const Clock::time_point sent = Clock::now();
    XSendEvent(display_, window, False, NoEventMask, &ping);
    XFlush(display_);
    const Clock::time_point deadline = sent + timeout;
    while (Clock::now() < deadline) {
        // Xlib may already hold events it has read from the socket, and poll would not wake for
        // those, so the queue is emptied before each wait.
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (IsAnswer(event, protocolsAtom_, pingAtom_, serial)) {
                return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
            }
        }
        // Less than a millisecond left rounds down to 0, with which poll would return at once and
        // the loop would spin; hence the minimum of 1.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(std::max<long>(1, left.count())));
    }
    return std::nullopt;
}

} // namespace mirab::e2e
