#pragma once

#include "MacroLibrary.h"
#include "ProfileRecord.h"
#include "RecordFile.h"

#include <filesystem>

namespace mirab {

using ProfileFileResult = RecordFileResult;

// A profile file is one ProfileRecord image. Anything of another size is refused and
// leaves the record as it was; values out of range are clamped.
ProfileFileResult ReadProfileFile(const std::filesystem::path& file, ProfileRecord& profile);
bool WriteProfileFile(const std::filesystem::path& file, const ProfileRecord& profile);

// Takes the macros that the profile's macro buttons carry into the library, renamed
// when the library already has the name, and points the buttons at the new records.
// Returns how many were taken; the caller saves the library when any were.
int TakeImportedMacros(ProfileRecord& profile, MacroLibrary& library);

} // namespace mirab
