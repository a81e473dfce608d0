// The seven entry points; nothing else leaves the library (exports.map).
#include "HidDriver.h"

#include "mirab_hid_driver.h"

using mirab::hid::Driver;

extern "C" {

// 0 means an id was outside 16 bits and the earlier pair still stands.
int32_t Set_VIDPID(int32_t vendorId, int32_t productId) {
    return Driver().SetIds(vendorId, productId) ? 1 : 0;
}

int32_t Open_DevMonitor(const MirabWindowHandle* window, int32_t statusMessage,
                        int32_t arrivalMessage) {
    return Driver().OpenMonitor(window, statusMessage, arrivalMessage) ? 1 : 0;
}

// Closing has no failure to report, so the answer is 1 even when no monitor was running.
int32_t Close_DevMonitor(void) {
    Driver().CloseMonitor();
    return 1;
}

int32_t Open_FeatureDevice(void) {
    return Driver().OpenDevice() ? 1 : 0;
}

int32_t Close_FeatureDevice(void) {
    Driver().CloseDevice();
    return 1;
}

int32_t SetFeature(const uint8_t* report, int32_t length) {
    return Driver().SetFeature(report, length) ? 1 : 0;
}

// Passes on the byte count, not a flag; 0 covers bad arguments, a closed device and a failed read.
int32_t GetFeature(uint8_t* report, int32_t length) {
    return Driver().GetFeature(report, length);
}

} // extern "C"
