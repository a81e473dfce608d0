#include "BackupContents.h"

#include "AtomicFile.h"
#include "Backups.h"
#include "DataPaths.h"
#include "RecordClamp.h"
#include "SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace mirab {

// The one backup that is there now and was not before: backups made within the same
// second do not sort by when they were made.
std::optional<std::string> KeepBackupForUndo(std::string_view reason) {
    const std::vector<BackupInfo> before = ListBackups(SettingsFolder());
    KeepBackup(reason);
    std::optional<std::string> made;
    for (const BackupInfo& backup : ListBackups(SettingsFolder())) {
        const bool known = std::any_of(before.begin(), before.end(), [&](const BackupInfo& old) {
            return old.name == backup.name;
        });
        if (!known) {
            made = backup.name;
        }
    }
    return made;
}

bool ReadBackupSettings(const std::filesystem::path& settingsFolder, std::string_view name,
                        SettingsBlock& block) {
    const auto bytes = ReadFileBytes(
        settingsFolder / "backups" / std::string(name) / "Config_1.data", sizeof(SettingsBlock));
    if (!bytes || bytes->size() != sizeof(SettingsBlock)) {
        return false;
    }
    std::memcpy(&block, bytes->data(), sizeof block);
    ClampSettings(block);
    return true;
}

} // namespace mirab
