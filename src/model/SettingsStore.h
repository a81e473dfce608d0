#pragma once

#include "SettingsBlock.h"

namespace mirab {

// Rewrites Config_1.data atomically. Returns false when the file could not be written;
// the block in memory stays authoritative either way.
bool SaveSettings(const SettingsBlock& block);

// Fills the block from Config_1.data. A missing or unreadable file gives the factory
// defaults, which are saved. A short file keeps the whole profiles it holds, gives the
// rest their defaults, and is kept beside as Config_1.data.bad. Values out of range are
// clamped.
void LoadSettings(SettingsBlock& block);

} // namespace mirab
