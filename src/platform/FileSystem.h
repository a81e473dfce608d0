#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace mirab::platform {

enum class NewFileResult {
    kWritten, // created, written whole and on disk
    kExists,  // something already has the name; nothing was touched
    kFailed,  // could not be created or written; nothing is left behind
};

// Creates a file that must not exist yet, writes the bytes and waits until they are on
// disk. The new file takes the mode of modeOf when that is a regular file, else 0666
// less the umask (Windows has no such modes: its default attributes).
NewFileResult WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                           const std::filesystem::path& modeOf);

// Puts `from` in the place of `to` in one step, replacing a file that is there.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads at most maxBytes from the start of the file; none when it cannot be opened or
// is not a regular file (a FIFO or a device is never waited on).
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& file,
                                                         std::size_t maxBytes);

// Whether this process may create files in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// Standard output takes bytes as they are: Windows would write "\n" as "\r\n".
void UseBinaryStandardOutput();

// The running process' id, for names that must not clash between processes.
unsigned long ProcessId();

} // namespace mirab::platform
