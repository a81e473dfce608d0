#pragma once

#include "SettingsBlock.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace mirab {

// The fingerprint of the settings image the mouse last confirmed holding, kept in
// "mouse.image" beside Config_1.data as one line of 16 hex digits. A start that finds
// Config_1.data different (a restore, a kill while changes were pending) sends it whole.
std::filesystem::path MouseImageFilePath();

std::uint64_t ImageFingerprint(const SettingsBlock& block);

// None when the file is missing or not one fingerprint.
std::optional<std::uint64_t> LoadMouseImage(const std::filesystem::path& file);
// Replaces the file atomically; false when it could not be written.
bool SaveMouseImage(const std::filesystem::path& file, std::uint64_t fingerprint);

} // namespace mirab
