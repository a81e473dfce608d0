#include "CurrentKeyboardLayout.h"

#include "UsKeyboardLayout.h"

namespace mirab::platform {

const KeyboardLayout& CurrentKeyboardLayout() {
    static const UsKeyboardLayout us;
    return us;
}

} // namespace mirab::platform
