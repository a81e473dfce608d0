#pragma once

#include <filesystem>

namespace mirab {

// Folder of the running executable; the driver libraries live there.
std::filesystem::path ExecutableFolder();

// The read-only resources (skins, language file, images): res/ beside the executable in
// a build tree; in an installed copy (the marker "installed" beside the executable, which
// is in PREFIX/lib/mirab-mouse) PREFIX/share/mirab-mouse/res.
std::filesystem::path ResourceFolder();

// Where everything persisted lives: MIRAB_DATA_DIR when set, else "Data" beside the
// executable when it can be created and written and the copy is not installed (a file
// "installed" beside it), else platform::UserDataHome()/mirab-mouse/Data.
// Creates the folder when it is missing; a failure shows up later as a failed save.
std::filesystem::path DataFolder();

// DataFolder()/ms_1, created when missing.
std::filesystem::path SettingsFolder();

std::filesystem::path SettingsFilePath();
std::filesystem::path MacroLibraryFilePath();

// Where preferences of our own live (tray.conf, ...): platform::UserConfigHome()/mirab-mouse,
// that is $XDG_CONFIG_HOME/mirab-mouse or ~/.config/mirab-mouse, whatever MIRAB_DATA_DIR
// says. Not created here: reading needs no folder, and a save makes it (EnsureFolder).
std::filesystem::path ConfigFolder();

// Creates the directory when nothing, or something other than a directory, is there.
// The outcome is not reported.
void EnsureFolder(const std::filesystem::path& folder);

} // namespace mirab
