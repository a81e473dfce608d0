#pragma once

#include "Message.h"

#include "mirab_hid_driver.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace mirab::platform {

// What other threads and the driver libraries post to: a thread-safe queue that its
// owner drains on its own thread, in order. The owner's loop learns of new messages
// through the wake-up callback (Qt's loop, or a plain loop in tests and tools).
class WindowHandle {
public:
    using Handler = std::function<void(const Message&)>;

    WindowHandle();
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;

    // Any thread. Never blocks on the owner.
    void Post(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // Called from the posting thread after a message was queued; must not block.
    void SetWakeup(std::function<void()> wakeup);
    void SetHandler(Handler handler);

    // Owner's thread: hands every queued message to the handler; returns how many.
    // Messages posted by the handler itself wait for the next call.
    std::size_t DrainPending();

    // Owner's thread: waits up to timeoutMs for a message; true when one is queued.
    bool WaitForMessage(int timeoutMs);

    // The C view that the driver libraries post through.
    const MirabWindowHandle* CHandle() const { return &cHandle_; }

private:
    static void PostFromC(void* context, std::uint32_t id, std::uintptr_t wParam,
                          std::intptr_t lParam);

    std::mutex mutex_;
    std::condition_variable_any arrived_;
    std::deque<Message> queue_;
    std::function<void()> wakeup_;
    Handler handler_;
    MirabWindowHandle cHandle_;
};

} // namespace mirab::platform
