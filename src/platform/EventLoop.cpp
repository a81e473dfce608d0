#include "EventLoop.h"

#include <chrono>

namespace mirab::platform {

EventLoop::~EventLoop() {
    for (WindowHandle* window : windows_) {
        window->SetWakeup(nullptr);
    }
}

void EventLoop::Attach(WindowHandle& window) {
    windows_.push_back(&window);
    window.SetWakeup([this] {
        {
            std::lock_guard guard(mutex_);
            pending_ = true;
        }
        woken_.notify_one();
    });
}

std::size_t EventLoop::DrainAll() {
    std::size_t handled = 0;
    for (WindowHandle* window : windows_) {
        handled += window->DrainPending();
    }
    return handled;
}

bool EventLoop::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Messages may have been queued before Attach, so drain before the first wait.
        DrainAll();
        if (done()) {
            return true;
        }
        std::unique_lock lock(mutex_);
        if (!woken_.wait_until(lock, deadline, [this] { return pending_; })) {
            lock.unlock();
            DrainAll();
            return done();
        }
        pending_ = false;
    }
}

} // namespace mirab::platform
