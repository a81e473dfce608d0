#pragma once

#include "model/MacroLibrary.h"
#include "model/ProfileRecord.h"

#include <string>
#include <string_view>

namespace mirab::app {

// Gives the entry of button index (0..23) the named function, as the button page's Apply
// would store it: a function by the text id `mirabctl show` prints ("left_click_text"),
// "default" for the button's factory function, a key as "key:A" (its name without
// "key_"), a macro of the library as "macro:NAME". Empty when done; otherwise what is
// wrong, and the entry is as it was.
std::string AssignButtonFunction(ButtonEntry& entry, int index, std::string_view function,
                                 const MacroLibrary& library);

// Whether entry in place of button index would take the profile's last left click: the
// page refuses that too, or the mouse could no longer click.
bool TakesLastLeftClick(const ProfileRecord& profile, int index, const ButtonEntry& entry);

} // namespace mirab::app
