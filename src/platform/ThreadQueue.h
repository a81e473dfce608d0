#pragma once

#include "Message.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace mirab::platform {

// The message queue of a worker thread: posts from any thread, the worker blocks in
// Wait until something arrives.
class ThreadQueue {
public:
    void Post(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    Message Wait();
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> queue_;
};

} // namespace mirab::platform
