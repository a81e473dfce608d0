#pragma once

#include "Rig.h"

#include "model/MacroRecord.h"
#include "model/SettingsBlock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mirab::e2e {

// The settings the program saved, once the file is whole.
std::optional<SettingsBlock> ReadSettings(const Rig& rig);
// Its current profile, -1 while there is no whole file.
std::int32_t SavedCurrentProfile(const Rig& rig);

std::filesystem::path MacroDataFile(const Rig& rig);
// The macros of macro.data as saved (whole records only).
std::vector<MacroRecord> StoredMacros(const Rig& rig);

// What the mouse must have taken over the receiver for a button apply (code 1, argument
// 0) of the saved settings, as mirabctl prints it.
std::vector<std::string> ExpectedButtonReports(const Rig& rig);

} // namespace mirab::e2e
