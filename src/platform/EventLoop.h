#pragma once

#include "WindowHandle.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace mirab::platform {

// Drives window handles on the calling thread where no widget loop does (tests, tools):
// drains every attached handle whenever something was posted to one of them.
class EventLoop {
public:
    EventLoop() = default;
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The handle's wake-up is taken over until the loop is destroyed.
    void Attach(WindowHandle& window);

    // Drains until done() holds; false when timeoutMs passed first.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);

private:
    std::size_t DrainAll();

    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = false;
    std::vector<WindowHandle*> windows_;
};

} // namespace mirab::platform
