#pragma once

#include <filesystem>

namespace mirab {

// Folder of the running executable; the driver libraries and res/ live there.
std::filesystem::path ExecutableFolder();

// Where everything persisted lives: MIRAB_DATA_DIR when set, else "Data" beside the
// executable when it can be created and written and the copy is not installed (a file
// "installed" beside it), else platform::UserDataHome()/mirab-mouse/Data.
// Creates the folder when it is missing; a failure shows up later as a failed save.
std::filesystem::path DataFolder();

// DataFolder()/ms_1, created when missing.
std::filesystem::path SettingsFolder();

std::filesystem::path SettingsFilePath();
std::filesystem::path MacroLibraryFilePath();

// Preferences of our own: $XDG_CONFIG_HOME/mirab-mouse, else ~/.config/mirab-mouse.
std::filesystem::path ConfigFolder();

// Creates the directory when nothing, or something other than a directory, is there.
// The outcome is not reported.
void EnsureFolder(const std::filesystem::path& folder);

} // namespace mirab
