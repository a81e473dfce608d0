/*
 * Posting threads append under the mutex; the waiting thread sleeps until the queue is non-empty,
 * then copies out and removes the front message under that same lock, so messages leave in posting
 * order.
 */
#include "ThreadQueue.h"

namespace mirab::platform {

void ThreadQueue::Post(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    {
        std::lock_guard guard(mutex_);
        queue_.push_back({id, wParam, lParam});
    }
    // Signalled after the lock is released, so the woken thread can take it.
    arrived_.notify_one();
}

Message ThreadQueue::Wait() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return !queue_.empty(); });
    const Message message = queue_.front();
    queue_.pop_front();
    return message;
}

std::optional<Message> ThreadQueue::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [this] { return !queue_.empty(); })) {
        return std::nullopt;
    }
    const Message message = queue_.front();
    queue_.pop_front();
    return message;
}

std::size_t ThreadQueue::Size() const {
    std::lock_guard guard(mutex_);
    return queue_.size();
}

} // namespace mirab::platform
