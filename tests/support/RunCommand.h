#pragma once

#include <string>

namespace mirab::test {

struct CommandRun {
    int status;
    std::string out;
};

// Runs a shell command line and collects its standard output and exit status.
CommandRun RunCommand(const std::string& command);

} // namespace mirab::test
