#pragma once

#include "model/KeyboardLayout.h"

namespace mirab::keyboard {

// The layout that key captures are translated with: the display's current one where
// there is a display, the US layout otherwise.
const KeyboardLayout& CurrentKeyboardLayout();

} // namespace mirab::keyboard
