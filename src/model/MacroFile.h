#pragma once

#include "MacroLibrary.h"
#include "RecordFile.h"

#include <filesystem>

namespace mirab {

using MacroFileResult = RecordFileResult;

// A macro file is one MacroRecord image. Anything of another size is refused and leaves
// the record as it was; a count outside 0..46 is clamped and a name without its NUL is
// cut to 23 units.
MacroFileResult ReadMacroFile(const std::filesystem::path& file, MacroRecord& macro);
bool WriteMacroFile(const std::filesystem::path& file, const MacroRecord& macro);

// Appends the record under a name no other macro has (Name, Name_1, ...) and returns
// the library's copy. The caller saves the library.
MacroRecord& TakeImportedMacro(MacroLibrary& library, const MacroRecord& macro);

} // namespace mirab
