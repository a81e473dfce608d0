#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirab::backups {

// What every backup folder holds and the pieces the backup and restore code share.
inline constexpr std::string_view kSettingsName = "Config_1.data";
inline constexpr std::string_view kMacrosName = "macro.data";
inline constexpr std::string_view kCopied[] = {kSettingsName, kMacrosName};

using Bytes = std::vector<std::uint8_t>;
using Files = std::vector<std::pair<std::string_view, Bytes>>;

std::filesystem::path Root(const std::filesystem::path& settingsFolder);

// A complete backup: a real folder inside the root (a link or a file is never one),
// named "YYYYMMDD-HHMMSS-reason[-N]". made counts backups in the order they were made,
// whatever the clock said; 0 for folders written before it was counted.
struct Folder {
    std::string name;
    std::string stamp; // YYYYMMDD-HHMMSS
    std::string reason;
    int sequence = 1;
    std::uint64_t made = 0;
};

// Every backup, oldest made first.
std::vector<Folder> List(const std::filesystem::path& root);

std::string Stamp(std::time_t now, const char* format);

// The whole file, when it is a regular file of a size a backup may hold.
std::optional<Bytes> ReadWhole(const std::filesystem::path& file);

// The root, made owner-only; false when it is not a real folder.
bool MakePrivateRoot(const std::filesystem::path& root);

// Writes the copies (each with the mode of the file it copies) and their manifest into a
// hidden owner-only folder, then gives it its name. False, with nothing left, on failure.
bool Write(const std::filesystem::path& settingsFolder, const std::string& name, std::uint64_t made,
           const Files& files);

// The backup's files, checked against the manifest; none when anything is off.
std::optional<Files> CheckedCopies(const std::filesystem::path& folder);

} // namespace mirab::backups
