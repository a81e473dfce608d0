#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirab::cli {

// The running program's interface (com.mirab.WirelessMouse1) on the user's session bus.
// A call to a program that is not running has the bus start it, where the bus knows how.
using BusArgument = std::variant<std::int32_t, std::uint32_t, bool, std::string>;
using BusProperty = std::variant<std::int32_t, bool, std::string, std::vector<std::int32_t>>;
using BusProperties = std::map<std::string, BusProperty, std::less<>>;

struct BusAnswer {
    enum class Kind {
        kDone,
        kInvalidArguments, // the program refused the arguments and changed nothing
        kFailed,           // the program answered with another error
        kNoProgram,        // no session bus, or the program is not there and cannot start
    };
    Kind kind = Kind::kDone;
    std::string message; // why not, for the user
};

BusAnswer CallProgram(std::string_view method, const std::vector<BusArgument>& args);
BusAnswer ReadProgramProperties(BusProperties& properties);

} // namespace mirab::cli
