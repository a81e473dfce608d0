#include "Commands.h"
#include "RecordJson.h"

#include "model/AtomicFile.h"
#include "model/MacroLibrary.h"

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace mirab::cli {

namespace {

constexpr std::size_t kMaxShownBytes = std::max(kMaxMacroLibraryBytes, sizeof(SettingsBlock));

template <typename Record>
std::unique_ptr<Record> RecordFrom(const std::vector<std::uint8_t>& bytes) {
    auto record = std::make_unique<Record>();
    std::memcpy(record.get(), bytes.data(), sizeof(Record));
    return record;
}

// Picks the record kind by size; false when the size fits none.
bool WriteJsonFor(JsonWriter& json, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() == sizeof(SettingsBlock)) {
        WriteSettingsJson(json, *RecordFrom<SettingsBlock>(bytes));
    } else if (bytes.size() == sizeof(ProfileRecord)) {
        WriteProfileJson(json, *RecordFrom<ProfileRecord>(bytes));
    } else if (bytes.size() == sizeof(MacroRecord)) {
        WriteMacroJson(json, *RecordFrom<MacroRecord>(bytes));
    } else if (bytes.size() % sizeof(MacroRecord) == 0) {
        std::vector<MacroRecord> macros(bytes.size() / sizeof(MacroRecord));
        if (!macros.empty()) {
            std::memcpy(macros.data(), bytes.data(), bytes.size());
        }
        WriteMacroLibraryJson(json, macros);
    } else {
        return false;
    }
    return true;
}

} // namespace

int RunShow(std::span<const std::string_view> args) {
    if (args.size() != 1) {
        return Fail("usage: mirabctl show FILE");
    }
    const std::filesystem::path file{std::string(args[0])};
    // The largest file shown is the largest macro library read; one byte more tells
    // a longer one.
    const auto bytes = ReadFileBytes(file, kMaxShownBytes + 1);
    if (!bytes) {
        return Fail("cannot read " + file.string() + ": not a readable regular file");
    }
    if (bytes->size() > kMaxShownBytes) {
        return Fail(file.string() + " is larger than the largest macro library (" +
                    std::to_string(kMaxShownBytes) + " bytes)");
    }
    const std::size_t size = bytes->size();
    std::ostringstream text;
    JsonWriter json(text);
    if (!WriteJsonFor(json, *bytes)) {
        return Fail(file.string() + " is " + std::to_string(size) +
                    " bytes: not a settings image (164364), profile (32872), macro (240) "
                    "or macro library (a multiple of 240)");
    }
    std::cout << text.str();
    return 0;
}

} // namespace mirab::cli
