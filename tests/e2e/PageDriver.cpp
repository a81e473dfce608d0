/*
 * Sends clicks, pointer moves and keys through the rig and sleeps a fixed 400 ms after each, so
 * that the program can act on one before the next comes.
 */
#include "PageDriver.h"

#include <chrono>
#include <thread>

namespace mirab::e2e {

void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

void PageDriver::Click(Offset offset) const {
    rig_.ClickInMain(offset);
    Settle();
}

void PageDriver::PointAt(Offset offset) const {
    const auto window = rig_.MainWindow();
    const auto geometry = window ? rig_.Geometry(*window) : std::nullopt;
    // Without a main window the pointer stays where it is; unlike Click, this fails no test.
    if (geometry) {
        rig_.X().Run("xdotool mousemove " + std::to_string(geometry->x + offset.dx) + " " +
                     std::to_string(geometry->y + offset.dy));
    }
    Settle();
}

void PageDriver::Keys(const std::string& keys) const {
    rig_.X().Run("xdotool key --delay 40 " + keys);
    Settle();
}

} // namespace mirab::e2e
