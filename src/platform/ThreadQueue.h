#pragma once

#include "Message.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace mirab::platform {

// The message queue of a worker thread: posts from any thread, the worker blocks in
// Wait until something arrives.
class ThreadQueue {
public:
    void Post(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    Message Wait();
    // Like Wait, but none once timeout has passed with nothing posted.
    std::optional<Message> WaitFor(std::chrono::milliseconds timeout);
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> queue_;
};

} // namespace mirab::platform
