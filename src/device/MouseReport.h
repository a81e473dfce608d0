#pragma once

#include "model/SettingsBlock.h"

#include <cstdint>

namespace mirab::device {

// Takes what the mouse reported by itself (its DPI level, polling rate, lighting mode or
// profile: kind and value of the status word) into a settings image. profile: the
// profile the mouse is on, whose settings the report is about. False for another kind
// or a value out of range; the image is then unchanged.
bool TakeMouseReport(SettingsBlock& block, int profile, std::uint32_t kind, std::uint32_t v);

} // namespace mirab::device
