/*
 * Messages posted through C++ or the C callback meet in one mutex-guarded queue, and the owner
 * takes them out in order. Post signals a blocked WaitForMessage and also runs the wake-up
 * callback, so either kind of loop notices.
 */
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
        // Copied under the lock but called outside it, so a callback that reaches back into this
        // object does not deadlock.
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
    // One message at a time: a handler that runs a nested loop (a modal dialog) drains
    // the older messages there first, so the order holds across it.
    std::size_t budget = 0;
    {
        std::lock_guard guard(mutex_);
        // Fixes the limit up front: with 3 queued and a handler that posts 2 more, this call stops
        // after 3.
        budget = queue_.size();
    }
    std::size_t handled = 0;
    for (; handled < budget; ++handled) {
        Message message{};
        {
            std::lock_guard guard(mutex_);
            // A nested drain may have emptied the queue already.
            if (queue_.empty()) {
                break;
            }
            message = queue_.front();
            queue_.pop_front();
        }
        if (handler_) {
            handler_(message);
        }
    }
    return handled;
}

bool WindowHandle::WaitForMessage(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return !queue_.empty(); });
}

} // namespace mirab::platform
