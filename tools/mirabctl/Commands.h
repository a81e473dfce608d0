#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mirab::cli {

// Each subcommand takes the arguments after its name and returns the exit status.
int RunDefaults(std::span<const std::string_view> args);
int RunShow(std::span<const std::string_view> args);
int RunReports(std::span<const std::string_view> args);
int RunBackups(std::span<const std::string_view> args);
int RunRestore(std::span<const std::string_view> args);
// The device commands, through the running program (exit 4 when there is none).
int RunStatus(std::span<const std::string_view> args);
int RunProfile(std::span<const std::string_view> args);
int RunDpiLevel(std::span<const std::string_view> args);
int RunDpi(std::span<const std::string_view> args);
int RunPolling(std::span<const std::string_view> args);
int RunLight(std::span<const std::string_view> args);
int RunButton(std::span<const std::string_view> args);

// One line on stderr and the status for a usage or input error.
int Fail(std::string_view message);

// The whole text as a decimal number; none for anything else.
std::optional<std::int32_t> ParseInt(std::string_view text);

} // namespace mirab::cli
