/*
 * Keeps the macro copies inside buttons in step with the macro library. A button refers to its
 * macro by name, so each operation looks that name up: comparing reports whether the copy is
 * current, syncing refreshes it or resets the button, and renaming carries the new name to the
 * buttons.
 */
#include "ButtonMacroSync.h"

#include "FactoryDefaults.h"
#include "Utf16.h"

#include <algorithm>
#include <cstring>

namespace mirab {

namespace {

// A button whose function was changed away from a macro keeps the name and still
// takes part.
bool RefersToMacro(const ButtonEntry& entry) {
    return entry.functionCode == kFunctionMacro || entry.macroName[0] != u'\0';
}

// Clearing the whole entry also empties macroName, so the link to the missing macro is gone.
void ResetToFactoryFunction(ButtonEntry& entry, int position) {
    std::memset(&entry, 0, sizeof entry);
    entry.functionCode = DefaultButtonFunctions[static_cast<std::size_t>(position)];
    entry.functionGroup = 0;
    entry.macroLibraryIndex = -1;
}

// Clamping happens in 64 bits before narrowing, so -5 becomes 0 and a huge count becomes
// kMaxMacroActions.
int ValidCount(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxMacroActions));
}

} // namespace

ButtonMacroMatch CompareButtonMacro(const MacroLibrary& library, const ButtonEntry& entry) {
    const int index = FindMacroByName(library, FieldText(entry.macroName));
    if (index < 0) {
        return {-1, false};
    }
    const MacroRecord& macro = *library.MacroAt(index);
    const bool sameCount = macro.actionCount == entry.macroActionCount;
    // Only the actions in use are compared; differing leftovers beyond the count do not matter.
    const auto bytes =
        static_cast<std::size_t>(ValidCount(macro.actionCount)) * sizeof(MacroAction);
    return {index, sameCount && std::memcmp(macro.actions, entry.macroActions, bytes) == 0};
}

// The function code is left alone, so a button that only kept the name does not turn back into a
// macro button.
void CopyMacroToButton(const MacroRecord& macro, ButtonEntry& entry) {
    entry.macroActionCount = static_cast<std::uint16_t>(ValidCount(macro.actionCount));
    SetFieldText(entry.macroName, FieldText(macro.name));
    std::memcpy(entry.macroActions, macro.actions, sizeof entry.macroActions);
}

// The result tells whether any button refers to a macro, not whether anything changed.
bool SyncButtonMacros(SettingsBlock& block, const MacroLibrary& library) {
    bool anyRefers = false;
    for (ProfileRecord& profile : block.profiles) {
        for (int k = 0; k < kButtonCount; ++k) {
            ButtonEntry& entry = profile.buttons[k];
            if (!RefersToMacro(entry)) {
                continue;
            }
            anyRefers = true;
            const int index = CompareButtonMacro(library, entry).index;
            if (index < 0) {
                ResetToFactoryFunction(entry, k);
            } else {
                CopyMacroToButton(*library.MacroAt(index), entry);
            }
        }
    }
    return anyRefers;
}

RenameResult RenameMacro(MacroLibrary& library, int index, std::u16string_view newName,
                         SettingsBlock& block) {
    MacroRecord* macro = library.MacroAt(index);
    if (macro == nullptr) {
        return RenameResult::NoSuchMacro;
    }
    // The name is fitted first, so the checks below see exactly what will be stored.
    const std::u16string_view name = FittingMacroName(newName);
    if (name.empty()) {
        return RenameResult::EmptyName;
    }
    const int holder = FindMacroByName(library, name);
    // A macro may be given the name it already has.
    if (holder >= 0 && holder != index) {
        return RenameResult::NameTaken;
    }
    // Buttons are updated while the library still holds the old name. With the macro renamed
    // first, their lookup would miss, and the next sync would reset them.
    for (ProfileRecord& profile : block.profiles) {
        for (ButtonEntry& entry : profile.buttons) {
            if (RefersToMacro(entry) &&
                FindMacroByName(library, FieldText(entry.macroName)) == index) {
                SetFieldText(entry.macroName, name);
            }
        }
    }
    SetFieldText(macro->name, name);
    return RenameResult::Renamed;
}

} // namespace mirab
