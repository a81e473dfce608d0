/*
 * Takes the simulator's socket path from the environment and opens a connection announced with a
 * verb and link name. The ids are matched first, so an unknown device never touches the socket.
 */
#include "SimConnection.h"

#include "SimProtocol.h"

#include <cstdlib>
#include <string>

namespace mirab::hid {

namespace {

constexpr std::uint16_t kVendor = 0x1D57;
constexpr std::uint16_t kReceiverProduct = 0xFA60;
constexpr std::uint16_t kCableProduct = 0xFA61;

std::string_view SimLinkName(DeviceId id) {
    if (id.vendor != kVendor) {
        return {};
    }
    if (id.product == kReceiverProduct) {
        return sim::kReceiver;
    }
    if (id.product == kCableProduct) {
        return sim::kCable;
    }
    return {};
}

} // namespace

// An unset variable and an empty one give the same result.
std::string SimSocketPath() {
    const char* path = std::getenv("MIRAB_SIM_SOCKET");
    return path != nullptr ? path : "";
}

LineChannel ConnectSim(const std::string& socketPath, std::string_view verb, DeviceId id) {
    const std::string_view link = SimLinkName(id);
    if (link.empty()) {
        return {};
    }
    LineChannel channel = LineChannel::Connect(socketPath);
    // Covers a failed connect too, as WriteLine returns false on a closed channel.
    if (!channel.WriteLine(std::string(verb) + ' ' + std::string(link), kSimAnswerMs)) {
        return {};
    }
    return channel;
}

} // namespace mirab::hid
