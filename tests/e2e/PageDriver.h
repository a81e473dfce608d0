#pragma once

#include "Rig.h"

#include <string>

namespace mirab::e2e {

// Gives the program time to take in what xdotool sent.
void Settle();

// Works a settings page of the main window as the user does, giving the program time
// to take in each click and key.
class PageDriver {
public:
    explicit PageDriver(Rig& rig) : rig_(rig) {}

    void Click(Offset offset) const;
    // Moves the pointer there without clicking.
    void PointAt(Offset offset) const;
    // xdotool key names, separated by spaces.
    void Keys(const std::string& keys) const;

protected:
    Rig& rig_;
};

} // namespace mirab::e2e
