#pragma once

#include "SettingsBlock.h"

namespace mirab {

// Brings the values that other code indexes with into the ranges it assumes. Files
// written by this program already hold such values; only foreign ones change.
void ClampButtonEntry(ButtonEntry& entry);
void ClampProfile(ProfileRecord& profile);
void ClampSettings(SettingsBlock& block);

} // namespace mirab
