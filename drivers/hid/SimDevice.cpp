#include "SimDevice.h"

#include "SimConnection.h"
#include "SimProtocol.h"

#include <string>

namespace mirab::hid {

SimDevice::SimDevice(LineChannel channel, std::uint32_t openingStatus)
    : channel_(std::move(channel)), openingStatus_(openingStatus) {}

std::unique_ptr<SimDevice> SimDevice::Open(const std::string& socketPath, DeviceId id) {
    LineChannel channel = ConnectSim(socketPath, sim::kOpen, id);
    std::string line;
    if (channel.ReadLine(line, kSimAnswerMs) != LineChannel::Read::kLine) {
        return nullptr;
    }
    const auto [verb, rest] = sim::SplitVerb(line);
    const auto word = sim::ParseWord(rest);
    if (verb != sim::kOk || !word) {
        return nullptr;
    }
    return std::unique_ptr<SimDevice>(new SimDevice(std::move(channel), *word));
}

// An answer that does not come in time could still arrive later and be taken for the
// next one, so any failure to talk ends the connection.
bool SimDevice::SetFeature(std::span<const std::uint8_t> report) {
    const std::string request = std::string(sim::kFeature) + ' ' + sim::ToHex(report);
    std::string answer;
    if (!channel_.WriteLine(request, kSimAnswerMs) ||
        channel_.ReadLine(answer, kSimAnswerMs) != LineChannel::Read::kLine) {
        channel_.Close();
        return false;
    }
    return answer == sim::kOk;
}

// The simulated mouse keeps no readable reports; the program never reads any.
int SimDevice::GetFeature(std::span<std::uint8_t>) {
    return 0;
}

} // namespace mirab::hid
