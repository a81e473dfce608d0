#pragma once

#include "MacroRecord.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirab {

// The largest macro.data read: a library of 10 000 macros (2.4 MB). A longer file is
// kept aside as macro.data.bad and only its first 10 000 records are taken.
inline constexpr int kMaxLibraryMacros = 10000;
inline constexpr std::size_t kMaxMacroLibraryBytes =
    static_cast<std::size_t>(kMaxLibraryMacros) * sizeof(MacroRecord);

// The user's macros in order of creation. Records keep their address for as long as
// they are in the library, so pages may hold on to the one they show.
class MacroLibrary {
public:
    int Count() const { return static_cast<int>(records_.size()); }

    // None when the index is outside the library.
    const MacroRecord* MacroAt(int index) const;
    MacroRecord* MacroAt(int index);

    MacroRecord& Append(const MacroRecord& record);
    // False when the index is outside the library.
    bool Remove(int index);

private:
    std::vector<std::unique_ptr<MacroRecord>> records_;
};

// The longest start of the name that a name field holds: up to its first NUL, never
// ending inside a surrogate pair.
std::u16string_view FittingMacroName(std::u16string_view name);

// Appends the records of macro.data (at most kMaxLibraryMacros); a missing or empty
// file adds nothing. What cannot be read, or is too long, is kept aside as .bad.
void LoadMacroLibrary(MacroLibrary& library);

// Rewrites macro.data from the whole library; false when the file could not be written.
bool SaveMacroLibrary(const MacroLibrary& library);

// The index of the first macro whose name equals the text without regard to letter
// case, -1 when there is none.
int FindMacroByName(const MacroLibrary& library, std::u16string_view name);

bool MacroNameExists(const MacroLibrary& library, std::u16string_view name);

// The wanted name, or the first of wanted_1, wanted_2, ... that no macro has; always
// short enough for a name field, shortening the part before the suffix.
std::u16string UniqueMacroName(const MacroLibrary& library, std::u16string_view wanted);

// Appends an empty macro named defaultText followed by its number, and saves.
// defaultText is the language text of "mouse_macro_function_text".
MacroRecord& AddNewMacro(MacroLibrary& library, std::u16string_view defaultText);

} // namespace mirab
