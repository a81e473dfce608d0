#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace mirab {

// Writes a temporary file beside the target and renames it over the target, so a
// reader never sees half a file. Writes from all threads are serialised.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Moves a file that cannot be used out of the way, to the first free name of
// FILE.bad, FILE.bad2, FILE.bad3, ..., so that nothing saved later replaces it.
// False when it could not be moved.
bool KeepAsBad(const std::filesystem::path& file);

// Reads at most maxBytes from the start of the file; none when it cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

template <typename Record> std::span<const std::uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

} // namespace mirab
