#include "SettingsStore.h"

#include "AtomicFile.h"
#include "DataPaths.h"
#include "FactoryDefaults.h"
#include "RecordClamp.h"

#include <cstring>
#include <system_error>

namespace mirab {

namespace {

constexpr std::size_t kProfileOffset = offsetof(SettingsBlock, profiles);

// Takes what a short image holds whole; the rest keeps its factory defaults.
void TakeShortImage(SettingsBlock& block, const std::vector<std::uint8_t>& bytes) {
    ApplyFactoryDefaults(block);
    if (bytes.size() >= sizeof block.currentProfile) {
        std::memcpy(&block.currentProfile, bytes.data(), sizeof block.currentProfile);
    }
    if (bytes.size() < kProfileOffset) {
        return;
    }
    const std::size_t whole = (bytes.size() - kProfileOffset) / sizeof(ProfileRecord);
    std::memcpy(block.profiles, bytes.data() + kProfileOffset, whole * sizeof(ProfileRecord));
}

} // namespace

bool SaveSettings(const SettingsBlock& block) {
    return WriteFileAtomically(SettingsFilePath(), BytesOf(block));
}

void RemoveStaleSaves() {
    const std::filesystem::path names[] = {"Config_1.data", "macro.data"};
    RemoveStaleTempFiles(DataFolder() / "ms_1", names);
}

void LoadSettings(SettingsBlock& block) {
    RemoveStaleSaves();
    const std::filesystem::path file = DataFolder() / "ms_1" / "Config_1.data";
    const auto bytes = ReadFileBytes(file, sizeof block);
    if (!bytes) {
        // A file that is there but cannot be read is the user's: it is kept, not replaced.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            KeepAsBad(file);
        }
        ApplyFactoryDefaults(block);
        SaveSettings(block);
        return;
    }
    if (bytes->size() == sizeof block) {
        std::memcpy(&block, bytes->data(), sizeof block);
        ClampSettings(block);
        return;
    }
    TakeShortImage(block, *bytes);
    ClampSettings(block);
    // The repaired image is on disk before the short file is kept aside and replaced;
    // whatever fails on the way, the short file is still there for the next start.
    WriteFileAtomically(file, BytesOf(block), [&file] { return KeepCopyAsBad(file); });
}

} // namespace mirab
