#pragma once

#include "Rig.h"

namespace mirab::e2e {

// Places inside the main window with the button page shown, read off a screenshot.
constexpr Offset kButtonPageTab{360, 81};
constexpr Offset ButtonControl(int number) {
    return number <= 12 ? Offset{307, 147 + 34 * (number - 1)}
                        : Offset{531, 147 + 34 * (number - 13)};
}
constexpr Offset kGroupCombo{688, 173};
constexpr Offset kFunctionCombo{688, 207}; // the combo of a group's page
constexpr Offset kMacroCombo{688, 226};
constexpr Offset kRepeatEdit{730, 312};
constexpr Offset kApplyButton{651, 346};

} // namespace mirab::e2e
