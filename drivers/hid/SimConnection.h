#pragma once

#include "DeviceId.h"
#include "LineChannel.h"

#include <string>
#include <string_view>

namespace mirab::hid {

// How long the library waits for the simulated mouse to answer.
inline constexpr int kSimAnswerMs = 2000;

// The socket named by MIRAB_SIM_SOCKET; empty when the real mouse is meant.
std::string SimSocketPath();

// A connection to the simulated mouse at socketPath that has announced itself as
// "VERB LINK"; closed when the device is not one of the mouse's links or the simulator
// cannot be reached.
LineChannel ConnectSim(const std::string& socketPath, std::string_view verb, DeviceId id);

} // namespace mirab::hid
