/*
 * Keeps the ids, the monitor and the feature device, each under its own mutex, so a slow report
 * does not hold up opening or closing the monitor. The ids are read when a monitor or device is
 * opened, so a change takes effect at the next open. Both sides meet in the poster.
 */
#include "HidDriver.h"

#include "SimProtocol.h"
#include "Transport.h"

namespace mirab::hid {

namespace {

constexpr std::int32_t kMinReport = 4;

bool IsMessageId(std::int32_t id) {
    return id >= 0;
}

} // namespace

HidDriver& Driver() {
    static HidDriver driver;
    return driver;
}

HidDriver::~HidDriver() {
    CloseMonitor();
    CloseDevice();
}

bool HidDriver::SetIds(std::int32_t vendor, std::int32_t product) {
    // Checked before the narrowing casts, which would turn 0x10000 into 0.
    if (vendor < 0 || vendor > 0xFFFF || product < 0 || product > 0xFFFF) {
        return false;
    }
    std::lock_guard guard(idsMutex_);
    ids_ = {static_cast<std::uint16_t>(vendor), static_cast<std::uint16_t>(product)};
    return true;
}

DeviceId HidDriver::Ids() {
    std::lock_guard guard(idsMutex_);
    return ids_;
}

bool HidDriver::OpenMonitor(const MirabWindowHandle* window, std::int32_t statusMessage,
                            std::int32_t arrivalMessage) {
    std::lock_guard guard(monitorMutex_);
    // The old monitor ends before the arguments are checked, so a refused call leaves none
    // running.
    monitor_.Stop();
    poster_.Detach();
    if (window == nullptr || window->post == nullptr || !IsMessageId(statusMessage) ||
        !IsMessageId(arrivalMessage) || !Ids().IsSet()) {
        return false;
    }
    // Attached before the thread starts, so that an arrival reported at once has a window to go
    // to.
    poster_.Attach(*window, static_cast<std::uint32_t>(statusMessage),
                   static_cast<std::uint32_t>(arrivalMessage));
    if (!monitor_.Start(StartDeviceWatch(Ids()), poster_)) {
        poster_.Detach();
        return false;
    }
    return true;
}

// Stop joins the monitor thread, so the window's post callback must not call this from that
// thread.
void HidDriver::CloseMonitor() {
    std::lock_guard guard(monitorMutex_);
    monitor_.Stop();
    poster_.Detach();
}

bool HidDriver::OpenDevice() {
    std::lock_guard guard(deviceMutex_);
    CloseDeviceLocked();
    device_ = OpenFeatureDevice(Ids());
    if (!device_) {
        return false;
    }
    // Has to come before Status, which drops words while the flag is off.
    poster_.SetDeviceOpen(true);
    if (const auto word = device_->OpeningStatus()) {
        poster_.Status(*word);
    }
    return true;
}

void HidDriver::CloseDevice() {
    std::lock_guard guard(deviceMutex_);
    CloseDeviceLocked();
}

void HidDriver::CloseDeviceLocked() {
    // Lowered first, so status words stop before the device goes away.
    poster_.SetDeviceOpen(false);
    device_.reset();
}

bool HidDriver::SetFeature(const std::uint8_t* report, std::int32_t length) {
    if (report == nullptr || length < kMinReport ||
        length > static_cast<std::int32_t>(sim::kMaxReport)) {
        return false;
    }
    std::lock_guard guard(deviceMutex_);
    return device_ && device_->SetFeature({report, static_cast<std::size_t>(length)});
}

int HidDriver::GetFeature(std::uint8_t* report, std::int32_t length) {
    if (report == nullptr || length < 1) {
        return 0;
    }
    std::lock_guard guard(deviceMutex_);
    return device_ ? device_->GetFeature({report, static_cast<std::size_t>(length)}) : 0;
}

} // namespace mirab::hid
