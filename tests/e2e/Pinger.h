#pragma once

#include <chrono>
#include <optional>
#include <string>

struct _XDisplay;

namespace mirab::e2e {

// A window manager's ping: sends _NET_WM_PING to a window as a client message and
// waits for the answer that the window's toolkit sends to the root window.
class Pinger {
public:
    explicit Pinger(const std::string& display);
    ~Pinger();
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // The time to the answer, or none when there was none within the timeout.
    std::optional<std::chrono::microseconds> Ping(const std::string& windowId,
                                                  std::chrono::milliseconds timeout);

private:
    _XDisplay* display_ = nullptr;
    unsigned long pingAtom_ = 0;
    unsigned long protocolsAtom_ = 0;
    unsigned long serial_ = 1;
};

} // namespace mirab::e2e
