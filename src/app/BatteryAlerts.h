#pragma once

#include "device/BatteryStatus.h"

namespace mirab::app {

enum class BatteryAlert { None, Low, Full };

// When the battery earns a desktop notification: once when the level reaches the lowest
// the mouse reports (where the low-power banner comes in), again only after a charge in
// between; once when the mouse reports a full battery while charging, after it reported
// less during that charge. Switched off, an alert is used up without being given.
class BatteryAlerts {
public:
    static constexpr int kLowLevel = 1;
    static constexpr int kFullLevel = 10;

    BatteryAlert Update(const device::BatteryStatus& status, bool enabled);

private:
    BatteryAlert Next(const device::BatteryStatus& status);

    bool lowArmed_ = true;
    bool fullArmed_ = false;
};

} // namespace mirab::app
