/*
 * Turns successive battery readings into single alerts, with two armed flags carrying the memory
 * from one call to the next.
 */
#include "BatteryAlerts.h"

namespace mirab::app {

BatteryAlert BatteryAlerts::Update(const device::BatteryStatus& status, bool enabled) {
    // Next runs even with alerts disabled, so the flags keep following the readings and no stale
    // alert waits for the switch.
    const BatteryAlert alert = Next(status);
    return enabled ? alert : BatteryAlert::None;
}

BatteryAlert BatteryAlerts::Next(const device::BatteryStatus& status) {
    if (!status.linked || status.level == 0) {
        return BatteryAlert::None;
    }
    if (!status.charging) {
        if (status.level != kLowLevel || !lowArmed_) {
            return BatteryAlert::None;
        }
        lowArmed_ = false;
        return BatteryAlert::Low;
    }
    lowArmed_ = true;
    if (status.level < kFullLevel) {
        fullArmed_ = true;
        return BatteryAlert::None;
    }
    if (!fullArmed_) {
        return BatteryAlert::None;
    }
    fullArmed_ = false;
    return BatteryAlert::Full;
}

} // namespace mirab::app
