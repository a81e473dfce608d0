#include "ProfileFile.h"

#include "AtomicFile.h"
#include "RecordClamp.h"
#include "Utf16.h"

#include <cstring>
#include <string>

namespace mirab {

ProfileFileResult ReadProfileFile(const std::filesystem::path& file, ProfileRecord& profile) {
    const ProfileFileResult result = ReadRecordFile(file, WritableBytesOf(profile));
    if (result == ProfileFileResult::Ok) {
        ClampProfile(profile);
    }
    return result;
}

bool WriteProfileFile(const std::filesystem::path& file, const ProfileRecord& profile) {
    return WriteFileAtomically(file, BytesOf(profile));
}

int TakeImportedMacros(ProfileRecord& profile, MacroLibrary& library) {
    int taken = 0;
    for (ButtonEntry& entry : profile.buttons) {
        if (entry.functionCode != kFunctionMacro) {
            continue;
        }
        const std::u16string name = UniqueMacroName(library, FieldText(entry.macroName));
        MacroRecord record{};
        SetFieldText(record.name, name);
        record.repeatCount = entry.macroRepeatCount;
        record.actionCount = entry.macroActionCount;
        std::memcpy(record.actions, entry.macroActions, sizeof record.actions);
        SetFieldText(entry.macroName, name);
        library.Append(record);
        entry.macroLibraryIndex = library.Count() - 1;
        ++taken;
    }
    return taken;
}

} // namespace mirab
