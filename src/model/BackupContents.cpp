#include "BackupContents.h"

#include "AtomicFile.h"
#include "Backups.h"
#include "DataPaths.h"
#include "RecordClamp.h"
#include "SettingsBlock.h"

#include <cstring>

namespace mirab {

// The newest backup after the copy is the copy, unless it was the newest before: then
// none was made.
std::optional<std::string> KeepBackupForUndo(std::string_view reason) {
    const std::vector<BackupInfo> before = ListBackups(SettingsFolder());
    KeepBackup(reason);
    const std::vector<BackupInfo> after = ListBackups(SettingsFolder());
    if (after.empty() || (!before.empty() && after.back().name == before.back().name)) {
        return std::nullopt;
    }
    return after.back().name;
}

bool ReadBackupSettings(const std::filesystem::path& settingsFolder, std::string_view name,
                        SettingsBlock& block) {
    const auto bytes = ReadFileBytes(settingsFolder / "backups" / std::string(name) /
                                         "Config_1.data",
                                     sizeof(SettingsBlock));
    if (!bytes || bytes->size() != sizeof(SettingsBlock)) {
        return false;
    }
    std::memcpy(&block, bytes->data(), sizeof block);
    ClampSettings(block);
    return true;
}

} // namespace mirab
