#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace mirab {

// Writes a temporary file beside the target and renames it over the target, so a
// reader never sees half a file. Writes from all threads are serialised. A new file
// gets 0666 less the umask; a file that is replaced keeps its mode. beforeReplace,
// when given, runs once the new content is safely on disk and before it replaces the
// target; when it returns false nothing is replaced and the result is false.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         const std::function<bool()>& beforeReplace = {});

// Removes the temporary files that a save into the folder for one of the file names
// left behind when the program was killed before its rename.
void RemoveStaleTempFiles(const std::filesystem::path& folder,
                          std::span<const std::filesystem::path> fileNames);

// Moves a file that cannot be used out of the way, to the first free name of
// FILE.bad, FILE.bad2, FILE.bad3, ..., so that nothing saved later replaces it.
// False when it could not be moved.
bool KeepAsBad(const std::filesystem::path& file);

// Like KeepAsBad, but the file also stays where it is (a hard link, or a copy where
// links are not possible).
bool KeepCopyAsBad(const std::filesystem::path& file);

// Reads at most maxBytes from the start of the file; none when it cannot be opened or
// is not a regular file (a FIFO or a device is never waited on).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

template <typename Record> std::span<const std::uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

} // namespace mirab
