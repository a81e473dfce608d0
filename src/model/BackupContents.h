#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirab {

struct SettingsBlock;

// A backup made now of the settings folder in use, for a change that can be undone: its
// name, or none when no backup could be made (the change goes on without).
std::optional<std::string> KeepBackupForUndo(std::string_view reason);

// The settings image a backup holds, clamped as a loaded one is; false (block untouched)
// when it is not there whole.
bool ReadBackupSettings(const std::filesystem::path& settingsFolder, std::string_view name,
                        SettingsBlock& block);

} // namespace mirab
