/*
 * Follows the window that holds the focus on an X display and tells a listener which program it
 * belongs to. The constructor interns the atoms, asks for property events on the root window and
 * reports the present window; from then on a socket notifier drives OnReadable. TakeEvents empties
 * xcb's queue and TellActiveWindow reads the property afresh, so a burst of changes leads to one
 * report of the latest window. Each property read waits for the server's answer. Missing
 * properties come out as empty text or zero.
 */
#include "X11ActiveWindow.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace mirab::app {

namespace {

// 1024 units are 4096 bytes: longer text is cut there, and a client list yields at most 1024
// windows.
constexpr std::uint32_t kLongestProperty = 1024; // in 32-bit units

// xcb allocates replies with malloc, so they must go back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

std::uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    // The 0 passed as only_if_exists makes the server create an unknown atom, so none comes back
    // only when the request itself fails. GetProperty then answers null for that atom.
    return reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection, std::uint32_t window,
                                               std::uint32_t property, std::uint32_t type) {
    // Spares a round trip that could only fail; the readers below take a null reply as an absent
    // property.
    if (window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE) {
        return nullptr;
    }
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, kLongestProperty),
        nullptr));
}

// The value has no terminator of its own, so its length is passed along. NULs inside it are kept,
// which WmClass needs to split its two names.
std::string PropertyText(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) {
        return {};
    }
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
    return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
}

std::optional<std::uint32_t> PropertyNumber(const xcb_get_property_reply_t* reply) {
    // An absent property has format 0, and one of another type than asked for comes with no value
    // bytes. Both end here, before four bytes are read.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 4) {
        return std::nullopt;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
}

} // namespace

// The listener is called from within this function when a window is already active, so whatever it
// uses must be ready before the call.
std::unique_ptr<X11ActiveWindow> X11ActiveWindow::Open(ActiveWindowListener listener) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even when it fails, and that too has to be released.
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The display's default screen is reached by stepping: number 0 keeps the first root, number 1
    // steps once. Running out of screens leaves rem at 0.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11ActiveWindow>(
        new X11ActiveWindow(connection, screens.data->root, std::move(listener)));
}

X11ActiveWindow::X11ActiveWindow(xcb_connection_t* connection, std::uint32_t root,
                                 ActiveWindowListener listener)
    : connection_(connection), root_(root), listener_(std::move(listener)) {
    atoms_.activeWindow = InternAtom(connection_, "_NET_ACTIVE_WINDOW");
    atoms_.clientList = InternAtom(connection_, "_NET_CLIENT_LIST");
    atoms_.pid = InternAtom(connection_, "_NET_WM_PID");
    atoms_.kdeDesktopFile = InternAtom(connection_, "_KDE_NET_WM_DESKTOP_FILE");
    atoms_.gtkApplicationId = InternAtom(connection_, "_GTK_APPLICATION_ID");
    atoms_.utf8String = InternAtom(connection_, "UTF8_STRING");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Events are asked for before the first read of the property, so a change between the two is
    // still announced.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
    TellActiveWindow();
    // Waiting for replies may already have moved events from the socket into xcb's queue, where
    // the notifier does not see them.
    OnReadable();
}

X11ActiveWindow::~X11ActiveWindow() {
    // The notifier goes first, as it watches the descriptor that xcb_disconnect closes.
    notifier_.reset();
    xcb_disconnect(connection_);
}

// Replies read while telling may bring more events into xcb's queue, which the socket
// would not announce again: telling goes on until none is left.
void X11ActiveWindow::OnReadable() {
    while (TakeEvents()) {
        TellActiveWindow();
    }
    if (xcb_connection_has_error(connection_) != 0) {
        std::fputs("automatic profiles: the X display went away; the active window is no "
                   "longer watched\n",
                   stderr);
        // A closed socket stays readable, so an enabled notifier would fire without end.
        notifier_->setEnabled(false);
    }
}

// Whether one of the events waiting now changed the active window.
bool X11ActiveWindow::TakeEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        // The mask strips the bit that marks events sent by another client. The event's type is
        // tested before the fields of the cast pointer are read, as other events have another
        // layout.
        changed = changed || ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                              property->window == root_ && property->atom == atoms_.activeWindow);
        std::free(event);
    }
    return changed;
}

std::uint32_t X11ActiveWindow::ActiveWindow() const {
    const auto reply = GetProperty(connection_, root_, atoms_.activeWindow, XCB_ATOM_WINDOW);
    return PropertyNumber(reply.get()).value_or(std::uint32_t{XCB_WINDOW_NONE});
}

// A window manager sets the property again for the same window (a click into it): that is
// no change of focus.
void X11ActiveWindow::TellActiveWindow() {
    const std::uint32_t window = ActiveWindow();
    // No active window is remembered but not told. Going from window A to none and back to A
    // therefore tells A twice, while A set again directly tells nothing.
    if (window == active_ || window == XCB_WINDOW_NONE) {
        active_ = window;
        return;
    }
    active_ = window;
    long pid = 0;
    const WindowIdentity identity = Identify(window, pid);
    listener_(identity, pid);
}

// WM_CLASS is the instance name and the class, each ending in a NUL.
std::pair<std::string, std::string> X11ActiveWindow::WmClass(std::uint32_t window) const {
    const std::string text =
        PropertyText(GetProperty(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).get());
    // For "term", NUL, "Terminal", NUL, end is 4, the rest starts at 5 and is cut at its own NUL,
    // giving "term" and "Terminal". A missing second NUL keeps the whole rest.
    const std::size_t end = text.find('\0');
    // An unset property lands here too and gives two empty names.
    if (end == std::string::npos) {
        return {text, {}};
    }
    const std::string rest = text.substr(end + 1);
    return {text.substr(0, end), rest.substr(0, rest.find('\0'))};
}

std::vector<std::string> X11ActiveWindow::Applications() const {
    const auto reply = GetProperty(connection_, root_, atoms_.clientList, XCB_ATOM_WINDOW);
    std::set<std::string> names;
    if (reply && reply->format == 32) {
        const auto* windows =
            static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 12 bytes are three window ids.
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i) {
            std::string name = WmClass(windows[i]).second;
            if (!name.empty()) {
                names.insert(std::move(name));
            }
        }
    }
    return {names.begin(), names.end()};
}

// Every part is read on its own, so a window that closes meanwhile just leaves the remaining ones
// empty. The GTK id is asked for only if the KDE desktop file name is empty. A window without a
// pid property gives pid 0, which also goes to ExecutableName.
WindowIdentity X11ActiveWindow::Identify(std::uint32_t window, long& pid) const {
    WindowIdentity identity;
    std::tie(identity.instance, identity.className) = WmClass(window);
    identity.desktopId = PropertyText(
        GetProperty(connection_, window, atoms_.kdeDesktopFile, atoms_.utf8String).get());
    if (identity.desktopId.empty()) {
        identity.desktopId = PropertyText(
            GetProperty(connection_, window, atoms_.gtkApplicationId, atoms_.utf8String).get());
    }
    pid = static_cast<long>(
        PropertyNumber(GetProperty(connection_, window, atoms_.pid, XCB_ATOM_CARDINAL).get())
            .value_or(0));
    identity.executable = ExecutableName(pid);
    return identity;
}

} // namespace mirab::app
