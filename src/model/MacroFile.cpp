#include "MacroFile.h"

#include "AtomicFile.h"
#include "Utf16.h"

#include <algorithm>
#include <string>

namespace mirab {

MacroFileResult ReadMacroFile(const std::filesystem::path& file, MacroRecord& macro) {
    const MacroFileResult result = ReadRecordFile(file, WritableBytesOf(macro));
    if (result == MacroFileResult::Ok) {
        macro.actionCount = std::clamp(macro.actionCount, 0, kMaxMacroActions);
        macro.name[kMacroNameUnits - 1] = u'\0';
    }
    return result;
}

bool WriteMacroFile(const std::filesystem::path& file, const MacroRecord& macro) {
    return WriteFileAtomically(file, BytesOf(macro));
}

MacroRecord& TakeImportedMacro(MacroLibrary& library, const MacroRecord& macro) {
    MacroRecord record = macro;
    // The units after the NUL stay as the file had them; only the name itself changes
    // when it has to.
    const std::u16string name = UniqueMacroName(library, FieldText(macro.name));
    if (name != FieldText(macro.name)) {
        SetFieldText(record.name, name);
    }
    return library.Append(record);
}

} // namespace mirab
