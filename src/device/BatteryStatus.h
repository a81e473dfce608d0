#pragma once

namespace mirab::device {

// What the mouse last said of its battery, as the side bar shows it.
struct BatteryStatus {
    bool linked = false;   // some link is up
    bool asleep = true;    // the mouse takes no settings
    bool charging = false; // the cable is up
    int level = 0;         // 1..10 as last reported; 0 before any report

    // A mouse that answers: linked and awake.
    bool Present() const { return linked && !asleep; }
    bool operator==(const BatteryStatus&) const = default;
};

} // namespace mirab::device
