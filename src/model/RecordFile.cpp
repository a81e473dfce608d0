#include "RecordFile.h"

#include "AtomicFile.h"

#include <algorithm>

namespace mirab {

RecordFileResult ReadRecordFile(const std::filesystem::path& file, std::span<std::uint8_t> record) {
    // One byte more than a record tells a longer file from an exact one.
    const auto bytes = ReadFileBytes(file, record.size() + 1);
    if (!bytes) {
        return RecordFileResult::Unreadable;
    }
    if (bytes->size() != record.size()) {
        return RecordFileResult::WrongSize;
    }
    std::copy(bytes->begin(), bytes->end(), record.begin());
    return RecordFileResult::Ok;
}

} // namespace mirab
