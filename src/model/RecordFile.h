#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace mirab {

enum class RecordFileResult { Ok, Unreadable, WrongSize };

// Reads a file that must hold exactly one record of record.size() bytes; anything else
// leaves the record as it was.
RecordFileResult ReadRecordFile(const std::filesystem::path& file, std::span<std::uint8_t> record);

template <typename Record> std::span<std::uint8_t> WritableBytesOf(Record& record) {
    return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

} // namespace mirab
