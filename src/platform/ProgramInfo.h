#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace mirab::platform {

// The version of this build, "1.0.0".
std::string_view ProgramVersion();

// What every command answers to --help (or -h) and --version: the usage text, or
// "PROGRAM VERSION", on stdout. The exit code (0) when an argument asked for either,
// else none; the first such argument decides.
std::optional<int> AnswerInfoOptions(std::span<const std::string_view> args,
                                     std::string_view program, std::string_view usage);

} // namespace mirab::platform
