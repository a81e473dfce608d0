#pragma once

#include <string>
#include <string_view>

namespace mirab::sim {

class SimServer;

struct CommandResult {
    std::string answer;
    bool quit = false;
};

// Runs one control line from stdin; the answer is "ok", "error ..." or, for "status",
// the state as JSON. A malformed command changes nothing.
CommandResult RunCommand(std::string_view line, SimServer& server);

} // namespace mirab::sim
