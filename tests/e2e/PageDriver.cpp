#include "PageDriver.h"

#include <chrono>
#include <thread>

namespace mirab::e2e {

namespace {

void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

} // namespace

void PageDriver::Click(Offset offset) const {
    rig_.ClickInMain(offset);
    Settle();
}

void PageDriver::Keys(const std::string& keys) const {
    rig_.X().Run("xdotool key --delay 40 " + keys);
    Settle();
}

} // namespace mirab::e2e
