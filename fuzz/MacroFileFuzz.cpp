// A .macro file as anyone may hand it over: only a whole record is taken, with a count
// and a name the library can hold; it exports as it was read, and joins a library that
// already has its name as a new record under a name of its own, actions unchanged. An
// input of another size is also imported as the start of a zero-filled record.
#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/MacroFile.h"
#include "model/Utf16.h"

#include <cstring>

using namespace mirab;

namespace {

MacroRecord Read(const std::filesystem::path& file, std::size_t size) {
    MacroRecord macro{};
    const MacroFileResult result = ReadMacroFile(file, macro);
    if (size != sizeof(MacroRecord)) {
        fuzz::Require(result == MacroFileResult::WrongSize, "a file of another size is refused");
        fuzz::Require(fuzz::SameBytes(BytesOf(macro), BytesOf(MacroRecord{})),
                      "a refused file changes nothing");
        return macro;
    }
    fuzz::Require(result == MacroFileResult::Ok, "a whole macro file is taken");
    fuzz::Require(FieldLength(macro.name, kMacroNameUnits) < kMacroNameUnits,
                  "an imported name ends with a NUL inside its field");
    fuzz::Require(macro.actionCount >= 0 && macro.actionCount <= kMaxMacroActions,
                  "an imported action count is 0..46");
    return macro;
}

void CheckTaken(const MacroRecord& macro) {
    MacroLibrary library;
    for (int n = 0; n < 2; ++n) {
        MacroRecord holder{};
        SetFieldText(holder.name, UniqueMacroName(library, FieldText(macro.name)));
        library.Append(holder);
    }
    const MacroRecord& taken = TakeImportedMacro(library, macro);
    fuzz::Require(library.Count() == 3 && library.MacroAt(2) == &taken,
                  "an imported macro is appended");
    fuzz::Require(FindMacroByName(library, FieldText(taken.name)) == 2,
                  "an imported macro gets a name no other macro has");
    fuzz::Require(taken.actionCount == macro.actionCount &&
                      std::memcmp(taken.actions, macro.actions, sizeof taken.actions) == 0,
                  "an imported macro keeps its actions");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    const auto file = fuzz::Scratch() / "import.macro";
    fuzz::WriteFile(file, input);
    Read(file, size);
    MacroRecord base{};
    fuzz::WriteWholeRecord(file, input, base);
    const MacroRecord macro = Read(file, sizeof(MacroRecord));
    fuzz::Require(WriteMacroFile(file, macro), "an imported macro exports");
    fuzz::Require(fuzz::SameBytes(BytesOf(Read(file, sizeof(MacroRecord))), BytesOf(macro)),
                  "an exported macro imports as it was");
    CheckTaken(macro);
    return 0;
}
