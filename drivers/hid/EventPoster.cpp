/*
 * Forwards device events to the attached window's post callback. One mutex guards the callback,
 * the message ids and the open flag, so the monitor thread and the driver's callers can share it.
 * Arrivals need only an attached window; status words also need the open flag.
 */
#include "EventPoster.h"

namespace mirab::hid {

void EventPoster::Attach(const MirabWindowHandle& window, std::uint32_t statusMessage,
                         std::uint32_t arrivalMessage) {
    std::lock_guard guard(mutex_);
    window_ = window;
    statusMessage_ = statusMessage;
    arrivalMessage_ = arrivalMessage;
}

void EventPoster::Detach() {
    std::lock_guard guard(mutex_);
    window_ = {};
}

void EventPoster::SetDeviceOpen(bool open) {
    std::lock_guard guard(mutex_);
    deviceOpen_ = open;
}

void EventPoster::Arrived(bool arrived) {
    std::lock_guard guard(mutex_);
    PostLocked(arrivalMessage_, arrived ? 1 : 0, 0);
}

void EventPoster::Status(std::uint32_t word) {
    std::lock_guard guard(mutex_);
    if (deviceOpen_) {
        // The high half travels in wParam and the low half in lParam: 0x00120034 is posted as 0x12
        // and 0x34.
        PostLocked(statusMessage_, word >> 16, static_cast<std::intptr_t>(word & 0xFFFF));
    }
}

// Posting under the lock is what lets Detach promise silence; post() never blocks.
void EventPoster::PostLocked(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (window_.post != nullptr) {
        window_.post(window_.context, message, wParam, lParam);
    }
}

} // namespace mirab::hid
