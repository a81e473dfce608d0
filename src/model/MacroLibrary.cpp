#include "MacroLibrary.h"

#include "AtomicFile.h"
#include "CaseFold.h"
#include "DataPaths.h"
#include "Utf16.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace mirab {

namespace {

constexpr std::size_t kMaxNameLength = kMacroNameUnits - 1;

// Cuts to at most units, never inside a surrogate pair.
std::u16string_view Shortened(std::u16string_view text, std::size_t units) {
    if (text.size() <= units) {
        return text;
    }
    text = text.substr(0, units);
    if (!text.empty() && IsHighSurrogate(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A record as read from the file, made safe for everything that reads it later.
MacroRecord RecordFromFile(const std::uint8_t* bytes) {
    MacroRecord record;
    std::memcpy(&record, bytes, sizeof record);
    record.actionCount = std::clamp(record.actionCount, 0, kMaxMacroActions);
    // A name without NUL ends at the field's end; it loses its last unit so that the
    // buttons' copies, which hold 23 units, still match it.
    record.name[kMaxNameLength] = u'\0';
    return record;
}

} // namespace

std::u16string_view FittingMacroName(std::u16string_view name) {
    // A NUL ends the name as the field will hold it.
    return Shortened(name.substr(0, name.find(u'\0')), kMaxNameLength);
}

const MacroRecord* MacroLibrary::MacroAt(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return records_[static_cast<std::size_t>(index)].get();
}

MacroRecord* MacroLibrary::MacroAt(int index) {
    return const_cast<MacroRecord*>(std::as_const(*this).MacroAt(index));
}

MacroRecord& MacroLibrary::Append(const MacroRecord& record) {
    records_.push_back(std::make_unique<MacroRecord>(record));
    return *records_.back();
}

bool MacroLibrary::Remove(int index) {
    if (MacroAt(index) == nullptr) {
        return false;
    }
    records_.erase(records_.begin() + index);
    return true;
}

void LoadMacroLibrary(MacroLibrary& library) {
    const std::filesystem::path file = DataFolder() / "ms_1" / "macro.data";
    // One byte more than the cap tells a file that is too long.
    const auto bytes = ReadFileBytes(file, kMaxMacroLibraryBytes + 1);
    std::error_code ec;
    if (!bytes && std::filesystem::exists(file, ec)) {
        KeepAsBad(file); // the next save must not replace macros we could not read
        return;
    }
    if (!bytes) {
        return;
    }
    if (bytes->size() > kMaxMacroLibraryBytes) {
        KeepCopyAsBad(file); // all of it stays for the user; the first records are taken
    }
    // A piece shorter than a record at the end carries no complete record; it is dropped.
    const std::size_t usable = std::min(bytes->size(), kMaxMacroLibraryBytes);
    for (std::size_t at = 0; at + sizeof(MacroRecord) <= usable; at += sizeof(MacroRecord)) {
        library.Append(RecordFromFile(bytes->data() + at));
    }
}

bool SaveMacroLibrary(const MacroLibrary& library) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(library.Count()) * sizeof(MacroRecord));
    for (int i = 0; i < library.Count(); ++i) {
        const auto record = BytesOf(*library.MacroAt(i));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return WriteFileAtomically(MacroLibraryFilePath(), bytes);
}

int FindMacroByName(const MacroLibrary& library, std::u16string_view name) {
    for (int i = 0; i < library.Count(); ++i) {
        if (EqualIgnoringCase(FieldText(library.MacroAt(i)->name), name)) {
            return i;
        }
    }
    return -1;
}

bool MacroNameExists(const MacroLibrary& library, std::u16string_view name) {
    return FindMacroByName(library, name) >= 0;
}

std::u16string UniqueMacroName(const MacroLibrary& library, std::u16string_view wanted) {
    const std::u16string_view fitting = FittingMacroName(wanted);
    if (!MacroNameExists(library, fitting)) {
        return std::u16string(fitting);
    }
    for (std::int64_t n = 1;; ++n) {
        const std::u16string suffix = u"_" + DecimalText(n);
        std::u16string candidate(Shortened(fitting, kMaxNameLength - suffix.size()));
        candidate += suffix;
        if (!MacroNameExists(library, candidate)) {
            return candidate;
        }
    }
}

MacroRecord& AddNewMacro(MacroLibrary& library, std::u16string_view defaultText) {
    std::u16string name(defaultText);
    name += DecimalText(library.Count() + 1);
    MacroRecord record{};
    SetFieldText(record.name, UniqueMacroName(library, name));
    MacroRecord& added = library.Append(record);
    SaveMacroLibrary(library);
    return added;
}

} // namespace mirab
