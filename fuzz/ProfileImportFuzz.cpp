// A profile file as anyone may hand it over: only a whole record is taken, clamped; its
// macros join the library under names of their own, and the buttons find them there.
// An input of another size is also imported as the start of an exported factory profile.
#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/ButtonMacroSync.h"
#include "model/FactoryDefaults.h"
#include "model/ProfileFile.h"
#include "model/RecordClamp.h"
#include "model/Utf16.h"

#include <algorithm>

using namespace mirab;

namespace {

std::unique_ptr<ProfileRecord> FactoryProfile() {
    auto profile = std::make_unique<ProfileRecord>();
    ApplyProfileDefaults(*profile);
    return profile;
}

// Reads the file into a factory profile; a refused file leaves the profile alone.
std::unique_ptr<ProfileRecord> Imported(const std::filesystem::path& file, std::size_t size) {
    auto profile = FactoryProfile();
    const ProfileFileResult result = ReadProfileFile(file, *profile);
    if (size != sizeof(ProfileRecord)) {
        fuzz::Require(result == ProfileFileResult::WrongSize, "a file of another size is refused");
        fuzz::Require(fuzz::SameBytes(BytesOf(*profile), BytesOf(*FactoryProfile())),
                      "a refused file changes nothing");
        return nullptr;
    }
    fuzz::Require(result == ProfileFileResult::Ok, "a whole profile file is taken");
    auto clamped = std::make_unique<ProfileRecord>(*profile);
    ClampProfile(*clamped);
    fuzz::Require(fuzz::SameBytes(BytesOf(*clamped), BytesOf(*profile)),
                  "an imported profile holds only values in range");
    return profile;
}

// A library that already holds every name the profile's macro buttons carry.
MacroLibrary LibraryHolding(const ProfileRecord& profile) {
    MacroLibrary library;
    for (const ButtonEntry& entry : profile.buttons) {
        MacroRecord record{};
        SetFieldText(record.name, UniqueMacroName(library, FieldText(entry.macroName)));
        library.Append(record);
    }
    return library;
}

bool NamesDistinct(const MacroLibrary& library) {
    for (int i = 0; i < library.Count(); ++i) {
        if (FindMacroByName(library, FieldText(library.MacroAt(i)->name)) != i) {
            return false;
        }
    }
    return true;
}

void CheckTakenMacros(ProfileRecord& profile) {
    MacroLibrary library = LibraryHolding(profile);
    const int before = library.Count();
    const int macroButtons = static_cast<int>(
        std::count_if(std::begin(profile.buttons), std::end(profile.buttons),
                      [](const ButtonEntry& e) { return e.functionCode == kFunctionMacro; }));
    fuzz::Require(TakeImportedMacros(profile, library) == macroButtons,
                  "every macro button's macro is taken");
    fuzz::Require(library.Count() == before + macroButtons, "each taken macro is a new record");
    fuzz::Require(NamesDistinct(library), "taken macros get names no other macro has");
    for (const ButtonEntry& entry : profile.buttons) {
        if (entry.functionCode != kFunctionMacro) {
            continue;
        }
        const ButtonMacroMatch match = CompareButtonMacro(library, entry);
        fuzz::Require(match.index == entry.macroLibraryIndex && match.actionsEqual,
                      "an imported button points at its own macro and carries its actions");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    const auto file = fuzz::Scratch() / "import.pro";
    fuzz::WriteFile(file, input);
    Imported(file, size);
    const auto base = FactoryProfile();
    fuzz::WriteWholeRecord(file, input, *base);
    const auto profile = Imported(file, sizeof(ProfileRecord));
    fuzz::Require(WriteProfileFile(file, *profile), "an imported profile exports");
    fuzz::Require(
        fuzz::SameBytes(BytesOf(*Imported(file, sizeof(ProfileRecord))), BytesOf(*profile)),
        "an exported profile imports as it was");
    CheckTakenMacros(*profile);
    return 0;
}
