#pragma once

#include <cstdint>

class QKeyEvent;

namespace mirab::pages {

// The Windows virtual-key code of a key typed into one of the program's own windows, as
// the input hook would report it: letters and digits by what the layout makes them,
// numpad keys as numpad codes, left and right modifiers apart (where the platform tells
// them apart), other character keys by their position. 0 for a key without a code.
std::uint32_t VirtualKeyOf(const QKeyEvent& event);

} // namespace mirab::pages
