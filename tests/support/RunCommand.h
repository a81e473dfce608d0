#pragma once

#include "TestSystem.h"

#include <string>

namespace mirab::test {

// Runs a POSIX shell command line and collects its standard output and exit status.
CommandRun RunCommand(const std::string& command);

} // namespace mirab::test
