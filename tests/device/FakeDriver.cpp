// A driver library that talks to no device: it records every call for the tests.
#include "FakeDriver.h"

#include "mirab_hid_driver.h"

#include <atomic>
#include <initializer_list>
#include <vector>

namespace {

// Atomic because the test thread sets these up while driver calls and posts may come from other
// threads.
std::atomic<FakeDriverRecorder> recorder{nullptr};
std::atomic<void*> recorderContext{nullptr};
std::atomic<int32_t> openResult{0};
std::atomic<int32_t> setFeatureResult{1};
std::atomic<int32_t> failNext{0};
std::atomic<const MirabWindowHandle*> window{nullptr};
std::atomic<int32_t> statusMessage{0};
std::atomic<int32_t> arrivalMessage{0};

void Record(const char* call, std::initializer_list<int32_t> args, const uint8_t* bytes = nullptr,
            int32_t length = 0) {
    // list lives only for this call, so a recorder must copy the arguments it wants to keep.
    const std::vector<int32_t> list(args);
    if (FakeDriverRecorder fn = recorder.load()) {
        fn(recorderContext.load(), FAKE_DRIVER_LINK, call, list.data(),
           static_cast<int>(list.size()), bytes, length);
    }
}

void Post(int32_t message, uintptr_t wParam, intptr_t lParam) {
    // No window is set before Open_DevMonitor, after Close_DevMonitor or after a new setup; a post
    // is then dropped.
    if (const MirabWindowHandle* target = window.load()) {
        target->post(target->context, static_cast<uint32_t>(message), wParam, lParam);
    }
}

} // namespace

extern "C" {

// Forgets the window too, so the monitor must be opened again before posts can arrive.
void FakeDriver_Setup(FakeDriverRecorder fn, void* context, int32_t open, int32_t send) {
    recorder = fn;
    recorderContext = context;
    openResult = open;
    setFeatureResult = send;
    failNext = 0;
    window = nullptr;
}

void FakeDriver_PostStatus(uint32_t status) {
    // 0x10000003 goes out as wParam 0x1000 and lParam 3.
    Post(statusMessage, status >> 16, static_cast<intptr_t>(status & 0xFFFF));
}

void FakeDriver_PostArrival(uintptr_t flag) {
    Post(arrivalMessage, flag, 0);
}

void FakeDriver_FailNext(int32_t count) {
    failNext = count;
}

int32_t Set_VIDPID(int32_t vendorId, int32_t productId) {
    Record("Set_VIDPID", {vendorId, productId});
    return 1;
}

int32_t Open_DevMonitor(const MirabWindowHandle* target, int32_t status, int32_t arrival) {
    window = target;
    statusMessage = status;
    arrivalMessage = arrival;
    Record("Open_DevMonitor", {status, arrival});
    return 1;
}

int32_t Close_DevMonitor(void) {
    window = nullptr;
    Record("Close_DevMonitor", {});
    return 1;
}

int32_t Open_FeatureDevice(void) {
    Record("Open_FeatureDevice", {});
    return openResult;
}

int32_t Close_FeatureDevice(void) {
    Record("Close_FeatureDevice", {});
    return 1;
}

#ifndef FAKE_DRIVER_WITHOUT_SET_FEATURE
// Left out of a library built with FAKE_DRIVER_WITHOUT_SET_FEATURE, so a lookup of this name finds
// nothing there.
int32_t SetFeature(const uint8_t* report, int32_t length) {
    Record("SetFeature", {length}, report, length);
    // The call is recorded even when it fails. After FakeDriver_FailNext(2), two calls return 0
    // and the third returns the result given at setup.
    if (failNext.load() > 0) {
        --failNext;
        return 0;
    }
    return setFeatureResult;
}
#endif

// Leaves the caller's buffer untouched and returns 0.
int32_t GetFeature(uint8_t*, int32_t) {
    Record("GetFeature", {});
    return 0;
}

} // extern "C"
