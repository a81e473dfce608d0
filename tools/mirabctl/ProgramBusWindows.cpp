#include "ProgramBus.h"

namespace mirab::cli {

namespace {

// The program runs only where there is a session bus; here mirabctl keeps to files.
BusAnswer NoSessionBus() {
    return {BusAnswer::Kind::kNoProgram,
            "no session bus on this system: the device commands need the program's D-Bus "
            "service, which runs on Linux"};
}

} // namespace

BusAnswer CallProgram(std::string_view /*method*/, const std::vector<BusArgument>& /*args*/) {
    return NoSessionBus();
}

BusAnswer ReadProgramProperties(BusProperties& /*properties*/) {
    return NoSessionBus();
}

} // namespace mirab::cli
