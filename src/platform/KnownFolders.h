#pragma once

#include <filesystem>
#include <optional>

namespace mirab::platform {

// The running executable's file; empty when the system does not say.
std::filesystem::path ExecutableFile();

// The user's folder for program data: $XDG_DATA_HOME, else ~/.local/share (on Windows
// %LOCALAPPDATA%); the temporary folder when none is known.
std::filesystem::path UserDataHome();

// The user's folder for preferences: $XDG_CONFIG_HOME, else ~/.config (on Windows
// %APPDATA%); the temporary folder when none is known.
std::filesystem::path UserConfigHome();

// The environment variable's value as a path, when it is set and not empty.
std::optional<std::filesystem::path> PathFromEnvironment(const char* name);

} // namespace mirab::platform
