#include "MouseImage.h"

#include "AtomicFile.h"
#include "DataPaths.h"
#include "Fingerprint.h"

#include <charconv>
#include <cstdio>

namespace mirab {

namespace {

constexpr std::size_t kDigits = 16;

} // namespace

std::filesystem::path MouseImageFilePath() {
    return SettingsFolder() / "mouse.image";
}

std::uint64_t ImageFingerprint(const SettingsBlock& block) {
    return Fingerprint(BytesOf(block));
}

std::optional<std::uint64_t> LoadMouseImage(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file, kDigits + 2);
    if (!bytes || bytes->size() < kDigits || bytes->size() > kDigits + 1) {
        return std::nullopt;
    }
    const char* text = reinterpret_cast<const char*>(bytes->data());
    std::uint64_t fingerprint = 0;
    const auto [end, ec] = std::from_chars(text, text + kDigits, fingerprint, 16);
    const bool lineEnd = bytes->size() == kDigits || text[kDigits] == '\n';
    if (ec != std::errc() || end != text + kDigits || !lineEnd) {
        return std::nullopt;
    }
    return fingerprint;
}

bool SaveMouseImage(const std::filesystem::path& file, std::uint64_t fingerprint) {
    char text[kDigits + 2] = {};
    std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(fingerprint));
    return WriteFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(text), kDigits + 1});
}

} // namespace mirab
