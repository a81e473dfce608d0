#pragma once

#include "MacroLibrary.h"
#include "SettingsBlock.h"

#include <string_view>

namespace mirab {

struct ButtonMacroMatch {
    int index; // -1 when no macro carries the button's macro name
    bool actionsEqual;
};

ButtonMacroMatch CompareButtonMacro(const MacroLibrary& library, const ButtonEntry& entry);

// The button's private copy of a macro: name, count and all 46 action slots.
void CopyMacroToButton(const MacroRecord& macro, ButtonEntry& entry);

// Brings every button's macro copy in line with the library by name; a button whose
// macro is gone gets its factory function back. True when any button refers to a macro.
bool SyncButtonMacros(SettingsBlock& block, const MacroLibrary& library);

enum class RenameResult { Renamed, NoSuchMacro, EmptyName, NameTaken };

// Renames the macro and carries the new name to the buttons that carry the old one,
// so that the next synchronisation keeps them. Saves neither file.
RenameResult RenameMacro(MacroLibrary& library, int index, std::u16string_view newName,
                         SettingsBlock& block);

} // namespace mirab
