#pragma once

#include <span>
#include <string_view>

namespace mirab::app {

// What the command line asks of a start (--help and --version are answered before).
struct StartOptions {
    bool hidden = false;  // --tray, or any argument but --verbose: tray only
    bool verbose = false; // --verbose: the debug trace, as MIRAB_DEBUG=1
};

StartOptions ReadStartOptions(std::span<const std::string_view> args);

// The text of mirab-mouse --help.
extern const std::string_view kUsage;

} // namespace mirab::app
