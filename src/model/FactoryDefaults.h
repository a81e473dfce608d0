#pragma once

#include "SettingsBlock.h"

#include <array>
#include <cstdint>

namespace mirab {

// The factory function code of each button position.
extern const std::array<std::uint8_t, kButtonCount> DefaultButtonFunctions;

// Writes the factory values into every profile; reserved areas without a default keep
// their content. Does not save.
void ApplyFactoryDefaults(SettingsBlock& block);
void ApplyProfileDefaults(ProfileRecord& profile);

} // namespace mirab
