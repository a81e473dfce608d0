#pragma once

#include "DeviceWatch.h"

#include "mirab_hid_driver.h"

#include <mutex>

namespace mirab::hid {

// Turns device events into the window messages of the driver contract. Status words
// are posted only while the feature device is open, as the mouse speaks only then.
class EventPoster final : public DeviceEventSink {
public:
    void Attach(const MirabWindowHandle& window, std::uint32_t statusMessage,
                std::uint32_t arrivalMessage);
    // After it returns nothing more is posted.
    void Detach();
    void SetDeviceOpen(bool open);

    void Arrived(bool arrived) override;
    void Status(std::uint32_t word) override;

private:
    void PostLocked(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    std::mutex mutex_;
    MirabWindowHandle window_{};
    std::uint32_t statusMessage_ = 0;
    std::uint32_t arrivalMessage_ = 0;
    bool deviceOpen_ = false;
};

} // namespace mirab::hid
