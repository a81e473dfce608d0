#pragma once

#include "ActiveWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace mirab::app {

// Who the active window of the X display belongs to, told at start and whenever it
// changes. The window manager's _NET_ACTIVE_WINDOW on the root window is watched through
// property-change events on a connection of our own, read when its socket has something:
// nothing wakes the program while the focus stays.
class X11ActiveWindow {
public:
    // None when there is no X display to watch.
    static std::unique_ptr<X11ActiveWindow> Open(ActiveWindowListener listener);
    ~X11ActiveWindow();
    X11ActiveWindow(const X11ActiveWindow&) = delete;
    X11ActiveWindow& operator=(const X11ActiveWindow&) = delete;

    // The class names of the windows the window manager lists now, sorted, each once.
    std::vector<std::string> Applications() const;

private:
    struct Atoms {
        std::uint32_t activeWindow = 0;
        std::uint32_t clientList = 0;
        std::uint32_t pid = 0;
        std::uint32_t kdeDesktopFile = 0;
        std::uint32_t gtkApplicationId = 0;
        std::uint32_t utf8String = 0;
    };

    X11ActiveWindow(xcb_connection_t* connection, std::uint32_t root,
                    ActiveWindowListener listener);
    void OnReadable();
    bool TakeEvents();
    void TellActiveWindow();
    std::uint32_t ActiveWindow() const;
    WindowIdentity Identify(std::uint32_t window, long& pid) const;
    std::pair<std::string, std::string> WmClass(std::uint32_t window) const;

    xcb_connection_t* connection_;
    std::uint32_t root_;
    Atoms atoms_;
    ActiveWindowListener listener_;
    std::uint32_t active_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace mirab::app
