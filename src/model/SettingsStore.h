#pragma once

#include "SettingsBlock.h"

namespace mirab {

// Rewrites Config_1.data atomically. Returns false when the file could not be written;
// the block in memory stays authoritative either way.
bool SaveSettings(const SettingsBlock& block);

// Removes the temporary files of saves into the settings folder that a kill cut short.
void RemoveStaleSaves();

// Fills the block from Config_1.data, after RemoveStaleSaves. A missing or unreadable file gives
// the factory defaults, which are saved. A short file keeps the whole profiles it holds, gives the
// rest their defaults, and is kept beside as Config_1.data.bad; it is replaced only once
// the repaired image is written. Something that is not a regular file is moved aside
// like an unreadable one. Values out of range are
// clamped.
void LoadSettings(SettingsBlock& block);

} // namespace mirab
