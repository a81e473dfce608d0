#include "MacroFile.h"

#include "AtomicFile.h"
#include "Utf16.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace mirab {

MacroFileResult ReadMacroFile(const std::filesystem::path& file, MacroRecord& macro) {
    // One byte more than a record tells a longer file from an exact one.
    const auto bytes = ReadFileBytes(file, sizeof macro + 1);
    if (!bytes) {
        return MacroFileResult::Unreadable;
    }
    if (bytes->size() != sizeof macro) {
        return MacroFileResult::WrongSize;
    }
    std::memcpy(&macro, bytes->data(), sizeof macro);
    macro.actionCount = std::clamp(macro.actionCount, 0, kMaxMacroActions);
    macro.name[kMacroNameUnits - 1] = u'\0';
    return MacroFileResult::Ok;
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
