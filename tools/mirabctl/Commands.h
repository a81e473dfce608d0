#pragma once

#include <span>
#include <string_view>

namespace mirab::cli {

// Each subcommand takes the arguments after its name and returns the exit status.
int RunDefaults(std::span<const std::string_view> args);
int RunShow(std::span<const std::string_view> args);
int RunReports(std::span<const std::string_view> args);
int RunBackups(std::span<const std::string_view> args);
int RunRestore(std::span<const std::string_view> args);

// One line on stderr and the status for a usage or input error.
int Fail(std::string_view message);

} // namespace mirab::cli
