#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mirab {

// Copies of Config_1.data and macro.data that a user can get back: one folder each under
// SETTINGS/backups, named "YYYYMMDD-HHMMSS-reason" (local time; "-2", "-3", ... when
// that name is taken), written in full before it gets its name, so that a backup is either
// complete or not there. Only the kKeptBackups made last are kept (in the order they were
// made, whatever the clock said). The folders are owner-only and each copy keeps the mode
// of the file it copies. Only real folders count: a link named like a backup is ignored.
inline constexpr std::size_t kKeptBackups = 20;

struct BackupInfo {
    std::string name;
    std::string time;        // "YYYY-MM-DD HH:MM:SS"
    std::string reason;      // "reset", "import", "daily", "restore"
    int currentProfile = -1; // 0..4 as saved in the copy; -1 when it cannot be read
};

// Copies the files that exist now. False (and nothing left behind) when the copy could
// not be made; the caller goes on with its save. madeAs: the new backup's name.
bool MakeBackup(const std::filesystem::path& settingsFolder, std::string_view reason,
                std::time_t now, std::string* madeAs = nullptr);

// The start-up copy: made unless one of today's date exists.
bool MakeDailyBackup(const std::filesystem::path& settingsFolder, std::time_t now);

// Oldest made first.
std::vector<BackupInfo> ListBackups(const std::filesystem::path& settingsFolder);

enum class RestoreResult {
    Ok,
    NotABackup, // no backup of that name
    Damaged,    // a copy is missing, of the wrong size, or not what was written
    Failed,     // the current files could not be kept or replaced
};

// Puts the named backup's two files back as one: after a kill the next start finds either
// both restored or neither (see FinishInterruptedRestore). What they replace is kept first
// as a backup of reason "restore". keptAs: the name of that backup.
RestoreResult RestoreBackup(const std::filesystem::path& settingsFolder, std::string_view name,
                            std::time_t now, std::string* keptAs = nullptr);

// Carries out a restore that a kill cut short once it had begun replacing, or drops one
// that had not; before anything reads the files. False when it must be tried again.
bool FinishInterruptedRestore(const std::filesystem::path& settingsFolder);

// The program's two uses, on the settings folder in use: a backup before a change that
// replaces settings, and the start-up one. A backup that cannot be made never stops the
// change; it is said in one line on stderr.
void KeepBackup(std::string_view reason);
void KeepDailyBackup();

} // namespace mirab
