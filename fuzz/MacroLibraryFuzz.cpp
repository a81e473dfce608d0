// macro.data as anyone may leave it, then the editor's work on it: the records that load
// are usable, survive a save, stay in step with the buttons that carry them, and a
// rename keeps those buttons on their macro. Bytes after the last whole record are the
// new name (UTF-16) of the macro that their first unit picks.
#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/ButtonMacroSync.h"
#include "model/Utf16.h"

#include <cstring>
#include <vector>

using namespace mirab;

namespace {

void RequireUsable(const MacroLibrary& library) {
    for (int i = 0; i < library.Count(); ++i) {
        const MacroRecord& record = *library.MacroAt(i);
        fuzz::Require(FieldLength(record.name, kMacroNameUnits) < kMacroNameUnits,
                      "a loaded name ends with a NUL inside its field");
        fuzz::Require(record.actionCount >= 0 && record.actionCount <= kMaxMacroActions,
                      "a loaded action count is 0..46");
    }
}

bool SameRecords(const MacroLibrary& a, const MacroLibrary& b) {
    if (a.Count() != b.Count()) {
        return false;
    }
    for (int i = 0; i < a.Count(); ++i) {
        if (!fuzz::SameBytes(BytesOf(*a.MacroAt(i)), BytesOf(*b.MacroAt(i)))) {
            return false;
        }
    }
    return true;
}

// Puts the macros on the buttons in order, as many as there are buttons.
void AssignToButtons(SettingsBlock& block, const MacroLibrary& library) {
    for (int n = 0; n < library.Count() && n < kProfileCount * kButtonCount; ++n) {
        ButtonEntry& entry = block.profiles[n / kButtonCount].buttons[n % kButtonCount];
        entry.functionCode = kFunctionMacro;
        CopyMacroToButton(*library.MacroAt(n), entry);
    }
}

void RequireButtonsInStep(const SettingsBlock& block, const MacroLibrary& library) {
    for (const ProfileRecord& profile : block.profiles) {
        for (const ButtonEntry& entry : profile.buttons) {
            if (entry.functionCode != kFunctionMacro) {
                continue;
            }
            const ButtonMacroMatch match = CompareButtonMacro(library, entry);
            fuzz::Require(match.index >= 0 && match.actionsEqual,
                          "after synchronising, every macro button carries its macro");
        }
    }
}

// Which macro buttons carry the macro at index, by name.
std::vector<bool> CarriersOf(const SettingsBlock& block, const MacroLibrary& library, int index) {
    std::vector<bool> carriers;
    for (const ProfileRecord& profile : block.profiles) {
        for (const ButtonEntry& entry : profile.buttons) {
            carriers.push_back(entry.functionCode == kFunctionMacro &&
                               FindMacroByName(library, FieldText(entry.macroName)) == index);
        }
    }
    return carriers;
}

void CheckRename(MacroLibrary& library, SettingsBlock& block, fuzz::Bytes tail) {
    std::u16string units(tail.size() / 2, u'\0');
    std::memcpy(units.data(), tail.data(), units.size() * 2);
    if (units.empty() || library.Count() == 0) {
        return;
    }
    const int index = units[0] % library.Count();
    const std::u16string_view name = std::u16string_view(units).substr(1);
    const std::vector<bool> carriers = CarriersOf(block, library, index);
    const auto blockBefore = std::make_unique<SettingsBlock>(block);

    if (RenameMacro(library, index, name, block) != RenameResult::Renamed) {
        fuzz::Require(fuzz::SameBytes(BytesOf(block), BytesOf(*blockBefore)),
                      "a refused rename changes no button");
        return;
    }
    fuzz::Require(FindMacroByName(library, FieldText(library.MacroAt(index)->name)) == index,
                  "a renamed macro is the first of its name");
    fuzz::Require(CarriersOf(block, library, index) == carriers,
                  "a rename keeps every button on the macro it carried");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    fuzz::ResetSettingsFolder();
    fuzz::WriteFile(fuzz::SettingsFolder() / "macro.data", input);

    MacroLibrary library;
    LoadMacroLibrary(library);
    const std::size_t whole = size / sizeof(MacroRecord);
    fuzz::Require(static_cast<std::size_t>(library.Count()) == whole,
                  "every whole record loads, a piece at the end does not");
    RequireUsable(library);

    fuzz::Require(SaveMacroLibrary(library), "the library saves");
    MacroLibrary again;
    LoadMacroLibrary(again);
    fuzz::Require(SameRecords(library, again), "a saved library loads as it was");

    const auto block = fuzz::BlockOver({});
    AssignToButtons(*block, library);
    fuzz::Require(SyncButtonMacros(*block, library) == (library.Count() > 0),
                  "synchronising says whether any button carries a macro");
    RequireButtonsInStep(*block, library);

    CheckRename(library, *block, input.subspan(whole * sizeof(MacroRecord)));
    return 0;
}
