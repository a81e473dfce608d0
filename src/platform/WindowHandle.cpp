#include "WindowHandle.h"

#include <chrono>
#include <utility>

namespace mirab::platform {

WindowHandle::WindowHandle() : cHandle_{this, &WindowHandle::PostFromC} {}

void WindowHandle::PostFromC(void* context, std::uint32_t id, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    static_cast<WindowHandle*>(context)->Post(id, wParam, lParam);
}

void WindowHandle::Post(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    std::function<void()> wakeup;
    {
        std::lock_guard guard(mutex_);
        queue_.push_back({id, wParam, lParam});
        wakeup = wakeup_;
    }
    arrived_.notify_all();
    if (wakeup) {
        wakeup();
    }
}

void WindowHandle::SetWakeup(std::function<void()> wakeup) {
    std::lock_guard guard(mutex_);
    wakeup_ = std::move(wakeup);
}

void WindowHandle::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

std::size_t WindowHandle::DrainPending() {
    std::deque<Message> batch;
    {
        std::lock_guard guard(mutex_);
        batch.swap(queue_);
    }
    for (const Message& message : batch) {
        if (handler_) {
            handler_(message);
        }
    }
    return batch.size();
}

bool WindowHandle::WaitForMessage(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return !queue_.empty(); });
}

} // namespace mirab::platform
