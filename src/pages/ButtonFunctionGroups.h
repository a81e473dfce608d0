#pragma once

#include "model/FunctionTable.h"

#include <cstdint>
#include <span>

namespace mirab::pages {

// The function groups of the button page, as stored in ButtonEntry.functionGroup.
enum FunctionGroup : int {
    kGroupDefault = 0,
    kGroupMouse = 1,
    kGroupDpi = 2,
    kGroupProfile = 3,
    kGroupKeyboard = 4,
    kGroupMedia = 5,
    kGroupSystem = 6,
    kGroupMacro = 7,
    kGroupShortcut = 8,
};
inline constexpr int kGroupCount = 9;

// The items of one group's combo: item n stands for codes[n]; an item the list does not
// have stands for the fallback.
struct GroupItems {
    std::span<const FunctionCode> codes;
    FunctionCode fallback;

    FunctionCode CodeOf(int item) const;
    // The item that shows code; 0 when the combo has no item for it.
    int ItemOf(FunctionCode code) const;
};

// The items of a group with a combo (mouse, DPI, profile, multimedia, system, shortcut);
// none for the others.
const GroupItems* ItemsOfGroup(int group);

} // namespace mirab::pages
